/*
 * Implements the plug-in type that owns a list of process instances. It forwards instance-level
 * operations to the instance found by its 1-based index. It broadcasts type-wide settings to every
 * instance and keeps some of them so it can hand them to instances created later. It creates and
 * disposes of instances. It also keeps a small cache of page tables, with as many slots as
 * kPageTableKinds has kinds. Tables are loaded from the plug-in's resources by a name made from
 * the type ID, and the least recently used slot is evicted first. The constructor needs the
 * plug-in group to exist already, because it reads the sample rate and time code from it.
 */
#include "formats/rtas/process/CProcessType.h"


#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/ProcessModelState.h"
#include "formats/rtas/base/ToolboxHolders.h"

#include <algorithm>
#include <cstring>

namespace rtas
{
namespace
{
// Resolves the group recorded in the library state. A missing group throws kErrNoPlugInGroup
// instead of returning null, so every caller can use the reference directly.
CProcessGroupInterface& Group()
{
    auto* group = TheLibraryState().values.plugInGroupInstance;
    if (group == nullptr)
        throw CDAEError (kErrNoPlugInGroup);
    return *group;
}

// Marks a cache slot that holds no table yet. GetPageTable treats such slots as older than any
// slot that has been used.
constexpr uint32_t kNoPageTableKind = orq::fourCC ("----");
} // namespace

// Takes the group's sample rate and time-code words as the type's starting values. AddNewInstance
// later passes the stored sample rate on to each new instance.
CProcessType::CProcessType()
{
    auto& group = Group();
    sampleRate = group.GetSampleRate();
    timeCodeWord1 = group.GetTimeCodeWord1();
    timeCodeWord2 = group.GetTimeCodeWord2();

    // Every slot starts empty and stamped with the same tick. The first lookups therefore fill the
    // slots in array order, because max_element keeps the first of equal ages.
    const auto now = toolbox::TickCount();
    for (auto& entry : pageTableCache)
        entry = { nullptr, kNoPageTableKind, now };
}

CProcessType::~CProcessType()
{
    // The group empties every type first; a type deleted on its own still
    // disposes of what it holds.
    DeleteAllInstances();
}

//==============================================================================
// Instance-level operations: the instance named by the first argument answers.
#define ORQ_RTAS_TYPE_DROP_INSTANCE(instance, ...) (__VA_ARGS__)
// Expands to nothing, so table entries of the categories passed this macro get no definition here.
#define ORQ_RTAS_TYPE_IGNORE(...)
// Emits the body written in the operation table itself as the member's definition.
#define ORQ_RTAS_TYPE_DEFINE_OP(slot, result, name, parameters, arguments, ...) \
    result CProcessType::name parameters __VA_ARGS__
// Defines an instance-level operation that returns a code. It looks up the instance, answers
// kErrUnknownInstance when no instance has that index, and otherwise returns what the instance
// answers. The argument list goes through DROP_INSTANCE, which strips its first element, so the
// instance receives only the remaining arguments.
#define ORQ_RTAS_TYPE_DEFINE_INSTANCE(slot, result, name, parameters, arguments)        \
    result CProcessType::name parameters                                                \
    {                                                                                   \
        auto* process = FindProcessInstance (instance);                                 \
        if (process == nullptr)                                                         \
            return kErrUnknownInstance;                                                 \
        return process->name ORQ_RTAS_TYPE_DROP_INSTANCE arguments;                     \
    }
// The same for operations whose instance method returns nothing. A failed lookup still answers
// kErrUnknownInstance, and success always answers 0.
#define ORQ_RTAS_TYPE_DEFINE_INSTANCE_0(slot, result, name, parameters, arguments)      \
    result CProcessType::name parameters                                                \
    {                                                                                   \
        auto* process = FindProcessInstance (instance);                                 \
        if (process == nullptr)                                                         \
            return kErrUnknownInstance;                                                 \
        process->name ORQ_RTAS_TYPE_DROP_INSTANCE arguments;                            \
        return 0;                                                                       \
    }
// Expands the operation table once. The second and fifth categories produce nothing here, and the
// header declares the fifth one pure.
ORQ_RTAS_PROCESS_TYPE_OPERATIONS (ORQ_RTAS_TYPE_DEFINE_OP, ORQ_RTAS_TYPE_IGNORE, ORQ_RTAS_TYPE_DEFINE_INSTANCE,
                                  ORQ_RTAS_TYPE_DEFINE_INSTANCE_0, ORQ_RTAS_TYPE_IGNORE)
#undef ORQ_RTAS_TYPE_DEFINE_INSTANCE_0
#undef ORQ_RTAS_TYPE_DEFINE_INSTANCE
#undef ORQ_RTAS_TYPE_DEFINE_OP
#undef ORQ_RTAS_TYPE_IGNORE
#undef ORQ_RTAS_TYPE_DROP_INSTANCE

CProcess* CProcessType::FindProcessInstance (int32_t index) const
{
    // Instance indices start at 1, so 0 and negative values return null without scanning.
    if (index <= 0)
        return nullptr;
    // A linear scan. Indices are not positions in the vector: deleting an instance leaves a gap in
    // the numbering that AddNewInstance fills later.
    for (auto* process : instances)
        if (process->GetInstanceIndex() == index)
            return process;
    return nullptr;
}

// The instance's answer to a question without arguments, written to the out word.
static int32_t AnswerFromInstance (CProcess* process, int32_t* out, int32_t (CProcess::*question)())
{
    // A missing instance answers kErrUnknownInstance and leaves the out word untouched.
    if (process == nullptr)
        return kErrUnknownInstance;
    return AnswerOut (out, (process->*question)());
}

int32_t CProcessType::GetDSPValue (int32_t instance, int32_t* value)
{
    return AnswerFromInstance (FindProcessInstance (instance), value, &CProcess::GetDSPValue);
}

int32_t CProcessType::GetDSPRecord (int32_t instance, int32_t* record)
{
    return AnswerFromInstance (FindProcessInstance (instance), record, &CProcess::GetDSPRecord);
}

SFicTDMAutoElem** CProcessType::GetTDMAutomationElements (int32_t instance, int32_t value)
{
    auto* process = FindProcessInstance (instance);
    // These two lookups answer null instead of an error code when no instance has the index.
    return process != nullptr ? process->GetTDMAutomationElements (value) : nullptr;
}

void* CProcessType::GetAutomationPointers (int32_t instance, int32_t value)
{
    auto* process = FindProcessInstance (instance);
    return process != nullptr ? process->GetAutomationPointers (value) : nullptr;
}

//==============================================================================
template <typename Operation>
int32_t CProcessType::Broadcast (Operation&& operation)
{
    // Keeps the first non-zero result, so results 0, 7, 3 give 7. Every instance is still called
    // after a failure, so all of them receive the setting.
    int32_t first = 0;
    for (auto* process : instances)
    {
        const auto result = operation (*process);
        if (first == 0)
            first = result;
    }
    return first;
}

int32_t CProcessType::SetTypeIndex (int16_t index)
{
    // The type keeps its own copy before broadcasting, so AddNewInstance can give instances
    // created later the same value.
    typeIndex = index;
    return Broadcast ([index] (CProcess& process) { return process.SetTypeIndex (index); });
}

int32_t CProcessType::SetSampleRate (int32_t rate)
{
    sampleRate = rate;
    return Broadcast ([rate] (CProcess& process) { return process.SetSampleRate (rate); });
}

int32_t CProcessType::Routine125 (int32_t value)
{
    secondValue = value;
    return Broadcast ([value] (CProcess& process) { return process.Routine125 (value); });
}

int32_t CProcessType::SetTimeCodeInfo (SFicTimeCodeInfo* info)
{
    // The type's time-code words are updated from info before each instance receives the same
    // record pointer.
    StoreTimeCodeWords (info, timeCodeWord1, timeCodeWord2);
    return Broadcast ([info] (CProcess& process) { return process.SetTimeCodeInfo (info); });
}

int32_t CProcessType::Routine69 (uint8_t flag)
{
    // Nothing is stored on the type for these flags; only instances that already exist receive
    // them.
    return Broadcast ([flag] (CProcess& process) { return process.Routine69 (flag); });
}

int32_t CProcessType::Routine72 (uint8_t flag)
{
    return Broadcast ([flag] (CProcess& process) { return process.Routine72 (flag); });
}

int32_t CProcessType::SetSharedValue (int32_t a, int32_t value)
{
    sharedValue = value;
    return Broadcast ([a, value] (CProcess& process) { return process.SetSharedValue (a, value); });
}

//==============================================================================
int32_t CProcessType::GetTypeName (int32_t, uint8_t* name)
{
    // Writes a fixed placeholder name into a 32-byte length-prefixed buffer, at most 31 characters
    // long. The instance argument is ignored, and a null buffer still answers 0.
    if (name != nullptr)
    {
        static constexpr char unnamed[] = "Unnamed";
        ClearText (TextBuffer (name, 32));
        AppendCharacters (31, unnamed, sizeof (unnamed) - 1, TextBuffer (name, 32));
    }
    return 0;
}

int32_t CProcessType::GetStemFormats (int32_t, SFicPlugInStemFormats* formats)
{
    // Every slot is filled with -100 before the answer is decided, whatever property 29 holds.
    if (formats != nullptr)
        std::fill (std::begin (formats->formats), std::end (formats->formats), -100);

    // The answer depends only on the value read for property 29: a non-zero value gives
    // kErrNoStemFormats, and zero gives 0.
    int32_t property = 0;
    GetTypeProperty (29, &property);
    return property != 0 ? kErrNoStemFormats : 0;
}

int32_t CProcessType::GetTypeProperty21 (int32_t, uint32_t* out)
{
    // The value is written out as unsigned even when GetTypeProperty fails, and that failure code
    // is then returned.
    int32_t value = 0;
    const auto result = GetTypeProperty (21, &value);
    AnswerOut (out, uint32_t (value));
    return result;
}

int16_t CProcessType::AskOrThrow (int32_t (CProcessType::*operation) (int32_t instance, int16_t* count))
{
    int16_t count = 0;
    // Asks on behalf of instance -1 and turns any non-zero result into a CDAEError, so callers get
    // either a plain count or an exception.
    if (const auto result = (this->*operation) (-1, &count); result != 0)
        throw CDAEError (result);
    return count;
}

int16_t CProcessType::GetNumInputsOrThrow() { return AskOrThrow (&CProcessType::GetNumInputs); }

int16_t CProcessType::GetNumOutputsOrThrow() { return AskOrThrow (&CProcessType::GetNumOutputs); }

//==============================================================================
int32_t CProcessType::CreateInstance (int32_t* index)
{
    // Page tables are loaded up front unless the module was opened by hand. CreateInstanceCore
    // then builds the instance.
    if (TheLibraryState().values.moduleOpenedByHand == 0)
        RegisterPageTables();
    return CreateInstanceCore (index);
}

int32_t CProcessType::AddNewInstance (CProcess* instance, int32_t* index)
{
    if (instance == nullptr)
        return kErrNullPointer;

    try
    {
        // The smallest positive index that no instance has.
        int16_t candidate = 1;
        // Walks up from 1, so with indices 1, 2 and 4 in use the new instance gets 3.
        while (FindProcessInstance (candidate) != nullptr)
            ++candidate;

        // The instance is listed and its index reported before setup. A throw in any setup step
        // therefore finds it in the list, and the catch block removes it.
        instances.push_back (instance);
        AnswerOut (index, candidate);

        // Setup order is: the type link, the type index, the instance's own index, then
        // Initialise. Only after that come the sample rate and the Routine125 value held by the
        // type.
        instance->SetType (this);
        instance->SetTypeIndex (typeIndex);
        instance->SetInstanceIndex (candidate);
        instance->Initialise();
        instance->SetSampleRate (sampleRate);
        instance->Routine125 (secondValue);
    }
    catch (...)
    {
        // CloseInstance runs first. An instance that is already listed then leaves the list
        // through RemoveInstance, while one that failed before push_back is only disposed. In both
        // cases the caller's pointer is gone and the exception continues.
        instance->CloseInstance();
        if (std::find (instances.begin(), instances.end(), instance) != instances.end())
            RemoveInstance (instance);
        else
            DisposeInstance (instance);
        throw;
    }
    return 0;
}

int32_t CProcessType::DeleteInstance (int32_t index)
{
    // Unknown indices answer kErrUnknownInstance. Otherwise the instance is unlisted and disposed,
    // which may free it.
    auto* process = FindProcessInstance (index);
    if (process == nullptr)
        return kErrUnknownInstance;
    RemoveInstance (process);
    return 0;
}

void CProcessType::RemoveInstance (CProcess* instance)
{
    // Erase-remove drops every occurrence of the pointer before disposal, so the list never holds
    // a disposed instance.
    instances.erase (std::remove (instances.begin(), instances.end(), instance), instances.end());
    DisposeInstance (instance);
}

void CProcessType::DisposeInstance (CProcess* instance)
{
    // Teardown always runs first, whichever way the object is freed afterwards.
    instance->Teardown();

    IACFUnknown* unknown = nullptr;
    // An instance that exposes an unknown is freed by reference count instead of by delete; an
    // instance without one is deleted directly.
    instance->GetUnknown (&unknown);
    if (unknown != nullptr)
    {
        // Once for the reference just handed out and once for the list's;
        // the count then deletes the object.
        auto release = TheProcessModelSeams().releaseUnknown;
        // A release function set in the process-model seams takes precedence; otherwise the host's
        // release is used.
        if (release == nullptr)
            release = &ReleaseHostUnknown;
        release (unknown);
        release (unknown);
    }
    else
    {
        delete instance;
    }
}

int32_t CProcessType::DeleteAllInstances()
{
    // Moving the list out first means that a disposal which looks at the type sees no instances.
    // The clear call then leaves the moved-from vector in a known empty state.
    auto list = std::move (instances);
    instances.clear();
    for (auto* process : list)
        DisposeInstance (process);
    return 0;
}

//==============================================================================
int32_t CProcessType::RegisterPageTables()
{
    // Because the cache is sized to this list, asking for each kind once on a fresh type fills
    // every slot in list order.
    for (auto kind : kPageTableKinds)
        GetPageTable (kind);
    return 0;
}

bool CProcessType::IsPageTableCached (uint32_t kind) const noexcept
{
    // Compares kinds only, so lastUse stays as it was and the slot keeps its place in the eviction
    // order.
    return std::any_of (pageTableCache.begin(), pageTableCache.end(),
                        [kind] (const PageTableCacheEntry& entry) { return entry.kind == kind; });
}

const PageTableData* CProcessType::GetPageTable (uint32_t kind)
{
    // A hit stamps the slot with the current tick and returns the cached table. That table can be
    // null when its load found nothing, and a null table stays cached without a reload until the
    // slot is evicted.
    const auto now = toolbox::TickCount();
    for (auto& entry : pageTableCache)
        if (entry.kind == kind)
        {
            entry.lastUse = now;
            return entry.data.get();
        }

    // The least recently used entry gives way (the first of equals); an
    // entry never used counts as the oldest, so that kinds asked for within
    // one tick do not push each other out.  Ticks are compared by their age,
    // so a counter that wrapped still orders them.
    auto age = [now] (const PageTableCacheEntry& entry) {
        // For example, with now at 5 after a wrap and lastUse at 0xFFFFFFFE, unsigned subtraction
        // gives an age of 7. That slot counts as older than one used at tick 2, whose age is 3.
        return entry.kind == kNoPageTableKind ? UINT64_MAX : uint64_t (uint32_t (now - entry.lastUse));
    };
    auto oldest = std::max_element (pageTableCache.begin(), pageTableCache.end(),
                                    [&age] (const PageTableCacheEntry& a, const PageTableCacheEntry& b) {
                                        return age (a) < age (b);
                                    });
    // The old table is freed before the new one loads, so at most one of them is alive at a time.
    oldest->data.reset();
    oldest->data.reset (LoadPageTable (kind));
    oldest->kind = kind;
    oldest->lastUse = now;
    return oldest->data.get();
}

int32_t CProcessType::GetPageTableName (uint8_t* name)
{
    // The name is a four-character length-prefixed text made from the type ID, most significant
    // byte first. For example, ID 0x01020304 gives the bytes 4, 1, 2, 3, 4.
    uint32_t id = 0;
    const auto result = GetTypeID (&id);
    // A null buffer still asks for the ID and answers its result. When the ID cannot be read, the
    // name is left empty.
    if (name == nullptr)
        return result;
    if (result != 0)
    {
        name[0] = 0;
        return result;
    }
    name[0] = 4;
    for (int i = 0; i < 4; ++i)
        name[1 + i] = uint8_t (id >> (24 - 8 * i));
    return 0;
}

namespace
{
// Takes a resource of the current file out of the host's care.
HostHandle FindPageTableResource (uint32_t kind, const uint8_t* name)
{
    // Accepts a resource only when its own name equals the requested one exactly; the host's named
    // lookup alone is not relied on.
    auto sameName = [name] (HostHandle resource) {
        uint8_t found[256] = {};
        int16_t id = 0;
        uint32_t type = 0;
        toolbox::GetResourceInfo (resource, &id, &type, found);
        return EqualTexts (found, name);
    };

    // Tries the named lookup first. If it returns a resource whose name differs, that resource is
    // released and the indexed search follows.
    if (auto resource = toolbox::GetNamedResource (kind, name))
    {
        if (sameName (resource))
            return resource;
        toolbox::ReleaseResource (resource);
    }

    // Counts down from the last index to 1 and releases every resource that does not match, so
    // none stays held. The first match from the top wins.
    for (auto index = toolbox::CountResources (kind); index >= 1; --index)
    {
        auto resource = toolbox::GetIndexedResource (kind, index);
        if (resource == nullptr)
            continue; // nothing at this index: look at the next
        if (sameName (resource))
            return resource;
        toolbox::ReleaseResource (resource);
    }
    return nullptr;
}
} // namespace

PageTableData* CProcessType::LoadPageTable (uint32_t kind)
{
    uint8_t name[256] = {};
    // If GetPageTableName fails, the zeroed buffer remains, which is an empty name.
    GetPageTableName (name);

    HostHandle resource = nullptr;
    {
        // The plug-in's resources are made current only for the search and the detach. The
        // previous state is restored on both the normal path and the exception path.
        const auto previous = BeginUsePlugInResources();
        try
        {
            resource = FindPageTableResource (kind, name);
            if (resource != nullptr)
                toolbox::DetachResource (resource);
        }
        catch (...)
        {
            EndUsePlugInResources (previous);
            throw;
        }
        EndUsePlugInResources (previous);
    }

    if (resource == nullptr)
        return nullptr;

    HostBlockHolder block (resource);
    const auto size = toolbox::BlockSize (resource);
    HostBlockLockHolder locked (resource);
    // An empty block, or one whose memory is gone, yields no table. GetPageTable caches this null
    // just like a real table.
    if (size <= 0 || *resource == nullptr)
        return nullptr;

    // The table as loaded, with two zero bytes after it.
    std::vector<uint8_t> bytes (size_t (size) + 2, 0);
    // Copies size bytes and leaves the two extra zero bytes after them. The parsed table is
    // released to the caller, and GetPageTable's cache slot takes ownership of it.
    std::memcpy (bytes.data(), *resource, size_t (size));
    return PageTableData::parse (bytes.data(), bytes.size()).release();
}
} // namespace rtas
