#pragma once

// The host toolbox's services (DigiExt.dll), bound by ordinal through the
// platform seams on first use.  Without the toolbox, or without one of its
// entries, a call answers the result of its table row in DigiExtInterface.h
// and writes nothing.

#include "formats/rtas/host/DigiExtInterface.h"

#include <cstddef>

namespace rtas::toolbox
{
#define ORQ_RTAS_TOOLBOX_DECLARE(ordinal, name, result, parameters, arguments, missing) result name parameters;
ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_TOOLBOX_DECLARE)
#undef ORQ_RTAS_TOOLBOX_DECLARE

enum class Entry : size_t
{
#define ORQ_RTAS_TOOLBOX_ENTRY(ordinal, name, result, parameters, arguments, missing) name,
    ORQ_RTAS_DIGIEXT_ENTRIES (ORQ_RTAS_TOOLBOX_ENTRY)
#undef ORQ_RTAS_TOOLBOX_ENTRY
    count
};
inline constexpr size_t kNumEntries = size_t (Entry::count);
} // namespace rtas::toolbox
