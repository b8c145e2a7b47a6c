#pragma once

#include "hosts/HostProgramSupport.h"
#include "hosts/vst3/Vst3HostedInstance.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orq::vst3wrap::test
{
using namespace orq::vst3host;

// The built plug-in library, loaded once for the test program.
inline Vst3PluginModule& pluginModule()
{
    static Vst3PluginModule module (ORQ_PLUGIN_LIBRARY);
    return module;
}

// A host with one running stereo instance of the plug-in, its blocks at most
// `declaredBlockSize` as the host tells the plug-in.
struct HostedPlugin
{
    explicit HostedPlugin (int32 declaredBlockSize = orq::hostprogram::testBlockSize)
    {
        PClassInfo effectClass {};
        if (pluginModule().factory() == nullptr || ! pluginModule().findClass (kVstAudioEffectClass, effectClass))
            return;
        instance = std::make_unique<Vst3HostedInstance> (pluginModule(), effectClass, host, handler);
        if (! instance->isReady() || ! instance->start (orq::hostprogram::testSampleRate, declaredBlockSize))
            instance.reset();
    }

    // Sets the parameter with this title, on the controller and at the next block.
    bool set (const std::string& title, double value)
    {
        const auto id = instance->findParameter (title);
        if (id)
            instance->setParameter (*id, value);
        return id.has_value();
    }

    HostApplication host;
    ComponentHandler handler;
    std::unique_ptr<Vst3HostedInstance> instance;
};

// Every parameter's value as the controller answers it, by id, but the program's.
inline std::map<Vst::ParamID, Vst::ParamValue> parameterValues (const Vst3HostedInstance& instance)
{
    std::map<Vst::ParamID, Vst::ParamValue> values;
    for (int32 i = 0; i < instance.parameterCount(); ++i)
    {
        const auto info = instance.parameterInfo (i);
        if ((info.flags & Vst::ParameterInfo::kIsProgramChange) == 0)
            values[info.id] = instance.parameterValue (info.id);
    }
    return values;
}

// The program parameter's value for a program.
inline Vst::ParamValue programValue (const Vst3HostedInstance& instance, int program)
{
    return program / double (instance.programNames().size() - 1);
}
} // namespace orq::vst3wrap::test
