/*
 * Loads the shared library built from MinimalTestEffect and creates an effect through its entry
 * with a Vst2Host callback. After checking the record, it drives the effect through HostedEffect
 * and the record's own entries, then closes it. The library's orqTestLiveEffects counter shows the
 * effect being created and destroyed. The second test swaps the platform loader for
 * FailingLibraries through a ScopedSeam. It checks that a library that fails to load, or loads
 * without an entry, yields no effect and is freed only when it was loaded.
 */
#include "hosts/vst2/HostedEffect.h"
#include "hosts/vst2/PluginLibrary.h"
#include "hosts/vst2/Vst2Host.h"

#include "formats/vst2/VstOpcodes.h"
#include "platform/DynamicLibrary.h"
#include "platform/FourCC.h"
#include "platform/ReplaceableSeam.h"

#include <gtest/gtest.h>

#include <cstring>

using orq::vst2host::HostedEffect;
using orq::vst2host::PluginLibrary;
using orq::vst2host::Vst2Host;

TEST (Vst2PluginLibrary, HostLoadsDrivesAndClosesAnEffect)
{
    PluginLibrary library (ORQ_VST2_TEST_EFFECT_PATH);
    ASSERT_TRUE (library.isLoaded());
    // find hands back an untyped address, cast here to the counter's signature.
    auto liveEffects = reinterpret_cast<int (*)()> (library.find ("orqTestLiveEffects"));
    ASSERT_NE (liveEffects, nullptr);

    Vst2Host host;
    VstPluginRecord* record = library.createEffect (host.callback());
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (liveEffects(), 1);
    EXPECT_EQ (uint32_t (record->magic), orq::fourCC ("VstP"));
    EXPECT_EQ (uint32_t (record->uniqueId), orq::fourCC ("MiTe"));
    EXPECT_EQ (record->inputCount, 2);
    EXPECT_EQ (record->parameterCount, 1);

    HostedEffect effect (record);
    // MinimalTestEffect sets flag bit 8, so starting it announces event input with its own record.
    effect.start (48000.0f, 4);

    // The effect calls back with its own record.
    const auto* announce = host.lastCall (hostWantEventInput);
    ASSERT_NE (announce, nullptr);
    EXPECT_EQ (announce->record, record);
    EXPECT_EQ (announce->value, 1);

    char name[64] = {};
    EXPECT_EQ (effect.dispatch (effectGetEffectName, 0, 0, name), 1);
    EXPECT_STREQ (name, "Minimal");
    EXPECT_EQ (effect.text (effectGetEffectName), "Minimal");
    EXPECT_EQ (effect.dispatch (effectIdentify), intptr_t (orq::fourCC ("NvEf")));

    effect.setParameter (0, 0.5f);
    EXPECT_EQ (effect.getParameter (0), 0.5f);

    float left[4] = { 1, 2, 3, 4 }, right[4] = { -1, -2, -3, -4 };
    float outLeft[4] = {}, outRight[4] = {};
    float* inputs[2] = { left, right };
    float* outputs[2] = { outLeft, outRight };
    // Gain is 0.5, so left 4 gives 2 and right -2 gives -1. Accumulating then adds 4 * 0.5 onto 2
    // for 4, and in double 8 * 0.5 gives 4.
    effect.process (inputs, outputs, 4);
    EXPECT_EQ (outLeft[3], 2.0f);
    EXPECT_EQ (outRight[1], -1.0f);
    record->processAccumulating (record, inputs, outputs, 4);
    EXPECT_EQ (outLeft[3], 4.0f);

    double dLeft[2] = { 2, 4 }, dRight[2] = { 6, 8 }, dOutLeft[2] = {}, dOutRight[2] = {};
    double* dInputs[2] = { dLeft, dRight };
    double* dOutputs[2] = { dOutLeft, dOutRight };
    record->processDouble (record, dInputs, dOutputs, 2);
    EXPECT_EQ (dOutRight[1], 4.0);

    effect.suspend();
    EXPECT_EQ (effect.close(), 1);
    EXPECT_FALSE (effect.isOpen());
    // The counter back at 0 shows close deleted the effect.
    EXPECT_EQ (liveEffects(), 0);
}

namespace
{
// A loader that loads nothing, or finds no entry in what it loads.
class FailingLibraries : public orq::DynamicLibraries
{
public:
    explicit FailingLibraries (bool loads) : loads (loads) {}
    orq::ModuleHandle loadLibrary (const char*) override { return loads ? handle() : nullptr; }
    void freeLibrary (orq::ModuleHandle library) override { freed = library == handle(); }
    void* findFunction (orq::ModuleHandle, const char*) override { return nullptr; }
    void* findOrdinal (orq::ModuleHandle, uint16_t) override { return nullptr; }
    // The loader's own address serves as the module handle, so freeLibrary can tell whether the
    // handle it gets came from loadLibrary.
    orq::ModuleHandle handle() { return reinterpret_cast<orq::ModuleHandle> (this); }

    bool loads;
    bool freed = false;
};

using ScopedLibraries = orq::ScopedSeam<orq::DynamicLibraries, orq::replaceDynamicLibraries>;
} // namespace

TEST (Vst2PluginLibrary, MissingLibraryOrEntryGivesNoEffect)
{
    Vst2Host host;
    for (bool loads : { false, true })
    {
        FailingLibraries libraries (loads);
        {
            // The PluginLibrary ends before the seam, so its handle is freed through
            // FailingLibraries and freed can be checked after the block.
            ScopedLibraries seam (libraries);
            PluginLibrary library ("ORQ-310.so");
            EXPECT_EQ (library.isLoaded(), loads);
            EXPECT_EQ (library.createEffect (host.callback()), nullptr);
        }
        EXPECT_EQ (libraries.freed, loads);
    }

    // With the seam gone, the platform loader is used, and a path that does not exist loads
    // nothing.
    PluginLibrary missing ("/nonexistent/ORQ-310.so");
    EXPECT_FALSE (missing.isLoaded());
    EXPECT_EQ (missing.createEffect (host.callback()), nullptr);
}
