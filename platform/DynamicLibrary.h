#pragma once

#include "platform/Module.h"

#include <cstdint>
#include <string>

namespace orq
{
// Seam for loading libraries and finding their entry points (LoadLibraryA,
// GetProcAddress, FreeLibrary).  Libraries are named by their Windows names
// and found through the library name map.
//
// Two Win32 naming habits are carried over to shared libraries:
// - an entry imported by ordinal is exported under ordinalSymbolName (n);
// - a decorated __stdcall name such as "_DsiIsTDM2@8" is looked up without
//   its decoration ("DsiIsTDM2"), since ELF symbol names carry none.
class DynamicLibraries
{
public:
    virtual ~DynamicLibraries() = default;

    // Loads (or takes one more reference to) a library; null when it cannot be loaded.
    virtual ModuleHandle loadLibrary (const char* windowsName) = 0;

    // Drops the reference that loadLibrary took.
    virtual void freeLibrary (ModuleHandle library) = 0;

    // An exported entry by name, or null.
    virtual void* findFunction (ModuleHandle library, const char* name) = 0;

    // An entry exported by ordinal, or null.
    virtual void* findOrdinal (ModuleHandle library, uint16_t ordinal) = 0;
};

DynamicLibraries& currentDynamicLibraries();
DynamicLibraries* replaceDynamicLibraries (DynamicLibraries* replacement);

// "Ordinal521" for ordinal 521: the name a stand-in exports the entry under.
std::string ordinalSymbolName (uint16_t ordinal);

// "_Name@8" -> "Name"; any other name unchanged.
std::string undecoratedSymbolName (const std::string& name);
} // namespace orq

// Declares the exported name of an entry that Windows would export by ordinal.
#define ORQ_ORDINAL_SYMBOL(ordinal) Ordinal##ordinal
