#pragma once

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/module/LibraryReset.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rtas_test
{
// The code a call throws as a bare 16-bit integer, as the older plug-in
// API's classes do, or 0 when it returns.
template <typename Call>
int16_t thrownShortCode (Call&& call)
{
    try
    {
        call();
    }
    catch (int16_t code)
    {
        return code;
    }
    return 0;
}

// The library with a host callback that hands out the object service
// stand-in; every object announced during a test is gone at its end.
class WithHostObjectService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rtas::ResetLibraryState();
        service().reset();
        rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
    }

    void TearDown() override
    {
        EXPECT_TRUE (service().liveObjects().empty()) << "an announced object was never destroyed";
        EXPECT_EQ (service().unknownDestructions(), 0);
        rtas::ResetLibraryState();
        service().reset();
    }

    static rtas_host::HostObjectServiceStandIn& service() { return rtas_host::TheHostObjectService(); }
};
} // namespace rtas_test
