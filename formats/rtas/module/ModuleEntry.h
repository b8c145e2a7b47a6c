#pragma once

// The module's outer shell: attach and detach, the open and close the host
// drives, the module's resource file, and the one plug-in group.

#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/host/PlugInInterface.h"
#include "platform/Export.h"
#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
class CProcessGroupInterface;

// The group factory the module asks for its one group.  The plug-in
// registers it before the module attaches.
void SetProcessGroupFactory (ProcessGroupFactory factory) noexcept;

// The one plug-in group, receiver of every routine; null while the module
// is not open.
CProcessGroupInterface* PlugInGroupInstance() noexcept;

// Whether the module was opened with WinPlugInOpen.
bool ModuleOpenedByHand() noexcept;

// Attach (kProcessAttach) and detach (kProcessDetach).  At attach the open
// and close procedures are registered with the host audio engine, or the
// module opens at once when the engine has no registration; 0 refuses the
// load.  No exception leaves it.
int32_t PlugInDllMain (orq::ModuleHandle module, uint32_t reason) noexcept;

// The open and close procedures the host calls.  Only the first open does
// any work (resource file, group); only the close that balances it undoes it.
int16_t ORQ_CDECL PlugInModuleOpen() noexcept;
int32_t ORQ_CDECL PlugInModuleClose() noexcept;

// Opening and closing by hand: only the magic value 73 opens.
int32_t WinPlugInOpen (int32_t magic) noexcept;
int32_t WinPlugInClose() noexcept;

// Makes and initialises the plug-in group: 0, kErrNoPlugInGroup when the
// factory makes none, a CDAEError's code, or kErrUnexpected for any other
// exception.
int16_t NewPlugIn (uint32_t ignored) noexcept;

// Deletes the plug-in group; nothing it throws gets out.
void ReleasePlugInGroup() noexcept;

// The resource file's byte-order callback: converts 'cfrg' and 'thng'
// resources to this machine's order (answers 1) and leaves any other
// resource alone (answers 0).  The host hands over no size, so the callback
// relies on the host to hand each resource whole: a 'cfrg' covers at least
// kCfrgSwappedBytes bytes and a 'thng' at least kThngSwappedBytes.
int32_t ORQ_STDCALL SwapResourceByteOrder (uintptr_t first, uint32_t type, uintptr_t third, uint8_t* data);

// The same for a resource whose size is known: a resource too short for the
// fields is left alone and answers false.
bool SwapResourceBytes (uint32_t type, uint8_t* data, size_t size) noexcept;

inline constexpr size_t kCfrgSwappedBytes = 36;
inline constexpr size_t kThngSwappedBytes = 44;
} // namespace rtas
