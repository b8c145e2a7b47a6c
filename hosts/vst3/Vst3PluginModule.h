#pragma once

#include "hosts/vst3/Vst3Sdk.h"
#include "platform/Module.h"

#include <string>

// A VST 3 plug-in library as a host opens it: loaded through the platform
// layer, its module entry called (InitDll on Windows, ModuleEntry
// elsewhere), its factory fetched; closed in reverse.
namespace orq::vst3host
{
class Vst3PluginModule
{
public:
    explicit Vst3PluginModule (const std::string& path);
    ~Vst3PluginModule();

    Vst3PluginModule (const Vst3PluginModule&) = delete;
    Vst3PluginModule& operator= (const Vst3PluginModule&) = delete;

    // Null when the library could not be loaded or entered, or has no factory.
    Steinberg::IPluginFactory* factory() const { return pluginFactory; }
    const std::string& problem() const { return why; }

    // The first class of the category ("Audio Module Class"); false when none.
    bool findClass (const char* category, Steinberg::PClassInfo& info) const;

    // A new object of the class, asked for one interface; null when refused.
    template <typename Interface>
    Interface* create (const Steinberg::TUID classId) const
    {
        void* object = nullptr;
        if (pluginFactory == nullptr || pluginFactory->createInstance (classId, Interface::iid, &object) != Steinberg::kResultOk)
            return nullptr;
        return static_cast<Interface*> (object);
    }

private:
    ModuleHandle library = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
    std::string why;
};
} // namespace orq::vst3host
