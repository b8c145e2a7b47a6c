#pragma once

#include "hosts/HostProgramSupport.h"
#include "hosts/vst3/Vst3HostedInstance.h"
#include "tests/support/ThreadDeadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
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
// Blocks of a test signal until `done`, each carrying the program parameter
// at `value`, as a session's audio thread processes them.
inline void processBlocksCarrying (Vst3HostedInstance& instance, Vst::ParamID programParameter,
                                   const std::atomic<double>& value, const std::atomic<bool>& done)
{
    constexpr int32 frames = orq::hostprogram::testBlockSize;
    auto input = orq::hostprogram::stereoTestSignal (frames, orq::hostprogram::testSampleRate);
    auto output = input;
    float* inputs[] = { input[0].data(), input[1].data() };
    float* outputs[] = { output[0].data(), output[1].data() };
    ParameterChanges changes;
    while (! done)
    {
        changes.clear();
        changes.add (programParameter, value);
        instance.process (inputs, outputs, frames, changes);
    }
}

// Waits, as a host does, for a notice beyond the `before` it had, turning its
// run loop meanwhile where it has one; false when none comes in time, or
// when one came inside a call of the host's, where that host would hang.
inline bool noticeArrives (const ComponentHandler& handler, int before, const std::function<void()>& turnRunLoop = {})
{
    orq::test::waitUntil ([&] {
        if (turnRunLoop)
            turnRunLoop();
        return handler.restarts > before || handler.callsBackInsideCalls > 0;
    }, std::chrono::seconds (10));
    return handler.restarts > before && handler.callsBackInsideCalls == 0;
}
} // namespace orq::vst3wrap::test
