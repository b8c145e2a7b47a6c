#pragma once

#include "formats/rtas/base/LengthPrefixedText.h"
#include "platform/Module.h"

#include <cstdint>

namespace rtas
{
// A module's file version: four 16-bit parts, most significant first.
struct ModuleVersion
{
    uint16_t parts[4] = {};
};

// The module-file utilities the version and copyright texts read.
class IModuleUtilities
{
public:
    virtual ~IModuleUtilities() = default;

    virtual bool GetModuleFileVersion (orq::ModuleHandle module, ModuleVersion& version) = 0;
    virtual bool GetModuleCopyrightText (orq::ModuleHandle module, TextBuffer text) = 0;
};

// Installs the utilities (null: none, so no version and no copyright can be
// read).  Not owned; the library state forgets them on reset.
void SetModuleUtilities (IModuleUtilities* utilities);

// The plug-in module's file version as "a.b.c.d" (0.0.0.0 when unreadable).
void FormatModuleVersion (TextBuffer text);

// The plug-in module's copyright text; false (and the empty text) when unreadable.
bool GetModuleCopyright (TextBuffer text);
} // namespace rtas
