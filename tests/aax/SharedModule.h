#pragma once

#include "platform/Module.h"

#include <string>

// A shared library loaded by path, and its functions looked up by name: how
// the tests load an AAX module the way a host does.
class SharedModule
{
public:
    explicit SharedModule (const std::string& path);
    ~SharedModule();

    SharedModule (const SharedModule&) = delete;
    SharedModule& operator= (const SharedModule&) = delete;

    bool isLoaded() const noexcept { return handle != nullptr; }
    const std::string& lastError() const noexcept { return error; }

    // The exported function of that name, or null.
    template <class Function>
    Function function (const char* name) const
    {
        return reinterpret_cast<Function> (lookUp (name));
    }

private:
    void* lookUp (const char* name) const;

    orq::ModuleHandle handle = nullptr;
    std::string error;
};
