#pragma once

#include "formats/aax/AAX_IPacketHandler.h"

// A packet handler that calls a member of its owner: the one taking the
// identifier when set, else the one taking only the packet.
template <class Owner>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    using PacketCallback = AAX_Result (Owner::*) (AAX_CPortPacket& packet);
    using IdentifierPacketCallback = AAX_Result (Owner::*) (AAX_CParamID identifier, AAX_CPortPacket& packet);

    AAX_CPacketHandler (Owner* owner, PacketCallback callback) : owner (owner), packetCallback (callback) {}
    AAX_CPacketHandler (Owner* owner, IdentifierPacketCallback callback) : owner (owner), identifierPacketCallback (callback) {}

    AAX_CPacketHandler* Duplicate() const override { return new AAX_CPacketHandler (*this); }

    AAX_Result Call (AAX_CParamID identifier, AAX_CPortPacket& packet) const override
    {
        if (owner == nullptr)
            return kAAXErrNullObject;
        if (identifierPacketCallback != nullptr)
            return (owner->*identifierPacketCallback) (identifier, packet);
        if (packetCallback != nullptr)
            return (owner->*packetCallback) (packet);
        return kAAXErrNullObject;
    }

private:
    Owner* owner;   // not owned
    PacketCallback packetCallback = nullptr;
    IdentifierPacketCallback identifierPacketCallback = nullptr;
};
