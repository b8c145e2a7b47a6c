#pragma once

#include "hosts/vst3/Vst3Sdk.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <deque>
#include <vector>

// What the host hands a VST 3 plug-in: its application context, the
// component handler, memory streams for state, and parameter changes for
// one processing call.  The host owns each object; the plug-in's references
// are counted but never delete it.
namespace orq::vst3host
{
using namespace Steinberg;

template <typename Interface>
class HostObject : public Interface
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            addRef();
            *object = static_cast<Interface*> (this);
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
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

class ComponentHandler final : public HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { ++edits; return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override { ++restarts; return kResultOk; }

    int edits = 0;
    int restarts = 0;
};

// A growable stream in memory, as hosts keep a plug-in's state.
class MemoryStream final : public HostObject<IBStream>
{
public:
    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek (int64 position, int32 mode, int64* result) override;
    tresult PLUGIN_API tell (int64* position) override;

    const std::vector<uint8_t>& bytes() const { return data; }
    void rewind() { position = 0; }

private:
    std::vector<uint8_t> data;
    size_t position = 0;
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

// A UTF-16 text from the SDK as plain text (the plug-in's names are ASCII).
std::string toText (const Vst::TChar* text);
} // namespace orq::vst3host
