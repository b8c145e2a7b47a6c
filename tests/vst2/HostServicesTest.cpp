/*
 * Checks each host service an effect offers. That covers the one call it makes through the host
 * callback, with the expected record, opcode, index, value, pointer and float. It also covers how
 * the service turns the host's answer into its own result, and what it returns when the callback
 * is null. Table rows are built with SERVICE and run against a fresh Vst2Host, which records every
 * call and returns an answer primed per opcode. Later tests check that queried rates are stored,
 * that setParameterAndNotify sets the value either way, and when resuming announces event input.
 */
#include "tests/vst2/TestEffects.h"

#include "hosts/vst2/Vst2Host.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vst2test;
using orq::vst2host::HostCall;
using orq::vst2host::Vst2Host;

namespace
{
// A named array, so the pointer askHostCapability hands to the host can be compared by address
// with the row's ptr.
const char sizeWindow[] = "sizeWindow";
// wide (1, 3) must reach the host whole as hostCall35's value, and wide (2, 0) comes back
// unchanged as its result.
constexpr intptr_t wide (int64_t high, int64_t low) { return intptr_t ((high << 32) | low); }
const intptr_t ptrValue = reinterpret_cast<intptr_t> (testPtr);

// Marks a row whose service must make no host call; no answer is primed for it.
constexpr int32_t noCall = -1;

// One host service: how it is called, the host call it must make (opcode
// noCall for none), the host's answer, and what the service returns with
// that answer and without a host callback.
struct ServiceCase
{
    // The stringized expression, printed on failure.
    const char* name;
    std::function<intptr_t (PlainEffect&)> call;
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    float opt;
    intptr_t answer;
    intptr_t result;
    // Most services fall back to 0. getHostVersion and the connection queries fall back to 1,
    // querySampleRate to 44100 and queryBlockSize to 1024.
    intptr_t resultWithoutHost;
};

// Expands to two initializers: SERVICE (getHostVersion()) gives the name "getHostVersion()" and a
// captureless lambda that calls it on the effect and casts the result to intptr_t.
#define SERVICE(expression) #expression, [] (PlainEffect& e) { return intptr_t (e.expression); }

// Some services pass the answer on (hostIdle: 7 gives 7), and some report only that the call was
// made (beginParameterEdit: 7 gives 1). The connection queries invert it (0 gives 1). The rate and
// size queries fall back on zero, negative or over-wide answers (queryBlockSize: -256 gives 1024).
// Pointer services skip the call on nullptr and give 0. hostCall26 (testPtr, -2, 255) sends index
// 255 and value -2.
const ServiceCase services[] = {
    { SERVICE (setParameterAndNotify (3, 0.5f)),      0, 3, 0, nullptr, 0.5f, 7, 7, 0 },
    { SERVICE (getHostVersion()),                      1, 0, 0, nullptr, 0.0f, 2400, 2400, 1 },
    { SERVICE (getHostVersion()),                      1, 0, 0, nullptr, 0.0f, 0, 1, 1 },
    { SERVICE (getHostVersion()),                      1, 0, 0, nullptr, 0.0f, wide (1, 0), 1, 1 },
    { SERVICE (getHostCurrentId()),                    2, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostIdle()),                            3, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (isInputConnected (2)),                  4, 2, 0, nullptr, 0.0f, 0, 1, 1 },
    { SERVICE (isInputConnected (2)),                  4, 2, 0, nullptr, 0.0f, 1, 0, 1 },
    { SERVICE (isOutputConnected (2)),                 4, 2, 1, nullptr, 0.0f, 0, 1, 1 },
    { SERVICE (isOutputConnected (2)),                 4, 2, 1, nullptr, 0.0f, 7, 0, 1 },
    { SERVICE (beginParameterEdit (5)),               43, 5, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (endParameterEdit (5)),                 44, 5, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (notifyHostChange()),                   13, 0, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (querySampleRate()),                    16, 0, 0, nullptr, 0.0f, 48000, 48000, 44100 },
    { SERVICE (querySampleRate()),                    16, 0, 0, nullptr, 0.0f, 0, 44100, 44100 },
    { SERVICE (querySampleRate()),                    16, 0, 0, nullptr, 0.0f, -1, 44100, 44100 },
    { SERVICE (queryBlockSize()),                     17, 0, 0, nullptr, 0.0f, 256, 256, 1024 },
    { SERVICE (queryBlockSize()),                     17, 0, 0, nullptr, 0.0f, -256, 1024, 1024 },
    { SERVICE (queryBlockSize()),                     17, 0, 0, nullptr, 0.0f, wide (1, 0), 1024, 1024 },
    { SERVICE (hostCall18()),                         18, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall19()),                         19, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (getHostTimeData (0xfe00)),              7, 0, 0xfe00, nullptr, 0.0f, ptrValue, ptrValue, 0 },
    { SERVICE (getHostProcessingMode()),              23, 0, 0, nullptr, 0.0f, 4, 4, 0 },
    { SERVICE (hostCall24()),                         24, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall32 (testPtr)),                 32, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall33 (testPtr)),                 33, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall34()),                         34, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall35 (2, wide (1, 3), testPtr, 0.25f)), 35, 2, wide (1, 3), testPtr, 0.25f, wide (2, 0), wide (2, 0), 0 },
    { SERVICE (askHostCapability (sizeWindow)),       37, 0, 0, const_cast<char*> (sizeWindow), 0.0f, 7, 1, 0 },
    { SERVICE (hostCall38()),                         38, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall41()),                         41, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (notifyHostDisplayChanged()),           42, 0, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (resizeHostWindow (300, -525)),         15, 300, -525, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall45 (testPtr)),                 45, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall45 (nullptr)),             noCall, 0, 0, nullptr, 0.0f, 7, 0, 0 },
    { SERVICE (hostCall46 (testPtr)),                 46, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall46 (nullptr)),             noCall, 0, 0, nullptr, 0.0f, 7, 0, 0 },
    { SERVICE (hostCall26 (testPtr, -2, 255)),        26, 255, -2, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall27 (testPtr, -2)),             27, 0, -2, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall25 (testPtr, -2, 7)),          25, 7, -2, testPtr, 0.0f, 0, 0, 0 },
    { SERVICE (hostCall28()),                         28, 0, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall29()),                         29, 0, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (announceEventInput (1)),                6, 0, 1, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall10 (-4)),                      10, 0, -4, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall11()),                         11, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall12()),                         12, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall14()),                         14, 0, 0, nullptr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall20()),                         20, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall21()),                         21, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall22()),                         22, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall30 (0.75f)),                   30, 0, 0, nullptr, 0.75f, 7, 7, 0 },
    { SERVICE (hostCall49()),                         49, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall31()),                         31, 0, 0, nullptr, 0.0f, 7, 7, 0 },
    { SERVICE (hostCall39 (testPtr)),                 39, 0, 0, testPtr, 0.0f, -7, -7, 0 },
    { SERVICE (hostCall40 (testPtr)),                 40, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall48 (testPtr)),                 48, 0, 0, testPtr, 0.0f, 7, 1, 0 },
    { SERVICE (hostCall48 (nullptr)),             noCall, 0, 0, nullptr, 0.0f, 7, 0, 0 },
};

#undef SERVICE
} // namespace

// A fresh host and effect per row keep earlier calls out of host.calls().
TEST (Vst2HostServices, EachServiceMakesItsHostCallAndShapesTheAnswer)
{
    for (const auto& c : services)
    {
        Vst2Host host;
        PlainEffect effect (host.callback());
        if (c.opcode != noCall)
            host.setAnswer (c.opcode, c.answer);

        EXPECT_EQ (c.call (effect), c.result) << c.name;

        if (c.opcode == noCall)
        {
            EXPECT_TRUE (host.calls().empty()) << c.name;
            continue;
        }
        // ASSERT rather than EXPECT, so front() below is never read from an empty list.
        ASSERT_EQ (host.calls().size(), 1u) << c.name;
        const HostCall& made = host.calls().front();
        // The callback receives the effect's own plugin record as the caller.
        EXPECT_EQ (made.record, effect.getPluginRecord()) << c.name;
        EXPECT_EQ (made.opcode, c.opcode) << c.name;
        EXPECT_EQ (made.index, c.index) << c.name;
        EXPECT_EQ (made.value, c.value) << c.name;
        EXPECT_EQ (made.ptr, c.ptr) << c.name;
        EXPECT_EQ (made.opt, c.opt) << c.name;
    }
}

// setNullCallback makes callback() return nullptr, so the effect is built without a host and every
// service must give its resultWithoutHost.
TEST (Vst2HostServices, WithoutACallbackEachServiceAnswersItsFallback)
{
    for (const auto& c : services)
    {
        Vst2Host host;
        host.setNullCallback (true);
        ASSERT_EQ (host.callback(), nullptr);
        PlainEffect effect (host.callback());
        EXPECT_EQ (c.call (effect), c.resultWithoutHost) << c.name;
        EXPECT_TRUE (host.calls().empty()) << c.name;
    }
}

TEST (Vst2HostServices, QueriedRatesAndSizesAreStored)
{
    Vst2Host host;
    PlainEffect effect (host.callback());
    // These name the opcodes of the two queries; the answers become the effect's own sample rate
    // and block size.
    host.setAnswer (hostSampleRate, 96000);
    host.setAnswer (hostBlockSize, 128);
    effect.querySampleRate();
    effect.queryBlockSize();
    EXPECT_EQ (effect.getSampleRate(), 96000.0f);
    EXPECT_EQ (effect.getBlockSize(), 128);
}

// The local setParameterValue call is logged in both runs; only the run with a callback also makes
// the host call.
TEST (Vst2HostServices, SetParameterAndNotifySetsTheValueWithOrWithoutAHost)
{
    for (bool withHost : { true, false })
    {
        Vst2Host host;
        host.setNullCallback (! withHost);
        RecordingEffect effect (host.callback());
        effect.setParameterAndNotify (4, 0.75f);
        EXPECT_EQ (effect.calls, std::vector<std::string> { "setParameterValue(4,0.75)" });
        EXPECT_EQ (host.calls().size(), withHost ? 1u : 0u);
    }
}

namespace
{
// Answers capabilityAnswer for "receiveVstMidiEvent" and 0 for any other string, so each case can
// steer the effect's answer.
class MidiCapableEffect : public PlainEffect
{
public:
    using PlainEffect::PlainEffect;
    int32_t answerCapability (const char* capability) override
    {
        return std::string (capability) == "receiveVstMidiEvent" ? capabilityAnswer : 0;
    }
    int32_t capabilityAnswer = 0;
};
} // namespace

TEST (Vst2HostServices, ResumeAnnouncesEventInputWhenTheEffectTakesEvents)
{
    // Event input is announced when flag bit 8 is set or the capability answer is positive: 1
    // announces, while 0 and -1 do not.
    struct Case { bool flagBit8; int32_t capabilityAnswer; bool announces; };
    const Case cases[] = { { false, 0, false }, { true, 0, true }, { false, 1, true }, { false, -1, false } };
    for (const auto& c : cases)
    {
        Vst2Host host;
        MidiCapableEffect effect (host.callback());
        effect.setFlagBit8 (c.flagBit8);
        effect.capabilityAnswer = c.capabilityAnswer;

        // Value 1 resumes the effect, which is when the announcement is made.
        effect.dispatchOpcode (effectSuspendResume, 0, 1, nullptr, 0.0f);

        // lastCall gives nullptr when no call with that opcode was made.
        const HostCall* announce = host.lastCall (hostWantEventInput);
        EXPECT_EQ (announce != nullptr, c.announces) << c.flagBit8 << " " << c.capabilityAnswer;
        if (announce != nullptr)
        {
            // The announcement carries 1 in its value.
            EXPECT_EQ (announce->value, 1);
        }
    }
}
