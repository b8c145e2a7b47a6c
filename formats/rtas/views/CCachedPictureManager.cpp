/*
 * Keeps a lazily made list of shared pictures, one per resource id, kept in order of creation.
 * GetPicture finds or appends a picture and adds a reference. ReleasePicture drops a reference and
 * erases the entry at zero. The list holds unique pointers, so erasing an entry deletes its
 * picture. FindPicture is a linear search that returns the first picture whose id matches.
 */
#include "formats/rtas/views/CCachedPictureManager.h"

#include "formats/rtas/base/CDAEError.h"

#include <algorithm>
#include <new>

namespace rtas
{
CCachedPictureManager::~CCachedPictureManager() = default;

CCachedPicture* CCachedPictureManager::FindPicture (int16_t id) const
{
    if (pictures == nullptr)
        return nullptr;
    for (const auto& picture : *pictures)
        if (picture->GetResourceID() == id)
            return picture.get();
    return nullptr;
}

CCachedPicture* CCachedPictureManager::GetPicture (int16_t id)
{
    if (pictures == nullptr)
    {
        // With nothrow, failing to make the list returns null instead of throwing, and the next
        // call tries again.
        pictures.reset (new (std::nothrow) std::vector<std::unique_ptr<CCachedPicture>>());
        if (pictures == nullptr)
            return nullptr;
    }

    auto* picture = FindPicture (id);
    if (picture == nullptr)
    {
        std::unique_ptr<CCachedPicture> made (new (std::nothrow) CCachedPicture());
        if (made == nullptr)
            throw CDAEError (kErrNullPointer);
        picture = made.get();
        pictures->push_back (std::move (made));
    }
    picture->AddRef();
    return picture;
}

void CCachedPictureManager::ReleasePicture (CCachedPicture* picture)
{
    if (pictures == nullptr)
        return;
    // Only pointers this list holds are released, so a foreign or already removed picture is
    // ignored.
    auto held = std::find_if (pictures->begin(), pictures->end(),
                              [picture] (const auto& entry) { return entry.get() == picture; });
    if (held == pictures->end())
        return;
    // At zero the entry is erased and the picture deleted, so the caller's pointer must not be
    // used after its last release.
    if (picture->Release() == 0)
        pictures->erase (held);
}

int32_t CCachedPictureManager::GetPictureCount() const { return pictures != nullptr ? int32_t (pictures->size()) : 0; }
} // namespace rtas
