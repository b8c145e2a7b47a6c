// The wrapper in this process, around a processor the test can watch: what
// a host cannot see from outside.

#include "Vst2WrapTestSupport.h"

#include "formats/vst2/wrapper/JuceVSTWrapper.h"

#include <cstring>

// The VST 2 style calls used here, such as `getParameter` and `getParameterName` by index, are
// deprecated in JUCE, so their warnings are silenced for this file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::vst2wrap;
using orq::vst2host::HostedEffect;
using orq::vst2host::Vst2Host;

namespace
{
// The plug-in's processor, counting its instances, optionally with texts
// longer than any host buffer, and keeping the position its play head gave.
class ProbeProcessor : public BrastowORQ::BrastowOrqAudioProcessor
{
public:
    // The static counter `live` lets a test see that closing the effect really destroyed the
    // processor.
    ProbeProcessor()            { ++live; }
    ~ProbeProcessor() override  { --live; }

    const juce::String getParameterName (int i) override
    {
        // Forty characters is longer than either the 32 or the 24 character limit the texts test
        // checks against.
        return longTexts ? juce::String::repeatedString ("n", 40) : BrastowOrqAudioProcessor::getParameterName (i);
    }
    const juce::String getParameterText (int i) override
    {
        return longTexts ? juce::String::repeatedString ("t", 40) : BrastowOrqAudioProcessor::getParameterText (i);
    }
    const juce::String getProgramName (int i) override
    {
        return longTexts ? juce::String::repeatedString ("p", 40) : BrastowOrqAudioProcessor::getProgramName (i);
    }

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        // A refusal is also recorded when the base class refuses, so any layout the wrapper asks
        // for that the processor cannot take shows up in `refusedLayouts`.
        const bool supported = ! refuseLayoutChanges && BrastowOrqAudioProcessor::isBusesLayoutSupported (layouts);
        if (! supported)
            refusedLayouts.push_back ({ layouts.getMainInputChannels(), layouts.getMainOutputChannels() });
        return supported;
    }

    void setCurrentProgram (int index) override
    {
        // The request is recorded before forwarding, so the list shows every index the wrapper
        // passed on.
        programsAsked.push_back (index);
        BrastowOrqAudioProcessor::setCurrentProgram (index);
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        // Overwritten on each block, including with an empty value when the play head has no
        // position, so it always reflects the latest block.
        if (auto* head = getPlayHead())
            lastPosition = head->getPosition();
        ++blocksProcessed;
        BrastowOrqAudioProcessor::processBlock (buffer, midi);
    }

    static inline int live = 0;
    bool longTexts = false;
    bool refuseLayoutChanges = false;   // takes no layout but the one in force
    int blocksProcessed = 0;
    juce::Optional<juce::AudioPlayHead::PositionInfo> lastPosition;
    // Must be mutable because `isBusesLayoutSupported` is const.
    mutable std::vector<std::pair<int, int>> refusedLayouts;   // inputs, outputs
    std::vector<int> programsAsked;
};

class Vst2WrapperInProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version answer must be set before construction: the wrapper asks for it first, and
        // without it no effect is created.
        host.setAnswer (hostVersion, 2400);
        auto owned = std::make_unique<ProbeProcessor>();
        // A plain pointer is kept before ownership moves into the wrapper, so tests can inspect
        // the processor while the wrapper owns it.
        processor = owned.get();
        wrapper = new JuceVSTWrapper (host.callback(), std::move (owned));
        effect = std::make_unique<HostedEffect> (wrapper->getPluginRecord());
    }

    juce::ScopedJuceInitialiser_GUI juce;
    Vst2Host host;
    ProbeProcessor* processor = nullptr;
    JuceVSTWrapper* wrapper = nullptr;   // deleted by closing the effect
    std::unique_ptr<HostedEffect> effect;
};
} // namespace

TEST_F (Vst2WrapperInProcess, EditorChangesAndGesturesReachTheHost)
{
    processor->beginParameterChangeGesture (3);
    processor->setParameterNotifyingHost (3, 0.25f);
    processor->endParameterChangeGesture (3);

    std::vector<int32_t> opcodes;
    // The version request made during construction is left out, so only the gesture's calls remain
    // to compare in order.
    for (const auto& call : host.calls())
        if (call.opcode != hostVersion)
            opcodes.push_back (call.opcode);
    EXPECT_EQ (opcodes, (std::vector<int32_t> { hostBeginEdit, hostParameterChanged, hostEndEdit }));

    const auto* changed = host.lastCall (hostParameterChanged);
    ASSERT_NE (changed, nullptr);
    // The host callback carries the same record pointer the effect handed out, so the host can
    // tell which instance is calling.
    EXPECT_EQ (changed->record, wrapper->getPluginRecord());
    EXPECT_EQ (changed->index, 3);
    // The host is sent the float exactly as given to `setParameterNotifyingHost`.
    EXPECT_EQ (changed->opt, 0.25f);
    EXPECT_EQ (host.lastCall (hostBeginEdit)->index, 3);
    EXPECT_EQ (host.lastCall (hostEndEdit)->index, 3);
    EXPECT_EQ (effect->getParameter (3), processor->getParameter (3));
    // Reading back gives 2/6, not the 0.25 sent: the stored value is the processor's own
    // conversion of it, which the effect reports unchanged.
    EXPECT_FLOAT_EQ (effect->getParameter (3), 2.0f / 6.0f);
}

TEST_F (Vst2WrapperInProcess, ClosingDeletesTheProcessor)
{
    // One instance exists after `SetUp`; after `close`, the processor and wrapper pointers of this
    // fixture point at deleted objects and must not be used.
    ASSERT_EQ (ProbeProcessor::live, 1);
    effect->start (44100.0f, 128);
    effect->suspend();
    EXPECT_EQ (effect->close(), 1);
    EXPECT_EQ (ProbeProcessor::live, 0);
}

TEST_F (Vst2WrapperInProcess, TextsAreCutToTheirLimitsAndNothingBeyondIsWritten)
{
    processor->longTexts = true;

    struct Case { int32_t opcode; int32_t index; size_t limit; };
    // The limits are 32 characters for parameter names and 24 for parameter texts and program
    // names, all well short of the 40-character texts.
    const Case cases[] = {
        { effectGetParameterName, 0, 32 },
        { effectGetParameterText, 0, 24 },
        { effectGetProgramName, 0, 24 },
        { effectGetProgramNameAt, 5, 24 },
    };
    for (const auto& c : cases)
    {
        char buffer[64];
        std::memset (buffer, 'x', sizeof (buffer));
        effect->dispatch (c.opcode, c.index, 0, buffer);
        // A length equal to the limit means the effect wrote exactly the limit in characters plus
        // a terminator; with a limit of 32, the text fills bytes 0 to 31, byte 32 is 0, and bytes
        // 33 to 63 must still be 'x'.
        EXPECT_EQ (std::strlen (buffer), c.limit) << c.opcode;
        for (size_t i = c.limit + 1; i < sizeof (buffer); ++i)
            ASSERT_EQ (buffer[i], 'x') << "opcode " << c.opcode << " wrote byte " << i;
    }
}

TEST_F (Vst2WrapperInProcess, ThePlayHeadReadsTheHostsTimeRecord)
{
    HostTimeInfo time {};
    time.samplePosition = 88200.0;
    time.sampleRate = 44100.0;
    time.tempo = 120.0;
    time.ppqPosition = 4.0;
    time.timeSignatureNumerator = 3;
    time.timeSignatureDenominator = 4;
    time.flags = timeTransportPlaying | timeTempoValid | timePpqPositionValid | timeSignatureValid;
    // The host hands out a pointer to this stack record, which stays valid for the whole test.
    host.setAnswer (hostTimeData, reinterpret_cast<intptr_t> (&time));

    effect->start (44100.0f, 64);
    float left[64] = {}, right[64] = {};
    float* channels[2] = { left, right };
    effect->process (channels, channels, 64);

    const auto* request = host.lastCall (hostTimeData);
    ASSERT_NE (request, nullptr);
    // The request must carry exactly this flags value.
    EXPECT_EQ (request->value, 0xFE00);

    ASSERT_TRUE (processor->lastPosition.hasValue());
    const auto& position = *processor->lastPosition;
    EXPECT_EQ (position.getTimeInSamples(), juce::Optional<juce::int64> (88200));
    // Seconds are derived from the samples and the rate: 88200 / 44100 = 2.0.
    EXPECT_EQ (position.getTimeInSeconds(), juce::Optional<double> (2.0));
    EXPECT_EQ (position.getBpm(), juce::Optional<double> (120.0));
    EXPECT_EQ (position.getPpqPosition(), juce::Optional<double> (4.0));
    ASSERT_TRUE (position.getTimeSignature().hasValue());
    EXPECT_EQ (position.getTimeSignature()->numerator, 3);
    // No flag says the bar start or the cycle is valid, so neither is reported even though the
    // record's fields exist.
    EXPECT_FALSE (position.getPpqPositionOfLastBarStart().hasValue());
    EXPECT_FALSE (position.getLoopPoints().hasValue());
    EXPECT_TRUE (position.getIsPlaying());
    EXPECT_FALSE (position.getIsRecording());

    // A host without a time record gives no position.
    host.setAnswer (hostTimeData, 0);
    effect->process (channels, channels, 64);
    // With a null answer, the play head reports no position, and `lastPosition` is overwritten
    // with an empty value.
    EXPECT_FALSE (processor->lastPosition.hasValue());
}

TEST (HostTimePlayHead, OnlyUsableRecordsGiveAPosition)
{
    EXPECT_FALSE (HostTimePlayHead::positionFrom (nullptr).hasValue());

    HostTimeInfo time {};
    // A zero, negative or NaN sample rate gives no position at all, since no time in seconds could
    // be derived from it.
    for (double rate : { 0.0, -44100.0, std::nan ("") })
    {
        time.sampleRate = rate;
        EXPECT_FALSE (HostTimePlayHead::positionFrom (&time).hasValue()) << rate;
    }

    // Values that fit no integer are left out rather than converted.
    time.sampleRate = 48000.0;
    // A negative sample position and a negative nanosecond count have no unsigned or integer form,
    // so both are left out instead of converted.
    time.samplePosition = -10.0;
    time.nanoseconds = -1.0;
    time.flags = timeNanosecondsValid | timeRecording | timeCycleActive | timeCyclePositionValid;
    time.cycleStartPosition = 1.0;
    time.cycleEndPosition = 5.0;
    const auto position = HostTimePlayHead::positionFrom (&time);
    ASSERT_TRUE (position.hasValue());
    EXPECT_FALSE (position->getTimeInSamples().hasValue());
    EXPECT_FALSE (position->getHostTimeNs().hasValue());
    // No tempo flag is set, so no tempo is reported, even though the field holds 0.
    EXPECT_FALSE (position->getBpm().hasValue());
    EXPECT_TRUE (position->getIsRecording());
    // The transport-playing flag is not set, yet playing is reported alongside recording.
    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_TRUE (position->getIsLooping());
    ASSERT_TRUE (position->getLoopPoints().hasValue());
    EXPECT_EQ (position->getLoopPoints()->ppqEnd, 5.0);
}

TEST_F (Vst2WrapperInProcess, ResumingPreparesFromTheHostsSettings)
{
    // The host reports offline processing, so the processor is prepared as non-realtime.
    host.setAnswer (hostProcessingMode, offlineProcessingMode);
    effect->start (96000.0f, 333);
    EXPECT_EQ (processor->getSampleRate(), 96000.0);
    EXPECT_EQ (processor->getBlockSize(), 333);
    EXPECT_TRUE (processor->isNonRealtime());
    effect->suspend();

    // Settings no processor can run with fall back or are limited.
    host.setAnswer (hostProcessingMode, 0);
    // A rate of -1 and a block size of 0 fall back to 44100 Hz and 1024 samples.
    effect->dispatch (effectSetSampleRate, 0, 0, nullptr, -1.0f);
    effect->dispatch (effectSetBlockSize, 0, 0);
    effect->dispatch (effectSuspendResume, 0, 1);
    EXPECT_EQ (processor->getSampleRate(), 44100.0);
    EXPECT_EQ (processor->getBlockSize(), 1024);
    EXPECT_FALSE (processor->isNonRealtime());
    effect->suspend();

    // 1 << 30 is over a billion samples; resuming limits it to `JuceVSTWrapper::maximumBlockSize`.
    effect->dispatch (effectSetBlockSize, 0, intptr_t (1) << 30);
    effect->dispatch (effectSuspendResume, 0, 1);
    EXPECT_EQ (processor->getBlockSize(), JuceVSTWrapper::maximumBlockSize);
}

TEST_F (Vst2WrapperInProcess, ProcessorChangesReachTheHost)
{
    // A latency change updates the record's `initialDelay` and tells the host that the I/O has
    // changed.
    processor->setLatencySamples (32);
    EXPECT_EQ (wrapper->getPluginRecord()->initialDelay, 32);
    EXPECT_NE (host.lastCall (hostIoChanged), nullptr);

    processor->updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
    EXPECT_NE (host.lastCall (hostDisplayChanged), nullptr);
}

// A change of channels asks the processor for both buses at once: never for
// a half-changed layout it refuses (which a debug build stops at).
TEST_F (Vst2WrapperInProcess, ChangingChannelsAsksOnlyForLayoutsTheProcessorTakes)
{
    // Going 1, 2, 1 covers the change in both directions and a return to a layout used before.
    for (int channels : { 1, 2, 1 })
    {
        auto in = orq::vst2wrap::test::speakerLayout (channels), out = orq::vst2wrap::test::speakerLayout (channels);
        EXPECT_EQ (effect->dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&in), &out), 1);
        EXPECT_EQ (processor->getTotalNumInputChannels(), channels);
        EXPECT_EQ (processor->getTotalNumOutputChannels(), channels);
    }
    // The message is only built when the check fails, so `front()` is read only when the list is
    // not empty.
    EXPECT_TRUE (processor->refusedLayouts.empty()) << "first refused: " << processor->refusedLayouts.front().first
                                                    << " in, " << processor->refusedLayouts.front().second << " out";
}

// The wrapper checks a program index itself, whoever calls it: the last
// program is the last one reached, and one past it is refused.
TEST_F (Vst2WrapperInProcess, ProgramIndicesEndAtTheProgramCount)
{
    struct Case { int32_t index; bool valid; };
    // 0 and 10 are the first and last of the 11 programs; 11 and -1 lie just outside.
    for (const auto& [index, valid] : { Case { 0, true }, Case { 10, true }, Case { 11, false }, Case { -1, false } })
    {
        processor->programsAsked.clear();
        // Called on the wrapper directly, bypassing the dispatcher, so the range check must be in
        // `setProgramIndex` itself.
        wrapper->setProgramIndex (index);
        EXPECT_EQ (processor->programsAsked, valid ? std::vector<int> { index } : std::vector<int> {}) << index;

        // The buffer starts zeroed, so a refused index leaves an empty name.
        char name[64] = {};
        EXPECT_EQ (effect->dispatch (effectGetProgramNameAt, index, 0, name), valid ? 1 : 0) << index;
        EXPECT_EQ (std::string (name), valid ? processor->getProgramName (index).toStdString() : "") << index;
    }
}

namespace
{
// Host channels of one block: `count` buffers and one more after them, which
// the effect must neither read nor write.
struct HostChannels
{
    // Holds `count` plus one buffers of the same value; the effect is only told about `count`
    // channels.
    HostChannels (int count, float value, int frames = 32)
        : buffers (size_t (count) + 1, std::vector<float> (size_t (frames), value))
    {
        for (auto& buffer : buffers)
            pointers.push_back (buffer.data());
    }

    // The pointer array includes the extra buffer, so an effect reading past its channel count
    // would reach real memory with a known value.
    float** data() { return pointers.data(); }
    const std::vector<float>& past() const { return buffers.back(); }

    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
};
} // namespace

// A processor that has suspended itself is not run, bypassed or not: the
// host hears silence until it resumes.
TEST_F (Vst2WrapperInProcess, ASuspendedProcessorIsNotRunAndTheHostHearsSilence)
{
    effect->start (44100.0f, 32);
    const std::vector<float> silence (32, 0.0f);

    // A processor that has suspended itself is not run, and the output is zeroed whether the
    // effect is bypassed or not; `blocksProcessed` stays 0.
    processor->suspendProcessing (true);
    for (intptr_t bypassed : { 0, 1 })
    {
        effect->dispatch (effectSetBypassed, 0, bypassed);
        HostChannels in (2, 0.5f), out (2, 9.0f);
        effect->process (in.data(), out.data(), 32);
        EXPECT_EQ (out.buffers[0], silence) << "bypassed " << bypassed;
        EXPECT_EQ (out.buffers[1], silence) << "bypassed " << bypassed;
    }
    EXPECT_EQ (processor->blocksProcessed, 0);

    processor->suspendProcessing (false);
    // Once the processor resumes and bypass is off, exactly one block runs and the output is no
    // longer silent.
    effect->dispatch (effectSetBypassed, 0, 0);
    HostChannels in (2, 0.5f), out (2, 9.0f);
    effect->process (in.data(), out.data(), 32);
    EXPECT_EQ (processor->blocksProcessed, 1);
    EXPECT_NE (out.buffers[0], silence);
}

// A layout the processor refuses is refused to the host: the channels stay
// as they were, in the record and in what is run.
TEST_F (Vst2WrapperInProcess, ALayoutTheProcessorRefusesLeavesTheChannelsAsTheyWere)
{
    processor->refuseLayoutChanges = true;
    auto mono = orq::vst2wrap::test::speakerLayout (1);
    // With every change refused, mono is turned down: the answer is 0, and both the record and the
    // processor keep two channels.
    EXPECT_EQ (effect->dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&mono), &mono), 0);
    EXPECT_EQ (wrapper->getPluginRecord()->inputCount, 2);
    EXPECT_EQ (wrapper->getPluginRecord()->outputCount, 2);
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);

    effect->start (44100.0f, 32);
    HostChannels in (2, 0.5f), out (2, 9.0f);
    // Processing still runs in stereo: both outputs are overwritten from their 9.0 fill.
    effect->process (in.data(), out.data(), 32);
    EXPECT_EQ (processor->blocksProcessed, 1);
    for (int channel : { 0, 1 })
        EXPECT_NE (out.buffers[size_t (channel)][0], 9.0f) << "channel " << channel;
}

// The host's channel counts: the layouts offered are taken and run with just
// the host's channels; any other count is refused and changes nothing.
TEST_F (Vst2WrapperInProcess, HostChannelCountsAtAndBeyondTheLimits)
{
    struct Case { int32_t inputs, outputs; bool taken; };
    // The repeated {1, 1} after the refusals shows a refused request leaves the wrapper able to
    // take a valid one; INT32_MAX tests a count too large for any buffer.
    const Case cases[] = { { 1, 1, true }, { 2, 2, true }, { 0, 0, false }, { 3, 3, false }, { 1, 2, false },
                           { 2, 1, false }, { -1, -1, false }, { 1, 1, true }, { INT32_MAX, INT32_MAX, false } };

    for (const auto& c : cases)
    {
        const auto what = std::to_string (c.inputs) + " in, " + std::to_string (c.outputs) + " out";
        const auto* record = wrapper->getPluginRecord();
        // The channel count is read before the request, so a refused case can be checked against
        // it.
        const int32_t before = record->outputCount;

        // Suspending first, because layout changes are accepted only while suspended.
        effect->suspend();
        auto in = orq::vst2wrap::test::speakerLayout (c.inputs), out = orq::vst2wrap::test::speakerLayout (c.outputs);
        EXPECT_EQ (effect->dispatch (effectSetSpeakerLayouts, 0, reinterpret_cast<intptr_t> (&in), &out), c.taken ? 1 : 0)
            << what;
        const int32_t channels = c.taken ? c.outputs : before;
        EXPECT_EQ (record->inputCount, channels) << what;
        EXPECT_EQ (record->outputCount, channels) << what;

        PinProperties pin {};
        // The last pin of the current layout exists; the one past it does not.
        EXPECT_EQ (effect->dispatch (effectGetInputProperties, channels - 1, 0, &pin), 1) << what;
        EXPECT_EQ (effect->dispatch (effectGetOutputProperties, channels, 0, &pin), 0) << what;

        effect->dispatch (effectSuspendResume, 0, 1);
        HostChannels inputs (channels, 0.5f), outputs (channels, 9.0f);
        // The extra input is filled with 1000, so reading it would show up as a large output
        // sample, caught by the bound of 10 below.
        inputs.buffers.back().assign (inputs.buffers.back().size(), 1000.0f);
        effect->process (inputs.data(), outputs.data(), 32);
        for (int channel = 0; channel < channels; ++channel)
        {
            EXPECT_NE (outputs.buffers[size_t (channel)][0], 9.0f) << what << ", channel " << channel;
            EXPECT_LT (std::abs (outputs.buffers[size_t (channel)][31]), 10.0f) << what << ", channel " << channel;
        }
        // The extra output buffer must still hold only 9.0: nothing was written past the host's
        // channels.
        EXPECT_EQ (outputs.past(), std::vector<float> (32, 9.0f)) << what;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
