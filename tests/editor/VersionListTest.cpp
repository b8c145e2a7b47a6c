#include "editor/VersionList.h"
#include "hosts/NestedSettingsStates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace BrastowORQ::test
{
namespace
{
using orq::hostprogram::repeated;

// The answer is read on the host's message thread.  One that would make the
// framework's reader recurse deep (directly, behind a name the reader ends
// early, or through an entity) or never return is refused before the reader
// sees it, on a stack a recursive read would run out of; a plain list is
// still read.
TEST (VersionList, DeepOrSplitAnswersAreRefusedOnASmallStack)
{
    const auto deep = repeated ("<n>", 5000), closed = repeated ("</n>", 5000);
    const auto listing = [] (const std::string& children) { return "<versions>" + children + "</versions>"; };

    struct Case
    {
        std::string name;
        std::string answer;
        std::optional<juce::String> listed;
    };
    std::vector<Case> cases = {
        { "a plain list", "<?xml version=\"1.0\"?>\n<!DOCTYPE versions>\n"
                          + listing ("\n  <ORQ-300>2.0</ORQ-300>\n  <orq-310>1.0.3</orq-310>\n") + "\n", juce::String ("1.0.3") },
        { "5000 levels", listing ("<ORQ-310>" + deep + "1.0.3" + closed + "</ORQ-310>"), std::nullopt },
        { "an instruction before text", listing ("<ORQ-310><?p?>1.0.3</ORQ-310>"), std::nullopt },
        { "the dotless i entity keyword",
          "<!DOCTYPE versions [<!ENT\xC4\xB1TY e \"" + deep + closed + "\">]>" + listing ("<ORQ-310>&e;</ORQ-310>"), std::nullopt },
    };
    for (const auto& [name, character] : orq::hostprogram::splittingNameCharacters)
    {
        cases.push_back ({ std::string ("an element name ending in ") + name,
                           listing (std::string ("<a") + character + " v=\"" + deep + "\"/><ORQ-310>1.0.3</ORQ-310>"), std::nullopt });
        cases.push_back ({ std::string ("an attribute name ending in ") + name,
                           listing (std::string ("<ORQ-310 a") + character + "=\"" + deep + "\">1.0.3</ORQ-310>"), std::nullopt });
    }

    for (const auto& c : cases)
    {
        struct Run
        {
            juce::String answer;
            std::optional<juce::String> listed;
        } run { juce::String::fromUTF8 (c.answer.data(), (int) c.answer.size()), std::nullopt };

        ASSERT_TRUE (orq::hostprogram::runWatched (c.name, [] (void* context) {
            auto& r = *static_cast<Run*> (context);
            r.listed = VersionList::listedVersion (r.answer, "ORQ-310");
        }, &run)) << c.name;
        EXPECT_EQ (run.listed, c.listed) << c.name;
    }
}
} // namespace
} // namespace BrastowORQ::test
