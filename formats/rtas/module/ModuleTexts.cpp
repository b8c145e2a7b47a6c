#include "formats/rtas/module/ModuleTexts.h"

#include "formats/rtas/host/LibraryState.h"

#include <cstdio>

namespace rtas
{
void SetModuleUtilities (IModuleUtilities* utilities)
{
    TheLibraryState().values.moduleUtilities = utilities;
}

void FormatModuleVersion (TextBuffer text)
{
    const auto& values = TheLibraryState().values;
    ModuleVersion version;
    if (values.moduleUtilities == nullptr
        || ! values.moduleUtilities->GetModuleFileVersion (values.plugInModuleHandle, version))
        version = ModuleVersion {};

    // Four parts of at most 65535 need 23 characters and the terminator, so 32 bytes always hold
    // them; a negative snprintf result is clamped to zero below.
    char written[32];
    const int length = std::snprintf (written, sizeof (written), "%d.%d.%d.%d", version.parts[0], version.parts[1],
                                      version.parts[2], version.parts[3]);
    ClearText (text);
    AppendCharacters (kMaxTextLength, written, size_t (length > 0 ? length : 0), text);
}

bool GetModuleCopyright (TextBuffer text)
{
    ClearText (text);
    const auto& values = TheLibraryState().values;
    return values.moduleUtilities != nullptr
        && values.moduleUtilities->GetModuleCopyrightText (values.plugInModuleHandle, text);
}
} // namespace rtas
