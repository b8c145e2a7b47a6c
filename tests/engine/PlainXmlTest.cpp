/*
 * Checks isPlainXml, the gate that judges a byte range against a PlainXmlGrammar: first on fixed
 * documents with known verdicts for the settings and version-list grammars, then on generated
 * ones. In the property run a seeded DocumentGenerator makes documents, and runProperty hands each
 * one the gate takes to JUCE's parseXML. It then checks through shapeOf that the tree is no deeper
 * than the grammar's maximumNesting and that its names are valid, collecting failures in a
 * PropertyRun. That run executes on a thread with a 256 MiB stack while a watchdog thread reads
 * the run's atomics and ends the process if one parse stalls for ten seconds.
 */
#include "editor/VersionList.h"
#include "engine/XmlSafety.h"
#include "hosts/NestedSettingsStates.h"
#include "platform/ThreadWithStack.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace BrastowORQ
{
namespace
{
using orq::hostprogram::repeated;

// One table row: the text to judge, the verdict expected from the gate, and a name that labels any
// failure.
struct GrammarCase
{
    std::string name;
    // Held as std::string so a case may contain a zero byte; callers pass size(), never a C-string
    // length.
    std::string text;
    bool taken;
};

// Judges each case over exactly its bytes; EXPECT_EQ lets the loop go on after a wrong verdict,
// and the streamed name says which case it was.
void expectVerdicts (const std::vector<GrammarCase>& cases, const PlainXmlGrammar& grammar)
{
    for (const auto& c : cases)
        EXPECT_EQ (isPlainXml (c.text.data(), c.text.size(), grammar), c.taken) << c.name;
}

// What a person editing a settings document could write is taken; markup
// that the framework's reader might read another way, or never return
// from, is not.
TEST (PlainXml, SettingsGrammarTakesPlainDocumentsAndNothingElse)
{
    constexpr int bound = maximumSettingsNesting;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

    // At the bound the root is level 1 and the k-th <a> is level k+1, so the last of the bound-2
    // <a> elements sits at bound-1 and the <b/> and <c/> inside it reach exactly bound. Past the
    // bound, bound-1 <a> elements put the <b/> at bound+1, so a self-closing child counts as a
    // level.
    std::vector<GrammarCase> cases = {
        { "as the plug-in writes it", declaration + "\n\n<MTZORQ310SETTINGS Version=\"1.0.2\" HiBoost=\"0.125\"\n"
                                                    "                   LoBoost=\"0\"/>\n", true },
        { "white space, either quote, a declaration in single quotes",
          "\r\n<?xml version='1.0' standalone='yes' ?>\t<r  a = '1'\n\tb=\"2\" ></r >\n", true },
        { "comments around and inside, and before text", "<!-- a --><r><!-- <n> --> t <!--b--></r><!-- <?p?> -->", true },
        { "references", "<r a=\"&amp;&lt;&gt;&quot;&apos;&#60;&#x3C;&#x10FFFF;&#0009;\">&amp; &#x20AC; 1 > 0</r>", true },
        { "text and values beyond ASCII", "<r a=\"St\xC3\xA4rke\">Gr\xC3\xBCn \xE3\x80\x80</r>", true },
        { "names of letters, digits, '-', '.', '_' and ':'", "<r:x-1 _a.b=\"1\" c-2='2'><A9.z/></r:x-1>", true },
        { "nesting at the bound, siblings and self-closing children",
          "<r>" + repeated ("<a><b/>", bound - 2) + "<c/>" + repeated ("</a>", bound - 2) + "<d></d></r>", true },

        { "no element", declaration, false },
        { "empty", "", false },
        { "nesting past the bound through a self-closing child",
          "<r>" + repeated ("<a>", bound - 1) + "<b/>" + repeated ("</a>", bound - 1) + "</r>", false },
        { "an end tag that is not the start tag's", "<r><a></b></r>", false },
        { "an end tag first", "</r>", false },
        { "two elements", "<r/><r/>", false },
        { "text before the element", "x<r/>", false },
        { "text after the element", "<r/>x", false },
        { "a byte order mark", "\xEF\xBB\xBF<r/>", false },
        { "a DOCTYPE", "<!DOCTYPE r><r/>", false },
        { "an instruction before the element", "<?p?><r/>", false },
        { "an instruction inside the element", "<r><?p?></r>", false },
        { "an instruction after the element", "<r/><?p?>", false },
        { "a declaration after a comment", "<!-- c --><?xml version=\"1.0\"?><r/>", false },
        { "an instruction whose name begins with xml", "<?xml-stylesheet href=\"a\"?><r/>", false },
        { "a '?' in the declaration", "<?xml version=\"1.0?\"?><r/>", false },
        { "a declaration never closed", "<?xml version=\"1.0\"<r/>", false },
        { "CDATA", "<r><![CDATA[t]]></r>", false },
        { "a comment never closed", "<r><!--></r>", false },
        { "'<' in a value", "<r a=\"<n>\"/>", false },
        { "a value never closed", "<r a=\"1/>", false },
        { "an unquoted value", "<r a=1/>", false },
        { "attributes not set apart", "<r a=\"1\"b=\"2\"/>", false },
        { "space before the element name", "< r/>", false },
        { "no element name", "<>", false },
        { "'/' not before '>'", "<r / >", false },
        { "an element name beyond ASCII", "<St\xC3\xA4rke/>", false },
        { "an attribute name beyond ASCII", "<r Gr\xC3\xBCn=\"1\"/>", false },
        { "a name starting with a digit", "<r><1a/></r>", false },
        { "an attribute name starting with '-'", "<r -a=\"1\"/>", false },
        { "an attribute name starting with '.'", "<r .a=\"1\"/>", false },
        { "a named entity", "<r>&e;</r>", false },
        { "a predefined entity in capitals", "<r>&AMP;</r>", false },
        { "'&' alone", "<r>a & b</r>", false },
        { "a reference without ';'", "<r a=\"&amp\"/>", false },
        { "a character number of zero", "<r>&#0;</r>", false },
        { "a character number naming a surrogate", "<r>&#xD800;</r>", false },
        { "a character number past U+10FFFF", "<r>&#x110000;</r>", false },
        { "a character number of eight digits", "<r>&#00000060;</r>", false },
        { "a character number with a capital X", "<r>&#X3C;</r>", false },
        { "a character number without digits", "<r a=\"&#;\"/>", false },
        { "a control character in text", "<r>\x01</r>", false },
        { "a vertical tab between attributes", "<r\x0B" "a=\"1\"/>", false },
        { "a zero inside", std::string ("<r>\0</r>", 8), false },
        { "a sequence cut short", "<r>\xC3</r>", false },
    };
    // Adds the nesting cases from orq::hostprogram with their own names, texts and verdicts, so
    // the same documents are judged here against the settings grammar.
    for (const auto& nesting : orq::hostprogram::nestingCases())
        cases.push_back ({ nesting.name, nesting.text, nesting.taken });

    expectVerdicts (cases, settingsGrammar);

    // Only the given bytes are read.
    const std::string closedAfterTheEnd = "<r></r>";
    // Four bytes give "<r><", an unfinished document, so false shows the gate stops at the given
    // length although "/r>" lies just past it in memory.
    EXPECT_FALSE (isPlainXml (closedAfterTheEnd.data(), 4, settingsGrammar));
    EXPECT_FALSE (isPlainXml (nullptr, 4, settingsGrammar));
}

// A version list is a root whose children hold text; its root may be named
// in a DOCTYPE that declares nothing.
TEST (PlainXml, VersionListGrammarTakesARootWhoseChildrenHoldText)
{
    const std::string list = "<versions><ORQ-310>1.0.3</ORQ-310><X/></versions>";
    expectVerdicts ({
        { "a list", list, true },
        { "a list with a declaration and a DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE versions >\n" + list, true },
        { "a child holding an element", "<versions><ORQ-310><b>1</b></ORQ-310></versions>", false },
        { "a DOCTYPE with a subset", "<!DOCTYPE versions [<!ELEMENT versions ANY>]>" + list, false },
        { "a DOCTYPE naming a file", "<!DOCTYPE versions SYSTEM \"v.dtd\">" + list, false },
        { "a DOCTYPE naming nothing", "<!DOCTYPE>" + list, false },
    }, VersionList::versionListGrammar);
}

//==============================================================================
// Documents that mix what the gate must get right: both quotes, comments,
// instructions, CDATA, DOCTYPEs with and without a subset, entity keywords
// spelled to fold, names beyond ASCII, references, runs of nesting.  Each
// takes a hostile part over a plain one at a rate of its own (from never to
// every other part), and some are then damaged a little.
class DocumentGenerator
{
public:
    explicit DocumentGenerator (uint32_t seed) : random (seed) {}

    std::string next()
    {
        // How often this document takes a hostile part over a plain one.
        static constexpr uint32_t hostility[] = { 0, 0, 200, 40, 8, 2 };
        // below (6) picks one of six rates; the two zeros mean about a third of documents take no
        // hostile part at all, the others one time in 200, 40, 8 or 2.
        hostileOneIn = hostility[below (6)];

        std::string text = pick (plainPrologs, hostilePrologs);
        if (chance (3))
            text += pick (plainPrologs, hostilePrologs);
        maximumDepth = 1 + (int) below (24);
        text += element (1);
        if (chance (4))
            text += pick (plainTrailers, hostileTrailers);
        // Only documents allowed hostile parts are damaged, one time in three, with one to three
        // edits, so the plain third stays untouched.
        if (hostileOneIn != 0 && chance (3))
            for (auto damage = 1 + below (3); damage > 0; --damage)
                damageOnce (text);
        return text;
    }

private:
    uint32_t below (uint32_t n) { return random() % n; }
    bool chance (uint32_t oneIn) { return below (oneIn) == 0; }
    bool hostile() { return hostileOneIn != 0 && chance (hostileOneIn); }

    template <size_t N>
    const char* pick (const char* const (&list)[N]) { return list[below (N)]; }

    template <size_t N, size_t M>
    const char* pick (const char* const (&plain)[N], const char* const (&odd)[M])
    {
        return hostile() ? pick (odd) : pick (plain);
    }

    std::string name() { return pick (plainNames, hostileNames); }

    std::string space() { return pick (plainSpaces, hostileSpaces); }

    // Zero to two parts between matching quotes; a hostile draw may add up to 39 raw <n> tags, and
    // another may leave off the closing quote so the value runs on into what follows.
    std::string quoted()
    {
        const char quote = chance (2) ? '"' : '\'';
        std::string value (1, quote);
        for (auto parts = below (3); parts > 0; --parts)
            value += pick (plainValueParts, hostileValueParts);
        if (hostile())
            value += repeated ("<n>", (int) below (40));
        return value + (hostile() ? "" : std::string (1, quote));
    }

    // Builds one element, depth 1 being the root: up to two attributes, then either a self-closing
    // end, one time in four, or up to three items of content and an end tag.
    std::string element (int depth)
    {
        const auto tag = name();
        std::string text = "<" + tag;
        for (auto attributes = below (3); attributes > 0; --attributes)
            text += pick (attributeGaps, hostileSpaces) + name() + space() + "=" + space() + quoted();
        text += space();
        if (chance (4))
            return text + "/>";

        text += ">";
        for (auto items = below (4); items > 0; --items)
        {
            if (depth < maximumDepth && chance (2))
                text += element (depth + 1);
            else if (chance (8))
            {
                // A run of 0 to 29 nested <n> elements, which can go past maximumDepth; a hostile
                // draw drops every end tag.
                const auto levels = (int) below (30);
                text += repeated ("<n>", levels) + (hostile() ? "" : repeated ("</n>", levels));
            }
            else
                text += pick (plainContentParts, hostileContentParts);
        }
        return text + "</" + (hostile() ? name() : tag) + space() + ">";
    }

    // Makes one edit at a random byte: erase one to three bytes (erase stops at the end of the
    // string), insert a hostile content part, or overwrite the byte with the first byte of a
    // damageBytes entry.
    void damageOnce (std::string& text)
    {
        // An empty text would make below (0) divide by zero.
        if (text.empty())
            return;
        const auto at = below ((uint32_t) text.size());
        switch (below (3))
        {
            case 0:  text.erase (at, 1 + below (3)); break;
            case 1:  text.insert (at, pick (hostileContentParts)); break;
            default: text[at] = pick (damageBytes)[0]; break;
        }
    }

    static constexpr const char* plainNames[] = { "r", "n", "a", "b:c", "_x", "x-1", "x.y", "MTZORQ310SETTINGS", "versions", "ORQ-310" };
    static constexpr const char* hostileNames[] = {
        "a\xC2\xB7", "a\xCC\x81", "a\xE3\x80\x81", "a\xCB\x82", "a\xE2\x80\x8C", "a\xE2\x80\xBF", "\xC3\xA9", "\xC3\xA9t\xC3\xA9",
        "1x", "-a", ".a", "a\xC3\x97", "\xC4\xB1", "a\xE1\x9A\x80" "b", "a\xC2\xA0" "b", "",
        "@a", "a@b", "[a", "a[b", "`a", "a`b", "{a", "a{b", "/a", "a/b", ";a", "a;b",
    };
    static constexpr const char* plainSpaces[] = { "", "", "", " ", "\n", "\t", "\r\n" };
    static constexpr const char* attributeGaps[] = { " ", "\n  ", "\t" };
    static constexpr const char* hostileSpaces[] = { "", "\x0B", "\x0C", "\xC2\xA0", "\xE3\x80\x80", "\xC2\x85" };
    static constexpr const char* plainValueParts[] = {
        "0.5", "", ">", "&quot;", "&apos;", "&#60;", "&#x3C;", "St\xC3\xA4rke", "&amp;", "&lt;n&gt;", "/>", "?>", "-->",
    };
    static constexpr const char* hostileValueParts[] = {
        "<n>", "<n><n><n>", "'", "\"", "&e;", "&#0;", "&", "&#X3C;", "&#xD800;", "\x01",
    };
    static constexpr const char* plainContentParts[] = {
        "t", " ", "\n", "1 > 0", "Gr\xC3\xBCn", "&amp;", "&lt;n&gt;", "&#60;n>", "&#x3C;", "<!-- c -->", "<!-- <n> -->",
        "<!-- <?p?> -->", "\r\n", "\xC2\xA0", "\xE3\x80\x80", "<n/>", "<n/><n></n>", "<!---->", "]]>",
    };
    static constexpr const char* hostileContentParts[] = {
        "&e;", "&AMP;", "&#0;", "&#x110000;", "&", "<!-->", "<?p?>", "<?p?>t", "<![CDATA[<n>]]>", "<n/><n>", "</n>",
        "<a\xC2\xB7 v=\"<n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n>\"/>", "<!DOCTYPE r>", "\x0B",
    };
    static constexpr const char* plainPrologs[] = {
        "", "", "", "\n", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<?xml version='1.0'?>", "<!-- c -->",
        "<!DOCTYPE versions>", "<!DOCTYPE MTZORQ310SETTINGS >\n",
    };
    static constexpr const char* hostilePrologs[] = {
        "<?xml version=\"1.0?\"?>", "<?p?>", "<!DOCTYPE r SYSTEM \"r.dtd\">",
        "<!DOCTYPE r [<!ENTITY e \"<n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n></n></n></n></n></n></n></n></n></n></n></n></n></n></n></n></n></n></n>\">]>",
        "<!DOCTYPE r [<!ENT\xC4\xB1TY e \"<n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n><n>\">]>",
        "<!DOCTYPE r [<!entity e \"<1x/>\">]>", "\xEF\xBB\xBF", "<?xml?>", "<?xml-stylesheet?>",
    };
    static constexpr const char* plainTrailers[] = { "\n", "<!-- c -->", " \r\n<!-- <r> -->" };
    static constexpr const char* hostileTrailers[] = { "<?p?>", "x", "<r/>", "<!DOCTYPE r>" };
    static constexpr const char* damageBytes[] = { "<", ">", "\"", "'", "&", ";", "/", "?", "!", "-", "=", " ", "n", "\x0B", "\xC2" };

    // Every draw comes through below, so documents depend on the seed and on the order of calls;
    // reordering the draws in next or element changes every later document.
    std::mt19937 random;
    uint32_t hostileOneIn = 0;
    int maximumDepth = 1;
};

// How deep the framework's tree nests (text elements are not a level) and
// whether every element and attribute name is one it takes as a name.
struct TreeShape
{
    int depth = 0;
    bool validNames = true;
};

// Walks the tree with an explicit stack rather than recursion, so a deep tree cannot overflow this
// thread's stack; the root is level 1, each non-text child one more, and the deepest level seen is
// kept.
TreeShape shapeOf (const juce::XmlElement& root)
{
    TreeShape shape;
    std::vector<std::pair<const juce::XmlElement*, int>> pending { { &root, 1 } };
    while (! pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        shape.depth = std::max (shape.depth, depth);
        shape.validNames = shape.validNames && juce::XmlElement::isValidXmlName (element->getTagName());
        for (int i = 0; i < element->getNumAttributes(); ++i)
            shape.validNames = shape.validNames && juce::XmlElement::isValidXmlName (element->getAttributeName (i));
        for (const auto* child : element->getChildIterator())
            if (! child->isTextElement())
                pending.push_back ({ child, depth + 1 });
    }
    return shape;
}

// Makes a document printable for a failure message: printable ASCII other than a backslash is kept
// and every other byte becomes \xHH, so byte 0x01 turns into four characters and a backslash into
// \x5C, never mistaken for an escape.
std::string escaped (const std::string& text)
{
    std::string out;
    for (const unsigned char c : text)
    {
        char hex[8];
        std::snprintf (hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string (1, (char) c) : std::string (hex);
    }
    return out;
}

// Shared by runProperty on the large-stack thread and by the watchdog; the plain counters and
// failures are read only after the runner has returned, the atomics while it runs.
struct PropertyRun
{
    int documents = 0;
    int taken = 0;
    std::vector<std::string> failures;

    std::atomic<const std::string*> reading { nullptr };   // the document in the reader, for the watchdog
    std::atomic<int> read { 0 };
    std::atomic<bool> finished { false };
};

// The fixed seed makes every run judge the same documents. Every third document (i % 3 == 2) goes
// to the version-list grammar, the rest to the settings grammar; refused documents are skipped.
void runProperty (PropertyRun& run)
{
    DocumentGenerator generator (20261213u);
    for (int i = 0; i < run.documents; ++i)
    {
        const auto text = generator.next();
        const auto& grammar = i % 3 == 2 ? VersionList::versionListGrammar : settingsGrammar;
        if (! isPlainXml (text.data(), text.size(), grammar))
            continue;

        ++run.taken;
        // Published just before the parse and cleared just after, so the watchdog only times
        // parseXML and can name the document it is stuck on.
        run.reading = &text;
        const auto tree = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
        run.reading = nullptr;
        ++run.read;

        const auto shape = tree != nullptr ? shapeOf (*tree) : TreeShape {};
        // Null is tested first and validNames next, so a tree both too deep and with an invalid
        // name is reported as an invalid name.
        if (tree == nullptr || shape.depth > grammar.maximumNesting || ! shape.validNames)
            run.failures.push_back ((tree == nullptr ? "not read: " : shape.validNames ? "too deep: " : "invalid name: ")
                                    + escaped (text));
    }
}

// Whenever the gate takes a document, the framework's reader, on a stack far
// larger than any document here could need, returns a tree no deeper than the
// grammar's bound whose names are all valid.  A reader that does not return
// within ten seconds ends the run, naming the document.
TEST (PlainXml, EveryTakenDocumentIsReadByTheFrameworkWithinTheBound)
{
    PropertyRun run;
    const char* asked = std::getenv ("ORQ_PLAIN_XML_DOCUMENTS");
    // atoi gives 0 for text that is not a number; below 20 documents, documents / 20 is 0 and the
    // check further down still asks for one taken document.
    run.documents = asked != nullptr ? std::atoi (asked) : 1000000;

    // Polls every 50 ms. The ten-second clock restarts whenever read has moved or no document is
    // in the reader, so it only runs out when a single parse has lasted that long.
    std::thread watchdog ([&run] {
        int lastRead = -1;
        auto since = std::chrono::steady_clock::now();
        while (! run.finished)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
            const int read = run.read;
            const auto* text = run.reading.load();
            if (read != lastRead || text == nullptr)
            {
                lastRead = read;
                since = std::chrono::steady_clock::now();
            }
            else if (std::chrono::steady_clock::now() - since > std::chrono::seconds (10))
            {
                std::printf ("The reader did not return from a taken document: %s\n", escaped (*text).c_str());
                std::fflush (stdout);
                // _Exit ends the process without unwinding, since the stuck runner could never be
                // joined; the flush above is needed because _Exit need not flush open streams.
                std::_Exit (1);
            }
        }
    });

    // 256u << 20 is 268,435,456 bytes, 256 MiB. The callback takes a void* context, so the lambda
    // captures nothing and reaches the run through &run.
    const bool ran = orq::platform::runOnThreadWithStack (256u << 20, [] (void* context) {
        runProperty (*static_cast<PropertyRun*> (context));
    }, &run);
    run.finished = true;
    watchdog.join();

    ASSERT_TRUE (ran);
    std::printf ("%d documents, %d taken\n", run.documents, run.taken);
    // At a million documents more than 50,000 must be taken, so the property cannot pass by the
    // gate refusing almost everything.
    EXPECT_GT (run.taken, run.documents / 20) << "the generator should make many documents the gate takes";
    // Reports at most the first ten failing documents one by one; the count check below covers the
    // rest.
    for (size_t i = 0; i < std::min<size_t> (run.failures.size(), 10); ++i)
        ADD_FAILURE() << run.failures[i];
    EXPECT_EQ (run.failures.size(), 0u);
}
} // namespace
} // namespace BrastowORQ
