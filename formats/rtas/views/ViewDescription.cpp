/*
 * Steps a view through its attribute elements, taking each element's list and advancing, and packs
 * four-character literals into a code.
 */
#include "formats/rtas/views/ViewDescription.h"

#include "formats/rtas/base/CDAEError.h"
#include "platform/FourCC.h"

namespace rtas
{
const DescriptionNode* ViewDescription::TakeList()
{
    if (element == nullptr || element->kind != kNodeList)
        throw CDAEError (kErrCheckFailed);
    const auto* entries = element->value.list;
    // Advancing here leaves the following element for the next class.
    element = element->next;
    return entries;
}

const DescriptionNode* ViewDescription::TakeOwnList()
{
    if (element == nullptr)
        throw CDAEError (kErrNullPointer);
    return TakeList();
}

uint32_t FourCharCodeOf (const DescriptionNode& node)
{
    const auto* c = node.value.characters;
    return orq::fourCC (c[0], c[1], c[2], c[3]);
}
} // namespace rtas
