#pragma once

// The host audio engine (DAE.dll) as the tests see it: every function of the
// engine's table, recorded and scriptable, with a small engine behind it
// (objects, control-surface names, a token queue, connection bracket, plug-in
// specs, direct-MIDI clients and a lock service).

#include "formats/rtas/host/DAEInterface.h"
#include "hosts/rtas/DirectMIDIClientStandIn.h"
#include "hosts/rtas/HostLockServiceStandIn.h"
#include "hosts/rtas/StandInRecorder.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rtas_host
{
using rtas::FicObjectRef;
using rtas::SDSControlToken;
using rtas::SDSTaskValue;
using rtas::SFicPlugInSpec;

class DAEStandIn
{
public:
    DAEStandIn();

    StandInRecorder recorder;

    // Scripting the engine.
    void setGestalt (uint32_t selector, int16_t result, intptr_t answer);
    void removeGestalt (uint32_t selector);
    void setAlive (bool alive);
    HostLockServiceStandIn& lockService() { return locks; }

    // Engine objects (servers, types, objects, listeners) not yet deleted.
    size_t liveObjectCount() const;
    std::map<std::string, int64_t> listenerSettings (FicObjectRef listener) const;

    // Reserved control-surface names: id -> (parent id, name).
    std::map<uint32_t, std::pair<uint32_t, std::string>> reservedNames() const;
    static constexpr uint32_t kRootNameId = 1;

    // Tokens queued for the plug-in, and the tokens it sent.  A listener's
    // tokens still queued are dropped when the listener is deleted.
    void queueToken (SDSTaskValue* taskValue, const SDSControlToken& token);

    // Queues the token for every listener of its destination name, type and
    // subtype, with the listener's task value; answers how many were queued.
    size_t deliverToken (const SDSControlToken& token);
    size_t queuedTokenCount() const;

    // What the plug-in left behind: one line per name, object, token or
    // direct-MIDI client, and the connection bracket left open.
    std::vector<std::string> leftovers() const;
    std::vector<SDSControlToken> dispatchedTokens() const;
    size_t tokensTakenNotReturned() const;

    bool preparedForConnections() const;
    size_t directMIDIClientCount() const;
    // The client a registration answered (the reference is its address); null when unknown.
    DirectMIDIClientStandIn* directMIDIClient (intptr_t reference) const;

    rtas::PlugInOpenProc registeredOpenProc() const;
    rtas::PlugInCloseProc registeredCloseProc() const;

    // Back to a fresh engine: defaults, no objects, nothing recorded.
    void reset();

    // The engine's functions.
#define ORQ_RTAS_DAE_METHOD(name, result, parameters, arguments, missing) result name parameters;
    ORQ_RTAS_DAE_FUNCTIONS (ORQ_RTAS_DAE_METHOD)
#undef ORQ_RTAS_DAE_METHOD

    int16_t SetPlugInOpenAndCloseProcs (rtas::PlugInOpenProc open, rtas::PlugInCloseProc close);

    static constexpr int16_t kParamErr = -50;
    static constexpr int16_t kUnknownSelector = -5551;
    static constexpr int16_t kNotFound = -1;

private:
    enum class Kind { server, type, object };

    struct EngineObject
    {
        Kind kind;
        std::map<std::string, int64_t> settings;
    };

    struct QueuedToken
    {
        SDSTaskValue* taskValue;
        std::unique_ptr<SDSControlToken> token;
    };

    FicObjectRef newObject (Kind kind);
    bool isObject (FicObjectRef object, Kind kind) const;
    int16_t setListener (FicObjectRef listener, const char* setting, int64_t value);
    void setDefaults();

    mutable std::mutex state;
    HostLockServiceStandIn locks;
    std::map<uint32_t, std::pair<int16_t, intptr_t>> gestalts;
    bool alive = true;
    uintptr_t nextObject = 0x1000;
    std::map<FicObjectRef, EngineObject> objects;
    std::map<int32_t, FicObjectRef> standardTypes;
    uint32_t nextNameId = 100;
    std::map<uint32_t, std::pair<uint32_t, std::string>> names;
    std::deque<QueuedToken> queuedTokens;
    std::vector<std::unique_ptr<SDSControlToken>> takenTokens;
    std::vector<SDSControlToken> dispatched;
    bool prepared = false;
    std::map<intptr_t, std::unique_ptr<DirectMIDIClientStandIn>> midiClients;
    rtas::PlugInOpenProc openProc = nullptr;
    rtas::PlugInCloseProc closeProc = nullptr;
};

// The engine of this process (of this shared library, when built as DAE).
DAEStandIn& TheDAE();
} // namespace rtas_host
