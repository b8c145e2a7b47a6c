#pragma once

// What the chip DSP objects share library-wide: how they reach a card's host
// port, where their DSP code resources come from, the plug-in group's answer
// to DSP code queries, and the host's DSP manager once obtained.

#include "formats/rtas/host/DSPManagerInterface.h"
#include "formats/rtas/host/HostRecords.h"
#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// Every direct access to a card's host port: the bytes of the generic
// window and the 32-bit registers the Onyx window points at.  Without a
// replacement the accesses go to the memory itself.
class IHostPortAccess
{
public:
    virtual uint8_t ReadByte (uint8_t* window, size_t offset) = 0;
    virtual void WriteByte (uint8_t* window, size_t offset, uint8_t value) = 0;
    virtual uint32_t ReadRegister (uint32_t* reg) = 0;
    virtual void WriteRegister (uint32_t* reg, uint32_t value) = 0;

protected:
    ~IHostPortAccess() = default;
};

// A resource of the plug-in's module by type and numeric id, its size when
// asked; null when absent.  Without one installed, the module utilities'
// LoadModuleResource answers.
using LoadModuleResourceProc = const void* (*) (orq::ModuleHandle module, const char* type, uint16_t id,
                                                 uint32_t* size);

// Answers DSP code queries in place of the plug-in group (group slot 110,
// which the DSP record reaches by its address); kErrNoHostService sends
// the query on to the driver.
using GroupDSPCodeInfoProc = int32_t (*) (dsi::DSPRecord* dsp, int16_t index, void* info);

struct ChipDSPState
{
    IHostPortAccess* hostPortAccess = nullptr;
    LoadModuleResourceProc loadModuleResource = nullptr;
    GroupDSPCodeInfoProc groupDSPCodeInfo = nullptr;

    // The DSP manager: asked once; the interface is kept with a reference of
    // its own, and its library stays loaded while it is kept.
    bool dspManagerAsked = false;
    orq::ModuleHandle dspManagerLibrary = nullptr;
    IHostDSPManager* dspManager = nullptr;
};

ChipDSPState& TheChipDSPState();

// Releases the kept DSP manager and forgets every installed seam.
void ResetChipDSPState();

// The host port accessor in use.
IHostPortAccess& CurrentHostPortAccess();

// The library's DSP-manager interface (null when the host has none).
IHostDSPManager* GetDSPManager();
} // namespace rtas
