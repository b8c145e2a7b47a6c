#pragma once

// Stored states whose settings document nests its elements to given depths,
// restored on a thread with a small stack, where a parser that recursed per
// level would run out of it even in an optimised build: shared by the restore
// tests and host programs of every format.

#include "engine/XmlSafety.h"
#include "platform/ThreadWithStack.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace orq::hostprogram
{
inline constexpr std::size_t smallStackBytes = 256 * 1024;

// The settings element with `depth - 1` levels of elements inside it, all
// closed or none; it sets HiBoost to 0.125.
inline std::string nestedSettingsText (int depth, bool closed)
{
    std::string text = "<MTZORQ310SETTINGS Version=\"1.0.2\" HiBoost=\"0.125\">";
    text.reserve (text.size() + size_t (depth) * 9);
    for (int level = 1; level < depth; ++level)
        text += "<n>";
    if (closed)
    {
        for (int level = 1; level < depth; ++level)
            text += "</n>";
        text += "</MTZORQ310SETTINGS>";
    }
    return text;
}

// `saved`, which begins with a settings document in its envelope (a magic
// number, the text's length, the text and a zero), with `text` in place of
// that document's text; what follows the document is kept.
inline std::vector<uint8_t> withSettingsText (const std::vector<uint8_t>& saved, const std::string& text)
{
    constexpr size_t headerSize = 8;
    const auto oldLength = saved.size() < headerSize ? 0
                         : size_t (saved[4]) | size_t (saved[5]) << 8 | size_t (saved[6]) << 16 | size_t (saved[7]) << 24;
    const auto rest = std::min (saved.size(), headerSize + oldLength + 1);

    std::vector<uint8_t> state (saved.begin(), saved.begin() + long (std::min (saved.size(), size_t (4))));
    for (int shift = 0; shift < 32; shift += 8)
        state.push_back (uint8_t (text.size() >> shift));
    state.insert (state.end(), text.begin(), text.end());
    state.push_back (0);
    state.insert (state.end(), saved.begin() + long (rest), saved.end());
    return state;
}

struct NestingCase
{
    const char* name;
    int depth;
    bool closed;
    bool taken;
};

inline std::vector<NestingCase> nestingCases()
{
    constexpr int bound = BrastowORQ::maximumSettingsNesting;
    return { { "1 level", 1, true, true },
             { "the bound", bound, true, true },
             { "one level more", bound + 1, true, false },
             { "10000 levels", 10000, true, false },
             { "100000 levels", 100000, true, false },
             { "10000 levels never closed", 10000, false, false } };
}

struct NestingResult
{
    NestingCase nesting;
    bool ran = false;            // the small-stack thread was made
    bool taken = false;          // answered as taken
    bool answeredAsExpected = false;
    bool unchangedIfRefused = false;
};

// Each nesting case in `saved` (as withSettingsText) handed to `restore`
// (bytes) on a thread with a small stack; `restore` answers what the host
// is told, which must be `takenAnswer` or `refusedAnswer` as the case says,
// and `snapshot` () what a refused state must leave as it was.
template <typename Answer, typename Restore, typename Snapshot>
std::vector<NestingResult> restoreNestedStates (const std::vector<uint8_t>& saved, Answer takenAnswer, Answer refusedAnswer,
                                                Restore&& restore, Snapshot&& snapshot)
{
    std::vector<NestingResult> results;
    for (const auto& nesting : nestingCases())
    {
        const auto state = withSettingsText (saved, nestedSettingsText (nesting.depth, nesting.closed));
        const auto before = snapshot();

        struct Run
        {
            std::remove_reference_t<Restore>& restore;
            const std::vector<uint8_t>& state;
            Answer answer {};
        } run { restore, state };

        NestingResult result { nesting };
        result.ran = orq::platform::runOnThreadWithStack (smallStackBytes, [] (void* context) {
            auto& r = *static_cast<Run*> (context);
            r.answer = r.restore (r.state);
        }, &run);
        result.taken = result.ran && run.answer == takenAnswer;
        result.answeredAsExpected = result.ran && run.answer == (nesting.taken ? takenAnswer : refusedAnswer);
        result.unchangedIfRefused = nesting.taken || snapshot() == before;
        results.push_back (result);
    }
    return results;
}

// The cases that went otherwise than expected, named; empty when none did.
inline std::string nestingFailures (const std::vector<NestingResult>& results)
{
    std::string failures;
    for (const auto& r : results)
        if (! r.answeredAsExpected || ! r.unchangedIfRefused)
            failures += std::string (r.nesting.name) + (! r.ran ? ": not run; " : ! r.answeredAsExpected
                ? (r.taken ? ": taken; " : ": refused; ") : ": refused but changed; ");
    return failures;
}

// One line for a host program: each case's verdict, then how many were as expected.
inline std::string describeNestingResults (const std::vector<NestingResult>& results)
{
    std::string line = "nested settings on a 256 kB stack:";
    int asExpected = 0;
    for (const auto& r : results)
    {
        line += std::string (" ") + r.nesting.name + (! r.ran ? " not run;" : r.taken ? " taken;" : " refused;");
        asExpected += r.answeredAsExpected && r.unchangedIfRefused ? 1 : 0;
    }
    return line + " " + std::to_string (asExpected) + " of " + std::to_string (results.size()) + " as expected";
}
} // namespace orq::hostprogram
