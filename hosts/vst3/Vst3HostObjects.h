#pragma once

#include "hosts/vst3/Vst3Sdk.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

// What the host hands a VST 3 plug-in: its application context, the
// component handler, memory streams for state, and parameter changes for
// one processing call.  The host owns each object; the plug-in's references
// are counted but never delete it.
namespace orq::vst3host
{
using namespace Steinberg;

// Answers each of its interfaces, and FUnknown through the first.
template <typename... Interfaces>
class HostObject : public Interfaces...
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

        *object = nullptr;
        if (FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            *object = static_cast<FUnknown*> (static_cast<First*> (this));
        else
            ((FUnknownPrivate::iidEqual (iid, Interfaces::iid) && (*object = static_cast<Interfaces*> (this)) != nullptr) || ...);

        if (*object == nullptr)
            return kNoInterface;
        addRef();
        return kResultOk;
    }

    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override { return --references; }

    // References the plug-in still holds.
    uint32 heldReferences() const { return references.load(); }

private:
    std::atomic<uint32> references { 0 };
};

class HostApplication final : public HostObject<Vst::IHostApplication>
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override;
    tresult PLUGIN_API createInstance (TUID, TUID, void** object) override;
};

// Holds one lock around its calls that choose a program or load a state and
// takes it again in restartComponent, as Debian 12's Ardour does: a notice
// from another thread waits until the call has returned.  A call back into
// the handler on the calling thread while that call runs, which would
// deadlock that host, is counted instead.
class ComponentHandler final : public HostObject<Vst::IComponentHandler>
{
public:
    // One of the host's calls into the plug-in, with the lock held.
    class Call
    {
    public:
        explicit Call (ComponentHandler& handler) : handler (handler), lock (handler.callLock)
        {
            handler.callingThread = std::this_thread::get_id();
        }
        ~Call() { handler.callingThread = std::thread::id(); }

        Call (const Call&) = delete;
        Call& operator= (const Call&) = delete;

    private:
        ComponentHandler& handler;
        std::lock_guard<std::mutex> lock;
    };

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return answer(); }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override
    {
        ++edits;
        return answer();
    }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return answer(); }
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if (insideCall())
            return kResultOk;

        std::lock_guard<std::mutex> lock (callLock);
        restartFlags.fetch_or (flags);
        ++restarts;
        return kResultOk;
    }

    int edits = 0;
    std::atomic<int> restarts { 0 };
    // Every flag the plug-in has restarted with since a test last cleared it.
    std::atomic<int32> restartFlags { 0 };
    // Calls back into the handler made inside one of the host's calls.
    std::atomic<int> callsBackInsideCalls { 0 };

private:
    bool insideCall()
    {
        if (callingThread.load() != std::this_thread::get_id())
            return false;
        ++callsBackInsideCalls;
        return true;
    }

    tresult answer()
    {
        insideCall();
        return kResultOk;
    }

    std::mutex callLock;
    std::atomic<std::thread::id> callingThread {};
};

// A growable stream in memory, as hosts keep a plug-in's state.  Some hosts
// answer a read with fewer bytes than asked: each read then gives at most
// `pieceSize` bytes (0: as many as asked).
template <typename... MoreInterfaces>
class BasicMemoryStream : public HostObject<IBStream, MoreInterfaces...>
{
public:
    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek (int64 position, int32 mode, int64* result) override;
    tresult PLUGIN_API tell (int64* position) override;

    const std::vector<uint8_t>& bytes() const { return data; }
    void rewind() { position = 0; }
    void readInPiecesOf (int32 bytes) { pieceSize = bytes; }

protected:
    void resize (size_t size);

private:
    std::vector<uint8_t> data;
    size_t position = 0;
    int32 pieceSize = 0;
};

using MemoryStream = BasicMemoryStream<>;

// A memory stream that also tells its size, as most hosts' streams do; it
// can state a size other than its data's, as some hosts do.
class SizeableMemoryStream final : public BasicMemoryStream<ISizeableStream>
{
public:
    // The stated size is the data's plus this (less, when negative).
    void stateSizeBeyondData (int64 difference) { statedSizeBeyondData = difference; }

    tresult PLUGIN_API getStreamSize (int64& size) override;
    tresult PLUGIN_API setStreamSize (int64 size) override;

private:
    int64 statedSizeBeyondData = 0;
};

// How the host hands a stored state back to the plug-in.
struct StateStreams
{
    bool sizeable = false;             // SizeableMemoryStream rather than MemoryStream
    int32 pieceSize = 0;               // at most this many bytes a read; 0: as many as asked
    int64 statedSizeBeyondData = 0;    // a sizeable stream's stated size less its data's
};

// One value change at the start of a block.
class ParameterValueQueue final : public HostObject<Vst::IParamValueQueue>
{
public:
    ParameterValueQueue (Vst::ParamID parameter, Vst::ParamValue value) : id (parameter), value (value) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return 1; }
    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override;
    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    Vst::ParamID id;
    Vst::ParamValue value;
};

class ParameterChanges final : public HostObject<Vst::IParameterChanges>
{
public:
    void add (Vst::ParamID id, Vst::ParamValue value) { queues.emplace_back (id, value); }
    void clear() { queues.clear(); }

    int32 PLUGIN_API getParameterCount() override { return int32 (queues.size()); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32&) override { return nullptr; }

private:
    std::deque<ParameterValueQueue> queues;   // never moved: the plug-in holds pointers into it
};

#if SMTG_OS_LINUX
// The frame of an editor the host has opened, with the host's run loop, as
// Linux hosts offer it: a plug-in hands it the descriptors it waits on, and
// each turn of the loop calls their handlers on the host's thread.
class PlugFrame final : public HostObject<IPlugFrame, Linux::IRunLoop>
{
public:
    tresult PLUGIN_API resizeView (IPlugView*, ViewRect*) override { return kResultOk; }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override;
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override;
    // The framework the plug-in is built on asks for no timers.
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kNotImplemented; }

    // One turn: every handler is called for its descriptor, ready or not, as
    // a host that cannot tell does; a handler reads only what is there.
    void turn();

private:
    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
};
#endif

// A component handler that only the plug-in holds, as a host that lets go of
// its own reference after setComponentHandler hands it over: it deletes
// itself when the last reference goes.  Its restartComponent takes a while,
// as a host whose UI is slow to follow does.  What happens to it is written
// to a log that its maker keeps and that outlives it.
class PluginHeldComponentHandler final : public HostObject<Vst::IComponentHandler, Vst::IComponentHandler2>
{
public:
    struct Log
    {
        std::atomic<int> restartsEntered { 0 };
        std::atomic<int> restartsLeft { 0 };
        std::atomic<int32> restartFlags { 0 };   // every flag restarted with
        // References let go of while a call into restartComponent ran.
        std::atomic<int> releasesDuringRestart { 0 };
        std::atomic<bool> deleted { false };
        // The handler was deleted while a call into restartComponent still ran.
        std::atomic<bool> deletedInsideRestart { false };
    };

    // A new handler with the one reference its maker holds.
    static PluginHeldComponentHandler* make (Log& log, std::chrono::milliseconds restartTakes);

    uint32 PLUGIN_API release() override;

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32 flags) override;

    tresult PLUGIN_API setDirty (TBool) override { return kResultOk; }
    tresult PLUGIN_API requestOpenEditor (FIDString) override { return kResultOk; }
    tresult PLUGIN_API startGroupEdit() override { return kResultOk; }
    tresult PLUGIN_API finishGroupEdit() override { return kResultOk; }

private:
    PluginHeldComponentHandler (Log& log, std::chrono::milliseconds restartTakes)
        : log (log), restartTakes (restartTakes)
    {
        addRef();
    }
    ~PluginHeldComponentHandler();

    Log& log;
    const std::chrono::milliseconds restartTakes;
    std::atomic<int> restartsRunning { 0 };
    int32 lastRestartFlags = 0;   // written after the wait, where a deleted handler shows
};

// A UTF-16 text from the SDK as plain text (the plug-in's names are ASCII).
std::string toText (const Vst::TChar* text);
} // namespace orq::vst3host
