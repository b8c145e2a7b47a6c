/*
 * Owns one detached picture handle together with a reference count. Load swaps in a new picture,
 * and Free disposes the old one, as does the destructor.
 */
#include "formats/rtas/views/CCachedPicture.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "platform/FourCC.h"

#include <utility>

namespace rtas
{
CCachedPicture::~CCachedPicture() { Free(); }

void CCachedPicture::Free()
{
    if (picture != nullptr)
        toolbox::DisposeBlock (std::exchange (picture, nullptr));
}

void CCachedPicture::Draw (const Rect* rect)
{
    if (picture != nullptr && rect != nullptr)
        toolbox::DrawPicture (picture, rect);
}

void CCachedPicture::Load (int16_t id)
{
    // Freeing and resetting the id first means a failed lookup leaves no picture and id -1, never
    // the previous picture.
    Free();
    resourceId = -1;

    PlugInResourceScope resources;
    if (auto found = toolbox::GetResource (orq::fourCC ("PICT"), id))
    {
        // Detaching makes the handle this object's own, so Free disposes it rather than the
        // resource file.
        toolbox::DetachResource (found);
        picture = found;
        resourceId = id;
    }
    else
        toolbox::ResourceStatus();
}

int16_t CCachedPicture::AddRef() { return ++refCount; }

int16_t CCachedPicture::Release()
{
    if (refCount > 0)
        --refCount;
    return refCount;
}
} // namespace rtas
