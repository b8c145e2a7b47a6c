// Loads the module through the platform layer's library seam, as the
// format libraries load host libraries.
#include "tests/aax/SharedModule.h"

#include "platform/DynamicLibrary.h"
#include "platform/LibraryNameMap.h"

SharedModule::SharedModule (const std::string& path)
{
    // The path serves as the module's name, mapped onto itself.
    orq::mapLibraryFile (path, path);
    handle = orq::currentDynamicLibraries().loadLibrary (path.c_str());
    if (handle == nullptr)
        error = "cannot load " + path;
}

SharedModule::~SharedModule()
{
    orq::currentDynamicLibraries().freeLibrary (handle);
}

void* SharedModule::lookUp (const char* name) const
{
    return orq::currentDynamicLibraries().findFunction (handle, name);
}
