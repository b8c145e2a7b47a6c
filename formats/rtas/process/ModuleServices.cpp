/*
 * Keeps the views switch and the plug-in's resource file record in the library state the module
 * shares. The record is built lazily from the kept path on its first request, unless
 * SetPlugInResourceFileSpec has already supplied one. Both routes set the built flag, so every
 * later call returns the stored record.
 */
#include "formats/rtas/process/ModuleServices.h"

#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"

#include <cstring>

namespace rtas
{
void SetViewsDisabled (bool disabled) { TheLibraryState().views.viewsOff = disabled ? 1 : 0; }

const HostFileRecord& GetPlugInResourceFileSpec()
{
    auto& views = TheLibraryState().views;
    if (views.resourceFileSpecBuilt == 0)
    {
        // Converted in place: 255 characters and a terminator, or a length byte and 255.
        char path[kMaxTextLength + 1] {};
        const auto& kept = TheLibraryState().values.resourceFilePath;
        // strnlen stops the copy at 255 characters even if the kept path lacks a terminator; the
        // zero-filled buffer supplies one.
        std::memcpy (path, kept, strnlen (kept, kMaxTextLength));
        auto* text = toolbox::CTextToLengthPrefixed (path);
        // The record is cleared before the toolbox fills it.
        views.resourceFileSpec = {};
        toolbox::MakeFileRecord (0, 0, text, &views.resourceFileSpec);
        views.resourceFileSpecBuilt = 1;
    }
    return views.resourceFileSpec;
}

void SetPlugInResourceFileSpec (const HostFileRecord& spec, int32_t companion)
{
    auto& views = TheLibraryState().views;
    views.resourceFileSpec = spec;
    views.resourceFileSpecCompanion = companion;
    views.resourceFileSpecBuilt = 1;
}
} // namespace rtas
