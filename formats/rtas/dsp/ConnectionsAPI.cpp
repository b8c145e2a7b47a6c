/*
 * Forwards each connection service straight to the host engine's matching call and hands back its
 * status unchanged. The one instance is a function-local static, made on its first use.
 */
#include "formats/rtas/dsp/ConnectionsAPI.h"

#include "formats/rtas/host/HostAudioEngine.h"

namespace rtas
{
int32_t SPIFicConnectionsAPI::ReactivateTalker (SFicPlugInSpec* spec, int16_t index)
{
    return dae::FicReactivateTalker (spec, index);
}

int32_t SPIFicConnectionsAPI::DeactivateTalker (SFicPlugInSpec* spec, int16_t index)
{
    return dae::FicDeactivateTalker (spec, index);
}

int32_t SPIFicConnectionsAPI::ReactivateListener (SFicPlugInSpec* spec, int16_t index)
{
    return dae::FicReactivateListener (spec, index);
}

int32_t SPIFicConnectionsAPI::DeactivateListener (SFicPlugInSpec* spec, int16_t index)
{
    return dae::FicDeactivateListener (spec, index);
}

int32_t SPIFicConnectionsAPI::Gestalt (uint32_t selector, intptr_t* answer) { return dae::FicGestalt (selector, answer); }

// The engine's first argument is always 0 here, and the flag is narrowed to 1 or 0.
int32_t SPIFicConnectionsAPI::PrepareForConnections (bool on) { return dae::FicPrepareForConnections (0, uint8_t (on ? 1 : 0)); }

uint8_t SPIFicConnectionsAPI::PrepareForConnectionsStatus() { return dae::FicPrepareForConnectionsStatus (0); }

int32_t SPIFicConnectionsAPI::CreatePlugInSpec (SFicPlugInSpec* spec)
{
    // A null spec is refused before the engine is called, because its three identifiers are read
    // to fill that same spec.
    if (spec == nullptr)
        return kErrNullPointer;
    return dae::FicCreatePlugInSpec (spec->manufacturerId, spec->productId, spec->typeId, spec);
}

SFicConnectionsAPI& TheConnectionsAPI()
{
    static SPIFicConnectionsAPI connections;
    return connections;
}
} // namespace rtas
