#pragma once

// Reads one attribute list node by node: a node that is missing where one
// is needed is kErrNullPointer, a node of another kind or one too many is
// kErrCheckFailed.

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/views/ViewDescription.h"

#include <cstdint>

namespace rtas
{
class DescriptionNodes
{
public:
    explicit DescriptionNodes (const DescriptionNode* first) noexcept : node (first) {}

    bool AtEnd() const noexcept { return node == nullptr; }
    const DescriptionNode* Peek() const noexcept { return node; }

    const DescriptionNode& Take (int16_t kind)
    {
        if (node == nullptr)
            throw CDAEError (kErrNullPointer);
        if (node->kind != kind)
            throw CDAEError (kErrCheckFailed);
        const auto& taken = *node;
        node = node->next;
        return taken;
    }

    int32_t TakeInteger() { return Take (kNodeInteger).value.integer; }

    // An integer a 16-bit field keeps: one outside its range is refused.
    int16_t TakeShort()
    {
        const auto value = TakeInteger();
        if (value < INT16_MIN || value > INT16_MAX)
            throw CDAEError (kErrCheckFailed);
        return int16_t (value);
    }

    uint32_t TakeFourChar() { return FourCharCodeOf (Take (kNodeFourChar)); }

    // Nothing may follow.
    void End() const
    {
        if (node != nullptr)
            throw CDAEError (kErrCheckFailed);
    }

private:
    const DescriptionNode* node;
};
} // namespace rtas
