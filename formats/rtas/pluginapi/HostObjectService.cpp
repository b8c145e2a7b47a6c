/*
 * Asks the host callback once for the object service and keeps the answer, or a refusal flag, in
 * the library-wide state. The announce and publish helpers each go through that cached lookup, so
 * they quietly do nothing when the host offers no service.
 */
#include "formats/rtas/pluginapi/HostObjectService.h"

#include "formats/rtas/host/LibraryState.h"

namespace rtas
{
HostObjectService* GetHostObjectService() noexcept
{
    auto& values = TheLibraryState().values;
    if (values.hostObjectService != nullptr || values.hostObjectServiceRefused != 0 || values.hostCallback == nullptr)
        return values.hostObjectService;

    HostObjectService* service = nullptr;
    // The host writes the service pointer into the local through the handle; if the host does not
    // write it, the local stays null.
    const auto result = values.hostCallback (kGetHostObjectServiceSelector, nullptr, reinterpret_cast<HostHandle> (&service));
    if (result != 0 || service == nullptr)
    {
        // A failed request is never retried, even if a host callback is installed later.
        values.hostObjectServiceRefused = 1;
        return nullptr;
    }

    values.hostObjectService = service;
    return service;
}

void AnnounceObjectCreated (void* object, HostObjectKind kind) noexcept
{
    if (auto* service = GetHostObjectService())
        service->ObjectCreated (object, int32_t (kind));
}

void AnnounceObjectDestroyed (void* object) noexcept
{
    if (auto* service = GetHostObjectService())
        service->ObjectDestroyed (object);
}

void PublishObjectDescription (void* object, WordStream& description)
{
    if (auto* service = GetHostObjectService())
        service->Publish (object, description.Build());
}
} // namespace rtas
