/*
 * Checks that the VST 2 effect loaded from the built library reports and applies its 30 parameters
 * and 11 programs exactly as a processor used directly does. The fixture holds a hosted instance
 * and a separately constructed processor with the same buses, and each test drives both the same
 * way. `expectSameValuesAsDirect` then compares every parameter value. Out-of-range indices and
 * program numbers are also tried, and they must answer empty or zero and leave the values
 * unchanged.
 */
#include "Vst2WrapTestSupport.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::vst2wrap::test;

namespace
{
class Vst2Parameters : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    HostedPlugin plugin;
    // Reference processor, never wrapped; it sees only the calls the test makes on it, in the same
    // order as the host calls on `plugin`.
    BrastowORQ::BrastowOrqAudioProcessor direct;

    void SetUp() override
    {
        ASSERT_NE (plugin.effect, nullptr);
        // Gives the reference the stereo, 44100 Hz, 1024-sample setup the wrapper gives its own
        // processor, so any setup-dependent values agree.
        orq::wrapper::setMainBuses (direct, 2, 2, 44100.0, 1024);
    }

    void expectSameValuesAsDirect()
    {
        // Exact float equality: the wrapper must pass values through without any conversion of its
        // own.
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ (plugin.effect->getParameter (i), direct.getParameter (i)) << "parameter " << i;
    }
};
} // namespace

TEST_F (Vst2Parameters, NamesTextsAndDefaultsAreTheProcessors)
{
    auto& effect = *plugin.effect;
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ (effect.parameterName (i), direct.getParameterName (i).toStdString()) << i;
        EXPECT_EQ (effect.parameterText (i), direct.getParameterText (i).toStdString()) << i;
        EXPECT_EQ (effect.getParameter (i), direct.getParameterDefaultValue (i)) << i;
        // `effectOpcode26` answers 1 for each index 0 through 29 and 0 for any index outside that
        // range.
        EXPECT_EQ (effect.dispatch (effectOpcode26, i), 1) << i;
    }
    EXPECT_EQ (effect.parameterName (24), "Lo frequency");
    EXPECT_EQ (effect.parameterName (9), "Hi atten. freq. mid");

    // Covers one below, one past the end, and far past the end; each must give an empty name and
    // text, a value of 0, and an answer of 0.
    for (int outside : { -1, 30, 1000 })
    {
        EXPECT_EQ (effect.parameterName (outside), "") << outside;
        EXPECT_EQ (effect.parameterText (outside), "") << outside;
        EXPECT_EQ (effect.getParameter (outside), 0.0f) << outside;
        EXPECT_EQ (effect.dispatch (effectOpcode26, outside), 0) << outside;
    }
}

TEST_F (Vst2Parameters, HostValuesReachTheProcessorAsSetParameterDoes)
{
    auto& effect = *plugin.effect;
    struct Case { int index; float value; };
    const Case cases[] = {
        { 0, 0.25f }, { 0, 0.2499f }, { 3, 1.0f }, { 2, 0.7f }, { 8, 0.0f }, { 11, 0.5f },
        { 20, 0.3f }, { 24, 1.0f }, { 27, 1.0f }, { 28, 0.5f }, { 29, 0.0f }, { 29, 1.0f },
    };
    for (const auto& c : cases)
    {
        effect.setParameter (c.index, c.value);
        direct.setParameter (c.index, c.value);
    }
    expectSameValuesAsDirect();

    // Indices outside 0..29 change nothing.
    effect.setParameter (30, 1.0f);
    effect.setParameter (-1, 1.0f);
    expectSameValuesAsDirect();

    // Host automation is not echoed back to the host.
    for (const auto& call : plugin.host.calls())
        EXPECT_NE (call.opcode, hostParameterChanged);
}

TEST_F (Vst2Parameters, ElevenProgramsByNameAndChange)
{
    auto& effect = *plugin.effect;
    ASSERT_EQ (effect.record()->programCount, 11);

    for (int p = 0; p < 11; ++p)
    {
        const auto name = direct.getProgramName (p).toStdString();
        EXPECT_EQ (effect.programNameAt (p), name) << p;
        // With no buffer to write into, the name request answers 0 instead of writing.
        EXPECT_EQ (effect.dispatch (effectGetProgramNameAt, p, 0, nullptr), 0) << p;

        // Program changes go through `effectSetProgram` with the number in the value argument, not
        // the index argument.
        effect.dispatch (effectSetProgram, 0, p);
        direct.setCurrentProgram (p);
        EXPECT_EQ (effect.dispatch (effectGetProgram), p);
        EXPECT_EQ (effect.programName(), name);
        expectSameValuesAsDirect();
    }
    EXPECT_EQ (effect.programNameAt (11), "");
    EXPECT_EQ (effect.programNameAt (-1), "");
    EXPECT_EQ (effect.programNameAt (6), "MIX- Master Bus Enhancer");

    // Numbers outside the programs change nothing; names stay as they are.
    effect.dispatch (effectSetProgram, 0, 3);
    direct.setCurrentProgram (3);
    // 1 << 33 cut to 32 bits would be 0, a valid program, so this case catches a wrapper that
    // truncates the value before checking its range.
    for (intptr_t outside : { intptr_t (11), intptr_t (-1), intptr_t (1) << 33 })
    {
        effect.dispatch (effectSetProgram, 0, outside);
        EXPECT_EQ (effect.dispatch (effectGetProgram), 3) << outside;
    }
    expectSameValuesAsDirect();

    char newName[] = "Renamed";
    // Renaming is not supported: program 3 keeps its name after the request.
    effect.dispatch (effectSetProgramName, 0, 0, newName);
    EXPECT_EQ (effect.programName(), "DRUMS- Kick Rock");
    // Null name pointers for both set and get must be ignored without a crash; no answer is
    // checked.
    effect.dispatch (effectSetProgramName, 0, 0, nullptr);
    effect.dispatch (effectGetProgramName, 0, 0, nullptr);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
