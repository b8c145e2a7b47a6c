/*
 * Drives one VST 3 audio effect through its interfaces. The constructor makes and initialises the
 * component, takes the processor and controller from it or makes a separate controller, and
 * connects the two. The destructor undoes these steps in reverse. setParameter changes the
 * controller at once and queues the value in pending, which the next plain process call hands to
 * the processor and then clears. Setting a controller value and restoring state run inside a
 * ComponentHandler::Call, which serialises them with restartComponent. Every interface pointer is
 * released through releaseAndClear.
 */
#include "hosts/vst3/Vst3HostedInstance.h"

#include <cstring>
#include <type_traits>

namespace orq::vst3host
{
namespace
{
// Null when the object is null or lacks the interface; a pointer returned carries the reference
// queryInterface added, which the caller must release.
template <typename Interface>
Interface* queryFrom (FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*> (result);
}

// Clearing the pointer makes a second call a no-op, so the destructor can pass pointers that were
// already released or never set.
template <typename Interface>
void releaseAndClear (Interface*& object)
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}

// Writes every byte, then rewinds so the plug-in's reads start at 0, and only then sets how reads
// are cut; false unless every byte went in. The const_cast is there because write takes a
// non-const pointer.
template <typename Stream>
bool fill (Stream& stream, const std::vector<uint8_t>& bytes, const StateStreams& streams)
{
    int32 written = 0;
    auto* data = const_cast<uint8_t*> (bytes.data());
    const bool ok = stream.write (data, int32 (bytes.size()), &written) == kResultOk && written == int32 (bytes.size());
    stream.rewind();
    stream.readInPiecesOf (streams.pieceSize);
    // Only the sizeable stream has this setter, so the branch must be discarded at compile time
    // for MemoryStream.
    if constexpr (std::is_same_v<Stream, SizeableMemoryStream>)
        stream.stateSizeBeyondData (streams.statedSizeBeyondData);
    return ok;
}
} // namespace

Vst3HostedInstance::Vst3HostedInstance (const Vst3PluginModule& module, const PClassInfo& effectClass,
                                        HostApplication& host, ComponentHandler& handler)
    : handler (handler)
{
    component = module.create<Vst::IComponent> (effectClass.cid);
    // A non-empty problem is what makes isReady false; the component is released here, so the
    // destructor finds nothing to terminate.
    if (component == nullptr || component->initialize (&host) != kResultOk)
    {
        problem = "the component was not made or did not initialise";
        releaseAndClear (component);
        return;
    }

    // A plug-in whose component is also its controller answers both queries; each answer holds a
    // reference that the destructor releases.
    processor = queryFrom<Vst::IAudioProcessor> (component);
    controller = queryFrom<Vst::IEditController> (component);
    if (controller == nullptr)
    {
        TUID controllerId {};
        if (component->getControllerClassId (controllerId) == kResultOk)
            controller = module.create<Vst::IEditController> (controllerId);
        // The flag is true only for a controller that was made and initialised; one that fails to
        // initialise is released, leaving controller null for the check below.
        separateController = controller != nullptr;
        if (separateController && controller->initialize (&host) != kResultOk)
        {
            releaseAndClear (controller);
            separateController = false;
        }
    }

    // On this path the component stays initialised; the destructor terminates and releases it.
    if (processor == nullptr || controller == nullptr)
    {
        problem = "no audio processor or edit controller";
        return;
    }

    controller->setComponentHandler (&handler);
    if (separateController)
    {
        componentPoint = queryFrom<Vst::IConnectionPoint> (component);
        controllerPoint = queryFrom<Vst::IConnectionPoint> (controller);
        // Connected both ways only when both points exist; the destructor disconnects under the
        // same test.
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
        }
    }
}

Vst3HostedInstance::~Vst3HostedInstance()
{
#if SMTG_OS_LINUX
    closeEditor();
#endif

    // active is set only after setActive(true) succeeded; processing is stopped before the
    // component is deactivated.
    if (active)
    {
        processor->setProcessing (false);
        component->setActive (false);
    }

    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }
    releaseAndClear (componentPoint);
    releaseAndClear (controllerPoint);

    // After terminateController the handler is left as it is and terminate is not repeated; a
    // combined controller is terminated along with the component below.
    if (controller != nullptr && ! controllerTerminated)
    {
        controller->setComponentHandler (nullptr);
        if (separateController)
            controller->terminate();
    }
    releaseAndClear (controller);
    releaseAndClear (processor);

    if (component != nullptr)
        component->terminate();
    releaseAndClear (component);
}

// These accessors use the controller without a check, so they may be called only when isReady is
// true.
int32 Vst3HostedInstance::parameterCount() const { return controller->getParameterCount(); }

Vst::ParameterInfo Vst3HostedInstance::parameterInfo (int32 index) const
{
    Vst::ParameterInfo info {};
    controller->getParameterInfo (index, info);
    return info;
}

Vst::ParamValue Vst3HostedInstance::parameterValue (Vst::ParamID id) const { return controller->getParamNormalized (id); }

// The text of the current value; empty when the plug-in refuses.
std::string Vst3HostedInstance::parameterText (Vst::ParamID id) const
{
    Vst::String128 text {};
    if (controller->getParamStringByValue (id, controller->getParamNormalized (id), text) != kResultOk)
        return {};
    return toText (text);
}

// Returns the first parameter whose title matches exactly; each step asks the controller for that
// parameter's info again.
std::optional<Vst::ParamID> Vst3HostedInstance::findParameter (const std::string& title) const
{
    for (int32 i = 0; i < parameterCount(); ++i)
    {
        const auto info = parameterInfo (i);
        if (toText (info.title) == title)
            return info.id;
    }
    return std::nullopt;
}

std::vector<std::string> Vst3HostedInstance::programNames() const
{
    std::vector<std::string> names;
    auto* units = queryFrom<Vst::IUnitInfo> (controller);
    if (units == nullptr)
        return names;

    Vst::ProgramListInfo list {};
    // Only the first program list is read; a name the plug-in does not give stays empty.
    if (units->getProgramListCount() > 0 && units->getProgramListInfo (0, list) == kResultOk)
        for (int32 p = 0; p < list.programCount; ++p)
        {
            Vst::String128 name {};
            units->getProgramName (list.id, p, name);
            names.push_back (toText (name));
        }

    units->release();
    return names;
}

std::optional<Vst::ParamID> Vst3HostedInstance::programParameter() const
{
    for (int32 i = 0; i < parameterCount(); ++i)
    {
        const auto info = parameterInfo (i);
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            return info.id;
    }
    return std::nullopt;
}

bool Vst3HostedInstance::start (double sampleRate, int32 maximumBlockSize)
{
    // Order: processing setup, then bus layouts, then buses, then activation. Each refusal returns
    // false with active still false.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maximumBlockSize, sampleRate };
    if (processor->setupProcessing (setup) != kResultOk)
        return false;

    Vst::SpeakerArrangement stereoIn = Vst::SpeakerArr::kStereo, stereoOut = Vst::SpeakerArr::kStereo;
    if (processor->setBusArrangements (&stereoIn, 1, &stereoOut, 1) != kResultOk)
        return false;

    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    if (component->setActive (true) != kResultOk)
        return false;

    // Set before setProcessing, so the destructor deactivates even though that call's answer is
    // not checked.
    active = true;
    processor->setProcessing (true);
    return true;
}

void Vst3HostedInstance::setParameter (Vst::ParamID id, Vst::ParamValue value)
{
    setControllerParameter (id, value);
    // Queued in pending until the next process call that is given no explicit changes.
    pending.add (id, value);
}

tresult Vst3HostedInstance::setControllerParameter (Vst::ParamID id, Vst::ParamValue value)
{
    // Held while the controller runs, so a restartComponent from another thread waits until this
    // returns, and one made on this thread is counted rather than blocking.
    const ComponentHandler::Call call (handler);
    return controller->setParamNormalized (id, value);
}

void Vst3HostedInstance::setComponentHandler (Vst::IComponentHandler* newHandler)
{
    controller->setComponentHandler (newHandler);
}

bool Vst3HostedInstance::terminateController()
{
    // False for a combined controller or on a second call; once this returns true, the destructor
    // skips the handler reset and terminate.
    if (! separateController || controllerTerminated)
        return false;
    controller->terminate();
    controllerTerminated = true;
    return true;
}

#if SMTG_OS_LINUX
bool Vst3HostedInstance::openEditor (PlugFrame& frame, unsigned long parentWindow)
{
    // Any previous editor is closed first, so at most one view is held.
    closeEditor();
    editor = controller->createView (Vst::ViewType::kEditor);
    if (editor == nullptr)
        return false;

    editor->setFrame (&frame);
    // On any answer but kResultTrue, the view is removed, unframed and released again.
    if (editor->attached (reinterpret_cast<void*> (parentWindow), kPlatformTypeX11EmbedWindowID) == kResultTrue)
        return true;

    closeEditor();
    return false;
}

void Vst3HostedInstance::closeEditor()
{
    if (editor == nullptr)
        return;
    editor->removed();
    editor->setFrame (nullptr);
    releaseAndClear (editor);
}
#endif

void Vst3HostedInstance::process (float* const* inputs, float* const* outputs, int32 frames)
{
    process (inputs, outputs, frames, pending);
    // Cleared after the block, so each change reaches exactly one block.
    pending.clear();
}

void Vst3HostedInstance::process (float* const* inputs, float* const* outputs, int32 frames,
                                  ParameterChanges& changes)
{
    // Two channels on one input bus and one output bus, matching the stereo layout that start asks
    // for; the const_casts fit the SDK's float** fields.
    Vst::AudioBusBuffers in {}, out {};
    in.numChannels = 2;
    in.channelBuffers32 = const_cast<float**> (inputs);
    out.numChannels = 2;
    out.channelBuffers32 = const_cast<float**> (outputs);

    Vst::ProcessData data {};
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    // changes must outlive this call; the result of process is not checked.
    data.inputParameterChanges = &changes;

    processor->process (data);
}

void Vst3HostedInstance::saveState (std::vector<uint8_t>& componentState, std::vector<uint8_t>& controllerState)
{
    // Fresh streams on each call, so the bytes are only what this save wrote; the getState answers
    // are not checked.
    MemoryStream componentStream, controllerStream;
    component->getState (&componentStream);
    controller->getState (&controllerStream);
    componentState = componentStream.bytes();
    controllerState = controllerStream.bytes();
}

std::vector<uint8_t> Vst3HostedInstance::componentState()
{
    std::vector<uint8_t> component, controller;
    saveState (component, controller);
    return component;
}

bool Vst3HostedInstance::restoreState (const std::vector<uint8_t>& componentState,
                                       const std::vector<uint8_t>& controllerState, const StateStreams& streams)
{
    if (streams.sizeable)
        return restoreThrough<SizeableMemoryStream> (componentState, controllerState, streams);
    return restoreThrough<MemoryStream> (componentState, controllerState, streams);
}

template <typename Stream>
bool Vst3HostedInstance::restoreThrough (const std::vector<uint8_t>& componentState,
                                         const std::vector<uint8_t>& controllerState, const StateStreams& streams)
{
    // The component state fills two streams, so the component and the controller's
    // setComponentState each read it from position 0.
    Stream componentStream, forController, controllerStream;
    if (! fill (componentStream, componentState, streams) || ! fill (forController, componentState, streams)
        || ! fill (controllerStream, controllerState, streams))
        return false;

    // One Call covers all three restores; the result reflects only the component's setState.
    const ComponentHandler::Call call (handler);
    const bool restored = component->setState (&componentStream) == kResultOk;
    controller->setComponentState (&forController);
    controller->setState (&controllerStream);
    return restored;
}
} // namespace orq::vst3host
