#pragma once

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/module/LibraryReset.h"
#include "hosts/rtas/DAEStandIn.h"
#include "hosts/rtas/DigiExtStandIn.h"
#include "hosts/rtas/InProcessHostLibraries.h"
#include "hosts/rtas/StandInAudit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace rtas_test
{
// The RTAS library bound to fresh in-process host stand-ins, with its
// library-wide state reset before and after each test.
class WithHost : public ::testing::Test
{
protected:
    void SetUp() override { rtas::ResetLibraryState(); }
    void TearDown() override
    {
        rtas::ResetLibraryState();
        EXPECT_EQ (host.libraries.outstandingReferences(), 0) << "a host library was loaded and not freed";
        const auto leftovers = rtas_host::StandInLeftovers();
        EXPECT_TRUE (! auditHost || leftovers.empty()) << "left in the host: " << ::testing::PrintToString (leftovers);
    }

    // As if the host had none of its libraries.
    void removeHostLibraries()
    {
        for (auto* name : { "DAE.dll", "DigiExt.dll", "DSI.dll", "DSPManager.dll" })
            host.libraries.setPresent (name, false);
    }

    rtas_host::DAEStandIn& engine() { return rtas_host::TheDAE(); }
    rtas_host::DigiExtStandIn& toolbox() { return rtas_host::TheDigiExt(); }

    rtas_host::ScopedInProcessHost host;

    // Whether the host must be left as it was found (names, engine objects,
    // tokens, locks, blocks, shells and references all given back); off
    // for tests that call the host's functions themselves.
    bool auditHost = true;
};

inline int64_t address (const void* pointer) { return int64_t (reinterpret_cast<intptr_t> (pointer)); }

// A length-prefixed text of the characters.
inline std::vector<uint8_t> text (const std::string& characters, size_t bufferSize = 256)
{
    std::vector<uint8_t> buffer (bufferSize, 0xEE);
    buffer[0] = uint8_t (characters.size());
    std::memcpy (buffer.data() + 1, characters.data(), characters.size());
    return buffer;
}

// The code a call throws as a CDAEError, or 0 when it returns.
inline int32_t thrownCode (const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const rtas::CDAEError& error)
    {
        return error.GetCode();
    }
    return 0;
}

inline std::string characters (const uint8_t* lengthPrefixed)
{
    return std::string (reinterpret_cast<const char*> (lengthPrefixed + 1), lengthPrefixed[0]);
}
} // namespace rtas_test
