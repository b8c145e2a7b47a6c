/*
 * Opens a VST 3 plug-in library in three steps, and any step can end construction early with a
 * reason left in why. First it loads the library through the current DynamicLibraries seam, then
 * calls the platform's module entry if the library exports one, then fetches the factory. The
 * destructor undoes these in reverse: it releases the factory, calls the exit entry only when the
 * entry succeeded, and frees the library. findClass and create both work through the fetched
 * factory.
 */
#include "hosts/vst3/Vst3PluginModule.h"
#include "platform/DynamicLibrary.h"

#include <cstring>

namespace orq::vst3host
{
namespace
{
#if defined(_WIN32)
constexpr const char* entryName = "InitDll";
constexpr const char* exitName = "ExitDll";
using EntryFunction = bool (PLUGIN_API*)();
#else
constexpr const char* entryName = "ModuleEntry";
constexpr const char* exitName = "ModuleExit";
using EntryFunction = bool (PLUGIN_API*) (void*);
#endif
using ExitFunction = bool (PLUGIN_API*)();
using FactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*)();
} // namespace

Vst3PluginModule::Vst3PluginModule (const std::string& path)
{
    auto& libraries = currentDynamicLibraries();
    library = libraries.loadLibrary (path.c_str());
    // On this return entered stays false and pluginFactory stays null, so factory() answers null
    // and the destructor calls no exit entry.
    if (library == nullptr)
    {
        why = "cannot load " + path;
        return;
    }

    // A library that exports no entry is still used. Only an entry that answers false stops
    // construction.
    if (auto entry = reinterpret_cast<EntryFunction> (libraries.findFunction (library, entryName)))
    {
#if defined(_WIN32)
        entered = entry();
#else
        entered = entry (library);
#endif
        if (! entered)
        {
            why = std::string (entryName) + " refused the load";
            return;
        }
    }

    auto getFactory = reinterpret_cast<FactoryFunction> (libraries.findFunction (library, "GetPluginFactory"));
    // A missing GetPluginFactory export and a factory function that answers null end in the same
    // state.
    pluginFactory = getFactory != nullptr ? getFactory() : nullptr;
    if (pluginFactory == nullptr)
        why = "no plug-in factory";
}

Vst3PluginModule::~Vst3PluginModule()
{
    if (pluginFactory != nullptr)
        pluginFactory->release();

    auto& libraries = currentDynamicLibraries();
    if (entered)
        if (auto exit = reinterpret_cast<ExitFunction> (libraries.findFunction (library, exitName)))
            exit();

    // This runs even when loading failed; the POSIX freeLibrary ignores a null handle.
    libraries.freeLibrary (library);
}

bool Vst3PluginModule::findClass (const char* category, Steinberg::PClassInfo& info) const
{
    if (pluginFactory == nullptr)
        return false;

    // The first class whose info reads back kResultOk and whose category matches exactly
    // (case-sensitive strcmp) wins, in index order.
    for (Steinberg::int32 i = 0; i < pluginFactory->countClasses(); ++i)
        if (pluginFactory->getClassInfo (i, &info) == Steinberg::kResultOk && std::strcmp (info.category, category) == 0)
            return true;

    return false;
}
} // namespace orq::vst3host
