#pragma once

// Makes the plug-in's resource file current for one scope and puts the
// host's file back afterwards (the library's resource bracket).

#include <cstdint>

namespace rtas
{
class PlugInResourceScope
{
public:
    PlugInResourceScope();
    ~PlugInResourceScope();

    PlugInResourceScope (const PlugInResourceScope&) = delete;
    PlugInResourceScope& operator= (const PlugInResourceScope&) = delete;

private:
    int16_t savedFile = 0;
};
} // namespace rtas
