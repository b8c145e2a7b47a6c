/*
 * Builds the adaptor that presents one real-time effect instance through the older plug-in API,
 * and supplies the render callbacks it installs. The constructor chooses a callback and fills the
 * name while the worker is initialised. It then sizes the input, side-chain and output ports from
 * the instance's counts and type properties, and fills the description data with the counts and
 * record arrays. CreateAndPublish turns a thrown construction code into a return value and
 * publishes only a fully built adaptor. At render time each callback reads the description data
 * block from the port table, points the offline buffer records at the port buffers and runs the
 * process, and on any failure points every output at the host's failure buffer.
 */
#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"

#include "formats/rtas/pluginapi/CPlugInPort.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/process/ConnectionTables.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/pluginapi/PlugInApiErrors.h"
#include "formats/rtas/host/RenderRecords.h"
#include "formats/rtas/process/StemFormat.h"

#include <cstring>
#include <new>

namespace rtas
{
namespace
{
    // A type property's value, 0 when the type does not give it.
    int32_t TypeProperty (CProcessType* type, int32_t property)
    {
        int32_t value = 0;
        // A failed query reads as 0 even if it wrote to value, so a null type, an unsupported
        // property and a property set to zero all look the same to callers.
        if (type == nullptr || type->GetTypeProperty (property, &value) != 0)
            return 0;
        return value;
    }

    // The instance's input or output count; its failure, or a negative
    // count, is thrown.
    template <typename Query>
    int32_t CountOrThrow (Query&& query)
    {
        int16_t count = 0;
        // The query's own nonzero result is thrown unchanged as the code.
        if (const int32_t result = query (&count); result != 0)
            ThrowLongCode (result);
        // A negative count is thrown as kErrConnectionIndex, so callers can add counts without
        // checking their sign.
        if (count < 0)
            ThrowLongCode (kErrConnectionIndex);
        return count;
    }

    // The channels the instance's auxiliary output stems add.
    int32_t AuxiliaryStemChannels (CProcessType* type, int16_t instance)
    {
        int32_t count = 0;
        // When the stem count cannot be read, the stems add no channels.
        if (type->GetStemInfoCount (instance, &count) != 0)
            return 0;

        int32_t channels = 0;
        // Summing stops once the total passes kMaxRenderPorts, and MakePorts then rejects the
        // count.
        for (int32_t stem = 0; stem < count && channels <= kMaxRenderPorts; ++stem)
        {
            SFicPlugInStemInfo info {};
            // A stem counts only when its info query succeeds and its presence is at least 1.
            if (type->GetStemInfo (instance, stem, &info) == 0 && info.presence >= 1)
                channels += StemFormatChannelCount (info.stemFormat);
        }
        return channels;
    }
} // namespace

CAdaptorPlugIn::CAdaptorPlugIn (const SPlugInSpecifier& plugInSpecifier, CProcess* process, uintptr_t inputRecords,
                                uintptr_t outputRecords, PlugInRenderCallback renderCallback)
    : CPlugIn (plugInSpecifier), worker (this, ChooseCallback (renderCallback), FillName (process))
{
    // The destructor does not run for a constructor that throws, so ports already added are
    // deleted here before the code is rethrown.
    try
    {
        MakePorts (process, inputRecords, outputRecords, renderCallback != nullptr);
    }
    catch (...)
    {
        DeletePorts();
        throw;
    }
}

CAdaptorPlugIn::~CAdaptorPlugIn()
{
    DeletePorts();
    // Exceptions must not leave a destructor, so this last publish, made after the ports are gone,
    // is fenced.
    try
    {
        PublishPlugInDescription();
    }
    catch (...)
    {
        // A host that cannot take the last description loses nothing.
    }
}

int32_t CAdaptorPlugIn::CreateAndPublish (CAdaptorPlugIn*& made, const SPlugInSpecifier& specifier, CProcess* process,
                                          uintptr_t inputRecords, uintptr_t outputRecords,
                                          PlugInRenderCallback renderCallback)
{
    made = nullptr;
    try
    {
        // Nothrow covers only the allocation; codes the constructor throws land in the catches
        // below, and either width is returned as int32_t.
        made = new (std::nothrow) CAdaptorPlugIn (specifier, process, inputRecords, outputRecords, renderCallback);
    }
    catch (int32_t code)
    {
        return code;
    }
    catch (int16_t code)
    {
        return code;
    }

    // A null pointer with no exception means the allocation itself failed.
    if (made == nullptr)
        return kErrOutOfMemory;
    made->PublishPlugInDescription();
    return 0;
}

PlugInRenderCallback CAdaptorPlugIn::ChooseCallback (PlugInRenderCallback given) noexcept
{
    // A null callback selects AdaptorRenderCallback, and only in that case may MakePorts swap it
    // for TolerantRenderCallback.
    return given != nullptr ? given : &AdaptorRenderCallback;
}

const char* CAdaptorPlugIn::FillName (CProcess* process) noexcept
{
    // The buffer is zeroed first so that it ends terminated whatever GetTypeName writes.
    std::memset (name, 0, sizeof (name));
    auto* type = process != nullptr ? process->GetProcessType() : nullptr;
    auto* text = reinterpret_cast<uint8_t*> (name);
    bool named = false;
    try
    {
        // The first byte of the length-prefixed text is its length. A length over 64 would not fit
        // once converted, so it falls back to "<unknown>" just as a missing type, a failed query
        // or a thrown exception do.
        named = type != nullptr && type->GetTypeName (kMaxNameLength, text) == 0 && text[0] <= kMaxNameLength;
    }
    catch (...)
    {
    }

    if (named)
        toolbox::LengthPrefixedToCText (text);
    else
        std::strcpy (name, "<unknown>");
    // The last byte is always a terminator.
    name[kMaxNameLength] = 0;
    return name;
}

void CAdaptorPlugIn::MakePorts (CProcess* process, uintptr_t inputRecords, uintptr_t outputRecords, bool callbackGiven)
{
    if (process == nullptr)
        ThrowLongCode (kErrNullArgument);
    CProcessType* type = process->GetProcessType();

    // The tolerant callback is installed only when the type asks for it and the creator gave no
    // callback.
    if (TypeProperty (type, kPropertyTolerantRender) != 0 && ! callbackGiven)
        worker.SetRenderCallback (&TolerantRenderCallback);

    int32_t mainInputs = CountOrThrow ([process] (int16_t* count) { return process->GetNumInputs (count); });
    int32_t outputs = CountOrThrow ([process] (int16_t* count) { return process->GetNumOutputs (count); });

    const bool auxiliaryStems = TypeProperty (type, kPropertyAuxiliaryStems) != 0;
    // Auxiliary stem channels are added to both the inputs and the outputs.
    if (auxiliaryStems)
    {
        const int32_t channels = AuxiliaryStemChannels (type, process->GetInstanceIndex());
        mainInputs += channels;
        outputs += channels;
    }

    const int32_t sideChain = TypeProperty (type, kPropertySideChain);

    // The host frame count is used only when the type asks for it and the host gestalt answers
    // nonzero.
    int32_t hostFrameCount = TypeProperty (type, kPropertyHostFrameCount) != 0 ? 1 : 0;
    if (hostFrameCount != 0)
    {
        intptr_t answer = 0;
        dae::FicGestalt (kGestaltTypePropertyStands, &answer);
        if (answer == 0)
            hostFrameCount = 0;
    }

    // Example: 1 input, 2 outputs and 4 stem channels give 5 inputs and 6 outputs, and the inputs
    // are then raised to 6.
    if (auxiliaryStems && mainInputs < outputs)
        mainInputs = outputs;

    // The side-chain input has a number of its own after the main inputs.
    const int32_t inputPorts = mainInputs + (sideChain != 0 ? 1 : 0);
    // The side-chain number must lie beyond the main inputs. With 2 main inputs, side chain 3 is
    // accepted, side chain 2 throws, and the 3 input ports must not exceed kMaxRenderPorts.
    if (inputPorts > kMaxRenderPorts || outputs > kMaxRenderPorts || sideChain < 0
        || (sideChain != 0 && sideChain <= mainInputs))
        ThrowLongCode (kErrConnectionIndex);
    numInputPorts = int16_t (inputPorts);
    numOutputPorts = int16_t (outputs);

    for (int32_t i = 0; i < numInputPorts; ++i)
    {
        // Only the last input port is the side-chain port, numbered sideChain, and the others are
        // numbered from 1. Example: mainInputs 2 and sideChain 3 give ports 1, 2 and 3.
        const bool sideChainPort = sideChain != 0 && i == numInputPorts - 1;
        auto* port = new (std::nothrow) CPlugInInput (this, sideChainPort ? sideChain : i + 1);
        if (port == nullptr)
            ThrowLongCode (kErrOutOfMemory);
        worker.Inputs().Add (port);
    }

    for (int32_t j = 0; j < numOutputPorts; ++j)
    {
        // All output ports carry number 0.
        auto* port = new (std::nothrow) CPlugInOutput (this, 0);
        if (port == nullptr)
            ThrowLongCode (kErrOutOfMemory);
        worker.Outputs().Add (port);
    }

    worker.DataStructures().Add (&descriptionData);

    descriptionData.SetPointer (descriptionData.effectProcess, process);
    descriptionData.SetPointer (descriptionData.inputRecords, reinterpret_cast<void*> (inputRecords));
    descriptionData.SetPointer (descriptionData.outputRecords, reinterpret_cast<void*> (outputRecords));
    // The main input count is stored without the side chain. RenderCall::Read adds 1 back when
    // sideChain is nonzero, which matches numInputPorts.
    descriptionData.SetLong (descriptionData.numInputs, mainInputs);
    descriptionData.SetLong (descriptionData.numOutputs, numOutputPorts);
    descriptionData.SetLong (descriptionData.sideChainInput, sideChain);
    descriptionData.SetLong (descriptionData.hostFrameCount, hostFrameCount);
}

// Each port leaves the plug-in's lists and the worker's.
void CAdaptorPlugIn::DeletePorts() noexcept
{
    // Each port in the plug-in's own lists leaves both worker lists before it is deleted, so the
    // worker keeps no deleted pointer; the worker lists are then emptied.
    for (auto* ports : { &inputs, &outputs })
        while (CPlugInPort* port = ports->GetAt (1))
        {
            worker.Inputs().Remove (port);
            worker.Outputs().Remove (port);
            delete port;
        }
    worker.Inputs().Clear();
    worker.Outputs().Clear();
}

//==============================================================================
namespace
{
    // One render call as both callbacks see it.
    struct RenderCall
    {
        RenderPortTable* ports;
        RenderCallRecord* call;
        SCustomDataBlock* data = nullptr;
        // Read copies these from the data block; they stay 0 until then.
        int32_t inputs = 0, outputs = 0, sideChain = 0, portsBeforeOutputs = 0, frames = 0;

        // False for a call whose counts or ports cannot be those of an adaptor.
        bool Read()
        {
            if (ports == nullptr || call == nullptr || ports->dataBlock == nullptr)
                return false;
            data = static_cast<SCustomDataBlock*> (ports->dataBlock);
            inputs = data->numInputs;
            outputs = data->numOutputs;
            sideChain = data->sideChainInput;
            portsBeforeOutputs = inputs + (sideChain != 0 ? 1 : 0);
            // The call's frame count is used only when the description asks for the host frame
            // count; otherwise kDefaultRenderFrames is used.
            frames = data->hostFrameCount != 0 ? call->frameCount : kDefaultRenderFrames;
            // With counts in range, the result depends only on whether the frame count is
            // non-negative, and the counts are kept.
            if (inputs >= 0 && outputs >= 0 && sideChain >= 0 && inputs <= kMaxRenderPorts
                && outputs <= kMaxRenderPorts && sideChain <= kMaxRenderPorts)
                return frames >= 0;

            // Counts no adaptor has: no port of this table can be trusted.
            inputs = outputs = sideChain = portsBeforeOutputs = 0;
            // Because outputs is now 0, Fail touches no port.
            return false;
        }

        OfflineBufferRecord* Record (void* array, int32_t index) const
        {
            // inputRecords and outputRecords are arrays of record pointers, and a null array gives
            // null for every index.
            return array != nullptr ? static_cast<OfflineBufferRecord**> (array)[index] : nullptr;
        }

        // Gives the record the buffer of port k; false for a port without an entry.
        bool Connect (OfflineBufferRecord* record, int32_t k, int32_t frameCount) const
        {
            // A port without an entry leaves the record untouched.
            void** port = ports->Port (k);
            if (port == nullptr)
                return false;
            record->buffer = reinterpret_cast<uintptr_t> (*port);
            record->frameCount = frameCount;
            return true;
        }

        // Every output plays the host's failure buffer.
        void Fail() const
        {
            if (call == nullptr || ports == nullptr)
                return;
            // Outputs sit after the inputs and the side-chain port. Example: 2 inputs with a side
            // chain put output 0 at port 3.
            for (int32_t j = 0; j < outputs; ++j)
                if (void** port = ports->Port (portsBeforeOutputs + j))
                    *port = call->failureBuffer;
        }

        void ConnectSideChain() const
        {
            // The side-chain record sits at index sideChain − 1 of the input records and takes the
            // last port before the outputs. Example: 2 inputs with sideChain 3 connect record 2 to
            // port 2.
            if (sideChain != 0)
                if (auto* record = Record (data->inputRecords, sideChain - 1))
                    Connect (record, portsBeforeOutputs - 1, frames);
        }

        bool RenderProcess (int32_t value) const
        {
            auto* process = static_cast<CProcess*> (data->effectProcess);
            if (process == nullptr)
                return false;
            try
            {
                // Meters are marked after every call that returns, and only a result of 0 counts
                // as rendered.
                const int32_t result = process->Routine105 (&value);
                process->MarkNewMeterValues();
                return result == 0;
            }
            catch (...)
            {
                return false;
            }
        }
    };

    bool ConnectAll (const RenderCall& render, bool tolerant)
    {
        for (int32_t i = 0; i < render.inputs; ++i)
        {
            auto* record = render.Record (render.data->inputRecords, i);
            // A missing record fails the strict callback and is skipped by the tolerant one, while
            // a record with no port entry fails both.
            if (record == nullptr ? ! tolerant : ! render.Connect (record, i, render.frames))
                return false;
        }
        for (int32_t j = 0; j < render.outputs; ++j)
        {
            auto* record = render.Record (render.data->outputRecords, j);
            if (record == nullptr ? ! tolerant
                                  : ! render.Connect (record, render.portsBeforeOutputs + j, tolerant ? render.frames : 0))
                return false;
        }
        // The side chain is connected last, and its outcome does not affect the result.
        render.ConnectSideChain();
        return true;
    }
} // namespace

void ORQ_STDCALL AdaptorRenderCallback (RenderPortTable* ports, RenderCallRecord* call)
{
    RenderCall render { ports, call };
    // Each step runs only when the earlier ones succeeded, and the process always receives 0 here.
    if (! render.Read() || ! ConnectAll (render, false) || ! render.RenderProcess (0))
        render.Fail();
}

void ORQ_STDCALL TolerantRenderCallback (RenderPortTable* ports, RenderCallRecord* call)
{
    RenderCall render { ports, call };
    // The tolerant path also requires a first output record and passes the call's processValue.
    // The data pointer is read only after Read has succeeded.
    const bool rendered = render.Read() && ConnectAll (render, true)
                       && render.Record (render.data->outputRecords, 0) != nullptr
                       && render.RenderProcess (call->processValue);
    if (! rendered)
        render.Fail();
}
} // namespace rtas
