#pragma once

// One shared picture per resource id for the picture views.

#include "formats/rtas/views/CCachedPicture.h"

#include <memory>
#include <vector>

namespace rtas
{
class CCachedPictureManager
{
public:
    CCachedPictureManager() = default;
    virtual ~CCachedPictureManager();

    // The picture for id with one more reference: the shared one, or a new
    // one that the caller loads.  Null when the list cannot be made;
    // kErrNullPointer when the picture cannot.
    virtual CCachedPicture* GetPicture (int16_t id);

    // One reference less; the last one removes and deletes the picture.
    // A picture not in the list is left alone.
    virtual void ReleasePicture (CCachedPicture* picture);

    virtual int32_t GetPictureCount() const;

    CCachedPicture* FindPicture (int16_t id) const;

    CCachedPictureManager (const CCachedPictureManager&) = delete;
    CCachedPictureManager& operator= (const CCachedPictureManager&) = delete;

private:
    std::unique_ptr<std::vector<std::unique_ptr<CCachedPicture>>> pictures; // in order of creation
};
} // namespace rtas
