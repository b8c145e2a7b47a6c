#pragma once

// One 'PICT' resource of the plug-in's resource file, detached and owned,
// shared by reference count through CCachedPictureManager.

#include "formats/rtas/host/DigiExtInterface.h"

#include <cstdint>

namespace rtas
{
class CCachedPicture
{
public:
    CCachedPicture() = default;
    virtual ~CCachedPicture();
    virtual void Draw (const Rect* rect);

    CCachedPicture (const CCachedPicture&) = delete;
    CCachedPicture& operator= (const CCachedPicture&) = delete;

    // Replaces the picture by 'PICT' (id); a missing one leaves none (id -1).
    void Load (int16_t id);

    int16_t GetResourceID() const { return resourceId; }
    HostHandle GetPictureHandle() const { return picture; }
    int16_t GetRefCount() const { return refCount; }
    int16_t AddRef();
    int16_t Release(); // never below 0

private:
    void Free();

    HostHandle picture = nullptr;
    int16_t resourceId = -1;
    int16_t refCount = 0;
};
} // namespace rtas
