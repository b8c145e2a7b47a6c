#pragma once

#include "formats/aax/AAX_Types.h"

struct AAX_CPortPacket;

// Fills a packet for a parameter identifier.
class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;

    // A new copy, owned by the caller.
    virtual AAX_IPacketHandler* Duplicate() const = 0;
    virtual AAX_Result Call (AAX_CParamID identifier, AAX_CPortPacket& packet) const = 0;
};
