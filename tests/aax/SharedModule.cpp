// The one place the AAX tests touch the dynamic loader; it moves onto the
// platform layer's library seam once that exists.
#include "tests/aax/SharedModule.h"

#include <dlfcn.h>

SharedModule::SharedModule (const std::string& path)
    : handle (::dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle == nullptr)
        if (const char* message = ::dlerror())
            error = message;
}

SharedModule::~SharedModule()
{
    if (handle != nullptr)
        ::dlclose (handle);
}

void* SharedModule::lookUp (const char* name) const
{
    return handle != nullptr ? ::dlsym (handle, name) : nullptr;
}
