/*
 * Ties a process instance to a DSP chip object and switches its host connections to match.
 * Attaching records the chip's DSP record and shell client value, tells the associated object,
 * takes a use count on the chip and then, if the host asks for it, reactivates listeners and
 * talkers inside a connection bracket. Detaching deactivates talkers and then listeners before
 * clearing the same state. Each talker or listener pass takes a fresh snapshot of the plug-in
 * spec, the input and output counts, the side chain and which inputs are connected. RunPass
 * applies one host call per index and undoes the finished ones when a call fails.
 */
#include "formats/rtas/dsp/CDSPProcess.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/dsp/CDSPProcessType.h"
#include "formats/rtas/process/CProcessGroup.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/dsp/ProcessDSP.h"

#include <memory>
#include <vector>

namespace rtas
{
namespace
{
// GetDSPUsage always answers this fixed figure, and GetDSPUsageReal only widens it to double.
constexpr int32_t kFullUsage = 100;
// The property asked of the group for the side-chain listener index.
constexpr int32_t kSideChainProperty = 5;
// When a spec's manufacturer and product match this pair, MakePlugInSpec sets the instance word
// below for the CreatePlugInSpec call.
constexpr uint32_t kMixerManufacturer = orq::fourCC ("Digi"), kMixerProduct = orq::fourCC ("Mixr");
constexpr uint32_t kMixerInstanceWord = 0x87654321;
// Stays in the spec only if MakePlugInSpec does not fill in the identity, that is, when there is
// no process or no type with a group.
constexpr uint32_t kDirectMIDISpecId = orq::fourCC ("XXXX");

// A talker or listener call that answers "not in the list" has nothing to do.
bool Succeeded (int32_t result) { return result == 0 || result == kErrIndexOutOfList; }

using ConversantCall = int32_t (SFicConnectionsAPI::*) (SFicPlugInSpec*, int16_t);

// Applies the call to each index in turn; on a failure the opposite call
// undoes exactly the indices already done, and the failure is answered.
int32_t RunPass (SFicPlugInSpec& spec, const std::vector<int16_t>& indices, ConversantCall call, ConversantCall opposite)
{
    auto& connections = TheConnectionsAPI();
    for (size_t i = 0; i < indices.size(); ++i)
    {
        // An index that answers kErrIndexOutOfList counts as done, so a later failure also sends
        // it the opposite call.
        const auto result = (connections.*call) (&spec, indices[i]);
        if (! Succeeded (result))
        {
            // Example: indices {1,2,3} and index 3 fails (i = 2), so the opposite call goes to 1
            // and 2 only; the results of those undo calls are ignored.
            for (size_t done = 0; done < i; ++done)
                (connections.*opposite) (&spec, indices[done]);
            return result;
        }
    }
    return 0;
}

// Opens the host's connection bracket unless it is open already; closes
// it again, when this scope opened it, however the scope ends.
class ConnectionBracket
{
public:
    ConnectionBracket()
    {
        auto& connections = TheConnectionsAPI();
        // A non-zero status means the bracket is already open, so this scope neither opens nor
        // closes it.
        if (connections.PrepareForConnectionsStatus() == 0)
        {
            // If the constructor throws, the destructor never runs, so a failed open is never
            // closed.
            if (const auto result = connections.PrepareForConnections (true))
                throw CDAEError (result);
            opened = true;
        }
    }
    ~ConnectionBracket()
    {
        // Nested brackets leave the outer one open, because only the scope that opened it closes
        // it.
        if (opened)
            TheConnectionsAPI().PrepareForConnections (false);
    }

    ConnectionBracket (const ConnectionBracket&) = delete;
    ConnectionBracket& operator= (const ConnectionBracket&) = delete;

private:
    bool opened = false;
};

// Whether the host wants talker and listener changes bracketed.
bool HostBracketsConnections()
{
    intptr_t answer = 0;
    // A Gestalt failure is taken as "no bracketing".
    return TheConnectionsAPI().Gestalt (kGestaltConnectionBracket, &answer) == 0 && answer != 0;
}

// The result of an exception on the way out of an interface operation.
int32_t ResultOfCurrentException()
{
    try
    {
        // Rethrows the exception being handled, so it may only be called from inside a catch
        // block, as every caller here does.
        throw;
    }
    catch (const CDAEError& error)
    {
        return error.GetCode();
    }
    catch (...)
    {
        return kErrUnexpected;
    }
}
} // namespace

//==============================================================================
// What the passes know of the process: taken at the start of each pass.
struct CDSPProcess::SConversantInfoFromCDSPProcess
{
    explicit SConversantInfoFromCDSPProcess (CDSPProcess& process)
    {
        // The result is ignored, and the spec comes back with its instance word set to the
        // instance index.
        process.MakePlugInSpec (spec);
        // These calls may throw out of the snapshot, and so out of the pass and its public
        // wrapper.
        inputs = process.GetNumInputsOrThrow();
        outputs = process.GetNumOutputsOrThrow();
        if (auto* type = process.GetProcessType(); type != nullptr && type->GetGroup() != nullptr)
        {
            int32_t property = 0;
            type->GetGroup()->GetTypeProperty (spec.typeId, kSideChainProperty, &property);
            // A property of zero or below, or one left at 0 because GetTypeProperty failed, means
            // no side chain.
            sideChainIndex = property > 0 ? int16_t (property) : int16_t (0);
        }
        for (int16_t i = 0; i < inputs; ++i)
        {
            uint8_t connected = 0;
            // The result is ignored, and a query that leaves the byte at 0 treats the input as
            // unconnected.
            process.IsInputConnected (firstInput + i, &connected);
            inputConnected.push_back (connected != 0);
        }
    }

    std::vector<int16_t> Outputs() const
    {
        std::vector<int16_t> indices;
        // Example: two outputs give {1, 2}.
        for (int16_t i = 0; i < outputs; ++i)
            indices.push_back (int16_t (firstOutput + i));
        return indices;
    }

    // The inputs (all, or only those not connected) and then the side chain.
    std::vector<int16_t> Listeners (bool unconnectedOnly) const
    {
        std::vector<int16_t> indices;
        // Example: three inputs with input 2 connected and side chain 5 give {1,3,5} for
        // unconnectedOnly and {1,2,3,5} otherwise.
        for (int16_t i = 0; i < inputs; ++i)
            if (! unconnectedOnly || ! inputConnected[size_t (i)])
                indices.push_back (int16_t (firstInput + i));
        if (sideChainIndex > 0)
            indices.push_back (sideChainIndex);
        return indices;
    }

    SFicPlugInSpec spec {};
    int16_t inputs = 0, outputs = 0;
    static constexpr int16_t firstInput = 1, firstOutput = 1;
    int16_t sideChainIndex = 0;
    std::vector<bool> inputConnected;
};

//==============================================================================
CDSPProcess::CDSPProcess() = default;

CDSPProcess::~CDSPProcess() noexcept = default;

int32_t CDSPProcess::NondelegatingQueryInterface (const HostGUID& iid, void** object)
{
    // Both interface ids get the IProcess2 view; anything else, or a null out-pointer, goes to the
    // base.
    if (object != nullptr && (iid == kIID_IProcess2 || iid == kIID_IProcess2Later))
        return AnswerInterface (static_cast<IProcess2*> (this), object);
    return DOA::CUnknown::NondelegatingQueryInterface (iid, object);
}

int32_t CDSPProcess::GetDSPUsage() { return kFullUsage; }
double CDSPProcess::GetDSPUsageReal() { return double (GetDSPUsage()); }
CProcessDSP* CDSPProcess::GetAttachedDSP() { return attachedDSP; }

int32_t CDSPProcess::SetDSPSlotNumber (int16_t slot)
{
    dspSlotNumber = slot;
    return 0;
}

int16_t CDSPProcess::GetDSPSlotNumber() { return dspSlotNumber; }

int32_t CDSPProcess::SetAttachedDSP (uintptr_t record, CProcessDSP* dsp)
{
    // Only a null chip lowers the count of the chip already held; a non-null chip has its own
    // count raised.
    if (dsp != nullptr)
        dsp->RaiseUseCount();
    else if (attachedDSP != nullptr)
        attachedDSP->LowerUseCount();
    attachmentRecord = record;
    attachedDSP = dsp;
    return 0;
}

int32_t CDSPProcess::GetFirstOutputIndex() { return SConversantInfoFromCDSPProcess::firstOutput; }
int32_t CDSPProcess::GetFirstInputIndex() { return SConversantInfoFromCDSPProcess::firstInput; }

//==============================================================================
int32_t CDSPProcess::RunTalkerPass (bool reactivate)
{
    SConversantInfoFromCDSPProcess snapshot (*this);
    return reactivate ? RunPass (snapshot.spec, snapshot.Outputs(), &SFicConnectionsAPI::ReactivateTalker,
                                 &SFicConnectionsAPI::DeactivateTalker)
                      : RunPass (snapshot.spec, snapshot.Outputs(), &SFicConnectionsAPI::DeactivateTalker,
                                 &SFicConnectionsAPI::ReactivateTalker);
}

int32_t CDSPProcess::RunListenerPass (bool reactivate)
{
    SConversantInfoFromCDSPProcess snapshot (*this);
    // Reactivation covers only the unconnected inputs plus the side chain, while deactivation
    // covers every input.
    return reactivate ? RunPass (snapshot.spec, snapshot.Listeners (true), &SFicConnectionsAPI::ReactivateListener,
                                 &SFicConnectionsAPI::DeactivateListener)
                      : RunPass (snapshot.spec, snapshot.Listeners (false), &SFicConnectionsAPI::DeactivateListener,
                                 &SFicConnectionsAPI::ReactivateListener);
}

void CDSPProcess::SwitchConversantsUnderBracket (bool reactivate)
{
    intptr_t answer = 0;
    // Throws -1 when the query succeeds but the host does not want bracketing.
    if (const auto result = TheConnectionsAPI().Gestalt (kGestaltConnectionBracket, &answer); result != 0 || answer == 0)
        throw CDAEError (result != 0 ? result : -1);

    // Listeners go before talkers, and the bracket closes on every exit, including a throw.
    ConnectionBracket bracket;
    if (const auto result = RunListenerPass (reactivate))
        throw CDAEError (result);
    if (const auto result = RunTalkerPass (reactivate))
        throw CDAEError (result);
}

int32_t CDSPProcess::DeactivateTalkers() { return RunTalkerPass (false); }
int32_t CDSPProcess::ReactivateTalkers() { return RunTalkerPass (true); }
int32_t CDSPProcess::DeactivateListeners() { return RunListenerPass (false); }
int32_t CDSPProcess::ReactivateListeners() { return RunListenerPass (true); }

//==============================================================================
void CDSPProcess::NotifyAssociated()
{
    if (associatedObject != nullptr)
        associatedObject->AttachmentChanged();
}

void CDSPProcess::UndoAttachment()
{
    // The value and the record are cleared and the associated object is told before the chip is
    // released and its use count lowered.
    SetDSPValue (0);
    SetDSPRecord (0);
    NotifyAssociated();
    SetAttachedDSP (0, nullptr);
}

int32_t CDSPProcess::AttachToDSP (CProcessDSP* dsp)
{
    // Tells the catch block whether the attachment was already recorded and so must be undone.
    bool recorded = false;
    try
    {
        if (dsp == nullptr)
            throw CDAEError (kErrNullPointer);

        auto* record = dsp->GetDSPRecord();
        const auto value = dsp->GetShellClientValue();
        SetDSPValue (value);
        // The record's address is stored narrowed to 32 bits.
        SetDSPRecord (int32_t (reinterpret_cast<uintptr_t> (record)));
        NotifyAssociated();
        SetAttachedDSP (reinterpret_cast<uintptr_t> (record), dsp);
        recorded = true;

        if (HostBracketsConnections())
        {
            ConnectionBracket bracket;
            if (const auto result = ReactivateListeners())
                throw CDAEError (result);
            if (const auto result = ReactivateTalkers())
            {
                // Undoes the listener reactivation before throwing; its own result is ignored.
                DeactivateListeners();
                throw CDAEError (result);
            }
        }
        // Set only after both passes succeed, or when no bracketing is wanted.
        attached = 1;
        return 0;
    }
    catch (...)
    {
        // Whatever failed, the instance is left as it was before.
        if (recorded)
            UndoAttachment();
        return ResultOfCurrentException();
    }
}

int32_t CDSPProcess::DetachFromDSP()
{
    try
    {
        {
            // The bracket exists only when the host wants it, and the inner block closes it before
            // the attachment is cleared.
            std::unique_ptr<ConnectionBracket> bracket;
            if (HostBracketsConnections())
                bracket = std::make_unique<ConnectionBracket>();
            if (const auto result = DeactivateTalkers())
                throw CDAEError (result);
            if (const auto result = DeactivateListeners())
            {
                // Turns talkers back on so that a failed detach leaves the connections as they
                // were.
                ReactivateTalkers();
                throw CDAEError (result);
            }
            attached = 0;
        }
        // Passing null here lowers the held chip's use count.
        SetAttachedDSP (0, nullptr);
        SetDSPValue (0);
        SetDSPRecord (0);
        NotifyAssociated();
        return 0;
    }
    catch (...)
    {
        return ResultOfCurrentException();
    }
}

int32_t CDSPProcess::AssociatedOperation23 (int32_t value)
{
    try
    {
        // An exception from the associated object answers 0, the same as having no object.
        return associatedObject != nullptr ? associatedObject->Operation23 (value) : 0;
    }
    catch (...)
    {
        return 0;
    }
}

int32_t CDSPProcess::AssociatedOperation24()
{
    try
    {
        return associatedObject != nullptr ? associatedObject->Operation24() : 0;
    }
    catch (...)
    {
        return 0;
    }
}

int32_t CDSPProcess::ClearDSPAssignment()
{
    dspAssignment = 0;
    return 0;
}

int32_t CDSPProcess::SetDSPAssignment (int32_t value)
{
    dspAssignment = value;
    return 0;
}

int32_t CDSPProcess::CallProcessFunction()
{
    intptr_t answer = 0;
    // The answer carries a function address; a failed query or a zero answer gives 0 without a
    // call.
    if (dae::FicGestalt (kGestaltProcessFunction, &answer) != 0 || answer == 0)
        return 0;
    using ProcessFunction = int16_t (ORQ_STDCALL*) ();
    return reinterpret_cast<ProcessFunction> (answer)();
}

//==============================================================================
int32_t CDSPProcess::Teardown()
{
    if (attachedDSP != nullptr)
    {
        // The last user reinitialises the chip's shell, and the pointer is dropped without going
        // through SetAttachedDSP.
        if (attachedDSP->LowerUseCount() == 0)
            attachedDSP->SInitShell();
        attachedDSP = nullptr;
    }
    return CProcess::Teardown();
}

int32_t CDSPProcess::SetType (CProcessType* type)
{
    // A type that is not a CDSPProcessType leaves dspType null, but the base still receives it.
    dspType = dynamic_cast<CDSPProcessType*> (type);
    return CProcess::SetType (type);
}

// The chip's messages 1 and 2 carry the process's two host ids; connecting
// adds the connection, disconnecting the chip's channel mask.
int32_t CDSPProcess::ConnectInput (int32_t input, int32_t connection)
{
    // Each connection method forwards the type and instance indices to the chip, does nothing
    // without one, and always answers 0.
    if (attachedDSP != nullptr)
        attachedDSP->Message1 (int16_t (GetTypeIndex()), int16_t (GetInstanceIndex()), int16_t (input), int16_t (connection));
    return 0;
}

int32_t CDSPProcess::ConnectOutput (int32_t output, int32_t connection)
{
    if (attachedDSP != nullptr)
        attachedDSP->Message2 (int16_t (GetTypeIndex()), int16_t (GetInstanceIndex()), int16_t (output), int16_t (connection));
    return 0;
}

int32_t CDSPProcess::DisconnectInput (int32_t input)
{
    if (attachedDSP != nullptr)
        attachedDSP->Message1WithFirstMask (int16_t (GetTypeIndex()), int16_t (GetInstanceIndex()), int16_t (input));
    return 0;
}

int32_t CDSPProcess::DisconnectOutput (int32_t output)
{
    if (attachedDSP != nullptr)
        attachedDSP->Message2WithSecondMask (int16_t (GetTypeIndex()), int16_t (GetInstanceIndex()), int16_t (output));
    return 0;
}

int32_t CDSPProcess::GetUnknown (IACFUnknown** unknown)
{
    if (unknown == nullptr)
        return 0;
    // The reference taken here belongs to the caller, who gives it back through
    // ReleaseHostUnknown.
    NondelegatingAddRef();
    *unknown = AsHostUnknown (static_cast<IProcess2*> (this));
    return 0;
}

//==============================================================================
int32_t CDSPProcess::MakePlugInSpec (SFicPlugInSpec& spec)
{
    auto* type = GetProcessType();
    if (type != nullptr && type->GetGroup() != nullptr)
        type->GetGroup()->GetTypeIdentity (GetTypeIndex(), &spec.manufacturerId, &spec.productId, &spec.typeId);
    // The mixer identity's fixed word is seen only by CreatePlugInSpec, because it is replaced by
    // the instance index afterwards.
    if (spec.manufacturerId == kMixerManufacturer && spec.productId == kMixerProduct)
        spec.instanceWord = kMixerInstanceWord;
    const auto result = TheConnectionsAPI().CreatePlugInSpec (&spec);
    spec.instanceWord = uint32_t (GetInstanceIndex());
    return result;
}

bool AnswerEngineObjectRequest (CProcess& instance, int32_t* word)
{
    // A null word, or an instance that is not a CDSPProcess, answers false and leaves the word
    // untouched.
    auto* process = dynamic_cast<CDSPProcess*> (&instance);
    if (process == nullptr || word == nullptr)
        return false;
    *word = process->GetDSPAssignment();
    return true;
}

int16_t RegisterDirectMIDIClientForProcess (int32_t number, CDSPProcess* process, intptr_t* reference, intptr_t* node)
{
    SFicPlugInSpec spec {};
    spec.manufacturerId = kDirectMIDISpecId;
    if (process != nullptr)
        process->MakePlugInSpec (spec);
    return dae::FicRegisterDirectMIDIClient (number, reference, &spec, node);
}

int16_t UnregisterDirectMIDIClientForProcess (intptr_t reference) { return dae::FicUnRegisterDirectMIDIClient (reference); }

int16_t RegisterDirectMIDIClientForProcessAlone (int32_t number, CDSPProcess* process, intptr_t* node)
{
    // Both the reference and the node outputs point at node.
    return RegisterDirectMIDIClientForProcess (number, process, node, node);
}

IACFUnknown* AsHostUnknown (DOA::IUnknown* unknown) noexcept { return reinterpret_cast<IACFUnknown*> (unknown); }

void ReleaseHostUnknown (IACFUnknown* unknown)
{
    // Null is ignored; the pointer is cast back to the interface that AsHostUnknown started from.
    if (unknown != nullptr)
        reinterpret_cast<DOA::IUnknown*> (unknown)->Release();
}
} // namespace rtas
