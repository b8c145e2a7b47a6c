/*
 * Collects description words in a vector and flattens them on request into a heap block that the
 * stream owns. Build copies every word pushed so far and keeps them, so a later Build repeats them
 * along with any words pushed since. Each Build, and the destructor, frees the previous block, so
 * a pointer returned by Build stays valid only until the next Build or the end of the stream.
 */
#include "formats/rtas/pluginapi/WordStream.h"

#include "formats/rtas/pluginapi/PlugInApiErrors.h"

#include <algorithm>
#include <new>

namespace rtas
{
WordStream::~WordStream()
{
    FreeBlock();
}

void WordStream::PushWord (DescriptionWord value)
{
    try
    {
        words.push_back (value);
    }
    catch (const std::bad_alloc&)
    {
        // A failed vector growth surfaces as the container error code, not as std::bad_alloc.
        ThrowShortCode (kContainerAllocationFailed);
    }
}

void WordStream::PushSpecifier (const SPlugInSpecifier& specifier)
{
    PushWord (specifier.manufacturerId);
    PushWord (specifier.productId);
    PushWord (specifier.typeId);
    PushWord (specifier.hostContext);
    PushWord (specifier.instance);
}

WordBlock* WordStream::Build()
{
    // The old block is freed first, so if the allocation below fails, block is null rather than
    // stale.
    FreeBlock();

    auto* built = new (std::nothrow) WordBlock {};
    auto* buffer = new (std::nothrow) DescriptionWord[words.size()];
    if (built == nullptr || buffer == nullptr)
    {
        delete built;
        delete[] buffer;
        ThrowShortCode (kContainerAllocationFailed);
    }

    std::copy (words.begin(), words.end(), buffer);
    built->first = buffer;
    built->buffer = buffer;
    // Three words give 3 * sizeof (DescriptionWord), which is 24 on a 64-bit build; with no words
    // the buffer is a zero-length array and the size is 0.
    built->sizeInBytes = uint32_t (words.size() * sizeof (DescriptionWord));
    block = built;
    return block;
}

void WordStream::FreeBlock() noexcept
{
    if (block != nullptr)
    {
        delete[] block->buffer;
        delete block;
        block = nullptr;
    }
}
} // namespace rtas
