/*
 * Holds the plug-in's process types and routes group-level operations to them: calls for one type
 * find it by id and forward, while group-wide settings are stored and then broadcast to every
 * type. Initialise builds the list, numbers the types from 1 with offered types first, and creates
 * the group lock. Creating an instance registers the engine server when none exists, and the first
 * live instance also opens the plug-in resource file; deleting the last live instance undoes both.
 * The server and engine object live in the process-model state that CProcess reads for its
 * control-surface work. The destructor deletes the types with their instances before it closes the
 * bracket, the server and the lock.
 */
#include "formats/rtas/process/CProcessGroup.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostLockService.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/process/ProcessModelState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace rtas
{
namespace
{
constexpr uint32_t kAnyTypeId = orq::fourCC ("????");
// When out2 holds this value on entry, GetDSPAssignment gives the instance's engine-object answer
// instead of its DSP value and record.
constexpr uint32_t kEngineObjectRequest = 0x47892354;
// The key whose failed lookup GetStringForKey answers for 2-in, 2-out instances.
constexpr int32_t kStereoKey = 2;

// A host lock service that can be used: present and of a version above 0.
IHostLockService* UsableLockService()
{
    auto* service = GetHostLockService();
    return IsHostLockServiceUsable (service) ? service : nullptr;
}
} // namespace

CProcessGroup::CProcessGroup()
{
    auto& state = TheProcessModelState();
    // The handles start null so that CreateInstance registers the server; the created count starts
    // at 0.
    state.daeServer = nullptr;
    state.daeObject = nullptr;
    state.instancesCreated = 0;
}

CProcessGroup::~CProcessGroup() noexcept (false)
{
    // Types and their instances go before the server and lock they may use.
    ReleaseResources();
    // Instances the host left alive no longer keep the resource file open.
    liveInstanceCount = 0;
    EndFirstInstanceBracket();
    UnregisterDAEServer();
    DestroyGroupLock();
    FreeDSIFunctions();
}

//==============================================================================
// Handing an operation to the type: the same operation without the type id.
#define ORQ_RTAS_GROUP_DROP_TYPE_ID(typeId, ...) (__VA_ARGS__)
#define ORQ_RTAS_GROUP_IGNORE(...)
// Each group-table entry becomes a method that finds the type by id, throwing for an unknown one,
// and calls the same-named method without the id: arguments (typeId, a, b) become (a, b).
#define ORQ_RTAS_GROUP_DEFINE_FORWARD(slot, result, name, parameters, arguments, ...) \
    result CProcessGroup::name parameters                                             \
    {                                                                                 \
        return GetType (typeId)->name ORQ_RTAS_GROUP_DROP_TYPE_ID arguments;          \
    }
ORQ_RTAS_PROCESS_GROUP_TABLE (ORQ_RTAS_GROUP_IGNORE, ORQ_RTAS_GROUP_IGNORE, ORQ_RTAS_GROUP_DEFINE_FORWARD)
#undef ORQ_RTAS_GROUP_DEFINE_FORWARD
#undef ORQ_RTAS_GROUP_IGNORE
#undef ORQ_RTAS_GROUP_DROP_TYPE_ID

CProcessType* CProcessGroup::GetType (uint32_t typeId)
{
    auto* type = FindType (typeId);
    if (type == nullptr)
        throw CDAEError (kErrUnknownProcessType);
    return type;
}

CProcessType* CProcessGroup::FindType (uint32_t typeId)
{
    if (processTypeList == nullptr)
        return nullptr;

    for (auto* type : *processTypeList)
    {
        // Preset so that id holds a defined value before GetTypeID fills it.
        uint32_t id = orq::fourCC ("    ");
        type->GetTypeID (&id);
        if (id == typeId)
            return type;
    }
    return nullptr;
}

// Searches by the 1-based index NumberTypes assigned and throws when no type has it.
CProcessType* CProcessGroup::FindProcessTypeOrThrow (int32_t typeIndex)
{
    if (processTypeList != nullptr)
        for (auto* type : *processTypeList)
            if (type->GetTypeIndex (nullptr) == typeIndex)
                return type;
    throw CDAEError (kErrUnknownProcessType);
}

int16_t CProcessGroup::GetTypeIndexOf (uint32_t typeId) { return int16_t (GetType (typeId)->GetTypeIndex (nullptr)); }

int16_t CProcessGroup::BeginUsePlugInResources() { return rtas::BeginUsePlugInResources(); }

void CProcessGroup::EndUsePlugInResources (int16_t previous) { rtas::EndUsePlugInResources (previous); }

std::vector<CProcessType*> CProcessGroup::ProcessTypes() const
{
    // Gives a copy of the list, empty before Initialise or after DeleteTypes.
    return processTypeList != nullptr ? *processTypeList : std::vector<CProcessType*> {};
}

void CProcessGroup::AddProcessType (CProcessType* type)
{
    // Throws for a null type or when the list does not exist, that is, before Initialise or after
    // DeleteTypes.
    if (type == nullptr || processTypeList == nullptr)
        throw AddProcessTypeEx();
    processTypeList->push_back (type);
    // A type added here gets its group and index only when NumberTypes next runs, as Initialise
    // does after CreateProcessTypes.
    AddTypeReference (*type);
}

//==============================================================================
int32_t CProcessGroup::Initialise()
{
    BindDSIFunctions(); // without the DSP-card interface the group works on
    processTypeList = std::make_unique<std::vector<CProcessType*>>();
    CProcessGroupInterface::Initialise();
    // Must follow the list's creation, since adding a type throws without it; the default adds no
    // types.
    CreateProcessTypes();
    ReorderTypes();
    CreateGroupLock(); // a group without a lock still works
    return 0;
}

int32_t CProcessGroup::CreateProcessTypes() { return 0; }

bool CProcessGroup::IsOffered (CProcessType& type)
{
    // A type is offered when its category has been accepted or it has category 0.
    return type.IsCategoryAccepted() || type.GetTypeCategoryValue() == 0;
}

int32_t CProcessGroup::ReorderTypes()
{
    if (processTypeList != nullptr)
        std::stable_partition (processTypeList->begin(), processTypeList->end(),
                               [this] (CProcessType* type) { return IsOffered (*type); });
    return NumberTypes();
}

int32_t CProcessGroup::NumberTypes()
{
    if (processTypeList == nullptr)
        return 0;

    int16_t index = 1;
    for (auto* type : *processTypeList)
    {
        type->SetGroup (this);
        type->SetTypeIndex (index++);
    }
    return 0;
}

int32_t CProcessGroup::DeleteTypes()
{
    if (processTypeList == nullptr)
        return 0;

    // Forget the list first, so nothing reaches a type being deleted.
    auto types = std::move (processTypeList);
    for (auto* type : *types)
    {
        // Each type's instances go before the type itself.
        type->DeleteAllInstances();
        delete type;
    }
    return 0;
}

int32_t CProcessGroup::ReleaseResources() { return DeleteTypes(); }

//==============================================================================
int32_t CProcessGroup::CountProcessTypes (int16_t* count)
{
    int16_t offered = 0;
    if (processTypeList != nullptr)
        for (auto* type : *processTypeList)
            offered += IsOffered (*type) ? 1 : 0;
    return Answer (count, offered);
}

int32_t CProcessGroup::AcceptTypeCategory (int32_t category)
{
    bool accepted = false;
    if (processTypeList != nullptr)
        for (auto* type : *processTypeList)
            if (type->GetTypeCategoryValue() == category && ! type->IsCategoryAccepted())
            {
                type->SetCategoryAccepted();
                accepted = true;
            }

    if (accepted)
        ReorderTypes();
    return 0;
}

int32_t CProcessGroup::GetTypeName (uint32_t typeId, int32_t maxLength, uint8_t* name)
{
    if (typeId == kAnyTypeId)
        return GetGroupName (name, maxLength);
    return GetType (typeId)->GetTypeName (maxLength, name);
}

int32_t CProcessGroup::GetTypeProperty (uint32_t typeId, int32_t property, int32_t* value)
{
    auto* type = FindType (typeId);
    // Unlike the calls that use GetType, an unknown id here is answered with an error code, not
    // thrown.
    return type != nullptr ? type->GetTypeProperty (property, value) : kErrUnknownProcessType;
}

int32_t CProcessGroup::GetStringForKey (uint32_t typeId, int32_t instance, int32_t key, uint8_t* text)
{
    auto* type = GetType (typeId);
    const auto result = type->GetStringForKey (instance, key, text);
    // The type's answer stands when it succeeds; only a failed lookup of key 2 with a text buffer
    // can be replaced.
    if (result == 0 || key != kStereoKey || text == nullptr)
        return result;

    int16_t inputs = 0, outputs = 0;
    type->GetNumInputs (instance, &inputs);
    type->GetNumOutputs (instance, &outputs);
    if (inputs != 2 || outputs != 2)
        return result;

    static constexpr char stereo[] = "stereo mode";
    // The text is handled as a 32-byte length-prefixed buffer: cleared, then the 11 characters
    // appended with a limit of 31.
    ClearText (TextBuffer (text, 32));
    AppendCharacters (31, stereo, sizeof (stereo) - 1, TextBuffer (text, 32));
    return 0;
}

//==============================================================================
template <typename Operation>
int32_t CProcessGroup::Broadcast (Operation&& operation)
{
    // Every type is called even after a failure, and the first nonzero result is returned: results
    // 0, 5, 7 give 5.
    int32_t first = 0;
    if (processTypeList != nullptr)
        for (auto* type : *processTypeList)
        {
            const auto result = operation (*type);
            if (first == 0)
                first = result;
        }
    return first;
}

int32_t CProcessGroup::SetSampleRate (int32_t rate)
{
    // The group keeps its own copy of the value before the types get it.
    CProcessGroupInterface::SetSampleRate (rate);
    return Broadcast ([rate] (CProcessType& type) { return type.SetSampleRate (rate); });
}

int32_t CProcessGroup::Routine125 (int32_t value)
{
    return Broadcast ([value] (CProcessType& type) { return type.Routine125 (value); });
}

int32_t CProcessGroup::SetTimeCodeInfo (SFicTimeCodeInfo* info)
{
    CProcessGroupInterface::SetTimeCodeInfo (info);
    return Broadcast ([info] (CProcessType& type) { return type.SetTimeCodeInfo (info); });
}

int32_t CProcessGroup::SetSharedValue (int32_t a, int32_t value)
{
    CProcessGroupInterface::SetSharedValue (a, value);
    return Broadcast ([a, value] (CProcessType& type) { return type.SetSharedValue (a, value); });
}

int32_t CProcessGroup::Routine16()
{
    return Broadcast ([] (CProcessType& type) { return type.Routine16(); });
}

int32_t CProcessGroup::Routine18()
{
    return Broadcast ([] (CProcessType& type) { return type.Routine18(); });
}

int32_t CProcessGroup::Routine69 (uint8_t flag)
{
    return Broadcast ([flag] (CProcessType& type) { return type.Routine69 (flag); });
}

int32_t CProcessGroup::Routine72 (uint8_t flag)
{
    return Broadcast ([flag] (CProcessType& type) { return type.Routine72 (flag); });
}

//==============================================================================
int32_t CProcessGroup::GetDSPAssignment (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance,
                                         int32_t value)
{
    auto* type = GetType (typeId);

    // out2 carries a request in; only a non-null out2 holding the request value takes this path.
    if (out2 != nullptr && uint32_t (*out2) == kEngineObjectRequest)
    {
        // The seam can replace the default answerer; without one the default is used.
        auto answer = TheProcessModelSeams().answerEngineObjectRequest;
        if (answer == nullptr)
            answer = &AnswerEngineObjectRequest;
        // An unknown instance is answered 0, with out2 left untouched.
        if (auto* process = type->FindProcessInstance (instance); process != nullptr)
            answer (*process, out2);
        return 0;
    }

    // Both are zeroed first, so a failing GetDSPValue leaves out2 at 0; the record is asked for
    // only after the value succeeds.
    Answer (out1, 0);
    Answer (out2, 0);
    auto result = type->GetDSPValue (instance, out1);
    if (result == 0)
        result = type->GetDSPRecord (instance, out2);
    return result;
}

int32_t CProcessGroup::GetDSPAssignmentAgain (int32_t* out1, int32_t* out2, uint32_t typeId, int32_t instance,
                                              int32_t value)
{
    return GetDSPAssignment (out1, out2, typeId, instance, value);
}

//==============================================================================
int32_t CProcessGroup::CreateInstance (uint32_t typeId, int32_t* instance)
{
    auto& state = TheProcessModelState();
    // The server is registered on demand, on the first creation after none exists.
    if (state.daeServer == nullptr)
        RegisterDAEServer();

    // Whatever way the creation fails, the first instance leaves nothing behind.
    bool bracketBegun = false;
    // Runs on any failure but acts only while no instance is live, and ends the bracket only if
    // this call began it.
    auto undoFirst = [this, &bracketBegun] {
        if (liveInstanceCount != 0)
            return;
        UnregisterDAEServer();
        if (bracketBegun)
            EndFirstInstanceBracket();
    };

    // The first instance opens the resource file and keeps it open (not
    // current) while instances live.
    if (TheLibraryState().values.moduleOpenedByHand == 0 && liveInstanceCount == 0
        && ! state.firstInstanceBracketOpen)
    {
        try
        {
            const auto previous = BeginUsePlugInResources();
            // The previous resource file becomes current again while the plug-in file stays open;
            // EndFirstInstanceBracket hands the saved file back.
            toolbox::UseResourceFile (previous);
            state.firstInstanceSavedFile = previous;
            state.firstInstanceBracketOpen = bracketBegun = true;
        }
        catch (...)
        {
            undoFirst();
            throw;
        }
    }

    int32_t result;
    try
    {
        result = GetType (typeId)->CreateInstance (instance);
    }
    catch (...)
    {
        undoFirst();
        throw;
    }

    if (result == 0)
    {
        // The created count only grows and goes into instance names; the live count falls again on
        // deletion.
        ++state.instancesCreated;
        ++liveInstanceCount;
    }
    else
    {
        undoFirst();
    }
    return result;
}

int32_t CProcessGroup::DeleteInstance (uint32_t typeId, int32_t instance)
{
    const auto result = GetType (typeId)->DeleteInstance (instance);
    // Only a successful deletion lowers the count, and clamping at 0 absorbs extra deletions; the
    // last live instance unregisters the server and closes the bracket.
    if (result == 0 && --liveInstanceCount <= 0)
    {
        liveInstanceCount = 0;
        UnregisterDAEServer();
        EndFirstInstanceBracket();
    }
    return result;
}

void CProcessGroup::EndFirstInstanceBracket()
{
    auto& state = TheProcessModelState();
    // A closed bracket is left alone, so calling this twice is harmless.
    if (! state.firstInstanceBracketOpen)
        return;
    state.firstInstanceBracketOpen = false;
    EndUsePlugInResources (state.firstInstanceSavedFile);
}

int32_t CProcessGroup::RegisterDAEServer()
{
    intptr_t allowed = 0;
    // The server is made only when the gestalt query succeeds and the engine is alive; otherwise
    // the state stays null, 0 is returned and control-surface work stays off.
    if (dae::FicGestalt (kGestaltServerAllowed, &allowed) != 0 || ! dae::FicIsAlive())
        return 0;

    auto& state = TheProcessModelState();
    state.daeServer = dae::FicNewServer();
    state.daeObject = dae::FicNewObject (state.daeServer,
                                         dae::FicFindStandardType (state.daeServer, kStandardTypeGroupObject));
    return 0;
}

int32_t CProcessGroup::UnregisterDAEServer()
{
    auto& state = TheProcessModelState();
    // The engine object is deleted before the server it was made from.
    if (state.daeObject != nullptr)
        dae::FicDelete (std::exchange (state.daeObject, nullptr));
    if (state.daeServer != nullptr)
        dae::FicDelete (std::exchange (state.daeServer, nullptr));
    return 0;
}

//==============================================================================
int32_t CProcessGroup::CreateGroupLock()
{
    lockDepth = 0;

    auto* service = GetHostLockService();
    if (service == nullptr)
        return kErrLockCreate;

    const auto version = service->GetVersion();
    if (version <= 0)
        return kErrLockServiceVersion;

    // A version-1 service gives a plain lock; version 2 and above give one named
    // "CProcessGroup<name>".
    if (version < 2)
    {
        groupLock = service->CreateLock();
    }
    else
    {
        uint8_t name[64] = {};
        // The group name is length-prefixed; a failed or empty name gives "<unknown>".
        const bool named = GetGroupName (name, 63) == 0 && name[0] != 0;
        char groupName[64] = "<unknown>";
        if (named)
        {
            // The length is capped at 63 so the terminator fits the 64-byte buffer.
            const auto length = std::min<size_t> (name[0], 63);
            std::memcpy (groupName, name + 1, length);
            groupName[length] = '\0';
        }
        char lockName[96];
        std::snprintf (lockName, sizeof (lockName), "CProcessGroup<%s>", groupName);
        groupLock = service->CreateNamedLock (lockName);
    }
    return groupLock != nullptr ? 0 : kErrLockCreate;
}

int32_t CProcessGroup::DestroyGroupLock()
{
    // The lock is destroyed only through a usable service, but the handle is forgotten either way.
    if (groupLock != nullptr)
        if (auto* service = UsableLockService())
            service->DestroyLock (groupLock);
    groupLock = nullptr;
    return 0;
}

int32_t CProcessGroup::Lock()
{
    if (groupLock != nullptr)
        if (auto* service = UsableLockService())
            service->Lock (groupLock);
    // The depth rises even without a lock, and the new depth is returned.
    return ++lockDepth;
}

bool CProcessGroup::TryLock()
{
    if (groupLock == nullptr)
        return false;
    auto* service = UsableLockService();
    // An answer of 0 from the service means the lock was not taken; the depth rises only on
    // success.
    if (service == nullptr || service->TryLock (groupLock) == 0)
        return false;
    ++lockDepth;
    return true;
}

int32_t CProcessGroup::Unlock()
{
    // The depth falls before the unlock, and the remaining depth is returned.
    --lockDepth;
    if (groupLock != nullptr)
        if (auto* service = UsableLockService())
            service->Unlock (groupLock);
    return lockDepth;
}
} // namespace rtas
