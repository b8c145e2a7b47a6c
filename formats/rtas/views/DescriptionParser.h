#pragma once

// Reads a dialog item's view description into a node list in its own pool:
//
//     ! Slider (('ab12' plate 3) (1 2))
//
// "!", the view kind, then a list of attribute lists.  Also makes the view a
// description names.

#include "formats/rtas/views/ViewDescription.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// A dialog item as the host lays it out: the rectangle at byte 4, the type
// at byte 12 (bit 7: disabled), the text's length at byte 13, the text from 14.
namespace dialogitem
{
    inline constexpr size_t kRect = 4, kType = 12, kTextLength = 13, kText = 14;
    inline constexpr uint8_t kDisabled = 0x80;
} // namespace dialogitem

class DescriptionParser
{
public:
    static constexpr size_t kPoolSize = 4096;

    explicit DescriptionParser (const uint8_t* item) noexcept : item (item) {}

    // Reads and checks the whole description; false rejects it.
    bool ParseDescription();

    const DescriptionNode* Result() const { return result; }

    DescriptionParser (const DescriptionParser&) = delete;
    DescriptionParser& operator= (const DescriptionParser&) = delete;

private:
    bool ReadList();
    bool ReadToken();
    void ReadNestedList();
    void ReadNumber();
    void ReadCharacterLiteral();
    void ReadString (const char*& from, const char* to);
    bool ReadWord();

    void ResolveTextSources (DescriptionNode* list);
    void ResolveGetString (DescriptionNode& node);
    void ResolveAsString (DescriptionNode& node, const char* text, size_t length);
    bool Validate() const;

    DescriptionNode& Append (int16_t kind);
    void SkipSeparators();
    char Peek() const { return cursor < end ? *cursor : '\0'; }
    char Next() { return cursor < end ? *cursor++ : '\0'; }

    const uint8_t* item;
    DescriptionNode* result = nullptr;
    DescriptionNode* last = nullptr; // where the next node is appended
    char closing = '\0';
    const char* cursor = nullptr;
    const char* end = nullptr;
    uint8_t* poolCursor = nullptr;
    uint8_t* poolEnd = nullptr;
    alignas (DescriptionNode) uint8_t pool[kPoolSize] {};
};

// Quoted text from `from` (at its opening quote) into a length-prefixed
// text of at most `capacity` characters; moves `from` past the closing
// quote.  Throws kErrCheckFailed for an unknown escape, a text beyond the
// capacity or a missing closing quote.
void ReadQuotedText (const char*& from, const char* to, int32_t capacity, uint8_t* destination);

// The view the item describes, configured from its attributes; null (and
// ok false) when the description is rejected or the view refuses an
// attribute.  Throws kErrNullPointer for a null item or a kind that makes no view.
class CCustomView;
CCustomView* CreateViewFromDescription (const uint8_t* item, bool& ok);
} // namespace rtas
