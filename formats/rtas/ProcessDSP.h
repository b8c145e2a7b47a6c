#pragma once

// A chip DSP object: one DSP of a card as the library drives it.  The chip
// objects themselves come later; the group makes them through the factory
// seam below, which makes none until they exist.

#include "formats/rtas/DSIInterface.h"

#include <cstdint>

namespace rtas
{
class CProcessDSP
{
public:
    virtual ~CProcessDSP() = default;

    virtual int32_t Initialise (dsi::DSPRecord* record) = 0;     // slot 1
    virtual int32_t UnloadShell() = 0;                           // slot 2
    virtual int32_t LoadCodeAndShell (int32_t mode) = 0;         // slot 7
    virtual dsi::DSPRecord* GetRecord() = 0;                     // slot 20
    virtual int32_t GetHostArgument() = 0;                       // slot 22
    virtual int32_t GetDSPValue() = 0;                           // slot 23
    virtual int32_t SetHostHandle (uintptr_t handle) = 0;        // slot 24
    virtual int32_t InitShell() = 0;                             // slot 35
    virtual int32_t ConnectInput (int16_t first, int16_t second, int16_t input) = 0;     // slots 49 to 52
    virtual int32_t ConnectOutput (int16_t first, int16_t second, int16_t output) = 0;
    virtual int32_t DisconnectInput (int16_t first, int16_t second, int16_t input) = 0;
    virtual int32_t DisconnectOutput (int16_t first, int16_t second, int16_t output) = 0;

    // The use count: one per attached process; bit 15 set means damaged.
    int16_t UseCount() const noexcept { return uses; }
    void AddUse() noexcept { ++uses; }
    int16_t ReleaseUse() noexcept { return --uses; }

private:
    int16_t uses = 0;
};

// Makes the chip object for a DSP record; null until the chip objects exist.
using ChipDSPFactory = CProcessDSP* (*) (dsi::DSPRecord* record);
CProcessDSP* GetNewCProcessDSP (dsi::DSPRecord* record);
void SetChipDSPFactory (ChipDSPFactory factory);
} // namespace rtas
