/*
 * Implements the base plug-in of the object API. Every constructor announces the object to the
 * host object service, and the destructor deletes the user interface and announces the
 * destruction. The operation bodies come from the operation list macro, and helpers resize the
 * port lists, fall back to the type's default objects, and publish the description as word streams
 * between begin and end brackets.
 */
#include "formats/rtas/pluginapi/CPlugIn.h"

#include "formats/rtas/pluginapi/CPlugInPort.h"
#include "formats/rtas/pluginapi/CPlugInType.h"
#include "formats/rtas/pluginapi/CPlugInUserInterface.h"
#include "formats/rtas/pluginapi/CPlugInWorker.h"
#include "formats/rtas/pluginapi/CSNPlugInControl.h"
#include "formats/rtas/pluginapi/HostObjectService.h"
#include "formats/rtas/pluginapi/PlugInApiErrors.h"
#include "formats/rtas/pluginapi/SmartStructure.h"

#include <cstring>
#include <new>

namespace rtas
{
CPlugIn::CPlugIn (const SPlugInSpecifier& plugInSpecifier) : specifier (plugInSpecifier)
{
    AnnounceObjectCreated (this, HostObjectKind::plugIn);
}

CPlugIn::CPlugIn (const SPlugInSpecifier& plugInSpecifier, CPlugInType* owningType)
    : specifier (plugInSpecifier), type (owningType)
{
    AnnounceObjectCreated (this, HostObjectKind::plugIn);
}

// When *plugIn is already set, the specifier's instance word takes that existing address rather
// than the new object's.
CPlugIn::CPlugIn (CPlugInType* owningType, CPlugIn** plugIn) : type (owningType)
{
    if (type != nullptr)
        type->GetDefaultSpecifier (&specifier);
    if (plugIn != nullptr)
    {
        if (*plugIn == nullptr)
            *plugIn = this;
        specifier.instance = reinterpret_cast<uintptr_t> (*plugIn);
    }
    AnnounceObjectCreated (this, HostObjectKind::plugIn);
}

CPlugIn::~CPlugIn()
{
    // The plug-in owns its user interface.
    delete userInterface;
    AnnounceObjectDestroyed (this);
}

#define ORQ_RTAS_DEFINE_PLUGIN_OPERATION(slot, result, name, parameters, answer) \
    result CPlugIn::name parameters answer
// Each entry of the operation list expands to one definition whose body is that entry's answer.
ORQ_RTAS_PLUGIN_OPERATIONS (ORQ_RTAS_DEFINE_PLUGIN_OPERATION)
#undef ORQ_RTAS_DEFINE_PLUGIN_OPERATION

SPlugInSpecifier* CPlugIn::CopySpecifier (SPlugInSpecifier* out) const noexcept
{
    if (out != nullptr)
        *out = specifier;
    return out;
}

int32_t CPlugIn::ChangeNumPorts (PortDirection direction, int32_t count)
{
    // A negative count leaves the ports alone and reports success.
    if (count < 0)
        return 0;

    const bool inputSide = direction == PortDirection::input;
    auto& ports = inputSide ? inputs : outputs;
    const int32_t current = int32_t (ports.GetCount());
    // A fixed side refuses only a real change; asking for the current count passes and republishes
    // the description.
    if (count != current && ! (inputSide ? CanChangeNumInputs() : CanChangeNumOutputs()))
        return inputSide ? kErrInputCountFixed : kErrOutputCountFixed;

    // Ports are numbered from 1, so growing from 2 to 4 makes ports 3 and 4.
    for (int32_t number = current + 1; number <= count; ++number)
    {
        CPlugInPort* port = inputSide ? NewInput (number) : NewOutput (number);
        if (port == nullptr)
            return kErrNullArgument;
        ports.Add (port);
    }

    // Shrinking from 4 to 2 removes port 4 and then port 3. A failed creation or lookup returns
    // kErrNullArgument with the earlier changes kept and nothing published.
    for (int32_t number = current; number > count; --number)
    {
        CPlugInPort* port = inputSide ? GetInput (number) : GetOutput (number);
        if (port == nullptr)
            return kErrNullArgument;

        // A worker that serves the port lets go of it first.
        ports.Remove (port);
        for (CSetIterator<CPlugInWorker> worker (workers); worker.IsValid(); worker.Next())
        {
            worker.Current()->Inputs().Remove (port);
            worker.Current()->Outputs().Remove (port);
        }
        delete port;
    }

    PublishPlugInDescription();
    return 0;
}

CPlugInPort* CPlugIn::PortOrDefault (const CSet<CPlugInPort>& ports, int32_t index)
{
    // A null entry at that index falls back to the default port.
    if (auto* port = ports.GetAt (index))
        return port;
    return GetDefaultPort();
}

CSNPlugInControl* CPlugIn::ControlOrDefault (int32_t index)
{
    if (auto* control = controls.GetAt (index))
        return control;
    return GetDefaultControl();
}

CPlugInUserInterface* CPlugIn::UserInterfaceOrDefault()
{
    return userInterface != nullptr ? userInterface : GetDefaultUserInterface();
}

// An adaptor has no type, and so no default objects.
CPlugInPort* CPlugIn::TypeDefaultPort()
{
    if (type == nullptr)
        ThrowShortCode (int16_t (kErrNoDefaultObject));
    return &type->DefaultPort();
}

CSNPlugInControl* CPlugIn::TypeDefaultControl()
{
    if (type == nullptr)
        ThrowShortCode (int16_t (kErrNoDefaultObject));
    return &type->DefaultControl();
}

CPlugInUserInterface* CPlugIn::TypeDefaultUserInterface()
{
    if (type == nullptr)
        ThrowShortCode (int16_t (kErrNoDefaultObject));
    return &type->DefaultUserInterface();
}

CPlugInPort* CPlugIn::MakePort (PortDirection direction, int32_t number)
{
    // A failed allocation yields null instead of throwing.
    if (direction == PortDirection::input)
        return new (std::nothrow) CPlugInInput (this, number);
    return new (std::nothrow) CPlugInOutput (this, number);
}

void CPlugIn::PublishDescription()
{
    // Data structures from every worker are gathered first so that they can be published after the
    // ports and workers.
    CSet<CPlugInData> dataStructures;
    for (CSetIterator<CPlugInWorker> worker (workers); worker.IsValid(); worker.Next())
        dataStructures.AddAll (worker.Current()->DataStructures());

    // The order is: begin bracket, port descriptions, worker descriptions, data structures, the
    // plug-in's own description, end bracket.
    PublishBracket (true);
    for (auto* ports : { &inputs, &outputs })
        for (CSetIterator<CPlugInPort> port (*ports); port.IsValid(); port.Next())
            port.Current()->Describe();
    for (CSetIterator<CPlugInWorker> worker (workers); worker.IsValid(); worker.Next())
        worker.Current()->Describe();
    for (CSetIterator<CPlugInData> data (dataStructures); data.IsValid(); data.Next())
        data.Current()->Publish();

    SPlugInSpecifier described {};
    GetSpecifier (&described);

    WordStream description;
    // Word 1 leads the plug-in's own description; PublishBracketWord uses 2 for the begin bracket
    // and 3 for the end bracket.
    description.PushWord (1);
    description.PushSpecifier (described);
    description.PushSet (inputs);
    description.PushSet (outputs);
    description.PushSet (workers);
    PublishObjectDescription (this, description);

    PublishBracket (false);
}

void CPlugIn::PublishBracketWord (bool begin)
{
    WordStream bracket;
    bracket.PushWord (begin ? 2 : 3);
    PublishObjectDescription (this, bracket);
}

// Bytes 32 to 51 of the host's record: the three identifiers and two values.
int32_t CPlugIn::ClearSpecifierWords (SFicPlugInSpec* spec) noexcept
{
    // The length runs from manufacturerId to the end of instanceWord and is taken from the
    // record's layout through offsetof. A null spec is ignored, and the result is always 0.
    if (spec != nullptr)
        std::memset (reinterpret_cast<uint8_t*> (spec) + offsetof (SFicPlugInSpec, manufacturerId), 0,
                     offsetof (SFicPlugInSpec, instanceWord) + sizeof (spec->instanceWord)
                         - offsetof (SFicPlugInSpec, manufacturerId));
    return 0;
}
} // namespace rtas
