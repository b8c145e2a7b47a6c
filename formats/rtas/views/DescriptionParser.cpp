/*
 * Turns a dialog item's text into a chain of DescriptionNode records built inside the parser's
 * fixed pool, then replaces text-source nodes with strings and checks the result's shape. ReadList
 * repeatedly calls ReadToken, which hands each token to a reader that appends one node through
 * Append; a nested list saves and clears the current head, tail and closing character, reads its
 * own chain, then attaches it to the outer chain as a single list node. Every syntax or pool error
 * is thrown as CDAEError, and ParseDescription turns any exception into false.
 * CreateViewFromDescription runs the parser, calls the kind's factory and configures the new view
 * from the item's bytes.
 */
#include "formats/rtas/views/DescriptionParser.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/views/CCustomView.h"
#include "formats/rtas/module/ModuleUtilities.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "formats/rtas/views/ViewKeywordTable.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace rtas
{
namespace
{
// Every syntax error goes through here; ParseDescription catches it and reports false.
[[noreturn]] void Refuse() { throw CDAEError (kErrCheckFailed); }

bool IsDigit (char c) { return c >= '0' && c <= '9'; }
bool IsLetter (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSeparator (char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ','; }

// The -1 for a non-hex character is what stops the hex loop in ReadNumber.
int HexDigit (char c)
{
    if (IsDigit (c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only these nine characters may follow a backslash; any other, such as "\q", refuses the whole
// text.
char Escaped (char c)
{
    switch (c)
    {
        case '\'': return '\'';
        case '\\': return '\\';
        case 'a': return 7;
        case 'b': return 8;
        case 'f': return 12;
        case 'n': return 10;
        case 'r': return 13;
        case 't': return 9;
        case 'v': return 11;
        default: Refuse();
    }
}
} // namespace

// The result is length-prefixed, so destination needs capacity + 1 bytes. The character that
// opened the text is the one that closes it, so text opened with a single quote ends at the next
// single quote.
void ReadQuotedText (const char*& from, const char* to, int32_t capacity, uint8_t* destination)
{
    const char quote = *from++;
    int32_t length = 0;
    for (;;)
    {
        if (from >= to)
            Refuse(); // no closing quote
        char c = *from++;
        if (c == quote)
            break;
        if (c == '\\')
        {
            if (from >= to)
                Refuse();
            c = Escaped (*from++);
        }
        // The limit is the smaller of capacity and kMaxTextLength: with capacity 4, the text
        // 'ab12' is accepted and a fifth character is refused.
        if (length >= capacity || length >= kMaxTextLength)
            Refuse();
        destination[1 + length++] = uint8_t (c);
    }
    // The length byte is written only once the closing quote has been found.
    destination[0] = uint8_t (length);
}

//==============================================================================
DescriptionNode& DescriptionParser::Append (int16_t kind)
{
    // Nodes sit at the pool's next aligned address.
    const auto offset = size_t (poolCursor - pool);
    // Rounds the offset up to the node alignment: with alignment 8 and offset 13, (13 + 7) / 8 * 8
    // = 16.
    const auto aligned = (offset + alignof (DescriptionNode) - 1) / alignof (DescriptionNode) * alignof (DescriptionNode);
    // The first test keeps the subtraction from wrapping around; a full pool reports
    // kErrNullPointer.
    if (aligned > kPoolSize || kPoolSize - aligned < sizeof (DescriptionNode))
        throw CDAEError (kErrNullPointer);

    // Nodes are never freed one by one; they live exactly as long as the parser's pool.
    auto* node = new (pool + aligned) DescriptionNode {};
    poolCursor = pool + aligned + sizeof (DescriptionNode);
    node->kind = kind;
    // The first node of the list being read becomes its head.
    if (last != nullptr)
        last->next = node;
    else
        result = node;
    last = node;
    return *node;
}

void DescriptionParser::SkipSeparators()
{
    while (cursor < end && IsSeparator (*cursor))
        ++cursor;
}

// Succeeds only if reading stopped at the expected closing character. At the top level that
// character is '\0', which Peek also returns at the end of the text, so the top-level list ends
// there.
bool DescriptionParser::ReadList()
{
    while (ReadToken())
    {
    }
    return Peek() == closing;
}

bool DescriptionParser::ReadToken()
{
    SkipSeparators();
    const char c = Peek();
    // The closing character is left unread; ReadNestedList consumes it.
    if (c == closing)
        return false;

    switch (c)
    {
        case '!': Next(); Append (kNodeBang); return true;
        case '"': ReadString (cursor, end); return true;
        case '\'': ReadCharacterLiteral(); return true;
        case '(':
        case '[': ReadNestedList(); return true;
        default: break;
    }
    // A lone '-' or '.' starts a number here and is refused in ReadNumber.
    if (c == '-' || c == '.' || IsDigit (c))
    {
        ReadNumber();
        return true;
    }
    if (IsLetter (c))
        return ReadWord();
    // Any other character stops the list; ReadList then decides whether that is an error.
    return false;
}

// A word is a letter followed by letters and digits, so "plate3" is one word. An unknown word
// appends nothing.
bool DescriptionParser::ReadWord()
{
    std::string word;
    while (cursor < end && (IsLetter (*cursor) || IsDigit (*cursor)))
        word += *cursor++;

    DescriptionNode found {};
    if (! LookUpViewKeyword (word.c_str(), found))
        return false;
    auto& node = Append (found.kind);
    node.value = found.value;
    return true;
}

void DescriptionParser::ReadNestedList()
{
    const char open = Next();
    char close = '\0';
    switch (open)
    {
        case '(': close = ')'; break;
        case '[': close = ']'; break;
        case '<': close = '>'; break;
        case '{': close = '}'; break;
        default: Refuse();
    }

    // Saving the outer state lets lists nest to any depth. An empty inner list leaves a null list
    // value.
    auto* const outerResult = result;
    auto* const outerLast = last;
    const char outerClosing = closing;
    result = last = nullptr;
    closing = close;

    if (! ReadList())
        Refuse(); // the inner list never closed
    Next();

    auto* const inner = result;
    result = outerResult;
    last = outerLast;
    closing = outerClosing;
    Append (kNodeList).value.list = inner;
}

void DescriptionParser::ReadNumber()
{
    bool negative = false;
    // Separators may follow the minus, so "- 5" reads as -5.
    if (Peek() == '-')
    {
        Next();
        negative = true;
        SkipSeparators();
    }
    if (! IsDigit (Peek()) && Peek() != '.')
        Refuse();

    // Whole numbers are read in 64 bits and refused beyond 32.
    const uint64_t limit = negative ? uint64_t (INT32_MAX) + 1 : uint64_t (UINT32_MAX);
    uint64_t whole = 0;
    bool digits = false;

    // Hex digits may fill all 32 bits, so 0xFFFFFFFF is accepted and stored as -1; negated, the
    // limit is 0x80000000.
    if (Peek() == '0' && cursor + 1 < end && (cursor[1] == 'x' || cursor[1] == 'X'))
    {
        cursor += 2;
        for (int digit; (digit = HexDigit (Peek())) >= 0; Next())
        {
            whole = whole * 16 + uint64_t (digit);
            if (whole > limit)
                Refuse();
        }
        // Negation is done on the unsigned bits: -0x10 gives 0u - 16 = 0xFFFFFFF0, that is -16.
        const auto bits = uint32_t (whole);
        Append (kNodeInteger).value.integer = int32_t (negative ? 0u - bits : bits);
        return;
    }

    // In decimal, positive values stop at 2147483647, but "-2147483648" is accepted and becomes
    // INT32_MIN through the same unsigned negation.
    const uint64_t decimalLimit = negative ? uint64_t (INT32_MAX) + 1 : uint64_t (INT32_MAX);
    while (IsDigit (Peek()))
    {
        whole = whole * 10 + uint64_t (Next() - '0');
        digits = true;
        if (whole > decimalLimit)
            Refuse();
    }

    if (Peek() != '.')
    {
        const auto bits = uint32_t (whole);
        Append (kNodeInteger).value.integer = int32_t (negative ? 0u - bits : bits);
        return;
    }

    Next();
    // Each fraction digit is added at the next power of ten: "2.5" gives 2 + 5 * 0.1.
    float real = float (whole), scale = 0.1f;
    while (IsDigit (Peek()))
    {
        real += float (Next() - '0') * scale;
        scale *= 0.1f;
        digits = true;
    }
    // Digits on either side of the point are enough, so both "5." and ".5" are accepted.
    if (! digits)
        Refuse(); // "." and "-." are no numbers
    Append (kNodeReal).value.real = negative ? -real : real;
}

// '' and a one-character literal give a character node, and four characters give a four-char node
// with the bytes in order. Two or three characters are refused.
void DescriptionParser::ReadCharacterLiteral()
{
    // One length byte plus up to four characters.
    uint8_t literal[5] {};
    ReadQuotedText (cursor, end, 4, literal);
    switch (literal[0])
    {
        case 0: Append (kNodeCharacter).value.integer = 0; break;
        case 1: Append (kNodeCharacter).value.integer = literal[1]; break;
        case 4: std::memcpy (Append (kNodeFourChar).value.characters, literal + 1, 4); break;
        default: Refuse();
    }
}

// The string goes to the pool's current position, length byte first. Advancing the cursor past it
// places the next node after the text, aligned by Append.
void DescriptionParser::ReadString (const char*& from, const char* to)
{
    // Straight into the pool: no longer than the space left or the length byte allows.
    if (poolCursor >= poolEnd)
        throw CDAEError (kErrNullPointer);
    auto* const text = poolCursor;
    // One byte is kept back for the length.
    const auto space = int32_t (poolEnd - poolCursor) - 1;
    ReadQuotedText (from, to, std::min (space, kMaxTextLength), text);
    // "abc" takes four bytes.
    poolCursor += 1 + text[0];
    Append (kNodeString).value.string = text;
}

//==============================================================================
void DescriptionParser::ResolveAsString (DescriptionNode& node, const char* text, size_t length)
{
    // Read as a quoted string token, so its backslashes act as escapes.
    std::string quoted = "\"";
    quoted.append (text, length);
    quoted += '"';

    // ReadString appends its node after the current tail. Restoring the tail unlinks that node
    // again; its pool space stays used, and only its string pointer moves into `node`.
    auto* const savedLast = last;
    const char* from = quoted.data();
    ReadString (from, quoted.data() + quoted.size());
    // ReadString appended a node; take its value and drop it again.
    auto* const made = last;
    node.kind = kNodeString;
    node.value.string = made->value.string;
    last = savedLast;
    if (last != nullptr)
        last->next = nullptr;
}

// Expects the next node to be a list of exactly two integers that fit in 16 bits, such as
// GetString (128 3). The indexed string replaces the node, and the argument list is dropped from
// the chain.
void DescriptionParser::ResolveGetString (DescriptionNode& node)
{
    const auto* arguments = node.next;
    const auto* first = arguments != nullptr && arguments->kind == kNodeList ? arguments->value.list : nullptr;
    const auto* second = first != nullptr ? first->next : nullptr;
    if (first == nullptr || second == nullptr || second->next != nullptr || first->kind != kNodeInteger
        || second->kind != kNodeInteger || first->value.integer < INT16_MIN || first->value.integer > INT16_MAX
        || second->value.integer < INT16_MIN || second->value.integer > INT16_MAX)
        Refuse();

    Str255 found {};
    {
        // The scope keeps plug-in resources in use only for this lookup.
        PlugInResourceScope resources;
        toolbox::GetIndexedString (found, int16_t (first->value.integer), int16_t (second->value.integer));
    }
    // Quoting adds two characters, so 254 or more characters are refused and 253 still fits.
    if (found[0] + 2 >= 256)
        Refuse();

    auto* const after = arguments->next;
    ResolveAsString (node, reinterpret_cast<const char*> (found + 1), found[0]);
    // When the argument list was the chain's tail, ResolveAsString cut it off; this step skips it
    // in either case.
    node.next = after;
}

void DescriptionParser::ResolveTextSources (DescriptionNode* list)
{
    for (auto* node = list; node != nullptr; node = node->next)
    {
        // Nested lists are resolved recursively; a list node is never itself a text source.
        if (node->kind == kNodeList)
            ResolveTextSources (node->value.list);
        if (node->kind != kNodeTextSource)
            continue;

        switch (node->value.integer)
        {
            case kSourceGetString: ResolveGetString (*node); break;
            case kSourceShortVersion:
            case kSourceLongVersion:
            {
                ModuleVersion version;
                if (! GetModuleFileVersion (TheLibraryState().values.plugInModuleHandle, version))
                    version = ModuleVersion {};
                char text[32];
                const int length = std::snprintf (text, sizeof (text), "%d.%d.%d.%d", version.parts[0],
                                                  version.parts[1], version.parts[2], version.parts[3]);
                // A negative snprintf result becomes an empty string.
                ResolveAsString (*node, text, size_t (length > 0 ? length : 0));
                break;
            }
            default: Refuse();
        }
    }
}

// Requires exactly three top-level nodes: "!", the view kind, and one list whose every element is
// itself a list.
bool DescriptionParser::Validate() const
{
    const auto* bang = result;
    const auto* kind = bang != nullptr ? bang->next : nullptr;
    const auto* attributes = kind != nullptr ? kind->next : nullptr;
    if (bang == nullptr || bang->kind != kNodeBang || kind == nullptr || kind->kind != kNodeViewKind
        || attributes == nullptr || attributes->kind != kNodeList || attributes->next != nullptr)
        return false;
    for (const auto* element = attributes->value.list; element != nullptr; element = element->next)
        if (element->kind != kNodeList)
            return false;
    return true;
}

bool DescriptionParser::ParseDescription()
{
    try
    {
        if (item == nullptr)
            return false;
        // The text and its length come from the dialog item's layout, so the text is at most 255
        // characters.
        cursor = reinterpret_cast<const char*> (item + dialogitem::kText);
        end = cursor + item[dialogitem::kTextLength];
        poolCursor = pool;
        poolEnd = pool + kPoolSize;
        result = last = nullptr;
        closing = '\0';

        if (! ReadList())
            return false;
        ResolveTextSources (result);
        return Validate();
    }
    catch (...)
    {
        return false;
    }
}

//==============================================================================
CCustomView* CreateViewFromDescription (const uint8_t* item, bool& ok)
{
    // A null item throws instead of setting ok.
    if (item == nullptr)
        throw CDAEError (kErrNullPointer);

    // The parser is on the heap because it carries a 4096-byte pool.
    auto parser = std::make_unique<DescriptionParser> (item);
    ok = parser->ParseDescription();
    if (! ok)
        return nullptr;

    // Validate has already ensured that the kind node and the attribute list after it exist.
    const auto* kind = parser->Result()->next;
    if (kind->value.factory == nullptr)
        throw CDAEError (kErrNullPointer);
    auto* view = kind->value.factory();
    if (view == nullptr)
        throw CDAEError (kErrNullPointer);

    try
    {
        // A clear bit 7 in the type byte means the view is enabled.
        view->SetEnabled ((item[dialogitem::kType] & dialogitem::kDisabled) == 0);
        Rect rect;
        // The rectangle is copied out of the byte buffer rather than read through a cast.
        std::memcpy (&rect, item + dialogitem::kRect, sizeof (rect));
        view->SetBounds (rect);
        view->SetDialogItem (item);
        // The nodes live in the parser's pool, which is destroyed when this function returns.
        ViewDescription description { kind->next->value.list };
        view->ApplyDescription (description);
    }
    catch (...)
    {
        // A view that refuses an attribute is deleted here; the caller gets null and ok is false.
        delete view;
        ok = false;
        return nullptr;
    }
    return view;
}
} // namespace rtas
