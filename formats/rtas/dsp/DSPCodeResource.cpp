/*
 * Builds DSP code blocks in the shell's layout from raw bytes, from the plug-in's resources, or
 * from the module's resource. LoadDSPCodeResource and LoadModuleDSPCode both funnel into
 * MakeDSPCodeBlock, and the blocks they return are released with FreeDSPCode.
 */
#include "formats/rtas/dsp/DSPCodeResource.h"

#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/module/ModuleUtilities.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "platform/FourCC.h"

#include <cstring>
#include <limits>

namespace rtas
{
namespace
{
constexpr uint32_t kPenResourceType = orq::fourCC ("PEN ");

// memcpy writes the word in host byte order and needs no alignment at the target.
void PutWord (uint8_t* at, uint32_t word) { std::memcpy (at, &word, sizeof word); }
} // namespace

void* MakeDSPCodeBlock (const uint8_t* bytes, uint32_t size, uint32_t type, bool packed)
{
    if (bytes == nullptr && size != 0)
        return nullptr;

    // Sizes in 64 bits: nothing wraps before the block is checked to fit.
    const uint64_t count = packed ? size / 3u : size;
    // For packed input, 10 bytes give 3 words with the last byte dropped, and a block of 8 + 3 * 4
    // = 20 bytes; unpacked, 10 bytes give a 14-byte block.
    const uint64_t blockSize = packed ? 8u + count * 4u : 4u + count;
    if (blockSize > uint64_t (std::numeric_limits<int32_t>::max()) || count > std::numeric_limits<uint32_t>::max())
        return nullptr;

    auto* block = static_cast<uint8_t*> (toolbox::NewPointerBlock (int32_t (blockSize)));
    if (block == nullptr)
        return nullptr;

    PutWord (block, uint32_t (count));
    if (! packed)
    {
        if (size != 0)
            std::memcpy (block + 4, bytes, size);
        return block;
    }

    PutWord (block + 4, 0);
    // Only kDSPCodeResourceType reads each triple low byte first: bytes 01 02 03 give 0x030201,
    // while any other type gives 0x010203.
    const bool lowByteFirst = type == kDSPCodeResourceType;
    for (uint64_t i = 0; i < count; ++i)
    {
        const uint8_t* b = bytes + i * 3;
        const uint32_t word = lowByteFirst ? (uint32_t (b[2]) << 16 | uint32_t (b[1]) << 8 | b[0])
                                           : (uint32_t (b[0]) << 16 | uint32_t (b[1]) << 8 | b[2]);
        PutWord (block + 8 + i * 4, word);
    }
    return block;
}

void* LoadDSPCodeResource (uint32_t type, int16_t id, bool packed)
{
    PlugInResourceScope scope;
    auto resource = toolbox::GetResource (type, id);
    if (resource == nullptr)
        return nullptr;

    const auto size = toolbox::BlockSize (resource);
    void* code = nullptr;
    // A negative size or an empty handle yields null, and the resource is still released below.
    if (size >= 0 && *resource != nullptr)
        code = MakeDSPCodeBlock (reinterpret_cast<const uint8_t*> (*resource), uint32_t (size), type, packed);
    toolbox::ReleaseResource (resource);
    return code;
}

void* LoadModuleDSPCode (int16_t id)
{
    auto load = TheChipDSPState().loadModuleResource;
    // When the chip state has no loader installed, the module's own resource loader is used.
    if (load == nullptr)
        load = &LoadModuleResource;

    uint32_t size = 0;
    auto* bytes = static_cast<const uint8_t*> (load (TheLibraryState().values.plugInModuleHandle, kModuleDSPCodeType,
                                                     uint16_t (id), &size));
    // Module code is always unpacked, so the type passed has no effect.
    return bytes != nullptr ? MakeDSPCodeBlock (bytes, size, 0, false) : nullptr;
}

bool PlugInHasPenResources()
{
    PlugInResourceScope scope;
    return toolbox::CountResources (kPenResourceType) > 0;
}

void FreeDSPCode (void* code)
{
    if (code != nullptr)
        toolbox::DisposePointerBlock (code);
}
} // namespace rtas
