#pragma once

#include "hosts/aax/AaxHost.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace orq::aaxhost
{
// One instance of a described effect, run as an AAX host runs it: the
// effect-parameters object made by the effect's creation procedure and
// attached to the host stand-in; a processing context built from one
// component's fields (audio channels, buffer length, data ports that the
// effect's packets land in, private data that the effect fills); and, on
// request, the effect's GUI.  One instance per host stand-in.
class AaxHostedInstance
{
public:
    // The controller answers sampleRate and the component's stem formats.
    AaxHostedInstance (AaxHost& host, const DescribedEffect& effect, size_t componentIndex,
                       double sampleRate = 44100.0);
    ~AaxHostedInstance();

    AaxHostedInstance (const AaxHostedInstance&) = delete;
    AaxHostedInstance& operator= (const AaxHostedInstance&) = delete;

    // AttachHost's answer; kAAXErrNullObject when there was no object to attach.
    AAX_Result startResult() const noexcept { return started; }
    bool isRunning() const noexcept { return started == AAX_SUCCESS; }

    // The effect as the host holds it (null once closed).
    AAX_IACFEffectParameters_V2* effect() const { return host.effect(); }
    int numInputs() const noexcept { return inputs; }
    int numOutputs() const noexcept { return outputs; }

    // Has the effect post its parameter packets, then runs the processing
    // callback over one block (inputs and outputs of numInputs and
    // numOutputs channels; they may be the same buffers).
    void process (const float* const* inputChannels, float* const* outputChannels, int32_t frames);

    // The effect's GUI: made by its creation procedure and attached to the host.
    AAX_Result openGUI();
    AAX_IACFEffectGUI* gui() const noexcept { return effectGUI; }
    // Hands the GUI the host's view object (null takes the view away).
    AAX_Result attachView (IACFUnknown* viewObject);
    // Takes the view away if one is attached, detaches and releases the GUI.
    void closeGUI();

    // Closes the GUI, detaches the effect and lets go of it (the destructor does it too).
    void close();

private:
    void buildContext (const DescribedComponent& component);

    AaxHost& host;
    AaxHostState& state;
    AAX_CCreateObjectProc createGUI = nullptr;
    AAX_CProcessProc processProc = nullptr;
    AAX_Result started = kAAXErrNullObject;
    int inputs = 0, outputs = 0;

    // The processing context and what its fields point at.
    std::vector<void*> fields;
    std::vector<float*> inputPointers, outputPointers;
    int32_t bufferSize = 0;
    std::vector<int32_t> portNumbers;
    std::vector<std::unique_ptr<std::max_align_t[]>> blocks;   // data ports and private data

    AAX_IACFEffectGUI* effectGUI = nullptr;
    bool viewAttached = false;
};
} // namespace orq::aaxhost
