// Programs the host chooses through the program parameter on the controller,
// with no message loop running: when the call returns, the controller answers
// the program's values, and the host is told to read them again after that,
// never inside its call.

#include "Vst3WrapTestSupport.h"

#include <string>

using namespace orq::vst3wrap::test;

TEST (Vst3ProgramChange, TheHostReadsTheProgramsValuesWhenItsCallReturns)
{
    HostedPlugin plugin, reference;
    ASSERT_NE (plugin.instance, nullptr);
    ASSERT_NE (reference.instance, nullptr);
    const auto programParameter = plugin.instance->programParameter();
    ASSERT_TRUE (programParameter.has_value());
    ASSERT_EQ (plugin.instance->programNames().size(), 11u);

    // Each program after another that differs from it, ending on the default.
    for (const int program : { 1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 0 })
    {
        SCOPED_TRACE ("program " + std::to_string (program));
        const auto before = parameterValues (*plugin.instance);
        const int noticesBefore = plugin.handler.restarts;
        plugin.handler.restartFlags = 0;

        const auto value = programValue (*plugin.instance, program);
        ASSERT_EQ (plugin.instance->setControllerParameter (*programParameter, value), kResultOk);
        const auto answered = parameterValues (*plugin.instance);
        EXPECT_EQ (plugin.handler.callsBackInsideCalls, 0);
        EXPECT_TRUE (noticeArrives (plugin.handler, noticesBefore));
        const int32 told = plugin.handler.restartFlags;

        // The values the processor now holds, as a host learns them from
        // its state in another instance.
        std::vector<uint8_t> component, controller;
        plugin.instance->saveState (component, controller);
        ASSERT_TRUE (reference.instance->restoreState (component, controller));
        const auto expected = parameterValues (*reference.instance);

        EXPECT_NE (expected, before);
        EXPECT_EQ (answered, expected);
        EXPECT_EQ (plugin.instance->parameterValue (*programParameter), value);
        EXPECT_NE (told & Vst::kParamValuesChanged, 0);
    }
}
