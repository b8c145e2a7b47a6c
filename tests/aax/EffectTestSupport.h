#pragma once

// A host stand-in running one wrapper-role effect, as most effect tests want.
#include "formats/aax/AAX_ModuleState.h"
#include "hosts/aax/AaxHost.h"
#include "tests/aax/WrapperRole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

class HostedEffectTest : public ::testing::Test
{
protected:
    static constexpr int kParameters = 30;

    void SetUp() override
    {
        ACFResetModuleStateForTesting();
        processor = new WrapperEffect (makeProcessorParameters (kParameters), withPreview);
        ASSERT_EQ (host.hostEffect (processor->unknown()), AAX_SUCCESS);
        effect = host.effect();
    }

    void TearDown() override
    {
        // The host lets go of the effect while it is still attached.
        EXPECT_THAT (host.finishAndAudit(), ::testing::IsEmpty());
        EXPECT_EQ (gACFLiveObjectCount.load(), 0);
    }

    // The normalised values of the processor's parameters, in order.
    std::vector<double> parameterValues() const
    {
        std::vector<double> all;
        for (int i = 0; i < kParameters; ++i)
            all.push_back (processor->normalized (std::to_string (i).c_str()));
        return all;
    }

    // The calls of one operation the host saw, by their arguments.
    std::vector<std::vector<std::string>> callsOf (const std::string& operation) const
    {
        std::vector<std::vector<std::string>> found;
        for (auto& call : host.operationCalls())
            if (call.operation == operation)
                found.push_back (call.arguments);
        return found;
    }

    bool withPreview = true;   // a derived fixture may leave the preview parameter out
    orq::aaxhost::AaxHost host;
    WrapperEffect* processor = nullptr;          // owned by the host's reference
    AAX_IACFEffectParameters_V2* effect = nullptr;   // the host's view of it
};
