#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rtas
{
// One word of an object description.  The host's words are 32-bit; words
// carry pointers (ports, workers, callbacks, names), so they are
// pointer-width here and counts are stored widened.
using DescriptionWord = uintptr_t;

// A built description as the host object service receives it.
// Widened: `first` and `buffer` are pointers; `sizeInBytes` counts
// sizeof (DescriptionWord) per word.
struct WordBlock
{
    DescriptionWord* first;
    DescriptionWord* buffer;
    uint32_t sizeInBytes;
};
static_assert (offsetof (WordBlock, first) == 0);
static_assert (offsetof (WordBlock, buffer) == sizeof (void*));
static_assert (offsetof (WordBlock, sizeInBytes) == 2 * sizeof (void*));

// The five words that name a plug-in object of the older API: three
// identifiers, then two values.  Widened: the two values are pointer-width,
// since the fourth carries the group's host context and the fifth may carry
// a plug-in's address.
struct SPlugInSpecifier
{
    uint32_t manufacturerId;
    uint32_t productId;
    uint32_t typeId;
    uintptr_t hostContext;
    uintptr_t instance;
};

template <typename Element>
class CSet;

// Flattens an object's description into words for the host object service.
// The stream owns the block it builds last: the host copies what it needs
// during the publish call.
class WordStream
{
public:
    WordStream() = default;
    ~WordStream();

    WordStream (const WordStream&) = delete;
    WordStream& operator= (const WordStream&) = delete;

    void PushWord (DescriptionWord value);
    void PushPointer (const void* pointer) { PushWord (reinterpret_cast<DescriptionWord> (pointer)); }
    void PushSpecifier (const SPlugInSpecifier& specifier);

    // The element count, then one word per element in set order.
    template <typename Element>
    void PushSet (const CSet<Element>& set);

    // Frees the previous block and builds one of the words so far.  A failed
    // allocation throws the 16-bit code -1.
    WordBlock* Build();

    size_t GetNumWords() const noexcept { return words.size(); }

private:
    void FreeBlock() noexcept;

    std::vector<DescriptionWord> words;
    WordBlock* block = nullptr;
};
} // namespace rtas

#include "formats/rtas/pluginapi/CSet.h"

namespace rtas
{
template <typename Element>
void WordStream::PushSet (const CSet<Element>& set)
{
    PushWord (set.GetCount());
    for (CSetIterator<Element> element (set); element.IsValid(); element.Next())
        PushPointer (element.Current());
}
} // namespace rtas
