/*
 * Loads a plug-in library through the platform's dynamic-library service, resolves the seven ACF
 * entry points once in the constructor, and forwards calls to them. An entry point that was not
 * found stays null, and its wrapper returns kAAXErrNullObject instead of calling it.
 */
#include "hosts/aax/AaxPlugInModule.h"

#include "platform/DynamicLibrary.h"

namespace orq::aaxhost
{
AaxPlugInModule::AaxPlugInModule (const std::string& path)
    : library (currentDynamicLibraries().loadLibrary (path.c_str()))
{
    // When loading failed, find gives null, so every entry point below stays null.
    getSDKVersionEntry = reinterpret_cast<ACFGetSDKVersionProc> (find ("ACFGetSDKVersion"));
    canUnloadNowEntry = reinterpret_cast<ACFCanUnloadNowProc> (find ("ACFCanUnloadNow"));
    getClassFactoryEntry = reinterpret_cast<ACFGetClassFactoryProc> (find ("ACFGetClassFactory"));
    registerComponentEntry = reinterpret_cast<ACFRegisterComponentProc> (find ("ACFRegisterComponent"));
    startupEntry = reinterpret_cast<ACFStartupProc> (find ("ACFStartup"));
    shutdownEntry = reinterpret_cast<ACFShutdownProc> (find ("ACFShutdown"));
    registerPluginEntry = reinterpret_cast<ACFRegisterPluginProc> (find ("ACFRegisterPlugin"));
}

AaxPlugInModule::~AaxPlugInModule()
{
    // Frees the library only when it was loaded.
    if (library != nullptr)
        currentDynamicLibraries().freeLibrary (library);
}

void* AaxPlugInModule::find (const char* name) const
{
    return library != nullptr ? currentDynamicLibraries().findFunction (library, name) : nullptr;
}

std::vector<std::string> AaxPlugInModule::missingEntryPoints() const
{
    // The names match the ones looked up in the constructor and are reported in this order, so an
    // unloaded module lists all seven.
    const std::pair<const char*, bool> entries[] = {
        { "ACFGetSDKVersion", getSDKVersionEntry != nullptr },  { "ACFCanUnloadNow", canUnloadNowEntry != nullptr },
        { "ACFGetClassFactory", getClassFactoryEntry != nullptr },
        { "ACFRegisterComponent", registerComponentEntry != nullptr },
        { "ACFStartup", startupEntry != nullptr },              { "ACFShutdown", shutdownEntry != nullptr },
        { "ACFRegisterPlugin", registerPluginEntry != nullptr },
    };

    std::vector<std::string> missing;
    for (auto& [name, present] : entries)
        if (! present)
            missing.emplace_back (name);
    return missing;
}

AAX_Result AaxPlugInModule::getSDKVersion (uint64_t& outVersion) const
{
    return getSDKVersionEntry != nullptr ? getSDKVersionEntry (&outVersion) : kAAXErrNullObject;
}

AAX_Result AaxPlugInModule::canUnloadNow() const
{
    // canUnloadNow and shutdown both pass a null argument to their entry points.
    return canUnloadNowEntry != nullptr ? canUnloadNowEntry (nullptr) : kAAXErrNullObject;
}

AAX_Result AaxPlugInModule::startup (IACFUnknown* hostRoot) const
{
    return startupEntry != nullptr ? startupEntry (hostRoot) : kAAXErrNullObject;
}

AAX_Result AaxPlugInModule::shutdown() const
{
    return shutdownEntry != nullptr ? shutdownEntry (nullptr) : kAAXErrNullObject;
}

AAX_Result AaxPlugInModule::registerPlugin (IACFUnknown* hostRoot, IACFUnknown** outDefinition) const
{
    return registerPluginEntry != nullptr ? registerPluginEntry (hostRoot, outDefinition) : kAAXErrNullObject;
}
} // namespace orq::aaxhost
