// A host that holds a lock around its own calls and takes it again in
// restartComponent hears of new values only once its call has returned, with
// every value it reads after the call already right: for a program it
// chooses, a state it restores and a program it chooses while blocks run.
// Both where the framework's message thread is not the host's (no run loop)
// and where it is (the host's run loop attached, as an open editor does).
// A value the host sets before it hears of a program survives the notice.

#include "Vst3WrapTestSupport.h"

#include "Vst3HostWindow.h"

#include <atomic>
#include <iomanip>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace orq::vst3wrap::test;

namespace
{
enum class Change { programParameter, stateRestore, programWhileBlocksRun };
enum class HostThread { notTheMessageThread, runLoopAttached };

std::string nameOf (Change change)
{
    switch (change)
    {
        case Change::programParameter:      return "ProgramParameter";
        case Change::stateRestore:          return "StateRestore";
        case Change::programWhileBlocksRun: return "ProgramWhileBlocksRun";
    }
    return {};
}

std::string nameOf (const ::testing::TestParamInfo<std::tuple<HostThread, Change>>& info)
{
    const auto hostThread = std::get<HostThread> (info.param) == HostThread::runLoopAttached ? "RunLoopAttached"
                                                                                               : "NoRunLoop";
    return std::string (hostThread) + "_" + nameOf (std::get<Change> (info.param));
}

class Vst3ProgramNotice : public ::testing::TestWithParam<std::tuple<HostThread, Change>>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin.instance, nullptr);
        ASSERT_NE (source.instance, nullptr);
        programParameter = *plugin.instance->programParameter();
        if (std::get<HostThread> (GetParam()) == HostThread::runLoopAttached)
        {
            ASSERT_TRUE (window.id().has_value()) << "no display";
            ASSERT_TRUE (plugin.instance->openEditor (frame, *window.id()));
            turnRunLoop = [this] { frame.turn(); };
        }
    }

    void TearDown() override
    {
        if (plugin.instance != nullptr)
            plugin.instance->closeEditor();
    }

    // Chooses `program` through the program parameter of `host`, and waits for the notice.
    void choose (HostedPlugin& host, int program)
    {
        const int before = host.handler.restarts;
        host.instance->setControllerParameter (programParameter, programValue (*host.instance, program));
        ASSERT_TRUE (noticeArrives (host.handler, before, turnRunLoop));
    }

    // The values that the processor of `host` now holds, as a host learns
    // them from its state in another instance.
    std::map<Vst::ParamID, Vst::ParamValue> heldValues (HostedPlugin& host)
    {
        std::vector<uint8_t> component, controller;
        host.instance->saveState (component, controller);
        const int before = reference.handler.restarts;
        reference.instance->restoreState (component, controller);
        EXPECT_TRUE (noticeArrives (reference.handler, before, turnRunLoop));
        return parameterValues (*reference.instance);
    }

    HostedPlugin plugin, source, reference;
    HostWindow window;
    PlugFrame frame;
    std::function<void()> turnRunLoop;
    Vst::ParamID programParameter {};
};

TEST_P (Vst3ProgramNotice, TheHostIsToldOnceItsCallHasReturned)
{
    const auto change = std::get<Change> (GetParam());

    std::atomic<double> chosen { 0.0 };
    std::atomic<bool> hostDone { false };
    std::optional<orq::test::WatchedThread> audio;
    if (change == Change::programWhileBlocksRun)
        audio.emplace ("the blocks", [&] {
            processBlocksCarrying (*plugin.instance, programParameter, chosen, hostDone);
        });
    // Before the blocks' thread is joined, however the test ends.
    struct StopBlocks
    {
        std::atomic<bool>& done;
        ~StopBlocks() { done = true; }
    } stopBlocks { hostDone };

    // Each program after another that differs from it, ending on the default.
    for (const int program : { 2, 7, 0 })
    {
        SCOPED_TRACE ("program " + std::to_string (program));
        const int before = plugin.handler.restarts;
        plugin.handler.restartFlags = 0;

        std::map<Vst::ParamID, Vst::ParamValue> expected;
        if (change == Change::stateRestore)
        {
            choose (source, program);
            expected = parameterValues (*source.instance);
            std::vector<uint8_t> component, controller;
            source.instance->saveState (component, controller);
            ASSERT_TRUE (plugin.instance->restoreState (component, controller));
        }
        else
        {
            chosen = programValue (*plugin.instance, program);
            ASSERT_EQ (plugin.instance->setControllerParameter (programParameter, chosen), kResultOk);
        }
        const auto answered = parameterValues (*plugin.instance);

        EXPECT_EQ (plugin.handler.callsBackInsideCalls, 0);
        EXPECT_TRUE (noticeArrives (plugin.handler, before, turnRunLoop));
        EXPECT_NE (plugin.handler.restartFlags & Vst::kParamValuesChanged, 0);
        if (change != Change::stateRestore)
            expected = heldValues (plugin);
        EXPECT_EQ (answered, expected);
    }
}

INSTANTIATE_TEST_SUITE_P (
    EveryChange, Vst3ProgramNotice,
    ::testing::Combine (::testing::Values (HostThread::notTheMessageThread, HostThread::runLoopAttached),
                        ::testing::Values (Change::programParameter, Change::stateRestore, Change::programWhileBlocksRun)),
    [] (const auto& info) { return nameOf (info); });

// The host chooses a program and sets another parameter on the controller
// before it hears of the program: the notice only tells it to read the
// values again, so the value it set is the one it reads after.
class Vst3ValueSetBeforeNotice : public Vst3ProgramNotice
{
protected:
    // Makes the host's `calls` while no notice can be delivered.  Where the
    // run loop is the host's, the host simply does not turn it.  Otherwise the
    // framework's one message thread delivers every instance's notices in
    // turn, so the host holds its lock around another instance's call while
    // a notice to that instance waits on it.
    void withNoticesHeld (const std::function<void()>& calls)
    {
        if (turnRunLoop)
        {
            calls();
            return;
        }

        ASSERT_NE (other.instance, nullptr);
        std::vector<uint8_t> component, controller;
        other.instance->saveState (component, controller);
        // The framework's thread may deliver that notice before the host
        // takes its lock again; another restore then makes another.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const int before = other.handler.restarts;
            ASSERT_TRUE (other.instance->restoreState (component, controller));
            {
                const ComponentHandler::Call held (other.handler);
                if (other.handler.restarts == before)
                    calls();
            }
            if (other.handler.restarts == before)
            {
                ASSERT_TRUE (noticeArrives (other.handler, before));
                return;
            }
        }
        FAIL() << "every notice was delivered before the host held its lock";
    }

    HostedPlugin other;
};

TEST_P (Vst3ValueSetBeforeNotice, TheHostsValueSurvivesTheNotice)
{
    const auto hiBoost = plugin.instance->findParameter ("Hi boost");
    ASSERT_TRUE (hiBoost.has_value());
    // No float holds this value, and the processor holds its values as
    // floats: the controller answers it only as the host's own.
    const Vst::ParamValue hostValue = 1.0 / 3.0;

    const int before = plugin.handler.restarts;
    plugin.handler.restartFlags = 0;
    withNoticesHeld ([&] {
        EXPECT_EQ (plugin.instance->setControllerParameter (programParameter, programValue (*plugin.instance, 2)), kResultOk);
        EXPECT_EQ (plugin.instance->setControllerParameter (*hiBoost, hostValue), kResultOk);
        EXPECT_EQ (plugin.handler.restarts, before);
    });

    ASSERT_TRUE (noticeArrives (plugin.handler, before, turnRunLoop));
    EXPECT_NE (plugin.handler.restartFlags & Vst::kParamValuesChanged, 0);
    const auto answered = plugin.instance->parameterValue (*hiBoost);
    EXPECT_EQ (answered, hostValue) << std::setprecision (17) << answered << " is not the host's " << hostValue;
}

INSTANTIATE_TEST_SUITE_P (
    BothHostThreads, Vst3ValueSetBeforeNotice,
    ::testing::Combine (::testing::Values (HostThread::notTheMessageThread, HostThread::runLoopAttached),
                        ::testing::Values (Change::programParameter)),
    [] (const auto& info) { return nameOf (info); });
} // namespace
