/*
 * Registrations share one packet per port. MarkDirty flags a packet, and DispatchDirty runs each
 * dirty registration's handler and posts the packet through the controller, all inside the
 * re-entrant owner lock. GenerateSingleValuePacket is a ready-made handler body that reads the
 * parameter through the effect given to Initialize.
 */
#include "formats/aax/AAX_CPacketDispatcher.h"

#include "formats/aax/AAX_IController.h"
#include "formats/aax/AAX_IParameter.h"
#include "formats/aax/AAX_PlugInInterfaces.h"

AAX_CPacketDispatcher::AAX_CPacketDispatcher() : ownerMutex (AAX_COwnerMutex::Create()) {}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    Clear();
    // Clear runs while the mutex still exists, so it can lock before the mutex is destroyed.
    ownerMutex.reset();
}

void AAX_CPacketDispatcher::Initialize (AAX_IController* newController, AAX_IACFEffectParameters* newEffect)
{
    AAX_COwnerLock lock (ownerMutex.get());
    controller = newController;
    effect = newEffect;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex port,
                                                  const AAX_IPacketHandler& handler)
{
    if (identifier == nullptr)
        return kAAXErrNullObject;

    AAX_COwnerLock lock (ownerMutex.get());
    // operator[] makes an empty slot for a new port, which is filled below; later registrations on
    // the same port share that packet.
    auto& packet = packetsByPort[port];
    if (packet == nullptr)
        packet = std::make_unique<AAX_CPortPacket> (port);
    // emplace on a multimap always adds an entry, so registering an identifier twice keeps both
    // handler copies.
    handlersByIdentifier.emplace (identifier, Registration { packet.get(), std::unique_ptr<AAX_IPacketHandler> (handler.Duplicate()) });
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::MarkDirty (AAX_CParamID identifier)
{
    // A null identifier is ignored and still reports success; an unregistered one marks nothing.
    if (identifier == nullptr)
        return AAX_SUCCESS;

    AAX_COwnerLock lock (ownerMutex.get());
    const auto [first, last] = handlersByIdentifier.equal_range (identifier);
    for (auto registration = first; registration != last; ++registration)
        registration->second.packet->dirty = true;
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::DispatchDirty()
{
    AAX_COwnerLock lock (ownerMutex.get());
    AAX_Result result = AAX_SUCCESS;
    for (auto& [identifier, registration] : handlersByIdentifier)
    {
        auto& packet = *registration.packet;
        if (! packet.dirty)
            continue;

        // dirty is cleared by the first registration that finds it set, so a packet shared by
        // several identifiers on one port is filled and posted once per dispatch, by the first of
        // them in identifier order. A handler failure leaves result unchanged.
        if (registration.handler->Call (identifier.c_str(), packet) == AAX_SUCCESS)
            result = controller != nullptr
                         ? controller->PostPacket (packet.port, packet.data.data(), static_cast<uint32_t> (packet.dataSize))
                         : kAAXErrNullObject;
        packet.dirty = false;   // also after a handler failed
    }
    return result;
}

void AAX_CPacketDispatcher::Clear()
{
    AAX_COwnerLock lock (ownerMutex.get());
    handlersByIdentifier.clear();
    packetsByPort.clear();
}

AAX_Result AAX_CPacketDispatcher::GenerateSingleValuePacket (AAX_CParamID identifier, AAX_CPortPacket& packet)
{
    AAX_IParameter* parameter = nullptr;
    // Fails unless Initialize gave an effect that knows the identifier.
    if (effect == nullptr || effect->LookUpParameter (identifier, &parameter) != AAX_SUCCESS || parameter == nullptr)
        return kAAXErrNullObject;

    bool boolValue = false;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    double doubleValue = 0.0;
    // Probed as bool first; a parameter that answers none of these reads, such as a text one,
    // fails and leaves the packet's data as it was.
    if (parameter->ReadBool (boolValue))
    {
        // A bool goes out as a 32-bit word, so every value but a double fills 4 bytes.
        const int32_t word = boolValue ? 1 : 0;
        packet.SetData (&word, sizeof (word));
    }
    else if (parameter->ReadFloat (floatValue))
        packet.SetData (&floatValue, sizeof (floatValue));
    else if (parameter->ReadInt32 (intValue))
        packet.SetData (&intValue, sizeof (intValue));
    else if (parameter->ReadDouble (doubleValue))
        packet.SetData (&doubleValue, sizeof (doubleValue));
    else
        return kAAXErrNullObject;
    return AAX_SUCCESS;
}
