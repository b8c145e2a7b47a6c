// The plug-in changes its own program on the framework's message thread, as
// a program chosen in its own window changes (the test plug-in does so when
// the host sets its "Choose program"), and the host reads every new value on
// its own thread, told once its call has returned:
// - with the host's run loop attached (an open editor), the loop runs the
//   change and then tells the host, with no call of the host's;
// - with none, the framework's own thread runs the change and leaves the
//   controller's values alone: the host's next read takes them, and the
//   notice follows that read.  Under the thread sanitizer, a value written on
//   the framework's thread while the host reads it is a race.
// ORQ_HOST_WINDOW: the program has a display to open the editor on.

#include "Vst3WrapTestSupport.h"

#if ORQ_HOST_WINDOW
#include "Vst3HostWindow.h"
#endif

#include "tests/vst3wrap/programchooser/ProgramChooserPrograms.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace orq::vst3wrap::test;
namespace programchooser = orq::vst3wrap::programchooser;

namespace
{
enum class HostThread { notTheMessageThread, runLoopAttached };

std::vector<HostThread> hostThreads()
{
#if ORQ_HOST_WINDOW
    return { HostThread::notTheMessageThread, HostThread::runLoopAttached };
#else
    return { HostThread::notTheMessageThread };
#endif
}

class Vst3OwnProgramChange : public ::testing::TestWithParam<HostThread>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin.instance, nullptr);
        for (const auto* title : programchooser::valueTitles)
        {
            const auto id = plugin.instance->findParameter (title);
            ASSERT_TRUE (id.has_value()) << title;
            valueIds.push_back (*id);
        }
        const auto chooser = plugin.instance->findParameter (programchooser::chooseProgramTitle);
        ASSERT_TRUE (chooser.has_value());
        chooseProgram = *chooser;

#if ORQ_HOST_WINDOW
        if (GetParam() == HostThread::runLoopAttached)
        {
            ASSERT_TRUE (window.id().has_value()) << "no display";
            ASSERT_TRUE (plugin.instance->openEditor (frame, *window.id()));
            turnRunLoop = [this] { frame.turn(); };
        }
#endif
    }

#if ORQ_HOST_WINDOW
    void TearDown() override
    {
        if (plugin.instance != nullptr)
            plugin.instance->closeEditor();
    }
#endif

    // The values as the controller answers them, in the order of their titles.
    std::vector<Vst::ParamValue> answeredValues() const
    {
        std::vector<Vst::ParamValue> values;
        for (const auto id : valueIds)
            values.push_back (plugin.instance->parameterValue (id));
        return values;
    }

    static std::vector<Vst::ParamValue> valuesOf (int program)
    {
        const auto& values = programchooser::programs[size_t (program)].values;
        return { values.begin(), values.end() };
    }

    HostedPlugin plugin;
#if ORQ_HOST_WINDOW
    HostWindow window;
    PlugFrame frame;
#endif
    std::function<void()> turnRunLoop;
    std::vector<Vst::ParamID> valueIds;
    Vst::ParamID chooseProgram {};
};

TEST_P (Vst3OwnProgramChange, TheHostReadsTheNewValuesOnItsOwnThread)
{
    // Each program after another that differs from it in every value, ending on the first.
    for (const int program : { 1, 2, 0 })
    {
        SCOPED_TRACE ("program " + std::to_string (program));
        const int before = plugin.handler.restarts;
        plugin.handler.restartFlags = 0;
        // The choice lists the programs, so its values are the program parameter's.
        ASSERT_EQ (plugin.instance->setControllerParameter (chooseProgram, programValue (*plugin.instance, program)),
                   kResultOk);

        if (turnRunLoop)
        {
            // The host turns its loop and reads nothing until it is told.
            EXPECT_TRUE (noticeArrives (plugin.handler, before, turnRunLoop));
        }
        else
        {
            // The host reads a value again and again, as its window showing
            // it does, while the framework's thread changes the program: the
            // read that answers the program's value is the one that took it,
            // and no notice came before it.
            int noticesWhenAnswered = -1;
            const auto readAnswersTheProgram = [&] {
                const ComponentHandler::Call call (plugin.handler);
                if (plugin.instance->parameterValue (valueIds.front()) != valuesOf (program).front())
                    return false;
                noticesWhenAnswered = plugin.handler.restarts;
                return true;
            };
            ASSERT_TRUE (orq::test::waitUntil (readAnswersTheProgram, std::chrono::seconds (10)))
                << "the host's reads never answered the program's value";
            EXPECT_EQ (noticesWhenAnswered, before) << "the host was told before its read took the values";
            EXPECT_TRUE (noticeArrives (plugin.handler, before));
        }
        EXPECT_EQ (plugin.handler.callsBackInsideCalls, 0);
        EXPECT_NE (plugin.handler.restartFlags & Vst::kParamValuesChanged, 0);
        EXPECT_EQ (answeredValues(), valuesOf (program));
    }
}

INSTANTIATE_TEST_SUITE_P (EveryHostThread, Vst3OwnProgramChange, ::testing::ValuesIn (hostThreads()),
                          [] (const auto& info) {
                              return std::string (info.param == HostThread::runLoopAttached ? "RunLoopAttached"
                                                                                             : "NoRunLoop");
                          });
} // namespace
