/*
 * Models the audio engine for plug-ins. Every engine call goes through the recorder and then acts
 * on an in-memory model guarded by one mutex. Objects are numbered handles of three kinds
 * (servers, types and plain objects), and listener objects gather settings that decide which
 * delivered tokens get queued for them. A token moves from the queue to the taken list when a task
 * fetches it and leaves that list when handed back, while dispatched tokens are copied out for
 * inspection. setDefaults restores the model, and reset also clears the recorder and lock service.
 */
#include "hosts/rtas/DAEStandIn.h"

#include <algorithm>
#include <cstring>

namespace rtas_host
{
namespace
{
constexpr int16_t kNoErr = 0;
} // namespace

// Construction fills the model through setDefaults.
DAEStandIn::DAEStandIn() { setDefaults(); }

DAEStandIn& TheDAE()
{
    // A function-local static, so there is one engine per process, built on the first call.
    static DAEStandIn engine;
    return engine;
}

void DAEStandIn::setDefaults()
{
    // The lock-service gestalt answers with the address of the locks member, seen through its
    // rtas::IHostLockService interface.
    gestalts = {
        { rtas::kGestaltServerAllowed, { kNoErr, 1 } },
        { rtas::kGestaltLockService, { kNoErr, reinterpret_cast<intptr_t> (static_cast<rtas::IHostLockService*> (&locks)) } },
        { rtas::kGestaltConnectionBracket, { kNoErr, 0 } },
        { rtas::kGestaltTypePropertyStands, { kNoErr, 0 } },
        { rtas::kGestaltHostCallbackFlag, { kNoErr, 0 } },
    };
    alive = true;
    // Handles count up from this value, as newObject shows.
    nextObject = 0x1000;
    objects.clear();
    standardTypes.clear();
    nextNameId = 100;
    names.clear();
    queuedTokens.clear();
    takenTokens.clear();
    dispatched.clear();
    prepared = false;
    midiClients.clear();
    openProc = nullptr;
    closeProc = nullptr;
}

void DAEStandIn::reset()
{
    // The recorder and lock service are cleared before the mutex is taken, and setDefaults runs
    // under it.
    recorder.clear();
    locks.reset();
    std::lock_guard<std::mutex> guard (state);
    setDefaults();
}

//==============================================================================
void DAEStandIn::setGestalt (uint32_t selector, int16_t result, intptr_t answer)
{
    std::lock_guard<std::mutex> guard (state);
    // Replaces any earlier entry. result is what FicGestalt returns along with the answer.
    gestalts[selector] = { result, answer };
}

void DAEStandIn::removeGestalt (uint32_t selector)
{
    std::lock_guard<std::mutex> guard (state);
    gestalts.erase (selector);
}

void DAEStandIn::setAlive (bool isAlive)
{
    std::lock_guard<std::mutex> guard (state);
    alive = isAlive;
}

size_t DAEStandIn::liveObjectCount() const
{
    std::lock_guard<std::mutex> guard (state);
    // Servers, types and plain objects all count.
    return objects.size();
}

std::map<std::string, int64_t> DAEStandIn::listenerSettings (FicObjectRef listener) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = objects.find (listener);
    // Returns a copy, and an unknown handle gives an empty map.
    return found != objects.end() ? found->second.settings : std::map<std::string, int64_t>();
}

std::map<uint32_t, std::pair<uint32_t, std::string>> DAEStandIn::reservedNames() const
{
    std::lock_guard<std::mutex> guard (state);
    return names;
}

void DAEStandIn::queueToken (SDSTaskValue* taskValue, const SDSControlToken& token)
{
    std::lock_guard<std::mutex> guard (state);
    // The queue owns its own copy of the token.
    queuedTokens.push_back ({ taskValue, std::make_unique<SDSControlToken> (token) });
}

size_t DAEStandIn::deliverToken (const SDSControlToken& token)
{
    std::lock_guard<std::mutex> guard (state);
    size_t queued = 0;
    for (const auto& [object, entry] : objects)
    {
        const auto& settings = entry.settings;
        auto is = [&settings] (const char* setting, int64_t value) {
            auto found = settings.find (setting);
            return found != settings.end() && found->second == value;
        };
        // A listener matches when it is a plain object whose name, type and subtype settings equal
        // the token's and it has a task value. Each match queues its own copy, so two matching
        // listeners give two entries and a return of 2.
        if (entry.kind == Kind::object && is ("name", token.destinationNameId) && is ("type", token.type)
            && is ("subtype", token.subtype) && settings.count ("taskValue") > 0)
        {
            auto* taskValue = reinterpret_cast<SDSTaskValue*> (intptr_t (settings.at ("taskValue")));
            queuedTokens.push_back ({ taskValue, std::make_unique<SDSControlToken> (token) });
            ++queued;
        }
    }
    return queued;
}

size_t DAEStandIn::queuedTokenCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return queuedTokens.size();
}

std::vector<std::string> DAEStandIn::leftovers() const
{
    std::lock_guard<std::mutex> guard (state);
    std::vector<std::string> lines;
    // The result is empty when no names, servers, objects, tokens, clients or preparation remain.
    for (const auto& [id, name] : names)
        lines.push_back ("name " + std::to_string (id) + " \"" + name.second + "\"");
    for (const auto& [object, entry] : objects)
        if (entry.kind != Kind::type)
            lines.push_back (std::string (entry.kind == Kind::server ? "server" : "object ")
                             + (entry.settings.empty() ? "" : "(listener)"));
    if (! queuedTokens.empty())
        lines.push_back (std::to_string (queuedTokens.size()) + " tokens queued");
    if (! takenTokens.empty())
        lines.push_back (std::to_string (takenTokens.size()) + " tokens taken and not handed back");
    if (! midiClients.empty())
        lines.push_back (std::to_string (midiClients.size()) + " direct-MIDI clients");
    if (prepared)
        lines.push_back ("prepared for connections");
    return lines;
}

std::vector<SDSControlToken> DAEStandIn::dispatchedTokens() const
{
    std::lock_guard<std::mutex> guard (state);
    return dispatched;
}

size_t DAEStandIn::tokensTakenNotReturned() const
{
    std::lock_guard<std::mutex> guard (state);
    return takenTokens.size();
}

bool DAEStandIn::preparedForConnections() const
{
    std::lock_guard<std::mutex> guard (state);
    return prepared;
}

size_t DAEStandIn::directMIDIClientCount() const
{
    std::lock_guard<std::mutex> guard (state);
    return midiClients.size();
}

DirectMIDIClientStandIn* DAEStandIn::directMIDIClient (intptr_t reference) const
{
    std::lock_guard<std::mutex> guard (state);
    auto found = midiClients.find (reference);
    // The client stays owned by midiClients.
    return found != midiClients.end() ? found->second.get() : nullptr;
}

rtas::PlugInOpenProc DAEStandIn::registeredOpenProc() const
{
    std::lock_guard<std::mutex> guard (state);
    return openProc;
}

rtas::PlugInCloseProc DAEStandIn::registeredCloseProc() const
{
    std::lock_guard<std::mutex> guard (state);
    return closeProc;
}

//==============================================================================
FicObjectRef DAEStandIn::newObject (Kind kind)
{
    // Handles are numbers, not addresses: after setDefaults the first is 0x1010 and the next
    // 0x1020. Callers of this and of isObject must already hold the mutex.
    auto object = reinterpret_cast<FicObjectRef> (nextObject += 0x10);
    objects[object] = { kind, {} };
    return object;
}

bool DAEStandIn::isObject (FicObjectRef object, Kind kind) const
{
    auto found = objects.find (object);
    return found != objects.end() && found->second.kind == kind;
}

int16_t DAEStandIn::setListener (FicObjectRef listener, const char* setting, int64_t value)
{
    std::lock_guard<std::mutex> guard (state);
    // Servers, types and unknown handles are refused with kNotFound.
    if (! isObject (listener, Kind::object))
        return kNotFound;

    // Values are kept as 64-bit numbers by setting name, and a later call for the same setting
    // overwrites the earlier value.
    objects[listener].settings[setting] = value;
    return kNoErr;
}

//==============================================================================
int16_t DAEStandIn::FicGestalt (uint32_t selector, intptr_t* answer)
{
    return recorder.call ("FicGestalt", fourCCText (selector), kUnknownSelector, [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = gestalts.find (selector);
        // An unknown selector gives kUnknownSelector even when answer is null, and a known one
        // with nowhere to write gives kParamErr. Otherwise the stored answer is written and the
        // stored result, which setGestalt can make nonzero, is returned.
        if (found == gestalts.end())
            return kUnknownSelector;
        if (answer == nullptr)
            return kParamErr;
        *answer = found->second.second;
        return found->second.first;
    }, selector, answer);
}

uint8_t DAEStandIn::FicIsAlive()
{
    return recorder.call ("FicIsAlive", {}, uint8_t (0), [this] {
        std::lock_guard<std::mutex> guard (state);
        return uint8_t (alive ? 1 : 0);
    });
}

FicObjectRef DAEStandIn::FicNewServer()
{
    return recorder.call ("FicNewServer", {}, FicObjectRef (nullptr), [this] {
        std::lock_guard<std::mutex> guard (state);
        return newObject (Kind::server);
    });
}

FicObjectRef DAEStandIn::FicFindStandardType (FicObjectRef server, int32_t which)
{
    return recorder.call ("FicFindStandardType", {}, FicObjectRef (nullptr), [=] {
        std::lock_guard<std::mutex> guard (state);
        if (! isObject (server, Kind::server))
            return FicObjectRef (nullptr);
        // There is one type per which: later calls return the same handle until FicDelete clears
        // it.
        auto& type = standardTypes[which];
        if (type == nullptr)
            type = newObject (Kind::type);
        return type;
    }, server, which);
}

FicObjectRef DAEStandIn::FicNewObject (FicObjectRef server, FicObjectRef type)
{
    return recorder.call ("FicNewObject", {}, FicObjectRef (nullptr), [=] {
        std::lock_guard<std::mutex> guard (state);
        // Both handles must be live and of the right kind.
        if (! isObject (server, Kind::server) || ! isObject (type, Kind::type))
            return FicObjectRef (nullptr);
        return newObject (Kind::object);
    }, server, type);
}

int16_t DAEStandIn::FicDelete (FicObjectRef object)
{
    return recorder.call ("FicDelete", {}, kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = objects.find (object);
        if (found == objects.end())
            return kNotFound;
        // Deleting a type drops it from standardTypes, so the next lookup makes a new one.
        if (found->second.kind == Kind::type)
            for (auto& entry : standardTypes)
                if (entry.second == object)
                    entry.second = nullptr;

        // A listener's tokens never reach its task once it is gone.
        if (auto taskValue = found->second.settings.find ("taskValue"); taskValue != found->second.settings.end())
        {
            // The stored setting is read back as the task-value pointer. Tokens already taken are
            // not touched.
            auto* value = reinterpret_cast<SDSTaskValue*> (intptr_t (taskValue->second));
            queuedTokens.erase (std::remove_if (queuedTokens.begin(), queuedTokens.end(),
                                                [value] (const QueuedToken& queued) { return queued.taskValue == value; }),
                                queuedTokens.end());
        }
        objects.erase (found);
        return kNoErr;
    }, object);
}

int16_t DAEStandIn::FicSDSReserveName (uint32_t parentId, const uint8_t* name, uint32_t* nameId)
{
    return recorder.call ("FicSDSReserveName", textOf (name), kParamErr, [=] {
        // Pointers are checked before the lock is taken. There is no duplicate check, so reserving
        // the same name twice after setDefaults yields ids 100 and 101.
        if (name == nullptr || nameId == nullptr)
            return kParamErr;
        std::lock_guard<std::mutex> guard (state);
        *nameId = nextNameId++;
        names[*nameId] = { parentId, textOf (name) };
        return kNoErr;
    }, parentId, name, nameId);
}

int16_t DAEStandIn::FicSDSGetNameId (uint32_t parentId, const uint8_t* name, uint32_t* nameId)
{
    return recorder.call ("FicSDSGetNameId", textOf (name), kParamErr, [=] {
        if (name == nullptr || nameId == nullptr)
            return kParamErr;
        std::lock_guard<std::mutex> guard (state);
        const auto text = textOf (name);
        // Reservations are searched first by parent and text together, and the first match wins.
        for (const auto& entry : names)
            if (entry.second.first == parentId && entry.second.second == text)
            {
                *nameId = entry.first;
                return kNoErr;
            }
        // A nameless lookup under parent 0 answers with kRootNameId when no reservation matches.
        if (parentId == 0 && text.empty())
        {
            *nameId = kRootNameId;
            return kNoErr;
        }
        return kNotFound;
    }, parentId, name, nameId);
}

int16_t DAEStandIn::FicSDSFreeName (uint32_t parentId, const uint8_t* name)
{
    return recorder.call ("FicSDSFreeName", textOf (name), kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        if (name == nullptr)
            return names.erase (parentId) > 0 ? kNoErr : kNotFound;

        const auto text = textOf (name);
        // Only the first reservation with that parent and text is removed per call.
        for (auto entry = names.begin(); entry != names.end(); ++entry)
            if (entry->second.first == parentId && entry->second.second == text)
            {
                names.erase (entry);
                return kNoErr;
            }
        return kNotFound;
    }, parentId, name);
}

int16_t DAEStandIn::FicSDSSetListenerName (FicObjectRef listener, uint32_t nameId, int32_t flag)
{
    return recorder.call ("FicSDSSetListenerName", {}, kNotFound, [=] {
        const auto result = setListener (listener, "name", nameId);
        // The flag is stored only when the name was accepted.
        return result != kNoErr ? result : setListener (listener, "nameFlag", flag);
    }, listener, nameId, flag);
}

#define ORQ_RTAS_LISTENER_SETTER_BODY(function, setting)                                                     \
    int16_t DAEStandIn::function (FicObjectRef listener, uint32_t value)                                     \
    {                                                                                                        \
        return recorder.call (#function, {}, kNotFound, [=] { return setListener (listener, setting, value); }, \
                              listener, value);                                                              \
    }
// Each setter stores its value under the setting shown. deliverToken matches on type and subtype.
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerType, "type")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerSubType, "subtype")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerGoal, "goal")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerCriticalFlag, "critical")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerLatestFlag, "latest")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerProtocol, "protocol")
ORQ_RTAS_LISTENER_SETTER_BODY (FicSDSSetListenerManufacturer, "manufacturer")
#undef ORQ_RTAS_LISTENER_SETTER_BODY

int16_t DAEStandIn::FicSDSSetListenerTaskVal (FicObjectRef listener, SDSTaskValue* taskValue)
{
    return recorder.call ("FicSDSSetListenerTaskVal", {}, kNotFound, [=] {
        // Kept as an integer setting, which deliverToken and FicDelete turn back into the pointer.
        return setListener (listener, "taskValue", StandInRecorder::argumentValue (taskValue));
    }, listener, taskValue);
}

int16_t DAEStandIn::FicSDSSetListenerTask (FicObjectRef listener, FicObjectRef task)
{
    return recorder.call ("FicSDSSetListenerTask", {}, kNotFound, [=] {
        return setListener (listener, "task", StandInRecorder::argumentValue (task));
    }, listener, task);
}

int16_t DAEStandIn::FicSDSGetTokenAndTaskVal (FicObjectRef task, int32_t* iteration, SDSTaskValue** taskValue,
                                             SDSControlToken** token)
{
    return recorder.call ("FicSDSGetTokenAndTaskVal", {}, kNotFound, [=] {
        // Null out-pointers give kParamErr before the task is checked.
        if (iteration == nullptr || taskValue == nullptr || token == nullptr)
            return kParamErr;
        std::lock_guard<std::mutex> guard (state);
        if (! isObject (task, Kind::object))
            return kNotFound;

        *token = nullptr;
        *taskValue = nullptr;
        // An empty queue is not an error: both outputs are null and iteration stays as it was.
        if (queuedTokens.empty())
            return kNoErr;

        // Tokens come from the front of the shared queue, whichever task asks. Ownership moves to
        // takenTokens, so the handed-out pointer stays valid until FicSDSDoneWithToken, and
        // iteration goes up by one per token handed out.
        auto next = std::move (queuedTokens.front());
        queuedTokens.pop_front();
        *taskValue = next.taskValue;
        *token = next.token.get();
        takenTokens.push_back (std::move (next.token));
        ++*iteration;
        return kNoErr;
    }, task, iteration, taskValue, token);
}

int16_t DAEStandIn::FicSDSDispatchToken (const SDSControlToken* token)
{
    return recorder.call ("FicSDSDispatchToken", {}, kNotFound, [=] {
        if (token == nullptr)
            return kParamErr;
        // Only the bytes the token says it has are the sender's.
        SDSControlToken copy {};
        // A size of 8 copies 8 bytes and leaves the rest zero, and a size above the struct is cut
        // to sizeof (copy).
        std::memcpy (&copy, token, std::min<size_t> (token->size, sizeof (copy)));
        std::lock_guard<std::mutex> guard (state);
        dispatched.push_back (copy);
        return kNoErr;
    }, token);
}

int16_t DAEStandIn::FicSDSDoneWithToken (SDSControlToken* token)
{
    return recorder.call ("FicSDSDoneWithToken", {}, kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        auto found = std::find_if (takenTokens.begin(), takenTokens.end(),
                                   [token] (const auto& taken) { return taken.get() == token; });
        // Only tokens handed out and not yet returned are accepted. Erasing one destroys it.
        if (found == takenTokens.end())
            return kNotFound;
        takenTokens.erase (found);
        return kNoErr;
    }, token);
}

int16_t DAEStandIn::FicPersonalityDoIdle()
{
    // Does nothing beyond being recorded.
    return recorder.call ("FicPersonalityDoIdle", {}, kNotFound, [] { return kNoErr; });
}

int16_t DAEStandIn::FicPrepareForConnections (int32_t reserved, uint8_t on)
{
    return recorder.call ("FicPrepareForConnections", {}, kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        // The reserved argument is ignored, and any nonzero value of on counts as prepared.
        prepared = on != 0;
        return kNoErr;
    }, reserved, on);
}

uint8_t DAEStandIn::FicPrepareForConnectionsStatus (int32_t reserved)
{
    return recorder.call ("FicPrepareForConnectionsStatus", {}, uint8_t (0), [=] {
        std::lock_guard<std::mutex> guard (state);
        return uint8_t (prepared ? 1 : 0);
    }, reserved);
}

#define ORQ_RTAS_CONVERSANT_BODY(function)                                                              \
    int16_t DAEStandIn::function (SFicPlugInSpec* spec, int16_t index)                                  \
    {                                                                                                   \
        return recorder.call (#function, {}, kNotFound, [=] { return spec != nullptr ? kNoErr : kParamErr; }, \
                              spec, index);                                                             \
    }
// These four only check that spec is not null. index is recorded but otherwise unused.
ORQ_RTAS_CONVERSANT_BODY (FicReactivateTalker)
ORQ_RTAS_CONVERSANT_BODY (FicDeactivateTalker)
ORQ_RTAS_CONVERSANT_BODY (FicReactivateListener)
ORQ_RTAS_CONVERSANT_BODY (FicDeactivateListener)
#undef ORQ_RTAS_CONVERSANT_BODY

int16_t DAEStandIn::FicCreatePlugInSpec (uint32_t manufacturerId, uint32_t productId, uint32_t typeId,
                                         SFicPlugInSpec* spec)
{
    return recorder.call ("FicCreatePlugInSpec", {}, kNotFound, [=] {
        if (spec == nullptr)
            return kParamErr;
        // The host's part of the record, recognisable in tests.
        std::memset (spec->hostHeader, 0xD5, sizeof (spec->hostHeader));
        spec->manufacturerId = manufacturerId;
        spec->productId = productId;
        spec->typeId = typeId;
        return kNoErr;
    }, manufacturerId, productId, typeId, spec);
}

int16_t DAEStandIn::FicRegisterDirectMIDIClient (int32_t number, intptr_t* reference, SFicPlugInSpec* spec,
                                                 intptr_t* node)
{
    return recorder.call ("FicRegisterDirectMIDIClient", {}, kNotFound, [=] {
        if (reference == nullptr || node == nullptr || spec == nullptr)
            return kParamErr;
        std::lock_guard<std::mutex> guard (state);
        auto made = std::make_unique<DirectMIDIClientStandIn> (number);
        // The client's IHostDirectMIDI address is its key and both outputs. midiClients owns the
        // client until it is unregistered or the engine is reset.
        const auto client = reinterpret_cast<intptr_t> (static_cast<rtas::IHostDirectMIDI*> (made.get()));
        midiClients[client] = std::move (made);
        *node = client;
        *reference = client;
        return kNoErr;
    }, number, reference, spec, node);
}

int16_t DAEStandIn::FicUnRegisterDirectMIDIClient (intptr_t reference)
{
    return recorder.call ("FicUnRegisterDirectMIDIClient", {}, kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Erasing destroys the client, so pointers from directMIDIClient no longer point at a live
        // client.
        return midiClients.erase (reference) > 0 ? kNoErr : kNotFound;
    }, reference);
}

int16_t DAEStandIn::SetPlugInOpenAndCloseProcs (rtas::PlugInOpenProc open, rtas::PlugInCloseProc close)
{
    return recorder.call ("SetPlugInOpenAndCloseProcs", {}, kNotFound, [=] {
        std::lock_guard<std::mutex> guard (state);
        // Both procedures are replaced together, and a later call overwrites an earlier one.
        openProc = open;
        closeProc = close;
        return kNoErr;
    }, open, close);
}
} // namespace rtas_host
