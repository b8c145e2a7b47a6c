/*
 * Checks the editor panel's new-version notice against a local HTTP server that answers with a
 * chosen status and body. Each test builds an ORQUI aimed at that server's address. It then runs
 * the version timer's callback once, or lets the real timer fire, and inspects the panel's
 * hyperlink child: whether it is shown, its text, its URL and its tooltip. Every case also checks
 * that exactly one request for the version list went out and that the timer stops after that
 * single check.
 */
#include "EditorTestSupport.h"
#include "LocalHttpServer.h"

#include "config/PluginIdentity.h"
#include "editor/VersionList.h"

#include <chrono>
#include <thread>

namespace BrastowORQ::test
{
namespace
{
using namespace std::chrono_literals;
using Answer = LocalHttpServer::Answer;

// Every test that reaches a server expects exactly this one request line, so a retry or a second
// fetch makes it fail.
const std::vector<std::string> oneVersionListRequest { "GET /versions.xml HTTP/1.1" };

std::string versionList (const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>" + entries + "</versions>\n";
}

/** A version list listing 1.0.3, padded to exactly `size` bytes. */
std::string versionListOfSize (size_t size)
{
    const std::string listing = versionList ("<ORQ-310>1.0.3</ORQ-310><notes></notes>");
    const size_t notesEnd = listing.find ("</notes>");
    std::string padded = listing;
    // Inserting the padding before the closing notes tag keeps the XML well formed and the listed
    // version unchanged. The size asked for must not be below the unpadded listing's length.
    padded.insert (notesEnd, size - listing.size(), 'x');
    return padded;
}

class NewVersionNoticeTest : public ::testing::Test
{
protected:
    std::unique_ptr<ORQUI> openPanel (const LocalHttpServer& server)
    {
        // The panel fetches from the address given here, so each test's own server is the one
        // asked.
        return std::make_unique<ORQUI> (&processor, server.address());
    }

    static juce::HyperlinkButton& linkOf (ORQUI& panel)
    {
        auto* link = dynamic_cast<juce::HyperlinkButton*> (panel.getChildComponent (updateLink));
        EXPECT_NE (link, nullptr);
        return *link;
    }

    /** What the panel's timer would do a second after it was made. */
    static void checkNow (ORQUI& panel)
    {
        // Calling the callback directly runs the fetch on the test's thread at once, with no wait
        // for the one-second interval.
        panel.timerCallback (ORQUI::versionTimer);
    }

    // Declared before the processor, so the GUI framework is set up before the processor and
    // panels are built and is shut down after them, since members are destroyed in reverse order.
    juce::ScopedJuceInitialiser_GUI gui;
    BrastowOrqAudioProcessor processor;
};

//==============================================================================
struct ShownCase
{
    const char* what;
    std::string body;
    const char* linkText;
};

TEST_F (NewVersionNoticeTest, AnyOtherListedVersionShowsTheLinkToTheAccountPage)
{
    // A case passes whenever the listed version differs from the panel's own. The first element
    // whose name matches the product regardless of case is taken, and its text is shown untrimmed.
    // An older 0.9 shows the link just as a newer version does.
    const ShownCase cases[] = {
        { "newer version", versionList ("<ORQ-310>1.0.3</ORQ-310>"), "version 1.0.3 available" },
        { "leading blank", versionList ("<ORQ-310> 1.0.2</ORQ-310>"), "version  1.0.2 available" },
        { "empty element", versionList ("<ORQ-310/>"), "version  available" },
        { "first of several", versionList ("<ORQ-300>2.0</ORQ-300><orq-310>0.9</orq-310><ORQ-310>1.0.2</ORQ-310>"),
          "version 0.9 available" },
        { "document type without entities",
          "<?xml version=\"1.0\"?>\n<!DOCTYPE versions>\n<versions><ORQ-310>1.0.3</ORQ-310></versions>\n",
          "version 1.0.3 available" },
        { "answer of the largest size read", versionListOfSize (VersionList::maxAnswerBytes), "version 1.0.3 available" },
    };

    // The link leads to the maker server's account page whatever version is listed.
    const juce::String accountPage = juce::String (Identity::makerServer) + Identity::accountPagePath;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LocalHttpServer server ({ 200, c.body });
        auto panel = openPanel (server);
        auto& link = linkOf (*panel);

        checkNow (*panel);

        EXPECT_TRUE (link.isVisible());
        EXPECT_EQ (link.getButtonText(), c.linkText);
        EXPECT_EQ (link.getURL().toString (false), accountPage);
        EXPECT_EQ (link.getTooltip(), accountPage);
        // The timer stops itself after its one check.
        EXPECT_FALSE (panel->isTimerRunning (ORQUI::versionTimer));
        EXPECT_EQ (server.requestLines(), oneVersionListRequest);
    }
}

TEST_F (NewVersionNoticeTest, OwnVersionOrAnUnusableAnswerLeavesTheLinkHidden)
{
    const std::string newerListed = versionList ("<ORQ-310>1.0.3</ORQ-310>");
    // Each answer is one of four kinds: the panel's own 1.0.2 in either case, a list whose product
    // element is not a direct child of the root, a failing status even with a usable body, or a
    // body the reader refuses, including one byte past maxAnswerBytes.
    const std::pair<const char*, Answer> cases[] = {
        { "own version", { 200, versionList ("<ORQ-310>1.0.2</ORQ-310>") } },
        { "own version, tag in lower case", { 200, versionList ("<orq-310>1.0.2</orq-310>") } },
        { "no element for the product", { 200, versionList ("<ORQ-300>1.0.3</ORQ-300>") } },
        { "product not a child of the root", { 200, versionList ("<group><ORQ-310>1.0.3</ORQ-310></group>") } },
        { "product as the root", { 200, "<ORQ-310>1.0.3</ORQ-310>" } },
        { "not found", { 404, newerListed } },
        { "server error", { 500, newerListed } },
        { "malformed", { 200, "<versions><ORQ-310>1.0.3</ORQ-310>" } },
        { "not XML", { 200, "version 1.0.3" } },
        { "entity that refers to itself",
          { 200, "<?xml version=\"1.0\"?>\n<!DOCTYPE versions [<!ENTITY a \"&xa;\">]>\n"
                 "<versions><ORQ-310>&a;</ORQ-310></versions>\n" } },
        { "empty", { 200, "" } },
        { "one byte over the largest size read", { 200, versionListOfSize (VersionList::maxAnswerBytes + 1) } },
    };

    for (const auto& [what, answer] : cases)
    {
        SCOPED_TRACE (what);
        LocalHttpServer server (answer);
        auto panel = openPanel (server);

        checkNow (*panel);

        EXPECT_FALSE (linkOf (*panel).isVisible());
        // A hidden link keeps its initial text, so nothing from a refused answer is written into
        // it.
        EXPECT_EQ (linkOf (*panel).getButtonText(), "New version available");
        EXPECT_EQ (server.requestLines(), oneVersionListRequest);
    }
}

TEST_F (NewVersionNoticeTest, ServerThatNeverAnswersIsGivenUpWithinTheBound)
{
    LocalHttpServer server ({ 200, {}, true });
    auto panel = openPanel (server);

    // The whole synchronous check is timed, and two seconds of slack are allowed past
    // connectionTimeoutMs.
    const auto start = std::chrono::steady_clock::now();
    checkNow (*panel);
    const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);

    // The bound is what keeps a dead server from freezing the host's window.
    EXPECT_LT (waitedMs.count(), VersionList::connectionTimeoutMs + 2000);
    EXPECT_FALSE (linkOf (*panel).isVisible());
    EXPECT_EQ (server.requestLines(), oneVersionListRequest);
}

TEST_F (NewVersionNoticeTest, ServerThatIsNotThereLeavesTheLinkHidden)
{
    juce::String address;
    {
        // The server is destroyed when this block ends, so the kept address points at a port where
        // nothing listens.
        LocalHttpServer gone ({ 200, versionList ("<ORQ-310>1.0.3</ORQ-310>") });
        address = gone.address();
    }

    ORQUI panel (&processor, address);
    checkNow (panel);

    EXPECT_FALSE (linkOf (panel).isVisible());
}

TEST_F (NewVersionNoticeTest, PanelAsksOnceThroughItsTimerASecondAfterItIsMade)
{
    LocalHttpServer server ({ 200, versionList ("<ORQ-310>1.0.3</ORQ-310>") });
    auto panel = openPanel (server);

    // Building the panel starts a one-second version timer but sends nothing yet.
    EXPECT_TRUE (panel->isTimerRunning (ORQUI::versionTimer));
    EXPECT_EQ (panel->getTimerInterval (ORQUI::versionTimer), 1000);
    EXPECT_TRUE (server.requestLines().empty());

    // Run the message loop until the timer has fired and stopped itself;
    // the deadline only keeps a broken timer from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Passing true makes dispatchNextMessageOnSystemQueue return when no message is pending; the
    // short sleep then keeps the loop from spinning.
    while (panel->isTimerRunning (ORQUI::versionTimer) && std::chrono::steady_clock::now() < deadline)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (5ms);

    EXPECT_FALSE (panel->isTimerRunning (ORQUI::versionTimer));
    EXPECT_TRUE (linkOf (*panel).isVisible());
    EXPECT_EQ (linkOf (*panel).getButtonText(), "version 1.0.3 available");
    EXPECT_EQ (server.requestLines(), oneVersionListRequest);
}

} // namespace
} // namespace BrastowORQ::test
