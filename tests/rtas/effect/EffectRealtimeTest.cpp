/*
 * Exercises an effect instance's real-time side through the adaptor object each instance gets. The
 * fixture routes the library's host callback to the host object service, which attaches its own
 * copy of each published data block. Render calls go straight through the callback published by
 * the adaptor's worker, reading that block. The tests cover the adaptor's description, rendering
 * for the host's frame count, failure buffers, refusal of calls naming too many ports or channels,
 * connection rules, side chains, and cleanup when an adaptor cannot be made. TearDown fails any
 * test that leaves an adaptor object alive.
 */
#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "formats/rtas/effect/CEffectProcessRTAS.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"
#include "tests/rtas/effect/EffectTestSupport.h"
#include "tests/rtas/host/RenderCallSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace rtas_test;

// The effect plug-in with the host's object service, which attaches its
// own copy of every published data block, as a host does.
class EffectRealtime : public WithEffectPlugIn
{
protected:
    // The service is reset and told to attach data blocks before the base SetUp builds the
    // plug-in, so the blocks published then are attached too. countsResult is static, so it is put
    // back to 0 here; otherwise a failure code set by one test would carry into the next.
    void SetUp() override
    {
        objects().reset();
        objects().setAttachesDataBlocks (true);
        WithEffectPlugIn::SetUp();
        rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
        TestEffectProcess::countsResult = 0;
    }

    // The base TearDown runs first, so the remaining instances and their adaptors are gone before
    // the check for live objects.
    void TearDown() override
    {
        WithEffectPlugIn::TearDown();
        EXPECT_TRUE (objects().liveObjects().empty()) << "an adaptor object was never destroyed";
        objects().reset();
    }

    static rtas_host::HostObjectServiceStandIn& objects() { return rtas_host::TheHostObjectService(); }

    // Renders one host call through the callback the instance's adaptor published.
    static void render (TestEffectProcess& process, HostRenderCall& host)
    {
        // The ASSERT only leaves this helper, so a test calling it goes on after a missing adaptor
        // is reported.
        auto* adaptor = process.GetAdaptor();
        ASSERT_NE (adaptor, nullptr);
        adaptor->GetWorker().GetRenderCallback() (host.table, &host.call);
    }

    static void* hostBlockOf (TestEffectProcess& process)
    {
        // The external data of the adaptor's description is the data block the service attached,
        // and it is what HostRenderCall reads the port counts from.
        return process.GetAdaptor()->GetDescriptionData().GetExternalData();
    }
};

TEST_F (EffectRealtime, EachInstanceIsDescribedByAnAdaptorNamingIt)
{
    const int32_t index = createEffect();
    auto& process = effect (index);
    auto* adaptor = process.GetAdaptor();
    ASSERT_NE (adaptor, nullptr);
    EXPECT_EQ (adaptor->GetWorker().GetRenderCallback(), &rtas::CEffectProcessRTAS::EffectRenderCallback);
    EXPECT_EQ (adaptor->GetNumInputPorts(), 2);
    EXPECT_EQ (adaptor->GetNumOutputPorts(), 2);

    rtas::SPlugInSpecifier specifier {};
    adaptor->GetSpecifier (&specifier);
    EXPECT_EQ (specifier.manufacturerId, kManufacturer);
    EXPECT_EQ (specifier.typeId, kStereoEffect);
    EXPECT_EQ (specifier.hostContext, effectGroup().GetHostContext());
    // The specifier carries the group's host context and, as its instance, the index the host got
    // back at creation.
    EXPECT_EQ (specifier.instance, uintptr_t (index));
    EXPECT_FALSE (objects().publicationsOf (adaptor).empty());
    EXPECT_NE (hostBlockOf (process), nullptr);

    // The live-object check in TearDown is what proves the adaptor went with the instance.
    EXPECT_EQ (HostCall (20, kStereoEffect, index), 0); // deleting the instance takes its adaptor along
}

TEST_F (EffectRealtime, RendersThroughThePublishedCallbackForTheFramesTheHostGives)
{
    for (const bool hostCounts : { false, true })
    {
        // When the host counts the frames, a render covers the host's 512 frames; otherwise it
        // covers 32.
        engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, hostCounts ? 1 : 0);
        const int32_t index = createEffect();
        auto& process = effect (index);

        // The buffers hold 520 samples, 8 past the 512 asked for, so a write past the frame count
        // lands where the test can see it.
        HostRenderCall host (hostBlockOf (process), 4, 520); // the host asks for 512
        for (int32_t c = 0; c < 2; ++c)
            for (int32_t i = 0; i < 520; ++i)
                host.buffer (c)[size_t (i)] = float (c + 1) * 0.001f * float (i + 1);
        process.ClearNewMeterValues();
        render (process, host);

        const int32_t frames = hostCounts ? 512 : 32;
        EXPECT_EQ (process.renders, 1);
        EXPECT_TRUE (process.HasNewMeterValues());
        for (int32_t c = 0; c < 2; ++c)
        {
            // The last rendered frame matches its input, and the frame just after it is still 0.
            // For example, with the count off, frame 31 is copied and frame 32 is left as it was.
            EXPECT_EQ (host.buffer (2 + c)[size_t (frames - 1)], host.buffer (c)[size_t (frames - 1)]) << "channel " << c;
            EXPECT_EQ (host.buffer (2 + c)[size_t (frames)], 0.0f) << "rendered past the host's frame count";
        }
        EXPECT_EQ (HostCall (20, kStereoEffect, index), 0);
    }
}

TEST_F (EffectRealtime, AFailedRenderPlaysTheHostsFailureBuffer)
{
    auto& process = effect (createEffect());
    // A throwing render makes the callback point both outputs at the host's failure buffer, and no
    // new meter values are reported.
    process.throwOnRender = true;
    HostRenderCall host (hostBlockOf (process), 4, 32);
    process.ClearNewMeterValues();
    render (process, host);
    EXPECT_EQ (host.target (2), host.failureBuffer());
    EXPECT_EQ (host.target (3), host.failureBuffer());
    EXPECT_FALSE (process.HasNewMeterValues());

    process.throwOnRender = false; // a table without an entry for an output is refused the same way
    HostRenderCall missing (hostBlockOf (process), 4, 32);
    // With the entry for output port 3 missing, no render is attempted at all: renders stays at
    // the 1 from the throwing call, and output 2 is also given the failure buffer.
    missing.entry (3) = nullptr;
    render (process, missing);
    EXPECT_EQ (process.renders, 1);
    EXPECT_EQ (missing.target (2), missing.failureBuffer());
}

// A call naming as many ports as there can be renders; one more renders
// nothing and touches no port.
TEST_F (EffectRealtime, ARenderCallWithOnePortMoreThanTheMostIsRefused)
{
    // With the capacity at the port maximum, only the port count can cause a refusal.
    TestEffectProcess::channelCapacity = rtas::kMaxRenderPorts;
    auto& process = effect (createEffect());
    auto* block = static_cast<rtas::SCustomDataBlock*> (hostBlockOf (process));
    block->numOutputs = rtas::kMaxRenderPorts / 2;
    for (const int32_t extra : { 0, 1 })
    {
        SCOPED_TRACE (extra);
        // With extra 1, inputs are one more than half of kMaxRenderPorts while outputs are half,
        // so the call names kMaxRenderPorts + 1 ports.
        block->numInputs = rtas::kMaxRenderPorts / 2 + extra;
        const int32_t ports = block->numInputs + block->numOutputs;
        HostRenderCall host (block, ports, 32);
        host.call.frameCount = 32;
        host.buffer (0)[0] = 0.5f;
        const auto renders = process.renders;
        render (process, host);
        EXPECT_EQ (process.renders, renders + (extra == 0 ? 1 : 0));
        // The first output's first sample is 0.5 only if the input was copied; a refused call
        // leaves it 0.
        EXPECT_EQ (host.buffer (block->numInputs)[0], extra == 0 ? 0.5f : 0.0f);
        for (int32_t k = 0; k < ports; ++k)
            ASSERT_EQ (host.target (k), host.buffer (k)) << "port " << k;
    }
}

// The instance's buffer arrays hold as many channels as its capacity: a
// call naming more inputs (the side chain's among them) or outputs than
// that, though well within the port maximum, renders nothing and touches no
// port; up to the capacity it renders.
TEST_F (EffectRealtime, ARenderCallWithMoreChannelsThanTheCapacityIsRefused)
{
    // The cases trace the limit. 4 main inputs render, and so do 3 main plus 1 side chain. 4 plus
    // 1 side chain makes 5 and is refused, as are 5 outputs and 12 inputs, all far below
    // kMaxRenderPorts.
    constexpr int32_t capacity = 4;
    struct Case
    {
        int32_t inputs, outputs, sideChain;
        bool renders;
    };
    const Case cases[] = {
        { capacity, 2, 0, true },         { capacity + 1, 2, 0, false }, { capacity - 1, 2, 1, true },
        { capacity, 2, 1, false },        { 2, capacity + 1, 0, false }, { capacity + 8, 2, 0, false },
    };
    TestEffectProcess::channelCapacity = capacity;
    auto& process = effect (createEffect());
    ASSERT_EQ (process.GetChannelCapacity(), capacity);
    auto* block = static_cast<rtas::SCustomDataBlock*> (hostBlockOf (process));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.inputs) + " inputs, " + std::to_string (c.outputs) + " outputs, side chain "
                      + std::to_string (c.sideChain));
        block->numInputs = c.inputs;
        block->numOutputs = c.outputs;
        block->sideChainInput = c.sideChain;
        // The side-chain input takes a port of its own after the main inputs, so it counts against
        // the capacity like any input.
        const int32_t inputs = c.inputs + c.sideChain;
        const int32_t ports = inputs + c.outputs;
        HostRenderCall host (block, ports, 32);
        host.call.frameCount = 32;
        for (int32_t k = 0; k < inputs; ++k)
            host.buffer (k)[0] = float (k + 1);

        const auto renders = process.renders;
        render (process, host);
        EXPECT_EQ (process.renders, renders + (c.renders ? 1 : 0));
        for (int32_t k = 0; k < ports; ++k)
            ASSERT_EQ (host.target (k), host.buffer (k)) << "port " << k;
        // The stereo instance copies its two inputs to its first two outputs.
        for (int32_t j = 0; j < 2; ++j)
            EXPECT_EQ (host.buffer (inputs + j)[0], c.renders ? float (j + 1) : 0.0f) << "output " << j;
    }
}

TEST_F (EffectRealtime, ConnectionsFollowTheTableRules)
{
    auto& process = effect (createEffect());
    struct Step
    {
        const char* what;
        std::function<int32_t()> call;
        int32_t expected;
    };
    // The steps run in order and share one instance, so each expects the state the steps before it
    // left. Output 1 must be cleared with 0 before it takes a new connection. Inputs are counted
    // from 1 up to the capacity of 48, and 0 is refused when there is no side chain.
    const std::vector<Step> steps {
        { "connect output 1", [&] { return process.ConnectOutput (1, 7); }, 0 },
        { "connect it again", [&] { return process.ConnectOutput (1, 8); }, rtas::kErrOutputConnected },
        { "clear it with 0", [&] { return process.ConnectOutput (1, 0); }, 0 },
        { "connect input 48", [&] { return process.ConnectInput (48, 1); }, 0 },
        { "input 49 is past the capacity", [&] { return process.ConnectInput (49, 1); }, rtas::kErrConnectionIndex },
        { "disconnect a free input", [&] { return process.DisconnectInput (2); }, rtas::kErrNotConnected },
        { "input 0 with no side chain", [&] { return process.ConnectInput (0, 1); }, rtas::kErrConnectionIndex },
    };
    for (const auto& step : steps)
        EXPECT_EQ (step.call(), step.expected) << step.what;
    EXPECT_FALSE (process.IsSideChainConnected());

    uint8_t connected = 0;
    EXPECT_EQ (process.IsInputConnected (48, &connected), 0);
    EXPECT_EQ (connected, 1);
    // The capacity is fixed once the instance is initialised, so this later call leaves it at 48.
    process.SetChannelCapacity (8);
    EXPECT_EQ (process.GetChannelCapacity(), 48) << "the capacity changed after initialisation";
}

// With a side chain: its input follows the main ones, its connection sets
// the instance's flag (even when the index is past the capacity) and its
// disconnection clears it, and the outputs follow its port in the render.
class EffectSideChain : public EffectRealtime
{
protected:
    void SetUp() override
    {
        // withSideChain is read when the group is built in the base SetUp, so it has to be set
        // before that runs.
        TestEffectGroup::withSideChain = true;
        EffectRealtime::SetUp();
    }
};

TEST_F (EffectSideChain, TheSideChainInputFollowsTheMainInputs)
{
    auto& process = effect (createEffect());
    // Main inputs are 1 and 2, so the side chain is 3, and the adaptor shows three input ports.
    ASSERT_EQ (process.GetSideChainInputIndex(), 3);
    EXPECT_EQ (process.GetAdaptor()->GetNumInputPorts(), 3);
    EXPECT_EQ (process.ConnectInput (3, 5), 0);
    EXPECT_TRUE (process.IsSideChainConnected());
    EXPECT_EQ (process.DisconnectInput (3), 0);
    EXPECT_FALSE (process.IsSideChainConnected());
    // Connecting main input 2 leaves the flag clear, because only the side chain's index sets it.
    EXPECT_EQ (process.ConnectInput (2, 5), 0);
    EXPECT_FALSE (process.IsSideChainConnected()) << "a main input";

    // Ports: the two main inputs, the side chain, then the two outputs.
    HostRenderCall host (hostBlockOf (process), 5, 32);
    host.call.frameCount = 32;
    for (int32_t k = 0; k < 3; ++k)
        host.buffer (k)[0] = float (k + 1);
    render (process, host);
    EXPECT_EQ (process.renders, 1);
    EXPECT_EQ (host.buffer (3)[0], 1.0f);
    EXPECT_EQ (host.buffer (4)[0], 2.0f);
    EXPECT_EQ (host.buffer (2)[0], 3.0f) << "the side chain's buffer was written";

    // An instance whose capacity ends before its side-chain input.
    TestEffectProcess::channelCapacity = 2;
    auto& narrow = effect (createEffect());
    EXPECT_EQ (narrow.ConnectInput (3, 5), rtas::kErrConnectionIndex);
    EXPECT_TRUE (narrow.IsSideChainConnected());
    EXPECT_EQ (narrow.DisconnectInput (3), rtas::kErrConnectionIndex);
    EXPECT_FALSE (narrow.IsSideChainConnected());
}

TEST_F (EffectRealtime, AnInstanceWhoseAdaptorFailsDoesNotStay)
{
    // A nonzero countsResult makes the adaptor step of instance creation fail with that code.
    TestEffectProcess::countsResult = rtas::kErrUnknownInstance;
    int32_t index = -1;
    EXPECT_EQ (HostCall (19, kStereoEffect, &index), rtas::kErrUnknownInstance);
    EXPECT_EQ (TestEffectProcess::alive, 0);
    EXPECT_EQ (effectGroup().effectType (kStereoEffect).FindProcessInstance (1), nullptr);
    TestEffectProcess::countsResult = 0;
    // The failed creation used up no index: the first instance made after it still gets 1.
    EXPECT_EQ (createEffect(), 1);
}
} // namespace
