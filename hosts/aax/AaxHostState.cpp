#include "hosts/aax/AaxHostState.h"

#include "hosts/aax/AaxHostObject.h"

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
    return std::exchange (effect, nullptr);
}

std::vector<HostCall> AaxHostState::calls() const
{
    std::lock_guard<std::mutex> lock (mutex);
    return log;
}

std::vector<HostCall> AaxHostState::operationCalls() const
{
    std::vector<HostCall> operations;
    for (auto& call : calls())
        if (call.slot >= 3)
            operations.push_back (call);
    return operations;
}

void AaxHostState::clearCalls()
{
    std::lock_guard<std::mutex> lock (mutex);
    log.clear();
    packets.clear();
}

std::string AaxHostState::enter (const void* address, AaxHostObjectBase& object, const std::string& kind)
{
    std::lock_guard<std::mutex> lock (mutex);
    auto name = kind + "#" + std::to_string (++createdByKind[kind]);
    live[address] = { name, &object };
    return name;
}

void AaxHostState::leave (const void* address)
{
    std::lock_guard<std::mutex> lock (mutex);
    live.erase (address);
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
    std::snprintf (text, sizeof (text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                   unsigned (id.data1), unsigned (id.data2), unsigned (id.data3),
                   id.data4[0], id.data4[1], id.data4[2], id.data4[3],
                   id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return text;
}

std::string AaxHostState::describeNumber (double number)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.17g", number);
    return text;
}

std::string AaxHostState::describeAddress (const void* address) const
{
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
