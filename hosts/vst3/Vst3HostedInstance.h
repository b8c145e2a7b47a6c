#pragma once

#include "hosts/vst3/Vst3HostObjects.h"
#include "hosts/vst3/Vst3PluginModule.h"

#include <optional>
#include <string>
#include <vector>

// One instance of a VST 3 audio effect as a host drives it: its component
// and audio processor, its edit controller connected to the component,
// stereo processing in blocks, parameters, programs and state.
namespace orq::vst3host
{
class Vst3HostedInstance
{
public:
    Vst3HostedInstance (const Vst3PluginModule& module, const PClassInfo& effectClass,
                        HostApplication& host, ComponentHandler& handler);
    ~Vst3HostedInstance();

    Vst3HostedInstance (const Vst3HostedInstance&) = delete;
    Vst3HostedInstance& operator= (const Vst3HostedInstance&) = delete;

    // False (with the reason) when any part could not be made or initialised.
    bool isReady() const { return problem.empty(); }
    const std::string& whyNotReady() const { return problem; }

    int32 parameterCount() const;
    Vst::ParameterInfo parameterInfo (int32 index) const;
    Vst::ParamValue parameterValue (Vst::ParamID id) const;
    std::string parameterText (Vst::ParamID id) const;
    std::optional<Vst::ParamID> findParameter (const std::string& title) const;

    // The programs of the first program list, and the parameter that picks one.
    std::vector<std::string> programNames() const;
    std::optional<Vst::ParamID> programParameter() const;

    // Stereo in and out, 32-bit samples; false when the plug-in refuses.
    bool start (double sampleRate, int32 maximumBlockSize);

    // Changes a value on the controller and, at the next block, on the processor.
    void setParameter (Vst::ParamID id, Vst::ParamValue value);
    // Changes a value on the controller alone, as the host's own thread does.
    tresult setControllerParameter (Vst::ParamID id, Vst::ParamValue value);

    // One block with the changes from setParameter, or with the given ones.
    void process (float* const* inputs, float* const* outputs, int32 frames);
    void process (float* const* inputs, float* const* outputs, int32 frames, ParameterChanges& changes);

    // The component's state and the controller's, as a host stores them; a
    // restore hands them back through streams of the given kind.
    void saveState (std::vector<uint8_t>& component, std::vector<uint8_t>& controller);
    std::vector<uint8_t> componentState();   // the component's alone
    bool restoreState (const std::vector<uint8_t>& component, const std::vector<uint8_t>& controller,
                       const StateStreams& streams = {});

    // Hands the controller another component handler (nullptr: none), as a
    // host does on its own thread.  The host's calls still lock the handler
    // the instance was made with.
    void setComponentHandler (Vst::IComponentHandler* newHandler);
    // Terminates a controller of its own before it is disconnected from the
    // component, as some hosts do; the instance then only disconnects and
    // releases it.  False when the controller is the component itself.
    bool terminateController();

#if SMTG_OS_LINUX
    // Opens the plug-in's editor in an X window of the host's, in this frame
    // with its run loop; false when the plug-in has no editor or refuses.
    bool openEditor (PlugFrame& frame, unsigned long parentWindow);
    void closeEditor();
#endif

private:
    template <typename Stream>
    bool restoreThrough (const std::vector<uint8_t>& component, const std::vector<uint8_t>& controller,
                         const StateStreams& streams);

    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    IPlugView* editor = nullptr;
    ComponentHandler& handler;
    bool separateController = false;
    bool controllerTerminated = false;
    bool active = false;
    ParameterChanges pending;
    std::string problem;
};
} // namespace orq::vst3host
