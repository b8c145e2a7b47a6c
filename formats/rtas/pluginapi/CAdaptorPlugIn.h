#pragma once

#include "formats/rtas/pluginapi/CPlugIn.h"
#include "formats/rtas/pluginapi/CPlugInWorker.h"
#include "formats/rtas/pluginapi/SmartStructure.h"

#include <cstdint>

namespace rtas
{
class CProcess;

// The older plug-in API's view of one real-time effect instance: a plug-in
// with the instance's input, side-chain and output ports, one worker holding
// the render callback, and the description data the callback reads.  Made
// and owned by the real-time effect process.
class CAdaptorPlugIn : public CPlugIn
{
public:
    // Throws a 32-bit code: kErrOutOfMemory when a port cannot be made,
    // kErrConnectionIndex for port counts the instance cannot have, or the
    // instance's own failure to give its counts.
    CAdaptorPlugIn (const SPlugInSpecifier& specifier, CProcess* process, uintptr_t inputRecords,
                    uintptr_t outputRecords, PlugInRenderCallback renderCallback);
    ~CAdaptorPlugIn() override;

    // Makes the adaptor of an effect instance into `made` and publishes its
    // description: 0, the code its construction threw, or kErrOutOfMemory.
    static int32_t CreateAndPublish (CAdaptorPlugIn*& made, const SPlugInSpecifier& specifier, CProcess* process,
                                     uintptr_t inputRecords, uintptr_t outputRecords,
                                     PlugInRenderCallback renderCallback);

    int16_t GetNumInputPorts() const noexcept { return numInputPorts; }
    int16_t GetNumOutputPorts() const noexcept { return numOutputPorts; }
    CPlugInWorker& GetWorker() noexcept { return worker; }
    S_RTASP_CustomDataAdmin& GetDescriptionData() noexcept { return descriptionData; }
    const char* GetName() const noexcept { return name; }

    // Type properties the adaptor asks about.
    static constexpr int32_t kPropertySideChain = 5;
    static constexpr int32_t kPropertyTolerantRender = 38;
    static constexpr int32_t kPropertyAuxiliaryStems = 41;
    static constexpr int32_t kPropertyHostFrameCount = 48;

private:
    static PlugInRenderCallback ChooseCallback (PlugInRenderCallback given) noexcept;
    const char* FillName (CProcess* process) noexcept;
    void MakePorts (CProcess* process, uintptr_t inputRecords, uintptr_t outputRecords, bool callbackGiven);
    void DeletePorts() noexcept;

    // The type's name as a C text (up to 64 characters and a terminator, so
    // also room for the length-prefixed form it is converted from; filled
    // before the worker, which keeps its address).
    static constexpr int32_t kMaxNameLength = 64;
    char name[kMaxNameLength + 1];
    int16_t numInputPorts = 0;
    int16_t numOutputPorts = 0;
    CPlugInWorker worker;
    S_RTASP_CustomDataAdmin descriptionData;
};

// The render callbacks the adaptor installs when its creator gives none.
void ORQ_STDCALL AdaptorRenderCallback (RenderPortTable* ports, RenderCallRecord* call);
void ORQ_STDCALL TolerantRenderCallback (RenderPortTable* ports, RenderCallRecord* call);
} // namespace rtas
