#include "hosts/rtas/PlugInModuleHost.h"

#include "formats/rtas/host/DAEInterface.h"
#include "formats/rtas/host/DigiExtInterface.h"
#include "hosts/rtas/ResourceFileFormat.h"
#include "hosts/rtas/StandInExports.h"
#include "platform/DynamicLibrary.h"
#include "platform/LibraryNameMap.h"

#include <utility>

namespace rtas_host
{
namespace
{
// The Windows name the host gives the module it loads.
constexpr const char* kModuleName = "PlugIn.dpm";

orq::ModuleHandle LoadHostLibrary (const char* windowsName, const std::string& file)
{
    // The name is mapped first, so the load finds this file under it.
    orq::mapLibraryFile (windowsName, file);
    auto library = orq::currentDynamicLibraries().loadLibrary (windowsName);
    if (library == nullptr)
        throw std::runtime_error ("cannot load " + file);
    return library;
}

template <typename Access>
auto StandInOf (orq::ModuleHandle library, const char* accessName)
{
    auto access = reinterpret_cast<Access> (orq::currentDynamicLibraries().findFunction (library, accessName));
    if (access == nullptr)
        throw std::runtime_error (std::string ("no ") + accessName);
    return access();
}
} // namespace

PlugInModuleHost::PlugInModuleHost (const HostLibraryFiles& files, bool withEngine)
{
    toolboxLibrary = LoadHostLibrary (rtas::kDigiExtLibraryName, files.toolbox);
    toolboxStandIn = StandInOf<DigiExtStandInAccess> (toolboxLibrary, kDigiExtStandInAccessName);
    toolboxStandIn->reset();

    if (withEngine)
    {
        engineLibrary = LoadHostLibrary (rtas::kDAELibraryName, files.engine);
        engineStandIn = StandInOf<DAEStandInAccess> (engineLibrary, kDAEStandInAccessName);
        engineStandIn->reset();
    }
}

PlugInModuleHost::~PlugInModuleHost()
{
    // The module goes before the libraries it was loaded against.
    unloadModule();
    auto& libraries = orq::currentDynamicLibraries();
    if (engineLibrary != nullptr)
        libraries.freeLibrary (engineLibrary);
    libraries.freeLibrary (toolboxLibrary);
    orq::clearLibraryFileMap();
}

bool PlugInModuleHost::loadModule (const std::string& path)
{
    // A second load first unloads the current module. The path is kept even when the load fails,
    // so resourceFilePath follows the last path asked for.
    unloadModule();
    modulePath = path;
    orq::mapLibraryFile (kModuleName, path);
    module = orq::currentDynamicLibraries().loadLibrary (kModuleName);
    return module != nullptr;
}

void PlugInModuleHost::unloadModule()
{
    if (module != nullptr)
        orq::currentDynamicLibraries().freeLibrary (std::exchange (module, nullptr));
}

bool PlugInModuleHost::isModuleMapped() const
{
    // False before any loadModule. After that, it asks the module system about the name itself,
    // whatever this host's handle is.
    return ! modulePath.empty() && orq::currentModuleSystem().findLoadedModule (kModuleName) != nullptr;
}

bool PlugInModuleHost::addResourceFileFromDisk (const std::string& path)
{
    const auto resources = ResourceFileFormat::read (path);
    // A missing or damaged file returns here, before anything is handed to the toolbox.
    if (! resources)
        return false;
    toolboxStandIn->addResourceFile (path);
    for (const auto& resource : *resources)
        toolboxStandIn->addResource (path, resource.type, resource.id, resource.name, resource.data);
    return true;
}

bool PlugInModuleHost::hasRegisteredProcedures() const
{
    // Both procedures must be registered. Without the engine, this is always false.
    return engineStandIn != nullptr && engineStandIn->registeredOpenProc() != nullptr
        && engineStandIn->registeredCloseProc() != nullptr;
}

int16_t PlugInModuleHost::open()
{
    if (! hasRegisteredProcedures())
        throw std::runtime_error ("the module registered no open procedure");
    return engineStandIn->registeredOpenProc()();
}

int32_t PlugInModuleHost::close()
{
    if (! hasRegisteredProcedures())
        throw std::runtime_error ("the module registered no close procedure");
    return engineStandIn->registeredCloseProc()();
}

void* PlugInModuleHost::findExport (const char* name) const
{
    // Null while no module is loaded.
    return module != nullptr ? orq::currentDynamicLibraries().findFunction (module, name) : nullptr;
}

template <typename Entry>
Entry PlugInModuleHost::exportOf (const char* name) const
{
    auto entry = reinterpret_cast<Entry> (findExport (name));
    if (entry == nullptr)
        throw std::runtime_error (std::string ("the module does not export ") + name);
    return entry;
}

int32_t PlugInModuleHost::openByHand (int32_t magic)
{
    return exportOf<rtas::WinPlugInOpenProc> (rtas::kWinPlugInOpenName) (magic);
}

int32_t PlugInModuleHost::closeByHand()
{
    return exportOf<rtas::WinPlugInCloseProc> (rtas::kWinPlugInCloseName)();
}

int16_t PlugInModuleHost::newPlugIn()
{
    // newPlugIn passes 0 as its only argument.
    return exportOf<rtas::NewPlugInProc> (rtas::kNewPlugInName) (0);
}

int32_t PlugInModuleHost::routineDescriptor (uint32_t selector, rtas::PlugInRoutine* routine)
{
    return exportOf<rtas::GetRoutineDescriptorProc> (rtas::kGetRoutineDescriptorName) (selector, routine);
}
} // namespace rtas_host
