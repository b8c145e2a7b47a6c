// The AAX wrapper in this process, where a test must reach behind the host's
// view: edits made in the processor's own editor, the play head, and what
// the processing context and the GUI do with what a host gets wrong.

#include "AaxWrapTestSupport.h"

#include "formats/aax/AAX_IParameter.h"
#include "formats/aax/AAX_RegisterEffects.h"
#include "formats/aax/wrapper/AaxAlgorithm.h"
#include "formats/aax/wrapper/JuceAAX_GUI.h"
#include "formats/aax/wrapper/JuceAAX_Processor.h"

#include <gmock/gmock.h>

#include <algorithm>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::aaxwrap;
using namespace orq::aaxwrap::test;

namespace
{
// The effect described in this process, as ACFRegisterPlugin describes it.
DescribedEffect describeInProcess()
{
    AaxHost host;
    IACFUnknown* definition = nullptr;
    EXPECT_EQ (RegisterEffectsWithHost (host.root(), &definition), AAX_SUCCESS);
    if (definition != nullptr)
        definition->Release();
    return host.description().effects.at (0);
}

class AaxInProcess : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (hosted.instance->isRunning()); }

    JuceAAX_Processor& wrapper() { return *dynamic_cast<JuceAAX_Processor*> (&hosted.effect()); }

    double hostParameterValue (const char* id)
    {
        AAX_IParameter* parameter = nullptr;
        EXPECT_EQ (hosted.effect().LookUpParameter (id, &parameter), AAX_SUCCESS);
        return parameter != nullptr ? parameter->GetNormalized() : -1.0;
    }

    // "Operation argument" for every automation call, in order.
    std::vector<std::string> automationCalls() const
    {
        std::vector<std::string> calls;
        for (auto& call : hosted.host.operationCalls())
            if (call.object.rfind ("AutomationDelegate", 0) == 0 && call.slot >= 5)
                calls.push_back (call.operation + " " + call.arguments.at (0));
        return calls;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const DescribedEffect described = describeInProcess();
    HostedEffect hosted { described };
};
} // namespace

// A knob turned in the processor's own editor: the processor has the value at
// once, and the host's automation records it inside the editor's gesture.
TEST_F (AaxInProcess, EditorEditsReachTheHostsAutomation)
{
    auto& processor = wrapper().getProcessor();
    hosted.host.clearCalls();

    processor.beginParameterChangeGesture (2);
    processor.setParameterNotifyingHost (2, 0.7f);
    processor.endParameterChangeGesture (2);

    EXPECT_EQ (processor.getParameter (2), 0.7f);
    EXPECT_EQ (hostParameterValue ("2"), 0.7f);

    const auto calls = automationCalls();
    ASSERT_GE (calls.size(), 3u);
    EXPECT_EQ (calls.front(), "PostGestureBegin \"2\"");
    EXPECT_THAT (calls, ::testing::Contains ("PostValueRequest \"2\""));
    EXPECT_EQ (calls.back(), "PostGestureEnd \"2\"");
}

// A host that holds its automation back keeps its own value; the processor
// has the editor's.
TEST_F (AaxInProcess, TheHostDecidesWhatItsParameterHolds)
{
    hosted.host.setApplyRequests (false);
    wrapper().getProcessor().setParameterNotifyingHost (5, 0.4f);
    EXPECT_EQ (wrapper().getProcessor().getParameter (5), 0.4f);
    EXPECT_EQ (hostParameterValue ("5"), 0.0);

    // What the host then applies reaches the processor.
    ASSERT_EQ (hosted.effect().ApplyParameterNormalized ("5", 0.4), AAX_SUCCESS);
    EXPECT_EQ (hostParameterValue ("5"), 0.4f);
}

TEST_F (AaxInProcess, TheInstanceFieldMustHoldAPointer)
{
    uint8_t small[4] = { 9, 9, 9, 9 };
    EXPECT_EQ (wrapper().FillFieldDefaults (instanceField, small, sizeof (small)), kAAXErrNullObject);
    EXPECT_THAT (small, ::testing::Each (0));

    AlgorithmInstance record { nullptr };
    EXPECT_EQ (wrapper().FillFieldDefaults (instanceField, &record, sizeof (record)), AAX_SUCCESS);
    EXPECT_EQ (record.processor, &wrapper());
}

// Contexts the callback cannot use are skipped; the others still run.
TEST_F (AaxInProcess, TheCallbackSkipsContextsWithoutAnInstance)
{
    std::vector<float> left (32, 0.5f), right (32, 0.5f), outLeft (32, 7.0f), outRight (32, 7.0f);
    float* ins[] = { left.data(), right.data() };
    float* outs[] = { outLeft.data(), outRight.data() };
    int32_t frames = 32, bypass = 1;
    AlgorithmInstance owner { &wrapper() }, nobody { nullptr };

    void* usable[numAlgorithmFields] = { ins, outs, &frames, &bypass, &owner };
    void* withoutOwner[numAlgorithmFields] = { ins, outs, &frames, &bypass, &nobody };
    void* withoutInstance[numAlgorithmFields] = { ins, outs, &frames, &bypass, nullptr };
    void* const contexts[] = { withoutInstance, nullptr, withoutOwner, usable };

    algorithmProcessCallback (contexts, contexts + 4);
    EXPECT_EQ (outLeft, left);   // bypassed: the input passes
    algorithmProcessCallback (nullptr, nullptr);
}

namespace
{
// A transport that answers as a playing host does.
class PlayingTransport final : public AAX_ITransport
{
public:
    AAX_Result GetCurrentTempo (double* out) override                   { *out = 128.0; return AAX_SUCCESS; }
    AAX_Result GetCurrentMeter (int32_t* n, int32_t* d) override         { *n = 7; *d = 8; return AAX_SUCCESS; }
    AAX_Result IsTransportPlaying (bool* out) override                   { *out = true; return AAX_SUCCESS; }
    AAX_Result GetCurrentTickPosition (int64_t* out) override            { *out = 960000 * 6; return AAX_SUCCESS; }
    AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* start, int64_t* end) override
    {
        *looping = true;
        *start = 960000 * 4;
        *end = 960000 * 8;
        return AAX_SUCCESS;
    }
    AAX_Result GetCurrentNativeSampleLocation (int64_t* out) override    { *out = 88200; return AAX_SUCCESS; }
    AAX_Result Operation9 (const void*) override                         { return kAAXErrUnimplemented; }
    AAX_Result Operation10 (int32_t*, int32_t*, int64_t*, int64_t*, int64_t) override { return kAAXErrUnimplemented; }
    AAX_Result Operation11 (const void*) override                        { return kAAXErrUnimplemented; }
    AAX_Result Operation12 (const void*) override                        { return kAAXErrUnimplemented; }
    AAX_Result GetTimelineSelectionStartPosition (int64_t* out) override { *out = 0; return AAX_SUCCESS; }
    AAX_Result GetTimeCodeInfo (int32_t* rate, int64_t* offset) override { *rate = 2; *offset = 50; return AAX_SUCCESS; }
    AAX_Result Operation15 (const void*) override                        { return kAAXErrUnimplemented; }
};
} // namespace

TEST (AaxPlayHead, ReadsTheHostsTransport)
{
    PlayingTransport transport;
    const auto position = AaxTransportPlayHead::positionFrom (&transport, 44100.0);
    ASSERT_TRUE (position.hasValue());
    EXPECT_EQ (*position->getBpm(), 128.0);
    EXPECT_EQ (position->getTimeSignature()->numerator, 7);
    EXPECT_EQ (position->getTimeSignature()->denominator, 8);
    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_EQ (*position->getTimeInSamples(), 88200);
    EXPECT_EQ (*position->getTimeInSeconds(), 2.0);
    EXPECT_EQ (*position->getPpqPosition(), 6.0);
    EXPECT_TRUE (position->getIsLooping());
    EXPECT_EQ (position->getLoopPoints()->ppqStart, 4.0);
    EXPECT_EQ (position->getLoopPoints()->ppqEnd, 8.0);
    EXPECT_EQ (position->getFrameRate()->getBaseRate(), 25);
    EXPECT_EQ (*position->getEditOriginTime(), 2.0);

    EXPECT_FALSE (AaxTransportPlayHead::positionFrom (nullptr, 44100.0).hasValue());
}

// A processor that has suspended itself is not run, bypassed or not: the
// host hears silence until it resumes.
TEST_F (AaxInProcess, ASuspendedProcessorIsNotRunAndTheHostHearsSilence)
{
    std::vector<float> left (32, 0.5f), right (32, 0.5f), outLeft (32, 7.0f), outRight (32, 7.0f);
    const float* ins[] = { left.data(), right.data() };
    float* outs[] = { outLeft.data(), outRight.data() };
    const std::vector<float> silence (32, 0.0f);

    wrapper().getProcessor().suspendProcessing (true);
    for (double bypass : { 0.0, 1.0 })
    {
        ASSERT_EQ (hosted.effect().AssignParameterNormalized (bypassID, bypass), AAX_SUCCESS);
        hosted.instance->process (ins, outs, 32);
        EXPECT_EQ (outLeft, silence) << "bypass " << bypass;
        EXPECT_EQ (outRight, silence) << "bypass " << bypass;
    }

    wrapper().getProcessor().suspendProcessing (false);
    ASSERT_EQ (hosted.effect().AssignParameterNormalized (bypassID, 0.0), AAX_SUCCESS);
    hosted.instance->process (ins, outs, 32);
    EXPECT_NE (outLeft, silence);
}

namespace
{
// The plug-in's processor refusing every layout but stereo.
class StereoOnlyProcessor final : public BrastowORQ::BrastowOrqAudioProcessor
{
public:
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        return layouts.getMainInputChannels() == 2 && layouts.getMainOutputChannels() == 2;
    }
};

IACFUnknown* createStereoOnlyEffect()
{
    AAX_IACFEffectParameters_V2* effect = new JuceAAX_Processor (std::make_unique<StereoOnlyProcessor>());
    return effect;
}
} // namespace

// The host's layout refused by the processor is one the effect cannot run:
// its start-up fails as for a layout it never described.
TEST_F (AaxInProcess, ALayoutTheProcessorRefusesFailsTheStartUp)
{
    auto stereoOnly = described;
    stereoOnly.procedures[kAAXProcPtr_CreateEffectParameters] = reinterpret_cast<void*> (&createStereoOnlyEffect);

    HostedEffect mono { stereoOnly, monoComponent };
    EXPECT_EQ (mono.instance->startResult(), kAAXErrUnimplemented);

    HostedEffect stereo { stereoOnly, stereoComponent };
    EXPECT_EQ (stereo.instance->startResult(), AAX_SUCCESS);
}

// A GUI whose host offers it no effect of this plug-in shows nothing.
TEST (AaxGUIInProcess, WithoutItsEffectTheGUIMakesNoEditor)
{
    juce::ScopedJuceInitialiser_GUI juce;
    AaxHost host;
    {
        auto* gui = new JuceAAX_GUI();
        gui->AddRef();
        EXPECT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
        EXPECT_EQ (gui->getEditorView(), nullptr);

        AAX_Point size { 1.0f, 1.0f };
        EXPECT_EQ (gui->QueryViewSize (&size), kAAXErrNullObject);
        EXPECT_EQ (gui->AttachViewContainer (host.viewObject()), AAX_SUCCESS);
        EXPECT_EQ (gui->getEditorView(), nullptr);
        gui->DetachHost();
        gui->Release();
    }
    EXPECT_THAT (host.finishAndAudit(), ::testing::IsEmpty());
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
