#pragma once

// A small effect plug-in on the effect layer, built as the wrapper builds
// its own: a group with a stereo and a mono real-time type, and instances
// with a master bypass, a continuous and a discrete control and one plain
// parameter control; the host reaches them through the routine selectors.

#include "formats/rtas/effect/CEffectGroupMIDI.h"
#include "formats/rtas/effect/CEffectProcessMIDI.h"
#include "formats/rtas/effect/CEffectProcessRTAS.h"
#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/process/CPluginControl_Continuous.h"
#include "formats/rtas/process/CPluginControl_OnOff.h"
#include "formats/rtas/process/ControlValueScaling.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/module/PlugInModule.h"
#include "tests/rtas/effect/ChunkRecords.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

#include <stdexcept>
#include <cstring>
#include <string>

namespace rtas_test
{
constexpr uint32_t kManufacturer = orq::fourCC ("Zrbq");
constexpr uint32_t kProduct = orq::fourCC ("Tkw4");
constexpr uint32_t kStereoEffect = orq::fourCC ("jcaa");
constexpr uint32_t kMonoEffect = orq::fourCC ("jcab");
constexpr uint32_t kElck = orq::fourCC ("elck");
constexpr uint32_t kMidi = orq::fourCC ("midi");
constexpr const char* kPlugInName = "Brastow ORQ-310\nORQ-310";
constexpr int32_t kVersion = 0x00010002;

// A real-valued control from 0 to 1, linear.
class GainControl : public rtas::CPluginControl_Continuous
{
public:
    GainControl() : CPluginControl_Continuous (orq::fourCC ("gain"), "Gain", 0.0, 1.0, 0.5, 0, nullptr, nullptr)
    {
        SetValue (RealToValue (0.5));
    }
    int32_t GetNumSteps() const override { return 0; }
    rtas::ControlValue RealToValue (double real) const override { return rtas::RealToControlValue (real, 0.0, 1.0); }
    double ValueToReal (rtas::ControlValue value) const override { return rtas::ControlValueToReal (value, 0.0, 1.0); }
};

// A control of neither kind, as the wrapper's parameter controls are.
class ParameterControl : public rtas::CPluginControl
{
public:
    uint32_t GetID() const override { return orq::fourCC ("prm1"); }
    rtas::ControlValue GetDefaultValue() const override { return 0; }
    int32_t GetNumSteps() const override { return 0; }
    rtas::ControlValue ConvertTextToValue (const char*) const override { return 0; }
    bool IsValidKey (int32_t) const override { return false; }
    void GetName (char* buffer, int32_t maximumLength) const override { CopyValueText (buffer, maximumLength, "Param"); }
    int32_t GetCodeA() const override { return 0; }
    int32_t GetCodeB() const override { return 0; }
    bool IsContinuous() const override { return true; }
    void GetValueText (char* buffer, int32_t length, rtas::ControlValue) const override
    {
        CopyValueText (buffer, length, "0");
    }
    uint8_t GetFlag() const override { return 0; }
};

enum Control : int32_t
{
    kBypass = 1,
    kGain,
    kMode,
    kParameter,
};

// An instance as the wrapper's is made: the MIDI and real-time parts on one
// effect process.  It renders by copying its inputs to its outputs.
class TestEffectProcess : public rtas::CEffectProcessMIDI, public rtas::CEffectProcessRTAS
{
public:
    TestEffectProcess()
    {
        ++alive;
        if (channelCapacity >= 0)
            SetChannelCapacity (channelCapacity);
    }
    ~TestEffectProcess() override
    {
        CloseMIDI();   // as the wrapper does
        --alive;
    }

    void SetUpControls() override
    {
        if (gainFirst)
            AddControl (new GainControl());
        AddControl (new rtas::CPluginControl_OnOff (orq::fourCC ("bypa"), "Master Bypass\nMastrByp\nMByp\nByp", 0, 1));
        UseMasterBypassControl();
        if (wrapperControls >= 0)
        {
            for (int i = 0; i < wrapperControls; ++i)
                AddControl (new ParameterControl());
            return;
        }
        if (! gainFirst)
            AddControl (new GainControl());
        AddControl (new rtas::CPluginControl_Discrete (orq::fourCC ("mode"), "Mode", 0, 7, 3, 0));
        AddControl (new ParameterControl());
    }

    void Render (float** inputs, float** outputs, int32_t frames) override
    {
        ++renders;
        if (throwOnRender)
            throw std::runtime_error ("render failed");
        int16_t channels = 0;
        GetNumOutputs (&channels);
        for (int32_t c = 0; c < channels; ++c)
            for (int32_t i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i];
    }

    // What the instance answers for its channel counts when not 0.
    int32_t GetNumInputs (int16_t* count) override
    {
        return countsResult != 0 ? countsResult : CEffectProcess::GetNumInputs (count);
    }

    int renders = 0;
    bool throwOnRender = false;
    static inline int32_t countsResult = 0;

    static inline int alive = 0;
    static inline bool gainFirst = false;   // the gain, not a switch, in the master bypass's place
    // When not negative: the master bypass and this many parameter controls, as the wrapper has.
    static inline int wrapperControls = -1;
    // When not negative: the connection capacity new instances are given.
    static inline int32_t channelCapacity = -1;
};

inline rtas::CProcess* MakeTestEffectProcess()
{
    return new TestEffectProcess();
}

// The stem-format code of a channel count, as the wrapper chooses it.
inline int32_t StemFormatOf (int32_t channels)
{
    static constexpr int32_t codes[] = { 0, 1, 2, 3, 5, 6, 9, 10 };
    return channels >= 1 && channels <= 8 ? codes[channels - 1] : -1;
}

class TestEffectGroup : public rtas::CEffectGroupMIDI
{
public:
    TestEffectGroup()
    {
        SetManufacturer ("Brastow", kManufacturer);
        SetPlugInNameAndVersion (kPlugInName, kVersion);
        AddFeatureSelector (14);
    }

    void CreateEffectTypes() override
    {
        const int32_t layouts[][2] = { { 2, 2 }, { 1, 1 } };
        uint32_t id = kStereoEffect;
        for (auto& layout : layouts)
        {
            auto* type = new rtas::CEffectTypeRTAS (id++);
            type->SetTypeName (kPlugInName);
            type->SetProperty32ForHost (6);
            type->SetStemFormats (StemFormatOf (layout[0]), StemFormatOf (layout[1]));
            type->AddPropertyID (8);
            type->AddPropertyID (48);
            if (withSideChain)
                type->AddPropertyID (rtas::CEffectType::kSideChainInputProperty);
            type->SetInstanceFactory (&MakeTestEffectProcess);
            AddEffectType (type);
        }
    }

    rtas::CEffectType& effectType (uint32_t id) { return dynamic_cast<rtas::CEffectType&> (*GetType (id)); }

    // Whether the types offer a side-chain input after their main inputs.
    static inline bool withSideChain = false;
};

inline rtas::CProcessGroupInterface* MakeTestEffectGroup()
{
    return new TestEffectGroup();
}

// Calls the routine of a selector as the host does, with its argument slots.
template <typename... Slots>
int32_t HostCall (uint32_t selector, Slots... slots)
{
    rtas::PlugInRoutine routine = nullptr;
    EXPECT_EQ (_PI_GetRoutineDescriptor (selector, &routine), 0) << "selector " << selector;
    return reinterpret_cast<int32_t (ORQ_STDCALL*) (Slots...)> (routine) (slots...);
}

// The effect plug-in made by the module as a host loads it, its effect types accepted.
class WithEffectPlugIn : public WithProcessModel
{
protected:
    void SetUp() override
    {
        WithProcessModel::SetUp();
        TestEffectProcess::alive = 0;
        TestEffectProcess::gainFirst = false;
        TestEffectProcess::wrapperControls = -1;
        rtas::SetProcessGroupFactory (&MakeTestEffectGroup);
        ASSERT_EQ (rtas::NewPlugIn (0), 0);
        ASSERT_EQ (HostCall (91, int32_t (3)), 0);   // AcceptTypeCategory
    }

    void TearDown() override
    {
        WithProcessModel::TearDown();
        EXPECT_EQ (TestEffectProcess::alive, 0) << "an effect instance was not deleted";
        // Set by a fixture before the plug-in is made, and back to none after.
        TestEffectProcess::channelCapacity = -1;
        TestEffectGroup::withSideChain = false;
    }

    TestEffectGroup& effectGroup()
    {
        return dynamic_cast<TestEffectGroup&> (*rtas::TheLibraryState().values.plugInGroupInstance);
    }

    int32_t createEffect (uint32_t typeId = kStereoEffect)
    {
        int32_t index = -1;
        EXPECT_EQ (HostCall (19, typeId, &index), 0);
        return index;
    }

    TestEffectProcess& effect (int32_t index, uint32_t typeId = kStereoEffect)
    {
        auto* found = effectGroup().effectType (typeId).FindProcessInstance (index);
        if (found == nullptr)
            throw std::runtime_error ("no effect instance " + std::to_string (index));
        return dynamic_cast<TestEffectProcess&> (*found);
    }

    int32_t controlValue (int32_t index, int32_t control, uint32_t typeId = kStereoEffect)
    {
        int32_t value = 0;
        EXPECT_EQ (HostCall (45, typeId, index, control, &value), 0);
        return value;
    }
};
} // namespace rtas_test
