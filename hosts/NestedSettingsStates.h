#pragma once

// Stored states whose settings document the framework's XML reader would
// read to a depth that runs a small stack out, never return from, or spend
// long on, restored on a thread with a small stack, where a parser that
// recursed per level would run out of it even in an optimised build; and
// harmless variants of the plug-in's own document, which must still be
// taken: shared by the restore tests and host programs of every format.

#include "engine/XmlSafety.h"
#include "platform/ThreadWithStack.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace orq::hostprogram
{
inline constexpr std::size_t smallStackBytes = 256 * 1024;

inline std::string repeated (const std::string& part, int times)
{
    std::string text;
    text.reserve (part.size() * size_t (times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

inline const std::string settingsStartTag = "<MTZORQ310SETTINGS Version=\"1.0.2\" HiBoost=\"0.125\">";

// The settings element, which sets HiBoost to 0.125, holding `content`.
inline std::string settingsText (const std::string& content)
{
    return settingsStartTag + content + "</MTZORQ310SETTINGS>";
}

// The settings element with `depth - 1` levels of elements inside it, all
// closed or none.
inline std::string nestedSettingsText (int depth, bool closed)
{
    const auto opens = repeated ("<n>", depth - 1);
    return closed ? settingsText (opens + repeated ("</n>", depth - 1)) : settingsStartTag + opens;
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

// `count` distinct XML names, as short as they come, in descending order:
// each goes to the front of the framework's sorted pool of names, the most
// work that pool can be given.
inline std::vector<std::string> descendingDistinctNames (size_t count)
{
    static constexpr char firsts[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz:";
    static constexpr char others[] = "-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz:";
    std::vector<std::string> names;
    std::vector<std::string> shorter = { "" };
    while (names.size() < count)
    {
        std::vector<std::string> longer;
        for (const auto& stem : shorter)
            for (const char* c = stem.empty() ? firsts : others; *c != 0 && names.size() < count; ++c)
            {
                longer.push_back (stem + *c);
                names.push_back (longer.back());
            }
        shorter = std::move (longer);
    }
    std::sort (names.rbegin(), names.rend());
    return names;
}

// `text` with spaces added before its last end tag, to `size` bytes in all
// (as it is, when it is that long already).
inline std::string paddedTo (const std::string& text, size_t size)
{
    const auto endTag = text.rfind ("</");
    if (text.size() >= size || endTag == std::string::npos)
        return text;
    return text.substr (0, endTag) + std::string (size - text.size(), ' ') + text.substr (endTag);
}

// The settings element, which sets HiBoost to 0.125, with `count` attributes
// in all: the others distinct names with empty values.
inline std::string settingsWithAttributes (int count)
{
    std::string text = "<MTZORQ310SETTINGS Version=\"1.0.2\" HiBoost=\"0.125\"";
    for (const auto& name : descendingDistinctNames (size_t (std::max (count - 2, 0))))
        text += " " + name + "=\"\"";
    return text + "></MTZORQ310SETTINGS>";
}

// The worst documents for the framework's reader: `names` element and
// attribute names in all (the settings element's three among them),
// children carrying `attributesPerElement` attributes each, every name but
// the settings element's a distinct one in descending order; or `size`
// bytes whose one value is all references, which the reader copies again as
// each one adds a character.
inline std::string settingsOfDescendingNames (int names, int attributesPerElement)
{
    const auto distinct = descendingDistinctNames (size_t (std::max (names - 3, 0)));
    std::string content;
    for (size_t next = 0; next < distinct.size();)
    {
        content += "<" + distinct[next++];
        for (int i = 0; i < attributesPerElement && next < distinct.size(); ++i)
            content += " " + distinct[next++] + "=\"\"";
        content += "/>";
    }
    return settingsText (content);
}

inline std::string settingsOfReferences (size_t size)
{
    const auto start = settingsStartTag.substr (0, settingsStartTag.size() - 1) + " v=\"";
    const auto end = std::string ("\"></MTZORQ310SETTINGS>");
    const auto references = (size - std::min (size, start.size() + end.size())) / 4;
    return paddedTo (start + repeated ("&lt;", int (references)) + end, size);
}

struct NestingCase
{
    std::string name;
    std::string text;   // the settings document
    bool taken;
};

// Characters that isValidXmlName takes in a name but the reader's tokeniser,
// asking the C library's locale, may end a name at: it then reads the rest of
// the tag as text, where a quoted value's tags become elements.
inline const std::pair<const char*, const char*> splittingNameCharacters[] = {
    { "U+00B7", "\xC2\xB7" }, { "U+0301", "\xCC\x81" }, { "U+3001", "\xE3\x80\x81" }, { "U+02C2", "\xCB\x82" },
    { "U+200C", "\xE2\x80\x8C" }, { "U+203F", "\xE2\x80\xBF" }, { "U+00E9", "\xC3\xA9" },
};

// Spellings of the entity keyword that the reader, comparing ignoring case
// through the locale, may take: a dotless i (U+0131) is an I in a UTF-8 locale.
inline const std::pair<const char*, const char*> foldedEntityKeywords[] = {
    { "ENTITY with U+0131", "<!ENT\xC4\xB1TY" }, { "entity", "<!entity" }, { "EnTITY with U+0131", "<!EnT\xC4\xB1TY" },
};

// The documents each format's restore is tried with: nestings around the
// bound, an instruction the reader never returns from, harmless variants,
// documents at the bounds on size, attributes and names and one past each,
// names with punctuation, then forms that hide nesting from a scan that
// reads otherwise than the reader, and entities.
inline std::vector<NestingCase> nestingCases()
{
    constexpr int bound = BrastowORQ::maximumSettingsNesting;
    std::vector<NestingCase> cases = {
        { "1 level", nestedSettingsText (1, true), true },
        { "the bound", nestedSettingsText (bound, true), true },
        { "one level more", nestedSettingsText (bound + 1, true), false },
        { "10000 levels", nestedSettingsText (10000, true), false },
        { "100000 levels", nestedSettingsText (100000, true), false },
        { "10000 levels never closed", nestedSettingsText (10000, false), false },
        { "a self-closing child, then 10000 levels",
          settingsText ("<n/>" + repeated ("<n>", 10000) + repeated ("</n>", 10000)), false },
        { "an instruction before text", settingsText ("<?p?>t"), false },

        // Harmless variants of what the plug-in writes.
        { "an XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n" + settingsText (""), true },
        { "CRLF and tabs", "<MTZORQ310SETTINGS\r\n\tVersion=\"1.0.2\"\r\n\tHiBoost=\"0.125\"/>\r\n", true },
        { "single quotes", "<MTZORQ310SETTINGS Version='1.0.2' HiBoost='0.125'/>", true },
        { "a comment before the root", "<!-- saved by hand -->\n" + settingsText (""), true },
        { "attributes in another order", "<MTZORQ310SETTINGS HiBoost=\"0.125\" Version=\"1.0.2\"/>", true },

        { "the size bound", settingsOfReferences (BrastowORQ::maximumSettingsBytes), true },
        { "one byte past the size bound",
          paddedTo (settingsOfReferences (BrastowORQ::maximumSettingsBytes), BrastowORQ::maximumSettingsBytes + 1), false },
        { "the attribute bound", settingsWithAttributes (BrastowORQ::maximumSettingsAttributes), true },
        { "one attribute past the bound", settingsWithAttributes (BrastowORQ::maximumSettingsAttributes + 1), false },
        { "the name bound", settingsOfDescendingNames (BrastowORQ::maximumSettingsNames, 0), true },
        { "one name past the bound", settingsOfDescendingNames (BrastowORQ::maximumSettingsNames + 1, 0), false },
    };

    // ASCII punctuation beside the name ranges, first in a name and inside it.
    for (const char punctuation : { '@', '[', '`', '{', '/', ';' })
    {
        const auto p = std::string (1, punctuation);
        for (const auto& [where, name] : { std::pair ("' first in", p + "a"), std::pair ("' inside", "a" + p + "b") })
        {
            cases.push_back ({ "'" + p + where + " an element name", settingsText ("<" + name + "/>"), false });
            cases.push_back ({ "'" + p + where + " an attribute name", settingsText ("<a " + name + "=\"1\"/>"), false });
        }
    }

    const auto hidden = repeated ("<n>", 5000);
    for (const auto& [name, character] : splittingNameCharacters)
    {
        cases.push_back ({ std::string ("element name ending in ") + name + " over 5000 levels",
                           settingsText (std::string ("<a") + character + " v=\"" + hidden + "\"/>"), false });
        cases.push_back ({ std::string ("attribute name ending in ") + name + " over 5000 levels",
                           settingsText (std::string ("<a b") + character + "=\"" + hidden + "\"/>"), false });
    }

    const auto entityValue = repeated ("<n>", 10000) + repeated ("</n>", 10000);
    for (const auto& [name, keyword] : foldedEntityKeywords)
    {
        const auto declaring = [&] (const std::string& value) {
            return std::string ("<!DOCTYPE MTZORQ310SETTINGS [") + keyword + " e \"" + value + "\">]>";
        };
        cases.push_back ({ std::string (name) + " of 10000 levels", declaring (entityValue) + settingsText ("&e;"), false });
        cases.push_back ({ std::string (name) + " naming 1x", declaring ("<1x/>") + settingsText ("&e;"), false });
    }
    return cases;
}

struct NestingResult
{
    NestingCase nesting;
    bool ran = false;            // the small-stack thread was made
    bool taken = false;          // answered as taken
    bool answeredAsExpected = false;
    bool unchangedIfRefused = false;
};

// Runs body (context) on a thread with a small stack.  A body that has not
// returned within a minute ends the program, naming `what`: a restore that
// never returns fails its test instead of stalling it.
inline bool runWatched (const std::string& what, orq::platform::ThreadBody body, void* context)
{
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread watchdog ([&] {
        std::unique_lock<std::mutex> lock (mutex);
        if (! returned.wait_for (lock, std::chrono::minutes (1), [&] { return done; }))
        {
            std::printf ("\"%s\" did not return within a minute\n", what.c_str());
            std::fflush (stdout);
            std::_Exit (1);
        }
    });

    const bool ran = orq::platform::runOnThreadWithStack (smallStackBytes, body, context);
    {
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }
    returned.notify_one();
    watchdog.join();
    return ran;
}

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
        const auto state = withSettingsText (saved, nesting.text);
        const auto before = snapshot();

        struct Run
        {
            std::remove_reference_t<Restore>& restore;
            const std::vector<uint8_t>& state;
            Answer answer {};
        } run { restore, state };

        NestingResult result { nesting };
        result.ran = runWatched (nesting.name, [] (void* context) {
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
