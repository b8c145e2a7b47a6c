/*
 * Picks the newline-separated alternative that fits a length by walking the pieces in order and
 * cutting the last one if none fits.
 */
#include "formats/rtas/process/NameChoice.h"

#include <cstring>

namespace rtas
{
void ChooseNameForLength (char* destination, const char* alternatives, int32_t maximumLength)
{
    if (destination == nullptr || maximumLength < 0)
        return;

    const char* chosen = "";
    size_t length = 0;
    if (alternatives != nullptr)
    {
        // Example: "Frequency\nFreq\nF" with a length of 5 gives "Freq"; with a length of 0 the
        // last piece, "F", is chosen and cut to "". Reaching the last piece always ends the loop.
        for (const char* piece = alternatives;;)
        {
            const char* end = std::strchr (piece, '\n');
            chosen = piece;
            length = end != nullptr ? size_t (end - piece) : std::strlen (piece);
            if (length <= size_t (maximumLength) || end == nullptr)
                break;
            piece = end + 1;
        }
    }

    if (length > size_t (maximumLength))
        length = size_t (maximumLength);
    // memmove still works if the destination overlaps the alternatives.
    std::memmove (destination, chosen, length);
    destination[length] = 0;
}
} // namespace rtas
