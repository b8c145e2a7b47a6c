#pragma once

// The host engine's connection services as a DSP process uses them for its
// talkers and listeners: one abstract face, and the one instance that
// forwards to the engine.

#include "formats/rtas/host/HostRecords.h"

#include <cstdint>

namespace rtas
{
class SFicConnectionsAPI
{
public:
    virtual int32_t ReactivateTalker (SFicPlugInSpec* spec, int16_t index) = 0;
    virtual int32_t DeactivateTalker (SFicPlugInSpec* spec, int16_t index) = 0;
    virtual int32_t ReactivateListener (SFicPlugInSpec* spec, int16_t index) = 0;
    virtual int32_t DeactivateListener (SFicPlugInSpec* spec, int16_t index) = 0;
    virtual int32_t Gestalt (uint32_t selector, intptr_t* answer) = 0;
    virtual int32_t PrepareForConnections (bool on) = 0;
    virtual uint8_t PrepareForConnectionsStatus() = 0;
    virtual int32_t CreatePlugInSpec (SFicPlugInSpec* spec) = 0;

protected:
    ~SFicConnectionsAPI() = default;
};

class SPIFicConnectionsAPI final : public SFicConnectionsAPI
{
public:
    int32_t ReactivateTalker (SFicPlugInSpec* spec, int16_t index) override;
    int32_t DeactivateTalker (SFicPlugInSpec* spec, int16_t index) override;
    int32_t ReactivateListener (SFicPlugInSpec* spec, int16_t index) override;
    int32_t DeactivateListener (SFicPlugInSpec* spec, int16_t index) override;
    int32_t Gestalt (uint32_t selector, intptr_t* answer) override;
    int32_t PrepareForConnections (bool on) override;
    uint8_t PrepareForConnectionsStatus() override;
    int32_t CreatePlugInSpec (SFicPlugInSpec* spec) override;
};

// The library's one instance.
SFicConnectionsAPI& TheConnectionsAPI();
} // namespace rtas
