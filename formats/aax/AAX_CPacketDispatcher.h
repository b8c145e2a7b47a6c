#pragma once

#include "formats/aax/AAX_COwnerMutex.h"
#include "formats/aax/AAX_CPortPacket.h"
#include "formats/aax/AAX_IPacketHandler.h"

#include <map>
#include <memory>
#include <string>

class AAX_IController;
class AAX_IACFEffectParameters;

// Keeps one packet per port and the handlers that fill them per parameter
// identifier.  A parameter change marks its packets dirty; a dispatch fills
// every dirty packet and posts it to the host through the controller.  All
// of it under the owner mutex, so marking and dispatching may come from
// different threads, and a handler may mark packets on its own thread.
class AAX_CPacketDispatcher
{
public:
    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();

    AAX_CPacketDispatcher (const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator= (const AAX_CPacketDispatcher&) = delete;

    // The host's controller (posts packets) and the effect whose parameters
    // the packets carry; neither owned.  Null for either lets go of it.
    void Initialize (AAX_IController* controller, AAX_IACFEffectParameters* effect);

    // Adds a copy of handler for the identifier on the port's packet (made
    // dirty when new).  An identifier may be registered several times.
    AAX_Result RegisterPacket (AAX_CParamID identifier, AAX_CFieldIndex port, const AAX_IPacketHandler& handler);

    // Marks the packet of every registration of the identifier dirty.
    AAX_Result MarkDirty (AAX_CParamID identifier);

    // Fills and posts every dirty packet, in identifier order; answers the
    // last post's result (0 when nothing was posted, kAAXErrNullObject for a
    // post without a controller).
    AAX_Result DispatchDirty();

    // Forgets every registration and packet (the parameters they served are gone).
    void Clear();

    // A packet callback: the parameter's value as 4 bytes (bool as a 32-bit
    // 0 or 1, float, int32) or 8 (double), native byte order.
    AAX_Result GenerateSingleValuePacket (AAX_CParamID identifier, AAX_CPortPacket& packet);

    // Null when the system had no mutex to give (then nothing is locked).
    AAX_COwnerMutex* GetOwnerMutex() const noexcept { return ownerMutex.get(); }

private:
    struct Registration
    {
        AAX_CPortPacket* packet;   // owned by packetsByPort
        std::unique_ptr<AAX_IPacketHandler> handler;
    };

    std::map<int32_t, std::unique_ptr<AAX_CPortPacket>> packetsByPort;
    std::multimap<std::string, Registration> handlersByIdentifier;
    AAX_IController* controller = nullptr;
    AAX_IACFEffectParameters* effect = nullptr;
    std::unique_ptr<AAX_COwnerMutex> ownerMutex;
};
