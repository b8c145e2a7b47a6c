#pragma once

// The RTAS plug-in in this process, as its module makes it: the wrapper's
// group over the in-process host stand-ins, instances created through the
// routine selectors, and audio rendered through the callback each
// instance's adaptor hands the host.

#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/PlugInModule.h"
#include "formats/rtas/wrapper/JuceRtasGroup.h"
#include "formats/rtas/wrapper/JuceRtasProcess.h"
#include "formats/wrapper/WrapperProcessor.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"
#include "tests/rtas/host/RenderCallSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace rtaswrap_test
{
using orq::wrapper::rtas::JuceRtasProcess;

constexpr uint32_t kStereoType = orq::fourCC ("jcaa");
constexpr uint32_t kMonoType = orq::fourCC ("jcab");
constexpr double kHostSampleRate = 44100.0;

template <typename... Slots>
int32_t HostCall (uint32_t selector, Slots... slots)
{
    rtas::PlugInRoutine routine = nullptr;
    EXPECT_EQ (_PI_GetRoutineDescriptor (selector, &routine), 0) << "selector " << selector;
    return reinterpret_cast<int32_t (ORQ_STDCALL*) (Slots...)> (routine) (slots...);
}

class WithRtasPlugIn : public rtas_test::WithProcessModel
{
protected:
    void SetUp() override
    {
        WithProcessModel::SetUp();
        objects().reset();
        objects().setAttachesDataBlocks (true);
        rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
        // The host gives each render call its own frame count.
        engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, 1);
        rtas::SetProcessGroupFactory (&orq::wrapper::rtas::JuceRtasGroup::create);
        ASSERT_EQ (rtas::NewPlugIn (0), 0);
        ASSERT_EQ (HostCall (91, int32_t (3)), 0); // the host takes effect types
    }

    void TearDown() override
    {
        WithProcessModel::TearDown();
        EXPECT_TRUE (objects().liveObjects().empty()) << "an adaptor object was never destroyed";
        objects().reset();
    }

    static rtas_host::HostObjectServiceStandIn& objects() { return rtas_host::TheHostObjectService(); }

    int32_t create (uint32_t type)
    {
        int32_t index = -1;
        EXPECT_EQ (HostCall (19, type, &index), 0);
        return index;
    }

    JuceRtasProcess& process (uint32_t type, int32_t index)
    {
        auto* group = rtas::TheLibraryState().values.plugInGroupInstance;
        auto* found = dynamic_cast<rtas::CProcessGroup&> (*group).GetType (type)->FindProcessInstance (index);
        return dynamic_cast<JuceRtasProcess&> (*found);
    }
};

// One host render call after another over an instance's adaptor, each with
// room for `maximumFrames` per port; made once, so rendering allocates
// nothing of its own.
class HostRenderer
{
public:
    HostRenderer (JuceRtasProcess& p, int channels, int maximumFrames)
        : process (p), numChannels (channels),
          call (p.GetAdaptor()->GetDescriptionData().GetExternalData(), 2 * channels, maximumFrames)
    {
    }

    // Renders `frames` samples of the input channels into the output channels.
    void render (const float* const* inputs, float* const* outputs, int frames)
    {
        for (int c = 0; c < numChannels; ++c)
            std::copy (inputs[c], inputs[c] + frames, call.buffer (c));
        call.call.frameCount = frames;
        process.GetAdaptor()->GetWorker().GetRenderCallback() (call.table, &call.call);
        for (int c = 0; c < numChannels; ++c)
            std::copy (call.buffer (numChannels + c), call.buffer (numChannels + c) + frames, outputs[c]);
    }

private:
    JuceRtasProcess& process;
    int numChannels;
    rtas_test::HostRenderCall call;
};

// The processor used directly, prepared as the instance's.
inline std::unique_ptr<BrastowORQ::BrastowOrqAudioProcessor> makeDirectProcessor (int channels, int blockSize)
{
    auto processor = std::make_unique<BrastowORQ::BrastowOrqAudioProcessor>();
    orq::wrapper::setMainBuses (*processor, channels, channels, kHostSampleRate, blockSize);
    processor->prepareToPlay (kHostSampleRate, blockSize);
    return processor;
}
} // namespace rtaswrap_test
