// The host lets the component handler go on its own thread while a notice
// of the plug-in's is inside the handler's restartComponent, on JUCE's
// message thread: through setComponentHandler (nullptr), and through
// terminate before the controller is disconnected.  The handler is held by
// the plug-in alone (the host let go of its own reference once it had handed
// it over) and takes a while in restartComponent, as a host whose UI is slow
// to follow does: the notice must keep it alive until the call returns.
// Under the address sanitizer a handler deleted under that call is used
// after it was freed; under the thread sanitizer that use races its
// deletion.

#include "Vst3WrapTestSupport.h"

#include "tests/support/ThreadDeadline.h"

#include <chrono>
#include <functional>

using namespace orq::vst3wrap::test;

namespace
{
constexpr auto restartTakes = std::chrono::milliseconds (100);
constexpr auto noticeDeadline = std::chrono::seconds (10);

// Hands the controller a handler that only the plug-in holds, chooses a
// program so that a notice goes to it, and runs `drop` on the host's thread
// while that notice is inside restartComponent; then `after`, once the
// handler is gone.
void dropHandlerDuringNotice (const std::function<void (Vst3HostedInstance&)>& drop,
                              const std::function<void (HostedPlugin&)>& after = {})
{
    PluginHeldComponentHandler::Log log;   // outlives the handler and the plug-in
    HostedPlugin plugin;
    ASSERT_NE (plugin.instance, nullptr);
    const auto programParameter = plugin.instance->programParameter();
    ASSERT_TRUE (programParameter.has_value());
    ASSERT_GE (plugin.instance->programNames().size(), 2u);

    auto* handler = PluginHeldComponentHandler::make (log, restartTakes);
    plugin.instance->setComponentHandler (handler);
    handler->release();   // the host's own reference: the plug-in's are the last
    ASSERT_FALSE (log.deleted) << "the plug-in took no reference to its handler";

    const auto program = programValue (*plugin.instance, 1);
    ASSERT_NE (plugin.instance->parameterValue (*programParameter), program);
    plugin.instance->setControllerParameter (*programParameter, program);

    ASSERT_TRUE (orq::test::waitUntil ([&] { return log.restartsEntered > 0; }, noticeDeadline))
        << "no notice reached the handler";
    const bool insideWhenDropped = log.restartsLeft == 0;
    drop (*plugin.instance);
    // Else the test shows nothing: the plug-in let go of the handler after
    // the notice had left it.  (terminate may return only once the notice
    // has: JUCE's component disconnects under the message thread's lock.)
    ASSERT_TRUE (insideWhenDropped && log.releasesDuringRestart > 0)
        << "the plug-in did not let go of the handler while the notice was inside it";

    // The notice lets go of the last reference once restartComponent has returned.
    ASSERT_TRUE (orq::test::waitUntil ([&] { return log.deleted.load(); }, noticeDeadline))
        << "the plug-in never let go of the handler";
    EXPECT_FALSE (log.deletedInsideRestart) << "the handler was deleted under the notice's call";
    EXPECT_EQ (log.restartsEntered, 1);
    EXPECT_EQ (log.restartsLeft, 1);
    EXPECT_NE (log.restartFlags & Vst::kParamValuesChanged, 0);

    if (after)
        after (plugin);
}
} // namespace

TEST (Vst3HandlerDropped, BySetComponentHandlerWhileANoticeIsInsideIt)
{
    dropHandlerDuringNotice ([] (Vst3HostedInstance& instance) { instance.setComponentHandler (nullptr); },
                             [] (HostedPlugin& plugin) {
                                 // The next notice goes to the next handler the host hands over.
                                 plugin.instance->setComponentHandler (&plugin.handler);
                                 const int noticesBefore = plugin.handler.restarts;
                                 plugin.instance->setControllerParameter (*plugin.instance->programParameter(),
                                                                          programValue (*plugin.instance, 0));
                                 EXPECT_TRUE (noticeArrives (plugin.handler, noticesBefore));
                             });
}

TEST (Vst3HandlerDropped, ByTerminateBeforeDisconnectWhileANoticeIsInsideIt)
{
    dropHandlerDuringNotice ([] (Vst3HostedInstance& instance) {
        EXPECT_TRUE (instance.terminateController()) << "the controller is the component itself";
    });
}
