#include "hosts/aax/AaxHostState.h"

#include "formats/aax/AAX_IViewContainer.h"
#include "hosts/aax/AaxHostObject.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orq::aaxhost
{
void AaxHostState::setAvailability (const acfIID& id, Availability value)
{
    std::lock_guard<std::mutex> lock (mutex);
    availability[id] = value;
}

Availability AaxHostState::availabilityOf (const acfIID& id) const
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto found = availability.find (id);
    // An identifier that was never scripted counts as present.
    return found != availability.end() ? found->second : Availability::present;
}

void AaxHostState::setAnswer (AAX_Result value)
{
    std::lock_guard<std::mutex> lock (mutex);
    scriptedAnswer = value;
}

AAX_Result AaxHostState::answer() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return scriptedAnswer;
}

void AaxHostState::setApplyRequests (bool apply)
{
    std::lock_guard<std::mutex> lock (mutex);
    applyRequests = apply;
}

bool AaxHostState::appliesRequests() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return applyRequests;
}

void AaxHostState::setRecording (bool on)
{
    std::lock_guard<std::mutex> lock (mutex);
    recording = on;
}

void AaxHostState::record (HostCall call)
{
    std::lock_guard<std::mutex> lock (mutex);
    // With recording off, calls are dropped rather than queued. Posted packets are gated by the
    // same flag.
    if (recording)
        log.push_back (std::move (call));
}

void AaxHostState::setKeepPackets (bool keep)
{
    std::lock_guard<std::mutex> lock (mutex);
    keepPackets = keep;
}

bool AaxHostState::keepsPackets() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return keepPackets;
}

void AaxHostState::recordPacket (PostedPacket packet)
{
    std::lock_guard<std::mutex> lock (mutex);
    if (recording)
        packets.push_back (std::move (packet));
}

std::vector<PostedPacket> AaxHostState::postedPackets() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return packets;
}

void AaxHostState::setHostedEffect (AAX_IACFEffectParameters_V2* newEffect)
{
    std::lock_guard<std::mutex> lock (mutex);
    effect = newEffect;
}

AAX_IACFEffectParameters_V2* AaxHostState::hostedEffect() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return effect;
}

AAX_IACFEffectParameters_V2* AaxHostState::takeHostedEffect()
{
    std::lock_guard<std::mutex> lock (mutex);
    // The reference is handed out only once; a second call returns null.
    return std::exchange (effect, nullptr);
}

PlugInDescription AaxHostState::description() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return plugInDescription;
}

void AaxHostState::changeDescription (const std::function<void (PlugInDescription&)>& change)
{
    std::lock_guard<std::mutex> lock (mutex);
    // change runs while the lock is held, so it must not call back into this state, because
    // std::mutex is not recursive.
    change (plugInDescription);
}

void AaxHostState::setProcessingSetup (const ProcessingSetup& newSetup)
{
    std::lock_guard<std::mutex> lock (mutex);
    setup = newSetup;
}

ProcessingSetup AaxHostState::processingSetup() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return setup;
}

void AaxHostState::setPortBuffer (int32_t port, uint8_t* buffer, size_t size)
{
    std::lock_guard<std::mutex> lock (mutex);
    // A null buffer forgets the port, so later packets on it are dropped in deliverPacket.
    if (buffer == nullptr)
        portBuffers.erase (port);
    else
        portBuffers[port] = { buffer, size };
}

void AaxHostState::deliverPacket (int32_t port, const void* data, uint32_t size)
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto found = portBuffers.find (port);
    if (found == portBuffers.end())
        return;

    auto [buffer, capacity] = found->second;
    // With a capacity of 8, a 5-byte packet copies 5 bytes and zeroes 3, while a 12-byte packet
    // copies 8 bytes and zeroes none. Null data clears the whole buffer.
    const size_t copied = data != nullptr ? std::min (capacity, size_t (size)) : 0;
    if (copied > 0)
        std::memcpy (buffer, data, copied);
    std::memset (buffer + copied, 0, capacity - copied);
}

void AaxHostState::setNativeView (int32_t kind, void* view)
{
    std::lock_guard<std::mutex> lock (mutex);
    nativeViewScripted = true;
    scriptedView = { kind, view };
}

std::pair<int32_t, void*> AaxHostState::nativeView (void* placeholder) const
{
    std::lock_guard<std::mutex> lock (mutex);
    // Once a view is scripted, it wins even when its pointer is null, as main sets it.
    return nativeViewScripted ? scriptedView : std::pair<int32_t, void*> { kAAXViewContainer_WindowHandle, placeholder };
}

std::vector<HostCall> AaxHostState::calls() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return log;
}

std::vector<HostCall> AaxHostState::operationCalls() const
{
    std::vector<HostCall> operations;
    // The filter runs on the copy returned by calls(), which locks on its own; locking here as
    // well would deadlock.
    for (auto& call : calls())
        if (call.slot >= 3)
            operations.push_back (call);
    return operations;
}

void AaxHostState::clearCalls()
{
    std::lock_guard<std::mutex> lock (mutex);
    log.clear();
    // Posted packets are cleared together with the call log.
    packets.clear();
}

std::string AaxHostState::enter (const void* address, AaxHostObjectBase& object, const std::string& kind)
{
    std::lock_guard<std::mutex> lock (mutex);
    // The counters start at 1 and never go back down on leave, so the first Controller is
    // "Controller#1" and names are never reused.
    auto name = kind + "#" + std::to_string (++createdByKind[kind]);
    live[address] = { name, &object };
    return name;
}

void AaxHostState::leave (const void* address)
{
    std::lock_guard<std::mutex> lock (mutex);
    live.erase (address);
}

AaxHostObjectBase* AaxHostState::findObject (const void* address) const
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto found = live.find (address);
    return found != live.end() ? found->second.object : nullptr;
}

std::vector<std::string> AaxHostState::liveObjects() const
{
    std::lock_guard<std::mutex> lock (mutex);
    std::vector<std::string> names;
    for (auto& [address, entry] : live)
        names.push_back (entry.name + " (" + std::to_string (entry.object->referenceCount()) + " references)");
    return names;
}

std::string AaxHostState::describeIdentifier (const acfIID& id)
{
    char text[40];
    // The braced identifier is 38 characters, so it fits the 40-byte buffer with its terminator.
    std::snprintf (text, sizeof (text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                   unsigned (id.data1), unsigned (id.data2), unsigned (id.data3),
                   id.data4[0], id.data4[1], id.data4[2], id.data4[3],
                   id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return text;
}

std::string AaxHostState::describeNumber (double number)
{
    char text[32];
    // %.17g prints enough digits for the text to read back as the same double.
    std::snprintf (text, sizeof (text), "%.17g", number);
    return text;
}

std::string AaxHostState::describeAddress (const void* address) const
{
    // Null is answered before locking; a live object's register name is preferred over the raw
    // pointer.
    if (address == nullptr)
        return "null";

    std::lock_guard<std::mutex> lock (mutex);
    if (const auto found = live.find (address); found != live.end())
        return found->second.name;

    char text[32];
    std::snprintf (text, sizeof (text), "%p", address);
    return text;
}
} // namespace orq::aaxhost
