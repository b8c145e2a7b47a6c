/*
 * Presents a juce::AudioProcessor to a VST 2 host through the AudioEffectX base. The constructor
 * sizes the buses to the widest offered layout, installs a play head that reads the host's time
 * record, and registers as the processor's listener. The base turns host opcodes into the
 * overridden hooks, and dispatchOpcode handles the editor opcodes itself. onResume prepares the
 * processor and its block buffers, and processFloatBlock runs the processor only after that. The
 * listener callbacks carry parameter edits, latency changes and display changes back to the host.
 */
#include "formats/vst2/wrapper/JuceVSTWrapper.h"

#include "config/PluginIdentity.h"
#include "formats/wrapper/WrapperProcessor.h"

#include <cmath>
#include <cstring>

// The processor offers the framework's index-based parameter interface.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace orq::vst2wrap
{
namespace
{
// Longest texts written into the host's buffers, in characters; a
// terminating zero follows.
constexpr int programNameLength = 24;
constexpr int parameterNameLength = 32;
constexpr int parameterTextLength = 24;
constexpr int effectNameLength = 32;
constexpr int vendorTextLength = 64;
// Pin label limits come from the field sizes, less one byte for the terminating zero.
constexpr int pinLabelLength = int (sizeof (PinProperties::label)) - 1;
constexpr int pinShortLabelLength = int (sizeof (PinProperties::shortLabel)) - 1;

// The size passed to copyToUTF8 is in bytes and includes the terminator; a null destination writes
// nothing.
void copyText (const juce::String& text, char* destination, int maximumCharacters)
{
    if (destination != nullptr)
        text.copyToUTF8 (destination, size_t (maximumCharacters) + 1);
}

// Gives the largest input or output count among the offered layouts, or 0 if there are none.
int32_t maximumChannels (bool inputs)
{
    int32_t most = 0;
    for (const auto& layout : BrastowORQ::Identity::channelLayouts)
        most = std::max (most, int32_t (inputs ? layout.inputs : layout.outputs));
    return most;
}

// Both counts must match the same layout.
bool isOfferedLayout (int32_t inputs, int32_t outputs)
{
    for (const auto& layout : BrastowORQ::Identity::channelLayouts)
        if (inputs == layout.inputs && outputs == layout.outputs)
            return true;
    return false;
}
} // namespace

// The base is built before `processor` takes ownership, so processorToOwn still holds the
// processor there; the play head asks the host for its time data on each request.
JuceVSTWrapper::JuceVSTWrapper (HostCallback callback, std::unique_ptr<juce::AudioProcessor> processorToOwn)
    : AudioEffectX (callback, processorToOwn->getNumPrograms(), processorToOwn->getNumParameters()),
      processor (std::move (processorToOwn)),
      playHead ([this] (int32_t request) { return static_cast<const HostTimeInfo*> (getHostTimeData (request)); }),
      numInputs (maximumChannels (true)),
      numOutputs (maximumChannels (false))
{
    // Buses start at the widest layout, using whatever rate and block size the base holds before
    // any resume.
    orq::wrapper::setMainBuses (*processor, numInputs, numOutputs, getSampleRate(), getBlockSize());
    processor->setPlayHead (&playHead);
    processor->addListener (this);

    record.inputCount = numInputs;
    record.outputCount = numOutputs;
    record.uniqueId = int32_t (BrastowORQ::Identity::productCode);
    record.version = BrastowORQ::Identity::versionNumber;
    // The delay is set here from construction-time latency and refreshed on resume and on latency
    // changes.
    record.initialDelay = processor->getLatencySamples();

    record.flags |= hasEditorFlag | canReplacingFlag | programChunksFlag;
    // The no-sound-in-stop flag is set only when the processor reports no tail.
    if (processor->getTailLengthSeconds() <= 0.0)
        record.flags |= noSoundInStopFlag;
}

// The editor closes while the processor still exists; the listener and the play head are detached
// before the processor is destroyed.
JuceVSTWrapper::~JuceVSTWrapper()
{
    closeEditor();
    processor->removeListener (this);
    processor->setPlayHead (nullptr);
    processor.reset();
}

//==============================================================================
intptr_t JuceVSTWrapper::dispatchOpcode (int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    switch (opcode)
    {
        case effectEditorGetRect:   return answerEditorRect (ptr);
        case effectEditorOpen:      return openEditor (ptr);
        case effectEditorClose:     closeEditor(); return 0;

        // Idle calls pump the editor's pending messages, if an editor exists.
        case effectEditorIdle:
            if (editor != nullptr)
                editor->dispatchPendingMessages();
            return 0;

        default:
            return AudioEffectX::dispatchOpcode (opcode, index, value, ptr, opt);
    }
}

// Keeps the record's editor flag in line with the processor at open time.
void JuceVSTWrapper::onOpen()
{
    if (processor->hasEditor())
        record.flags |= hasEditorFlag;
    else
        record.flags &= ~hasEditorFlag;
}

void JuceVSTWrapper::onClose()
{
    // The editor belongs to the message thread; from any other thread it
    // goes with the instance.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        closeEditor();
}

void JuceVSTWrapper::onSuspend()
{
    // Cleared before releasing, so processing writes silence until the next resume.
    resumed = false;
    processor->releaseResources();
}

void JuceVSTWrapper::onResume()
{
    // A rate that is not finite or not positive falls back to 44100, and a block size that is not
    // positive falls back to 1024; both are then capped at maximumBlockSize.
    double rate = getSampleRate();
    if (! std::isfinite (rate) || rate <= 0.0)
        rate = 44100.0;

    int32_t blockSize = getBlockSize();
    if (blockSize <= 0)
        blockSize = 1024;
    blockSize = std::min (blockSize, maximumBlockSize);

    // Stays false while preparing, so a block run during preparation gets silence.
    resumed = false;
    processor->setNonRealtime (getHostProcessingMode() == offlineProcessingMode);
    processor->setRateAndBufferSizeDetails (rate, blockSize);

    // Everything processing needs is allocated here, off the audio thread.
    blocks.prepare (numInputs, numOutputs, blockSize);

    processor->prepareToPlay (rate, blockSize);
    // Latency is read after prepareToPlay, which may change it.
    setInitialDelay (processor->getLatencySamples());
    resumed = true;

    // Asks for event input when the effect is a synth or takes MIDI.
    AudioEffectX::onResume();
}

// Before resume or after suspend the outputs are only cleared.
void JuceVSTWrapper::processFloatBlock (float** inputs, float** outputs, int32_t frames)
{
    // Not prepared: nothing to run the processor with.
    if (! resumed)
        wrapper::HostBlockRunner::clearOutputs (outputs, numOutputs, frames);
    else
        blocks.run (*processor, inputs, outputs, frames, bypassed);
}

//==============================================================================
bool JuceVSTWrapper::isParameterIndex (int32_t index) const
{
    // Valid indices run from 0 to parameterCount - 1.
    return juce::isPositiveAndBelow (index, parameterCount);
}

bool JuceVSTWrapper::isProgramIndex (int32_t index) const
{
    return juce::isPositiveAndBelow (index, programCount);
}

// Out-of-range indices are ignored here and read back as 0.
void JuceVSTWrapper::setParameterValue (int32_t index, float value)
{
    if (isParameterIndex (index))
        processor->setParameter (index, value);
}

float JuceVSTWrapper::getParameterValue (int32_t index)
{
    return isParameterIndex (index) ? processor->getParameter (index) : 0.0f;
}

// Out-of-range indices give an empty text.
void JuceVSTWrapper::getParameterValueText (int32_t index, char* text)
{
    copyText (isParameterIndex (index) ? processor->getParameterText (index, parameterTextLength) : juce::String(),
              text, parameterTextLength);
}

void JuceVSTWrapper::getParameterName (int32_t index, char* text)
{
    copyText (isParameterIndex (index) ? processor->getParameterName (index, parameterNameLength) : juce::String(),
              text, parameterNameLength);
}

// True only for an in-range parameter that the processor marks automatable.
bool JuceVSTWrapper::handleOpcode26 (int32_t index)
{
    return isParameterIndex (index) && processor->isParameterAutomatable (index);
}

//==============================================================================
int32_t JuceVSTWrapper::getProgramIndex()
{
    // With no programs, the answer is 0 without asking the processor.
    return programCount > 0 ? processor->getCurrentProgram() : 0;
}

void JuceVSTWrapper::setProgramIndex (int32_t program)
{
    if (isProgramIndex (program))
        processor->setCurrentProgram (program);
}

void JuceVSTWrapper::setProgramName (const char* name)
{
    // The name goes to the current program; nothing is done without programs or without a name.
    if (name == nullptr || programCount <= 0)
        return;

    // The host's text ends at its NUL or at the name length, whichever is first:
    // nothing past it is read.
    int length = 0;
    while (length < programNameLength && name[length] != 0)
        ++length;
    processor->changeProgramName (processor->getCurrentProgram(), juce::String::fromUTF8 (name, length));
}

void JuceVSTWrapper::getProgramName (char* text)
{
    copyText (programCount > 0 ? processor->getProgramName (processor->getCurrentProgram()) : juce::String(),
              text, programNameLength);
}

// The first argument is not used; the call fails for a bad index or a null buffer.
bool JuceVSTWrapper::getProgramNameAt (int32_t, int32_t index, char* text)
{
    if (! isProgramIndex (index) || text == nullptr)
        return false;

    copyText (processor->getProgramName (index), text, programNameLength);
    return true;
}

//==============================================================================
int32_t JuceVSTWrapper::getStateChunk (void** data, bool preset)
{
    // Without a place to put the pointer, the answer is size 0.
    if (data == nullptr)
        return 0;

    juce::MemoryBlock state;
    // A preset request saves only the current program; otherwise the whole state is saved.
    if (preset)
        processor->getCurrentProgramStateInformation (state);
    else
        processor->getStateInformation (state);

    // The host reads the chunk after this returns; it stays until the next
    // request or the end of the instance.
    chunk = std::move (state);
    *data = chunk.getData();
    // The size is clamped to the int32 maximum.
    return int32_t (std::min (chunk.getSize(), size_t (std::numeric_limits<int32_t>::max())));
}

int32_t JuceVSTWrapper::setStateChunk (void* data, int32_t size, bool preset)
{
    // Any chunk handed out earlier is freed here, so its pointer is no longer valid.
    chunk.reset();

    // 1 when the state was applied, 0 when it was refused.
    const bool applied = data != nullptr && size > 0
                      && orq::wrapper::restoreProcessorState (*processor, data, size, preset);
    return applied ? 1 : 0;
}

//==============================================================================
bool JuceVSTWrapper::fillPinProperties (bool isInput, int32_t index, void* properties)
{
    // Indices are checked against the current channel counts, which setSpeakerLayouts may change.
    if (properties == nullptr || ! juce::isPositiveAndBelow (index, isInput ? numInputs : numOutputs))
        return false;

    auto& pin = *static_cast<PinProperties*> (properties);
    const auto name = isInput ? processor->getInputChannelName (index) : processor->getOutputChannelName (index);
    const auto layoutType = isInput ? inputLayoutType : outputLayoutType;

    copyText (name, pin.label, pinLabelLength);
    copyText (name, pin.shortLabel, pinShortLabelLength);

    // A layout type taken from setSpeakerLayouts is passed on as a speaker arrangement; otherwise
    // the pin is active and marked stereo when the processor pairs the channel.
    if (layoutType != emptySpeakerLayoutType)
    {
        pin.flags = pinUseSpeaker;
        pin.arrangementType = layoutType;
    }
    else
    {
        const bool isPair = isInput ? processor->isInputChannelStereoPair (index)
                                    : processor->isOutputChannelStereoPair (index);
        pin.flags = pinIsActive | (isPair ? pinIsStereo : 0);
        pin.arrangementType = 0;
    }
    return true;
}

bool JuceVSTWrapper::getInputProperties (int32_t index, void* properties)  { return fillPinProperties (true, index, properties); }
bool JuceVSTWrapper::getOutputProperties (int32_t index, void* properties) { return fillPinProperties (false, index, properties); }

bool JuceVSTWrapper::setSpeakerLayouts (SpeakerLayout* input, SpeakerLayout* output)
{
    // Channels change only while the host is not processing.
    if (input == nullptr || output == nullptr || resumed || ! isOfferedLayout (input->count, output->count))
        return false;

    // The wrapper takes the counts only once the processor has taken them.
    if (! orq::wrapper::setMainBuses (*processor, input->count, output->count, processor->getSampleRate(),
                                      processor->getBlockSize()))
        return false;

    // The counts and types are stored and copied into the record only after the processor accepted
    // the buses.
    numInputs = input->count;
    numOutputs = output->count;
    inputLayoutType = input->type;
    outputLayoutType = output->type;
    record.inputCount = numInputs;
    record.outputCount = numOutputs;
    return true;
}

bool JuceVSTWrapper::setBypassed (bool shouldBypass)
{
    // The flag is passed to blocks.run from the next block on; the call always succeeds.
    bypassed = shouldBypass;
    return true;
}

int32_t JuceVSTWrapper::getTailSamples()
{
    // A 0.5 s tail at 48000 Hz gives 24000; NaN or non-positive values give 0, and huge values are
    // clamped to the int32 maximum.
    const double samples = processor->getTailLengthSeconds() * getSampleRate();
    if (! (samples > 0.0))
        return 0;
    return samples < double (std::numeric_limits<int32_t>::max()) ? int32_t (samples)
                                                                   : std::numeric_limits<int32_t>::max();
}

//==============================================================================
bool JuceVSTWrapper::getEffectName (char* text)
{
    copyText (BrastowORQ::Identity::pluginName, text, effectNameLength);
    // Only a null buffer makes this fail.
    return text != nullptr;
}

bool JuceVSTWrapper::getVendorName (char* text)
{
    copyText (BrastowORQ::Identity::manufacturer, text, vendorTextLength);
    return text != nullptr;
}

bool JuceVSTWrapper::getProductName (char* text)
{
    // The product name reuses the plug-in name with the longer vendor limit.
    copyText (BrastowORQ::Identity::pluginName, text, vendorTextLength);
    return text != nullptr;
}

int32_t JuceVSTWrapper::getVendorVersion()  { return BrastowORQ::Identity::versionNumber; }
int32_t JuceVSTWrapper::getCategory()       { return effectCategory; }

intptr_t JuceVSTWrapper::handleVendorRequest (int32_t index, intptr_t value, void* ptr, float opt)
{
    // Only a processor that implements VSTCallbackHandler sees vendor requests; otherwise the
    // answer is 0.
    if (auto* handler = dynamic_cast<juce::VSTCallbackHandler*> (processor.get()))
        return handler->handleVstManufacturerSpecific (index, value, ptr, opt);
    return 0;
}

int32_t JuceVSTWrapper::answerCapability (const char* capability)
{
    if (capability == nullptr)
        return capabilityUnknown;

    // Names match exactly and are case-sensitive.
    const auto is = [capability] (const char* name) { return std::strcmp (capability, name) == 0; };

    if (is ("receiveVstEvents") || is ("receiveVstMidiEvent") || is ("receiveVstMidiEvents"))
        return processor->acceptsMidi() ? capabilityYes : capabilityNo;

    if (is ("sendVstEvents") || is ("sendVstMidiEvent") || is ("sendVstMidiEvents"))
        return processor->producesMidi() ? capabilityYes : capabilityNo;

    // These are always answered yes, whatever the processor.
    if (is ("receiveVstTimeInfo") || is ("conformsToWindowRules") || is ("bypass"))
        return capabilityYes;

    // Open and close come on the host's user-interface thread.
    if (is ("openCloseAnyThread"))
        return capabilityNo;

    // Names the wrapper does not know go to the processor's handler, whose answer is cut to int32;
    // without a handler the answer is unknown.
    if (auto* handler = dynamic_cast<juce::VSTCallbackHandler*> (processor.get()))
        return int32_t (handler->handleVstPluginCanDo (0, 0, const_cast<char*> (capability), 0.0f));

    return capabilityUnknown;
}

//==============================================================================
bool JuceVSTWrapper::createEditorIfNeeded()
{
    // The editor is created lazily; if the processor supplies none, the editor flag is cleared so
    // the host stops offering one.
    if (editor == nullptr)
    {
        std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditorIfNeeded());

        if (created == nullptr)
        {
            record.flags &= ~hasEditorFlag;
            return false;
        }

        // The wrapper owns the editor and passes its resizes to editorSizeChanged.
        editor = std::make_unique<wrapper::HostWindowEditor> (std::move (created),
                                                     [this] (int width, int height) { editorSizeChanged (width, height); });
    }
    return true;
}

intptr_t JuceVSTWrapper::answerEditorRect (void* rectOut)
{
    const wrapper::HostThreadMessages onHostThread;

    if (! createEditorIfNeeded())
        return 0;

    // The rectangle is top, left, bottom, right, each cut to int16: a 600x400 editor gives {0, 0,
    // 400, 600}.
    editorRect = { 0, 0, int16_t (editor->getHeight()), int16_t (editor->getWidth()) };
    // The host gets a pointer to the wrapper's own rectangle, valid until the next request or the
    // end of the instance.
    if (rectOut != nullptr)
        *static_cast<EditorRect**> (rectOut) = &editorRect;
    return reinterpret_cast<intptr_t> (&editorRect);
}

intptr_t JuceVSTWrapper::openEditor (void* hostWindow)
{
    // Without a window of the host's there is nowhere to put the editor.
    if (hostWindow == nullptr)
        return 0;

    const wrapper::HostThreadMessages onHostThread;

    // Any earlier editor is closed first, so every open attaches a freshly created one.
    closeEditor();
    if (! createEditorIfNeeded())
        return 0;

    return editor->attachTo (hostWindow) ? 1 : 0;
}

void JuceVSTWrapper::closeEditor()
{
    if (editor == nullptr)
        return;

    const wrapper::HostThreadMessages onHostThread;
    editor.reset();
}

void JuceVSTWrapper::editorSizeChanged (int width, int height)
{
    // The host window is resized only when the host says it can do sizeWindow.
    if (askHostCapability ("sizeWindow"))
        resizeHostWindow (width, height);
}

//==============================================================================
void JuceVSTWrapper::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Parameter changes made on the processor's side are passed on to the host.
    setParameterAndNotify (index, newValue);
}

void JuceVSTWrapper::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    beginParameterEdit (index);
}

void JuceVSTWrapper::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    endParameterEdit (index);
}

void JuceVSTWrapper::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // A latency change updates the record's delay and tells the host.
    if (details.latencyChanged)
    {
        setInitialDelay (processor->getLatencySamples());
        notifyHostChange();
    }

    // Parameter-info or program changes ask the host to refresh its display.
    if (details.parameterInfoChanged || details.programChanged)
        notifyHostDisplayChanged();
}
} // namespace orq::vst2wrap

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
