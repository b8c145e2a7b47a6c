// A host that holds a lock around its own calls and takes it again in
// restartComponent hears of new values only once its call has returned, with
// every value it reads after the call already right: for a program it
// chooses, a state it restores and a program it chooses while blocks run.
// Both where the framework's message thread is not the host's (no run loop)
// and where it is (the host's run loop attached, as an open editor does).

#include "Vst3WrapTestSupport.h"

#include <X11/Xlib.h>

#include "hosts/X11WindowManagerAtoms.h"

#include <atomic>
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

// The host's connection to the display, open for the whole program: it names
// the window-manager atoms before the plug-in's framework, which looks them up
// once, opens a connection of its own.
Display* hostDisplay()
{
    static Display* const display = [] {
        auto* opened = XOpenDisplay (nullptr);
        if (opened != nullptr)
            orq::hostdisplay::nameWindowManagerAtoms (opened);
        return opened;
    }();
    return display;
}
[[maybe_unused]] Display* const displayOpenedFirst = hostDisplay();

// An X window of the host's that the editor opens in.
class HostWindow
{
public:
    HostWindow()
    {
        if (hostDisplay() == nullptr)
            return;
        window = XCreateSimpleWindow (hostDisplay(), DefaultRootWindow (hostDisplay()), 0, 0, 300, 525, 0, 0, 0);
        XSync (hostDisplay(), False);   // the plug-in's own connection must find it
    }

    ~HostWindow()
    {
        if (window != 0)
            XDestroyWindow (hostDisplay(), window);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    std::optional<unsigned long> id() const { return window != 0 ? std::optional<unsigned long> (window) : std::nullopt; }

private:
    ::Window window = 0;
};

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
    [] (const auto& info) {
        const auto hostThread = std::get<HostThread> (info.param) == HostThread::runLoopAttached ? "RunLoopAttached"
                                                                                                   : "NoRunLoop";
        return std::string (hostThread) + "_" + nameOf (std::get<Change> (info.param));
    });
} // namespace
