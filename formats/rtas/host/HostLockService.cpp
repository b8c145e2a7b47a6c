/*
 * Asks the engine's gestalt for the lock service and keeps a non-null answer in the library
 * values. A failed gestalt keeps nothing.
 */
#include "formats/rtas/host/HostLockService.h"

#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/LibraryState.h"

namespace rtas
{
IHostLockService* QueryHostLockService()
{
    auto& cached = TheLibraryState().values.hostLockService;
    if (cached == nullptr)
    {
        intptr_t answer = 0;
        // The gestalt writes the interface address into a pointer-width word. Only a zero result
        // is accepted.
        if (dae::FicGestalt (kGestaltLockService, &answer) == 0)
            cached = reinterpret_cast<IHostLockService*> (answer);
    }
    return cached;
}

bool IsHostLockServiceUsable (IHostLockService* service)
{
    return service != nullptr && service->GetVersion() > 0;
}
} // namespace rtas
