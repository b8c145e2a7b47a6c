#pragma once

#include "formats/rtas/pluginapi/CSet.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "formats/rtas/pluginapi/PlugInOperations.h"
#include "formats/rtas/pluginapi/WordStream.h"
#include "platform/FourCC.h"

#include <cstdint>

namespace rtas
{
class CPlugInPort;
class CPlugInType;
class CPlugInWorker;
class CSNPlugInControl;
class CPlugInUserInterface;

// The base object of the older, object-based plug-in API: a plug-in with its
// specifier, input and output ports, controls, user interface and workers,
// announced to the host object service for its lifetime and described to it
// as words.  Results are 16-bit host codes in 32 bits.
class CPlugIn
{
public:
    explicit CPlugIn (const SPlugInSpecifier& specifier);
    CPlugIn (const SPlugInSpecifier& specifier, CPlugInType* type);
    // Takes the type's default specifier; a null *plugIn is set to the new
    // plug-in, whose address becomes the specifier's fifth word.
    CPlugIn (CPlugInType* type, CPlugIn** plugIn);

    virtual ~CPlugIn();

    CPlugIn (const CPlugIn&) = delete;
    CPlugIn& operator= (const CPlugIn&) = delete;

#define ORQ_RTAS_DECLARE_PLUGIN_OPERATION(slot, result, name, parameters, answer) virtual result name parameters;
    ORQ_RTAS_PLUGIN_OPERATIONS (ORQ_RTAS_DECLARE_PLUGIN_OPERATION)
#undef ORQ_RTAS_DECLARE_PLUGIN_OPERATION

    CPlugInType* GetType() const noexcept { return type; }
    CSet<CPlugInPort>& Inputs() noexcept { return inputs; }
    CSet<CPlugInPort>& Outputs() noexcept { return outputs; }
    CSet<CSNPlugInControl>& Controls() noexcept { return controls; }
    CSet<CPlugInWorker>& Workers() noexcept { return workers; }

protected:
    enum class PortDirection
    {
        input,
        output
    };

    SPlugInSpecifier specifier {};
    CPlugInType* type = nullptr;
    CSet<CPlugInPort> inputs;
    CSet<CPlugInPort> outputs;
    CSet<CSNPlugInControl> controls;
    CPlugInUserInterface* userInterface = nullptr;
    CSet<CPlugInWorker> workers;

private:
    SPlugInSpecifier* CopySpecifier (SPlugInSpecifier* out) const noexcept;
    int32_t ChangeNumPorts (PortDirection direction, int32_t count);
    CPlugInPort* PortOrDefault (const CSet<CPlugInPort>& ports, int32_t index);
    CSNPlugInControl* ControlOrDefault (int32_t index);
    CPlugInUserInterface* UserInterfaceOrDefault();
    CPlugInPort* TypeDefaultPort();
    CSNPlugInControl* TypeDefaultControl();
    CPlugInUserInterface* TypeDefaultUserInterface();
    CPlugInPort* MakePort (PortDirection direction, int32_t number);
    void PublishDescription();
    void PublishBracketWord (bool begin);
    static int32_t ClearSpecifierWords (SFicPlugInSpec* spec) noexcept;

    static void ClearText (char* text) noexcept
    {
        if (text != nullptr)
            text[0] = 0;
    }

    template <typename Value>
    static int32_t Answer (Value* out, Value value) noexcept
    {
        if (out != nullptr)
            *out = value;
        return 0;
    }
};
} // namespace rtas
