/*
 * Records what a plug-in tells the host's object service. Creations go into a live map and a
 * creation list, destructions into their own list, and every publication is copied word by word.
 * With attaching on, a published data structure gets a zeroed host block, and its address is
 * written into the structure's own field. The static hostCallback hands out the single instance
 * from TheHostObjectService, counting lookups or refusing them.
 */
#include "hosts/rtas/HostObjectServiceStandIn.h"

namespace rtas_host
{
int16_t HostObjectServiceStandIn::ObjectCreated (void* object, int32_t kind)
{
    // Announcing the same object twice overwrites its kind in the live map but adds a second entry
    // to the creation list.
    live[object] = kind;
    created.emplace_back (object, kind);
    return 0;
}

int16_t HostObjectServiceStandIn::ObjectDestroyed (void* object)
{
    // Destroying an object that was never announced is counted, yet it is still logged and its
    // host block is dropped.
    if (live.erase (object) == 0)
        ++unknownDestroyed;
    // This frees the block whose address Publish wrote into the object's field.
    hostBlocks.erase (object);
    destroyed.push_back (object);
    return 0;
}

int16_t HostObjectServiceStandIn::Publish (void* object, rtas::WordBlock* description)
{
    Publication publication { object, {} };
    if (description != nullptr && description->first != nullptr)
        publication.words.assign (description->first,
                                  description->first + description->sizeInBytes / sizeof (rtas::DescriptionWord));
    published.push_back (publication);

    // A data structure's description: 1, its type, its length, the address of
    // the field where the host puts its own block.
    const auto& words = publication.words;
    const auto found = live.find (object);
    // A block is attached only with attaching on, to an object announced as data, for a
    // description of exactly four words starting with 1.
    if (attachesDataBlocks && found != live.end() && found->second == int32_t (rtas::HostObjectKind::data)
        && words.size() == 4 && words[0] == 1)
    {
        auto& block = hostBlocks[object];
        // The block is words[2] zero bytes; publishing again reallocates it and rewrites the
        // field.
        block.assign (words[2], 0);
        *reinterpret_cast<void**> (words[3]) = block.data();
    }
    return 0;
}

const std::vector<uint8_t>* HostObjectServiceStandIn::attachedBlock (void* dataStructure) const
{
    const auto found = hostBlocks.find (dataStructure);
    return found != hostBlocks.end() ? &found->second : nullptr;
}

std::vector<HostObjectServiceStandIn::Publication> HostObjectServiceStandIn::publicationsOf (void* object) const
{
    std::vector<Publication> result;
    for (const auto& publication : published)
        if (publication.object == object)
            result.push_back (publication);
    return result;
}

// All state returns to its defaults, including the attach and refuse switches and the lookup
// count.
void HostObjectServiceStandIn::reset()
{
    *this = HostObjectServiceStandIn {};
}

int16_t ORQ_STDCALL HostObjectServiceStandIn::hostCallback (int16_t selector, rtas::ComponentRecord*, rtas::HostHandle block)
{
    auto& service = TheHostObjectService();
    // A wrong selector or null block answers -1 without counting a lookup.
    if (selector != rtas::kGetHostObjectServiceSelector || block == nullptr)
        return -1;

    ++service.lookups;
    // The block is taken as the slot that the service pointer is written into.
    auto* answer = reinterpret_cast<rtas::HostObjectService**> (block);
    if (service.refusesLookup)
    {
        *answer = nullptr;
        return -1;
    }
    *answer = &service;
    return 0;
}

HostObjectServiceStandIn& TheHostObjectService()
{
    // A function-local static gives one instance per process, made on first use; the static
    // hostCallback reaches state only through it.
    static HostObjectServiceStandIn service;
    return service;
}
} // namespace rtas_host
