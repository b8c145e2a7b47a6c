#pragma once

#include "formats/rtas/pluginapi/WordStream.h"

#include <cstdint>

namespace rtas
{
// The host's service through which every object of the older plug-in API is
// announced and described.  Its answers are read by nobody.
class HostObjectService
{
public:
    virtual int16_t ObjectCreated (void* object, int32_t kind) = 0;
    virtual int16_t ObjectDestroyed (void* object) = 0;
    virtual int16_t Publish (void* object, WordBlock* description) = 0;

protected:
    ~HostObjectService() = default;
};

// The kind each class announces itself with.
enum class HostObjectKind : int32_t
{
    group    = 1,
    type     = 2,
    plugIn   = 3,
    input    = 4,
    output   = 5,
    control  = 6,
    worker   = 7,
    data     = 8
};

// The host callback's selector that hands over the service.
inline constexpr int16_t kGetHostObjectServiceSelector = 18;

// The service, asked of the host callback on first use.  Null when no host
// callback is installed or when the host once refused (it is not asked
// again); a service once had stays in use.
HostObjectService* GetHostObjectService() noexcept;

// Each does nothing without a service.
void AnnounceObjectCreated (void* object, HostObjectKind kind) noexcept;
void AnnounceObjectDestroyed (void* object) noexcept;

// Builds the stream's words and hands them to the service for the object.
// A failed build throws the 16-bit code -1.
void PublishObjectDescription (void* object, WordStream& description);
} // namespace rtas
