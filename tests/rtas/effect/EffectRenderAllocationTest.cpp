/*
 * Checks that an effect instance, once it has rendered one block through the render callback its
 * adaptor hands to the host, renders further blocks without any heap allocation. SetUp resets the
 * host object service before the plug-in is made, and TearDown resets it again once the plug-in is
 * gone.
 */
#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"
#include "tests/support/CountingAllocator.h"
#include "tests/rtas/effect/EffectTestSupport.h"
#include "tests/rtas/host/RenderCallSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace rtas_test;

class EffectRenderAllocation : public WithEffectPlugIn
{
protected:
    void SetUp() override
    {
        rtas_host::TheHostObjectService().reset();
        rtas_host::TheHostObjectService().setAttachesDataBlocks (true);
        WithEffectPlugIn::SetUp();
        rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
    }

    void TearDown() override
    {
        WithEffectPlugIn::TearDown();
        rtas_host::TheHostObjectService().reset();
    }
};

TEST_F (EffectRenderAllocation, RenderingAllocatesNothingAfterTheFirstBlock)
{
    engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, 1);
    auto& process = effect (createEffect());
    auto* adaptor = process.GetAdaptor();
    ASSERT_NE (adaptor, nullptr);
    HostRenderCall host (adaptor->GetDescriptionData().GetExternalData(), 4, 512);
    const auto callback = adaptor->GetWorker().GetRenderCallback();
    callback (host.table, &host.call);

    // Made only after the first block, so allocations from creating the instance and from its
    // first render are not counted; 1 + 100 calls makes the 101 renders checked below.
    orq::test::AllocationCounter counter;
    for (int block = 0; block < 100; ++block)
        callback (host.table, &host.call);
    EXPECT_EQ (counter.count(), 0);
    EXPECT_EQ (process.renders, 101);
}
} // namespace
