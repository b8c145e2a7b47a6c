/*
 * Picks the longest newline-separated alternative of a short name that fits maxLength, and falls
 * back to the whole name.
 */
#include "formats/aax/AAX_ParameterNameFitting.h"

#include <string>
#include <string_view>

void AAX_FitParameterName (const AAX_CString& shortName, int32_t maxLength, AAX_IString& outName)
{
    // A working copy of at most 255 bytes, as far as the first NUL.
    const std::string working = std::string (shortName.Get()).substr (0, 255);
    if (working.empty())
        return;

    size_t takenLength = 0;
    bool taken = false;
    std::string_view rest (working);
    while (! rest.empty())
    {
        const auto lineEnd = rest.find ('\n');
        const auto line = rest.substr (0, lineEnd);
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr (lineEnd + 1);

        // A line is taken only when it is strictly longer than the last one taken, so of
        // equal-length lines the first wins. For example, "Gain\nGn" with maxLength 3 takes "Gn".
        // A negative maxLength lets no line fit, so the full shortName is written.
        if (line.size() > takenLength && int64_t (line.size()) <= int64_t (maxLength))
        {
            takenLength = line.size();
            taken = true;
            outName.AssignText (std::string (line).c_str());
        }
    }

    if (! taken)
        outName.Assign (shortName);
}
