#pragma once

// A small plug-in group over the process model for the engine-connection
// tests: one type whose instances carry a given number of named controls,
// and a fixture that makes the group, deletes it and checks that the host
// stand-ins were left clean.

#include "formats/rtas/dsp/CDSPProcess.h"
#include "formats/rtas/dsp/CDSPProcessGroup.h"
#include "formats/rtas/dsp/CDSPProcessType.h"
#include "formats/rtas/process/CPluginControl.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/CProcessGroup.h"
#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/module/ModuleEntry.h"
#include "formats/rtas/process/ProcessModelState.h"
#include "hosts/rtas/StandInAudit.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace rtas_test
{
// A control that differs from others only by its name: every one shares the same ID code, zero
// default and step count, and accepts any key.
class NamedControl final : public rtas::CPluginControl
{
public:
    explicit NamedControl (std::string controlName) : name (std::move (controlName)) {}

    uint32_t GetID() const override { return orq::fourCC ("Ctl "); }
    rtas::ControlValue GetDefaultValue() const override { return 0; }
    int32_t GetNumSteps() const override { return 0; }
    rtas::ControlValue ConvertTextToValue (const char*) const override { return 0; }
    bool IsValidKey (int32_t) const override { return true; }
    void GetName (char* buffer, int32_t maximumLength) const override
    {
        // Copies at most maximumLength characters, with a negative maximum treated as zero, then
        // terminates at buffer[length], so the buffer needs one byte more than the maximum; for
        // example, "Control 12" with maximum 5 copies "Contr" and writes 0 at buffer[5].
        const auto length = std::min<size_t> (name.size(), size_t (std::max (maximumLength, 0)));
        std::memcpy (buffer, name.data(), length);
        buffer[length] = 0;
    }
    int32_t GetCodeA() const override { return 0; }
    int32_t GetCodeB() const override { return 0; }
    bool IsContinuous() const override { return true; }
    // Value text is empty for every value.
    void GetValueText (char* buffer, int32_t length, rtas::ControlValue) const override { CopyValueText (buffer, length, ""); }
    uint8_t GetFlag() const override { return 0; }

private:
    std::string name;
};

// What an instance was asked to show.
struct SurfaceEvent
{
    std::string what;
    int32_t control;
    int32_t value;
};

// The names every test instance gives its controls.
inline std::vector<std::string>& ControlNamesForNewInstances()
{
    // A function-local static shared by every instance and fixture, and kept across tests, which
    // is why SetUp clears it.
    static std::vector<std::string> names;
    return names;
}

template <typename Base>
class SurfaceInstance : public Base
{
public:
    SurfaceInstance()
    {
        // The names are read only here, so changing the list later leaves the controls of existing
        // instances as they were.
        for (const auto& name : ControlNamesForNewInstances())
            this->AddControl (new NamedControl (name));
    }

    int32_t GetNumInputs (int16_t* count) override { return rtas::AnswerOut (count, 2); }
    int32_t IsInputConnected (int32_t input, uint8_t* connected) override
    {
        // Only the input whose index equals connectedInput reads as connected; with the default of
        // 0, input 0 answers 1 and input 1 answers 0.
        return rtas::AnswerOut (connected, uint8_t (input == connectedInput ? 1 : 0));
    }
    int32_t GetNumOutputs (int16_t* count) override { return rtas::AnswerOut (count, 2); }
    int32_t GetBaseName (uint8_t* name) override
    {
        static const auto base = text ("Plug-Ins/Brastow/ORQ-310");
        // base[0] is taken as the length, and that many bytes plus the length byte itself are
        // copied, so the caller's buffer must hold them all.
        std::memcpy (name, base.data(), base[0] + 1u);
        return 0;
    }
    int32_t RedrawControl (int32_t control, int32_t value) override
    {
        // The event is recorded before forwarding, so it is in the list whatever the base call
        // returns.
        events.push_back ({ "redraw", control, value });
        return Base::RedrawControl (control, value);
    }
    int32_t HighlightControl (int32_t control, int16_t flag, int16_t colour, int16_t detail, const uint8_t* text) override
    {
        // Flag and colour are packed into one value, flag in the upper 16 bits; for example, flag
        // 1 and colour 3 give 65539. Detail and text are not recorded.
        events.push_back ({ "highlight", control, flag << 16 | colour });
        return Base::HighlightControl (control, flag, colour, detail, text);
    }
    int32_t HandleUnknownToken (rtas::SDSControlToken* token) override
    {
        // Unknown tokens are logged by type and not passed to Base, and 0 is always returned.
        events.push_back ({ "unknown", 0, int32_t (token->type) });
        return 0;
    }

    std::vector<SurfaceEvent> events;
    int32_t connectedInput = 0;
};

template <typename Instance, typename Base>
class SurfaceType : public Base
{
public:
    // Every type reports two inputs and two outputs, whatever the index.
    int32_t GetNumInputs (int32_t, int16_t* count) override { return rtas::AnswerOut (count, 2); }
    int32_t GetNumOutputs (int32_t, int16_t* count) override { return rtas::AnswerOut (count, 2); }
};

// A DSP type: its instance factory makes DSP processes.
class DSPSurfaceType final : public SurfaceType<SurfaceInstance<rtas::CDSPProcess>, rtas::CDSPProcessType>
{
public:
    // The using-declaration keeps the base's other CreateInstance overloads visible, since
    // declaring this override would otherwise hide them.
    rtas::CProcess* CreateInstance() override { return new SurfaceInstance<rtas::CDSPProcess>(); }
    using rtas::CDSPProcessType::CreateInstance;

    // The chip hooks a test switches on: the DSP mode and type property 35.
    static inline int32_t dspMode = 0, hostAddressProperty = 0;
    // Static, so a mode set by one test stays for later ones unless it is set again.
    int32_t GetDSPMode() override { return dspMode; }
    int32_t GetTypeProperty (int32_t property, int32_t* value) override
    {
        // Only property 35 is answered from the hook; every other property goes to the base type.
        return property == 35 ? rtas::AnswerOut (value, hostAddressProperty)
                              : rtas::CDSPProcessType::GetTypeProperty (property, value);
    }
};

// A plain type: makes its instances itself.
class PlainSurfaceType final : public SurfaceType<SurfaceInstance<rtas::CProcess>, rtas::CProcessType>
{
public:
    int32_t CreateInstanceCore (int32_t* index) override
    {
        // AddNewInstance stores the new instance and writes its index through the pointer.
        return AddNewInstance (new SurfaceInstance<rtas::CProcess>(), index);
    }
};

template <typename GroupBase, typename Type>
class SurfaceGroup final : public GroupBase
{
public:
    int32_t GetTypeIdentity (int32_t, uint32_t* manufacturerId, uint32_t* productId, uint32_t* typeId) override
    {
        // The answers ignore the type index; the type ID is the code that createInstance and
        // instance pass, so those lookups reach this group's one type.
        rtas::AnswerOut (manufacturerId, orq::fourCC ("Zrbq"));
        rtas::AnswerOut (productId, orq::fourCC ("Tkw4"));
        return rtas::AnswerOut (typeId, orq::fourCC ("swCl"));
    }
    int32_t GetGroupName (uint8_t* name, int32_t) override
    {
        // The name is empty, with only the length byte set when a buffer is given; 0 is returned
        // either way.
        if (name != nullptr)
            name[0] = 0;
        return 0;
    }
    int32_t CreateProcessTypes() override
    {
        // Each group gets exactly one process type.
        this->AddProcessType (new Type());
        return 0;
    }
};

// The group, made as the module makes it, and the stand-ins audited after
// it is gone.
template <typename Group>
class WithGroup : public WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        // Clearing the list keeps names from an earlier test out of the instances made here.
        ControlNamesForNewInstances().clear();
        // Opened by hand: no resource file, no views.
        rtas::TheLibraryState().values.moduleOpenedByHand = 1;
        // The group is already recorded as the plug-in group instance when Initialise runs.
        group = new Group();
        rtas::TheLibraryState().values.plugInGroupInstance = group;
        group->Initialise();
    }

    void TearDown() override
    {
        rtas::ReleasePlugInGroup();
        WithHost::TearDown();
    }

    void giveNewInstancesControls (int count, const std::string& prefix = "Control ")
    {
        auto& names = ControlNamesForNewInstances();
        names.clear();
        // Names are numbered from 1: a count of 3 gives "Control 1" to "Control 3", and a count of
        // 0 or less leaves the list empty.
        for (int i = 1; i <= count; ++i)
            names.push_back (prefix + std::to_string (i));
    }

    int32_t createInstance()
    {
        int32_t index = 0;
        // EXPECT_EQ does not stop the test on failure, so a failed create still returns the index,
        // which is 0 if it was never written.
        EXPECT_EQ (group->CreateInstance (orq::fourCC ("swCl"), &index), 0);
        return index;
    }

    rtas::CProcess* instance (int32_t index)
    {
        return group->GetType (orq::fourCC ("swCl"))->FindProcessInstance (index);
    }

    Group* group = nullptr;
};
} // namespace rtas_test
