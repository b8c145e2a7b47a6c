#pragma once

// DSP code blocks as the DSI shell takes them, made from the plug-in's
// resources.  Unpacked: a 32-bit byte count and the bytes.  Packed: a 32-bit
// word count, a 32-bit zero and one 32-bit word per three bytes.

#include <cstdint>

namespace rtas
{
inline constexpr uint32_t kDSPCodeResourceType = 0x53414344; // 'SACD', packed low byte first
inline constexpr const char* kModuleDSPCodeType = "DSPCODE";

// A new block holding the bytes in the shell's form; null when the sizes do
// not fit a block or none can be allocated.
void* MakeDSPCodeBlock (const uint8_t* bytes, uint32_t size, uint32_t type, bool packed);

// The resource of the plug-in's resources in the shell's form (released
// afterwards); null when absent.
void* LoadDSPCodeResource (uint32_t type, int16_t id, bool packed);

// The module's "DSPCODE" resource of the id, unpacked; null when absent.
void* LoadModuleDSPCode (int16_t id);

// Whether the plug-in's resources hold resources of type 'PEN '.
bool PlugInHasPenResources();

void FreeDSPCode (void* code);
} // namespace rtas
