/*
 * Wraps a JUCE processor as an RTAS effect process. SetUpControls adds the bypass and one control
 * per parameter, and Initialise and SetSampleRate prepare the buses, block buffers and processor
 * before Render. Host control writes reach the processor through SetControlValueInternal, and
 * processor edits go back to the host through the listener calls. The state chunk goes through
 * RtasStateChunk, with measuredState carrying the measured bytes from MeasureChunk to FillChunk.
 */
#include "formats/rtas/wrapper/JuceRtasProcess.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CPluginControl_OnOff.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/views/ProcessView.h"
#include "formats/rtas/wrapper/JuceRtasParameterControl.h"
#include "formats/rtas/wrapper/JuceRtasView.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "formats/rtas/wrapper/RtasStateChunk.h"
#include "formats/wrapper/WrapperProcessor.h"

#include <cstring>
#include <limits>

// The index-based AudioProcessor parameter calls used below are deprecated in JUCE; their warnings
// are silenced to the end of the file.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace orq::wrapper::rtas
{
namespace
{
using ::rtas::kChunkHeaderSize;

// The ends of the control scale, which controlValueFromNormalised gives for 1 and 0; used to show
// the bypass as on or off.
constexpr int32_t onValue = std::numeric_limits<int32_t>::max();
constexpr int32_t offValue = std::numeric_limits<int32_t>::min();

// JUCE 7 has no RTAS wrapper type; AAX is the format that followed RTAS in
// the same hosts, so the processor meets those hosts' ways under it.
constexpr auto wrapperType = juce::AudioProcessor::wrapperType_AAX;
} // namespace

JuceRtasProcess::JuceRtasProcess() : JuceRtasProcess (createProcessorFor (wrapperType)) {}

JuceRtasProcess::JuceRtasProcess (std::unique_ptr<juce::AudioProcessor> processorToWrap)
    : processor (std::move (processorToWrap))
{
    // A null processor leaves nothing to wrap, so construction fails with the host's
    // unexpected-error code.
    if (processor == nullptr)
        throw ::rtas::CDAEError (::rtas::kErrUnexpected);
    AddChunk (kStateChunkName, kStateChunkID);
    processor->addListener (this);
}

JuceRtasProcess::~JuceRtasProcess()
{
    // The listener is removed here, before the processor member is destroyed after this body, so
    // no callback reaches a half-destroyed instance.
    processor->removeListener (this);
    CloseMIDI();
}

::rtas::CProcess* JuceRtasProcess::create()
{
    return new JuceRtasProcess();
}

void JuceRtasProcess::SetUpControls()
{
    // The bypass is added before the parameters so it becomes control 1 and parameter i becomes
    // control i + 2, the numbering that controlFor and parameterFor assume.
    AddControl (new ::rtas::CPluginControl_OnOff (kMasterBypassID, kMasterBypassNames, 0, 1, nullptr, nullptr));
    UseMasterBypassControl();
    for (int i = 0; i < processor->getNumParameters(); ++i)
        AddControl (new JuceRtasParameterControl (*processor, i));
}

int32_t JuceRtasProcess::Initialise()
{
    // The base initialise runs first so the channel counts read next are the type's; prepare may
    // then throw if the processor refuses them.
    const auto result = CEffectProcessRTAS::Initialise();
    int16_t inputs = 0, outputs = 0;
    GetNumInputs (&inputs);
    GetNumOutputs (&outputs);
    numInputs = inputs;
    numOutputs = outputs;
    prepare();
    return result;
}

int32_t JuceRtasProcess::SetSampleRate (int32_t rate)
{
    const auto result = CProcess::SetSampleRate (rate);
    prepare();
    return result;
}

void JuceRtasProcess::prepare()
{
    // Everything rendering needs is allocated here, off the audio thread.
    const double rate = GetSampleRateValue() > 0 ? GetSampleRateValue() : 44100.0;
    // A layout the processor refuses cannot be run: the instance is not made.
    if (! orq::wrapper::setMainBuses (*processor, numInputs, numOutputs, rate, kPreparedBlockSize))
        throw ::rtas::CDAEError (::rtas::kErrAudioFormat);
    blocks.prepare (numInputs, numOutputs, kPreparedBlockSize);
    processor->prepareToPlay (rate, kPreparedBlockSize);
}

// Control 2 gives parameter 0; control 1 (the bypass), 0, or any control past the last parameter
// gives -1.
int JuceRtasProcess::parameterFor (int32_t control) const noexcept
{
    const int parameter = control - kFirstParameterControl;
    return parameter >= 0 && parameter < processor->getNumParameters() ? parameter : -1;
}

// A value above 0 counts as bypassed: onValue turns it on, while offValue and 0 turn it off. A
// control that maps to no parameter only reaches the base store, which runs in every case.
int32_t JuceRtasProcess::SetControlValueInternal (int32_t control, int32_t value)
{
    // The bypass lives here, every other value in the processor.
    if (control == kMasterBypassControl)
        bypassed.store (value > 0, std::memory_order_relaxed);
    else if (const int parameter = parameterFor (control); parameter >= 0)
        processor->setParameter (parameter, normalisedFromControlValue (value));
    return CProcess::SetControlValueInternal (control, value);
}

RtasStateChunk::Contents JuceRtasProcess::currentContents() const
{
    RtasStateChunk::Contents contents;
    contents.bypassed = isBypassed();
    for (int i = 0; i < processor->getNumParameters(); ++i)
    {
        auto* control = GetControl (controlFor (i));
        // A missing control stores 0, so the list always has one entry per parameter.
        contents.controlValues.push_back (control != nullptr ? control->GetValue() : 0);
    }
    return contents;
}

// Calls the base SetControlValueInternal directly, skipping this class's override, so nothing is
// written back to the processor.
void JuceRtasProcess::takeValuesFromProcessor (const RtasStateChunk::Contents& stored)
{
    bypassed.store (stored.bypassed, std::memory_order_relaxed);
    CProcess::SetControlValueInternal (kMasterBypassControl, stored.bypassed ? onValue : offValue);
    for (int i = 0; i < processor->getNumParameters(); ++i)
    {
        const float value = processor->getParameter (i);
        auto controlValue = controlValueFromNormalised (value);
        // Example: 0.5f maps to control value -1, yet a stored 0 also reads back as 0.5f, so the
        // stored 0 is kept and the host's exact value survives. A shorter stored list, or a stored
        // value that no longer reads back as the processor's value, falls back to the mapped
        // value.
        if (size_t (i) < stored.controlValues.size() && normalisedFromControlValue (stored.controlValues[size_t (i)]) == value)
            controlValue = stored.controlValues[size_t (i)];
        CProcess::SetControlValueInternal (controlFor (i), controlValue);
    }
}

//==============================================================================
::rtas::IProcessView* JuceRtasProcess::CreateView()
{
    return new ::rtas::ProcessView (new JuceRtasView (*processor));
}

JuceRtasView* JuceRtasProcess::editorView() const noexcept
{
    auto* processView = dynamic_cast<::rtas::ProcessView*> (GetView());
    return processView != nullptr ? dynamic_cast<JuceRtasView*> (&processView->View()) : nullptr;
}

int32_t JuceRtasProcess::GetViewRect (::rtas::Rect* area)
{
    // The editor is made here if needed so the view's bounds are the editor's size before the base
    // reports them.
    if (auto* view = editorView())
        view->updateSize();
    return CProcess::GetViewRect (area);
}

int32_t JuceRtasProcess::SetViewPort (::rtas::OpaqueGrafPtr* port)
{
    // The base takes the port first; a null port passes a null window, and the view then deletes
    // its editor.
    const auto result = CProcess::SetViewPort (port);
    if (auto* view = editorView())
    {
        // The editor goes into the native window that the port's window is.
        void* nativeWindow = port != nullptr ? ::rtas::toolbox::GetNativeWindow (::rtas::toolbox::GetPortWindow (port)) : nullptr;
        view->attachToPort (port, nativeWindow);
    }
    return result;
}

//==============================================================================
int32_t JuceRtasProcess::MeasureChunk (uint32_t chunkId, int32_t* size)
{
    if (chunkId != kStateChunkID)
        return CEffectProcessMIDI::MeasureChunk (chunkId, size);
    if (size == nullptr)
        return ::rtas::kErrNullArgument;

    // The bytes are kept so FillChunk copies exactly what was measured, even if the state changes
    // between the calls. The check keeps the size plus header within int32_t.
    measuredState = writeStateChunk();
    if (measuredState.getSize() > size_t (std::numeric_limits<int32_t>::max()) - kChunkHeaderSize)
        return ::rtas::kErrChunkSize;
    *size = int32_t (measuredState.getSize() + kChunkHeaderSize);
    return 0;
}

int32_t JuceRtasProcess::FillChunk (uint32_t chunkId, ::rtas::SFicPlugInChunk* chunk)
{
    if (chunkId != kStateChunkID)
        return CEffectProcessMIDI::FillChunk (chunkId, chunk);
    if (chunk == nullptr)
        return ::rtas::kErrNullArgument;

    // The host made room for what was measured last; measure now when it
    // did not ask first.
    if (measuredState.isEmpty())
        measuredState = writeStateChunk();
    // The host's size must equal the header plus the measured data exactly; a negative size is
    // rejected before its conversion to size_t.
    if (chunk->size < 0 || size_t (chunk->size) != measuredState.getSize() + kChunkHeaderSize)
        return ::rtas::kErrChunkSize;

    std::memcpy (reinterpret_cast<uint8_t*> (chunk) + kChunkHeaderSize, measuredState.getData(),
                 measuredState.getSize());
    // Cleared so a later fill without a fresh measure writes the state as it is then.
    measuredState.reset();
    return 0;
}

int32_t JuceRtasProcess::ApplyChunk (uint32_t chunkId, ::rtas::SFicPlugInChunk* chunk)
{
    if (chunkId != kStateChunkID)
        return CEffectProcessMIDI::ApplyChunk (chunkId, chunk);
    if (chunk == nullptr)
        return ::rtas::kErrNullArgument;
    // Checked before subtracting the header so the size passed on cannot wrap around.
    if (chunk->size < int32_t (kChunkHeaderSize))
        return ::rtas::kErrChunkSize;

    RtasStateChunk::Contents stored;
    if (! RtasStateChunk::read (reinterpret_cast<const uint8_t*> (chunk) + kChunkHeaderSize,
                                size_t (chunk->size) - kChunkHeaderSize, *processor, stored))
        return ::rtas::kErrChunkSize;
    takeValuesFromProcessor (stored);
    return 0;
}

int32_t JuceRtasProcess::CompareChunk (::rtas::SFicPlugInChunk* chunk, uint8_t* same)
{
    if (chunk == nullptr || chunk->chunkId != kStateChunkID)
        return CEffectProcessMIDI::CompareChunk (chunk, same);
    if (same == nullptr)
        return ::rtas::kErrNullArgument;

    // The present state is written afresh and compared byte for byte; any size difference answers
    // 0.
    const auto present = writeStateChunk();
    *same = chunk->size >= 0 && size_t (chunk->size) == present.getSize() + kChunkHeaderSize
                    && std::memcmp (reinterpret_cast<const uint8_t*> (chunk) + kChunkHeaderSize, present.getData(),
                                    present.getSize()) == 0
                ? 1
                : 0;
    return 0;
}

//==============================================================================
void JuceRtasProcess::Render (float** inputs, float** outputs, int32_t frames) noexcept
{
    blocks.run (*processor, inputs, outputs, int (frames), isBypassed());
}

//==============================================================================
// Edits in the editor: the host hears of them as a control-surface touch.
void JuceRtasProcess::audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue)
{
    // Maps the parameter index to its control and the normalised value onto the control scale.
    SetControlValue (controlFor (parameterIndex), controlValueFromNormalised (newValue));
}

void JuceRtasProcess::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int parameterIndex)
{
    BeginControlTouch (controlFor (parameterIndex));
}

void JuceRtasProcess::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int parameterIndex)
{
    EndControlTouch (controlFor (parameterIndex));
}
} // namespace orq::wrapper::rtas

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
