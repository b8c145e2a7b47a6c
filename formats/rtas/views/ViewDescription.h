#pragma once

// The parsed form of a view description: nodes kept in the parser's pool,
// each list a chain through `next`.

#include "formats/rtas/host/ViewLibraryValues.h"

#include <cstdint>

namespace rtas
{
enum DescriptionNodeKind : int16_t
{
    kNodeBang = 0,       // "!"
    kNodeCharacter = 1,  // '' or 'a'
    kNodeFourChar = 2,   // 'abcd'
    kNodeStyle = 3,
    kNodeViewKind = 4,
    kNodeTextSource = 5,
    kNodeString = 6,     // "..." as a length-prefixed text in the pool
    kNodeInteger = 7,
    kNodeReal = 8,
    kNodeList = 9,       // (...) or [...]
};

// 10 bytes in the host's layout; `next` and the pointer values are widened.
struct DescriptionNode
{
    DescriptionNode* next;
    int16_t kind;
    union
    {
        int32_t integer;             // style words, text sources, integers, characters
        float real;
        char characters[4];          // four-character literals in text order
        ViewFactory factory;
        const uint8_t* string;
        DescriptionNode* list;
    } value;
};

// What a view reads its attributes from: the current element of its
// attribute list (each element itself a list).  Each class consumes its
// element and moves on, leaving the next one to its subclass.
struct ViewDescription
{
    const DescriptionNode* element = nullptr;

    // The current element's first entry; throws kErrCheckFailed when the
    // element is missing or not a list.
    const DescriptionNode* TakeList();

    // The same for a class's own list, which must be there: kErrNullPointer
    // when the element is missing, kErrCheckFailed when it is no list.
    const DescriptionNode* TakeOwnList();
};

uint32_t FourCharCodeOf (const DescriptionNode& node);
} // namespace rtas
