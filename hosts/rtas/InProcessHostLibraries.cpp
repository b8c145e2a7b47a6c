#include "hosts/rtas/InProcessHostLibraries.h"

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/host/DSIInterface.h"
#include "formats/rtas/host/DSPManagerInterface.h"
#include "formats/rtas/host/DigiExtInterface.h"
#include "hosts/rtas/DAEStandIn.h"
#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/DSPManagerStandIn.h"
#include "hosts/rtas/DigiExtStandIn.h"
#include "hosts/rtas/StandInExports.h"

#include "platform/LibraryNameMap.h"

#include <algorithm>
#include <cstring>

namespace rtas_host
{
InProcessHostLibraries::InProcessHostLibraries()
{
    // The key is normalised by windowsNameKey, so any spelling it maps together finds this entry;
    // the name as given is kept for moduleFileName.
    auto add = [this] (const char* windowsName) -> Library& {
        auto& library = libraries[orq::windowsNameKey (windowsName)];
        library.windowsName = windowsName;
        return library;
    };

    add (rtas::kDAELibraryName).functions = daeExports();
    // The DigiExt library exports only by ordinal; the other three export only by name.
    add (rtas::kDigiExtLibraryName).ordinals = digiExtExports();
    add (rtas::kDSILibraryName).functions = dsiExports();
    add (rtas::kDSPManagerLibraryName).functions = dspManagerExports();
}

InProcessHostLibraries::Library* InProcessHostLibraries::find (const std::string& windowsName)
{
    auto found = libraries.find (orq::windowsNameKey (windowsName));
    return found != libraries.end() ? &found->second : nullptr;
}

const InProcessHostLibraries::Library* InProcessHostLibraries::find (const std::string& windowsName) const
{
    auto found = libraries.find (orq::windowsNameKey (windowsName));
    return found != libraries.end() ? &found->second : nullptr;
}

InProcessHostLibraries::Library* InProcessHostLibraries::find (orq::ModuleHandle handle)
{
    // The scan compares each entry's handle, and an unknown handle gives null.
    for (auto& entry : libraries)
        if (handleOf (entry.second) == handle)
            return &entry.second;
    return nullptr;
}

orq::ModuleHandle InProcessHostLibraries::handleOf (Library& library)
{
    // The handle is an address inside the entry, not a real module, so each library's handle
    // differs from every other's.
    return reinterpret_cast<orq::ModuleHandle> (&library.tag);
}

void InProcessHostLibraries::setPresent (const std::string& windowsName, bool present)
{
    // A name that is not in the table is silently ignored, here and in the other setters.
    std::lock_guard<std::mutex> guard (state);
    if (auto* library = find (windowsName))
        library->present = present;
}

void InProcessHostLibraries::setResident (const std::string& windowsName, bool resident)
{
    std::lock_guard<std::mutex> guard (state);
    if (auto* library = find (windowsName))
        library->resident = resident;
}

void InProcessHostLibraries::removeEntry (const std::string& windowsName, const std::string& name)
{
    std::lock_guard<std::mutex> guard (state);
    if (auto* library = find (windowsName))
        library->functions.erase (name);
}

void InProcessHostLibraries::removeOrdinal (const std::string& windowsName, uint16_t ordinal)
{
    std::lock_guard<std::mutex> guard (state);
    if (auto* library = find (windowsName))
        library->ordinals.erase (ordinal);
}

size_t InProcessHostLibraries::loadCount (const std::string& windowsName) const
{
    std::lock_guard<std::mutex> guard (state);
    const auto* library = find (windowsName);
    return library != nullptr ? library->loads : 0;
}

int InProcessHostLibraries::outstandingReferences() const
{
    std::lock_guard<std::mutex> guard (state);
    int references = 0;
    for (const auto& entry : libraries)
        references += entry.second.references;
    return references;
}

orq::ModuleHandle InProcessHostLibraries::plugInModule()
{
    // The plug-in's handle is never a library handle, so handle lookups never find it.
    return reinterpret_cast<orq::ModuleHandle> (&plugInTag);
}

void InProcessHostLibraries::setPlugInPath (const std::string& path)
{
    std::lock_guard<std::mutex> guard (state);
    plugInPath = path;
}

orq::ModuleHandle InProcessHostLibraries::moduleContaining (const void* address)
{
    // Every non-null address is reported as lying in the plug-in.
    return address != nullptr ? plugInModule() : nullptr;
}

orq::ModuleHandle InProcessHostLibraries::findLoadedModule (const char* windowsName)
{
    std::lock_guard<std::mutex> guard (state);
    auto* library = windowsName != nullptr ? find (std::string (windowsName)) : nullptr;
    // Finding a loaded module adds no reference. It succeeds only for a present library that is
    // resident or still has a reference; after one load and one free of a non-resident library, it
    // gives null.
    if (library == nullptr || ! library->present || ! (library->resident || library->references > 0))
        return nullptr;
    return handleOf (*library);
}

size_t InProcessHostLibraries::moduleFileName (orq::ModuleHandle module, char* buffer, size_t capacity)
{
    // Without room for even the terminator, nothing is written.
    if (buffer == nullptr || capacity == 0)
        return 0;

    std::lock_guard<std::mutex> guard (state);
    std::string path;
    if (module == plugInModule())
        path = plugInPath;
    else if (auto* library = find (module))
        path = library->windowsName;

    // Paths are cut to fit with the terminator: capacity 5 and an 11-character name copy 4
    // characters and return 4. An unknown handle gives an empty string.
    const auto length = std::min (path.size(), capacity - 1);
    std::memcpy (buffer, path.data(), length);
    buffer[length] = '\0';
    return length;
}

orq::ModuleHandle InProcessHostLibraries::loadLibrary (const char* windowsName)
{
    std::lock_guard<std::mutex> guard (state);
    auto* library = windowsName != nullptr ? find (std::string (windowsName)) : nullptr;
    // An absent or unknown library fails to load and counts nothing.
    if (library == nullptr || ! library->present)
        return nullptr;

    ++library->references;
    // The load count never goes down, while references fall with freeLibrary.
    ++library->loads;
    return handleOf (*library);
}

void InProcessHostLibraries::freeLibrary (orq::ModuleHandle handle)
{
    std::lock_guard<std::mutex> guard (state);
    // Extra frees stop at zero, and unknown handles are ignored.
    if (auto* library = find (handle); library != nullptr && library->references > 0)
        --library->references;
}

void* InProcessHostLibraries::findFunction (orq::ModuleHandle handle, const char* name)
{
    std::lock_guard<std::mutex> guard (state);
    auto* library = find (handle);
    // Marking a library absent after loading makes lookups fail although its handle still matches.
    if (library == nullptr || name == nullptr || ! library->present)
        return nullptr;

    // The name is undecorated first, so a decorated name finds the same entry as the plain one.
    auto found = library->functions.find (orq::undecoratedSymbolName (name));
    return found != library->functions.end() ? found->second : nullptr;
}

void* InProcessHostLibraries::findOrdinal (orq::ModuleHandle handle, uint16_t ordinal)
{
    std::lock_guard<std::mutex> guard (state);
    auto* library = find (handle);
    if (library == nullptr || ! library->present)
        return nullptr;

    auto found = library->ordinals.find (ordinal);
    return found != library->ordinals.end() ? found->second : nullptr;
}

//==============================================================================
void ResetStandIns()
{
    TheDAE().reset();
    TheDigiExt().reset();
    TheDSI().reset();
    TheDSPManager().reset();
}

ScopedInProcessHost::ScopedInProcessHost() { ResetStandIns(); }

ScopedInProcessHost::~ScopedInProcessHost() { ResetStandIns(); }
} // namespace rtas_host
