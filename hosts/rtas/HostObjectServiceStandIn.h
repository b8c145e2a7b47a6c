#pragma once

#include "formats/rtas/pluginapi/HostObjectService.h"
#include "formats/rtas/host/PlugInInterface.h"

#include <cstdint>
#include <map>
#include <vector>

namespace rtas_host
{
// The host's object service of the older plug-in API: it keeps which
// objects are alive with their kinds, copies every published description
// during the call (the library frees it afterwards), and can attach a data
// block of its own to each data structure it is told about, as a host does.
class HostObjectServiceStandIn final : public rtas::HostObjectService
{
public:
    struct Publication
    {
        void* object;
        std::vector<rtas::DescriptionWord> words;
    };

    int16_t ObjectCreated (void* object, int32_t kind) override;
    int16_t ObjectDestroyed (void* object) override;
    int16_t Publish (void* object, rtas::WordBlock* description) override;

    // When on, a published data structure gets a host block of the size it
    // describes; the host's copy is then what the render callbacks read.
    void setAttachesDataBlocks (bool attach) { attachesDataBlocks = attach; }
    const std::vector<uint8_t>* attachedBlock (void* dataStructure) const;

    std::vector<Publication> publicationsOf (void* object) const;
    const std::vector<Publication>& publications() const { return published; }
    std::vector<std::pair<void*, int32_t>> creations() const { return created; }
    std::vector<void*> destructions() const { return destroyed; }

    // Objects announced and not yet destroyed, with their kinds.
    const std::map<void*, int32_t>& liveObjects() const { return live; }
    int32_t unknownDestructions() const { return unknownDestroyed; }

    void reset();

    // A host callback that hands this service out for its selector and
    // answers -1 to any other; `refuse` makes it answer -1 to that too.
    static int16_t ORQ_STDCALL hostCallback (int16_t selector, rtas::ComponentRecord* component, rtas::HostHandle block);
    void setRefusesLookup (bool refuse) { refusesLookup = refuse; }
    int32_t lookupCount() const { return lookups; }

private:
    std::map<void*, int32_t> live;
    std::vector<std::pair<void*, int32_t>> created;
    std::vector<void*> destroyed;
    std::vector<Publication> published;
    std::map<void*, std::vector<uint8_t>> hostBlocks;
    int32_t unknownDestroyed = 0;
    bool attachesDataBlocks = false;
    bool refusesLookup = false;
    int32_t lookups = 0;
};

HostObjectServiceStandIn& TheHostObjectService();
} // namespace rtas_host
