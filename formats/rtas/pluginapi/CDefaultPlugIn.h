#pragma once

#include "formats/rtas/pluginapi/CPlugIn.h"

namespace rtas
{
// The plug-in a type answers for an id it does not hold: no ports, and a
// refusal for everything that would need a host.
class CDefaultPlugIn : public CPlugIn
{
public:
    CDefaultPlugIn (const SPlugInSpecifier& plugInSpecifier, CPlugInType* owningType)
        : CPlugIn (plugInSpecifier, owningType)
    {
    }

    // Nothing in the class sets these counts, so both queries always answer 0.
    int32_t GetNumInputs() override { return numInputs; }
    int32_t GetNumOutputs() override { return numOutputs; }
    // Changing the port counts is refused rather than ignored, so a caller sees the failure.
    int32_t SetNumInputs (int32_t) override { return kErrNoHostService; }
    int32_t SetNumOutputs (int32_t) override { return kErrNoHostService; }
    // Each numbered operation takes its arguments unread and returns the same refusal.
    int32_t Operation25 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation27 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation29() override { return kErrNoHostService; }
    int32_t Operation30 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation32 (int32_t) override { return kErrNoHostService; }
    int32_t Operation33 (int32_t) override { return kErrNoHostService; }
    int32_t Operation34 (int32_t) override { return kErrNoHostService; }
    int32_t Operation45 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation46 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation48 (int32_t) override { return kErrNoHostService; }
    int32_t Operation49 (int32_t) override { return kErrNoHostService; }
    int32_t Operation50 (int32_t) override { return kErrNoHostService; }
    int32_t Operation51 (int32_t, int32_t) override { return kErrNoHostService; }
    int32_t Operation52 (int32_t) override { return kErrNoHostService; }
    int32_t Operation53 (int32_t) override { return kErrNoHostService; }
    int32_t Operation54 (int32_t) override { return kErrNoHostService; }

private:
    int32_t numInputs = 0;
    int32_t numOutputs = 0;
};
} // namespace rtas
