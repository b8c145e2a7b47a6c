/*
 * Turns each DigiExt table row into a plain function that looks up its entry by ordinal in the
 * library-wide toolbox binding and calls it. Without the entry, it answers the row's missing
 * value.
 */
#include "formats/rtas/host/HostToolbox.h"

#include "formats/rtas/host/LibraryState.h"

namespace rtas::toolbox
{
// The Entry position picks the cache slot and the row's ordinal is the lookup key, so a found
// ordinal is resolved only once.
#define ORQ_RTAS_TOOLBOX_DEFINE(ordinal, name, result, parameters, arguments, missing)                    \
    result name parameters                                                                               \
    {                                                                                                    \
        auto entry = reinterpret_cast<digiext::name##Proc> (                                             \
            TheLibraryState().toolbox.entryByOrdinal (size_t (Entry::name), ordinal));                   \
        return entry != nullptr ? entry arguments : missing;                                             \
    }
ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_TOOLBOX_DEFINE)
#undef ORQ_RTAS_TOOLBOX_DEFINE
} // namespace rtas::toolbox
