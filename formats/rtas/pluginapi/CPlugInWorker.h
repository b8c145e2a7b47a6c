#pragma once

#include "formats/rtas/pluginapi/CSet.h"
#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
class CPlugIn;
class CPlugInData;
class CPlugInPort;

// Two host records: the ports' buffers and the call's own values.
struct RenderPortTable;
struct RenderCallRecord;

// How the host renders a worker: on its audio thread, with the platform's
// host-callback convention.
using PlugInRenderCallback = void (ORQ_STDCALL*) (RenderPortTable* ports, RenderCallRecord* call);

// What the host renders for a plug-in: the render callback with the data
// structures it receives and the ports it serves.
class CPlugInWorker
{
public:
    CPlugInWorker (CPlugIn* owner, PlugInRenderCallback callback, const char* workerName);
    virtual ~CPlugInWorker();

    CPlugInWorker (const CPlugInWorker&) = delete;
    CPlugInWorker& operator= (const CPlugInWorker&) = delete;

    // Tells the host object service: 1, the callback, 4, the four sets, the
    // name and the reserved word.
    virtual void Describe();

    CSet<CPlugInData>& DataStructures() noexcept { return dataStructures; }
    CSet<CPlugInPort>& Inputs() noexcept { return inputs; }
    CSet<CPlugInPort>& Outputs() noexcept { return outputs; }
    PlugInRenderCallback GetRenderCallback() const noexcept { return renderCallback; }
    void SetRenderCallback (PlugInRenderCallback callback) noexcept { renderCallback = callback; }

private:
    CSet<CPlugInData> dataStructures;
    CSet<CPlugInPort> inputs;
    CSet<CPlugInPort> outputs;
    CSet<void> extraSet;
    CPlugIn* plugIn;
    PlugInRenderCallback renderCallback;
    const char* name;
    int32_t reserved = 0;
};
} // namespace rtas
