// The instance's view and the editor's edits, with a display.

#include <gtest/gtest.h>

// The display's X declarations for the host window's children.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "formats/wrapper/EditorPlacement.h"
#include "RtasWrapTestSupport.h"
#include "tests/support/DesktopHostWindow.h"
#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "formats/rtas/wrapper/JuceRtasView.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "hosts/HostProgramSupport.h"

#include <array>

// Deprecated-declaration warnings stay silenced until the matching end macro at the file's foot.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using namespace rtaswrap_test;
using orq::wrapper::HostThreadMessages;
namespace Index = BrastowORQ::ParameterIndex;

// Each test creates plug-in instances through host calls, gives the view a real desktop window to
// live in, and ends each instance with call 20.
class RtasEditor : public WithRtasPlugIn
{
protected:
    void SetUp() override
    {
        WithRtasPlugIn::SetUp();
        // Views are turned on so an instance builds an editor view for the host to ask for.
        rtas::TheProcessModelSeams().viewsDisabled = [] { return false; };
        // Two pattern resources in the plug-in's resource file; TearDown checks that every pixel
        // pattern made while the view existed is gone.
        toolbox().addResource (rtas_test::kResourceFile, orq::fourCC ("ppat"), 1001, "", { 1 });
        toolbox().addResource (rtas_test::kResourceFile, orq::fourCC ("ppat"), 1002, "", { 1 });
        const HostThreadMessages onThisThread;
        orq::test::prepareDisplayAsADesktopHost();
    }

    void TearDown() override
    {
        WithRtasPlugIn::TearDown();
        // Checked after the base teardown has ended every instance, so patterns released on
        // instance deletion count as released.
        EXPECT_EQ (toolbox().graphics.livePatternCount(), 0u);
    }

    // A port whose window is a window of this program, as a host's is.
    rtas::HostPort portInWindow (juce::Component& window)
    {
        const HostThreadMessages onThisThread;
        // The window is larger than the editor's 300 by 525, so the child size checked later is
        // the editor's own and not the window's.
        window.setSize (400, 600);
        window.addToDesktop (0);
        window.setVisible (true);
        auto* port = toolbox().graphics.newPort ({ 0, 0 });
        // The port's native window is what the view places the editor into as a child window.
        toolbox().graphics.portState (port)->nativeWindow = window.getWindowHandle();
        return port;
    }

    // The host's idle calls, which run the editor's messages.
    void idle (uint32_t type, int32_t index)
    {
        // Ten idle calls 2 ms apart give messages the editor queued while attaching time to be
        // run.
        for (int i = 0; i < 10; ++i)
        {
            rtas::EventRecord event {};
            HostCall (3, type, index, &event);
            juce::Thread::sleep (2);
        }
    }
};

juce::Image snapshotOf (juce::Component& editor)
{
    // Children are included, so the snapshot shows the whole editor at scale 1.
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}

TEST_F (RtasEditor, TheViewIsTheEditorAtItsSizeAndLooksAsTheEditorDoes)
{
    const auto index = create (kStereoType);
    auto& instance = process (kStereoType, index);
    // Program 3 is chosen before the view exists; the directly made processor below uses the same
    // program so both pictures should match.
    instance.getProcessor().setCurrentProgram (3);
    ASSERT_NE (instance.editorView(), nullptr);
    EXPECT_EQ (instance.editorView()->getEditor(), nullptr) << "no editor before the host asks for the view";

    rtas::Rect rect {};
    // Call 4 reports the view's rectangle as top, left, bottom, right: 525 high and 300 wide.
    ASSERT_EQ (HostCall (4, kStereoType, index, &rect), 0);
    EXPECT_EQ ((std::array<int, 4> { rect.top, rect.left, rect.bottom, rect.right }), (std::array<int, 4> { 0, 0, 525, 300 }));

    auto hostWindow = std::make_unique<juce::Component>();
    auto* port = portInWindow (*hostWindow);
    // Call 47 with a port attaches the view; only then does an editor exist.
    ASSERT_EQ (HostCall (47, kStereoType, index, port), 0);
    auto* editor = instance.editorView()->getEditor();
    ASSERT_NE (editor, nullptr);
    idle (kStereoType, index);
    EXPECT_EQ (orq::test::childWindowSizes (hostWindow->getWindowHandle()), (orq::test::WindowSizes { { 300, 525 } }))
        << "the editor sits in the port's window";
    EXPECT_EQ (HostCall (0, kStereoType, index, &rect), 0); // the host draws the view

    {
        HostThreadMessages onThisThread;
        // A processor outside the wrapper, with 2 channels and 512-sample blocks, supplies the
        // reference editor.
        auto direct = makeDirectProcessor (2, 512);
        direct->setCurrentProgram (3);
        std::unique_ptr<juce::AudioProcessorEditor> own (direct->createEditorIfNeeded());
        ASSERT_NE (own, nullptr);
        // Both editors take the processor's values on their refresh timers.
        for (int i = 0; i < 15; ++i)
        {
            onThisThread.dispatchPending();
            juce::Thread::sleep (20);
        }
        const auto viewImage = snapshotOf (*editor), ownImage = snapshotOf (*own);
        ASSERT_EQ (viewImage.getBounds(), ownImage.getBounds());
        int differing = 0;
        for (int y = 0; y < ownImage.getHeight(); ++y)
            for (int x = 0; x < ownImage.getWidth(); ++x)
            {
                const auto a = viewImage.getPixelAt (x, y), b = ownImage.getPixelAt (x, y);
                // A pixel counts as differing only when a red, green or blue channel is off by
                // more than 1; alpha is not compared.
                differing += std::abs (a.getRed() - b.getRed()) > 1 || std::abs (a.getGreen() - b.getGreen()) > 1
                                     || std::abs (a.getBlue() - b.getBlue()) > 1
                                 ? 1
                                 : 0;
            }
        EXPECT_EQ (differing, 0);
        // A picture of something: the program's controls differ from another's.
        direct->setCurrentProgram (5);
        for (int i = 0; i < 15; ++i)
        {
            onThisThread.dispatchPending();
            juce::Thread::sleep (20);
        }
        // Without this and the count below, two blank pictures would pass the equality check
        // above.
        EXPECT_NE (snapshotOf (*own).getPixelAt (0, 0), juce::Colour());
        int changed = 0;
        const auto otherImage = snapshotOf (*own);
        for (int y = 0; y < ownImage.getHeight(); ++y)
            for (int x = 0; x < ownImage.getWidth(); ++x)
                changed += otherImage.getPixelAt (x, y) != ownImage.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (changed, 0) << "programs 3 and 5 look alike";
        // The reference editor is deleted while the message scope is still alive.
        orq::wrapper::deleteEditor (own);
    }

    // A null port detaches the view, and the editor is deleted with it.
    ASSERT_EQ (HostCall (47, kStereoType, index, static_cast<rtas::OpaqueGrafPtr*> (nullptr)), 0);
    EXPECT_EQ (instance.editorView()->getEditor(), nullptr) << "the editor goes with the port";
    idle (kStereoType, index);
    // After idling, the host window has no child windows left.
    EXPECT_TRUE (orq::test::childWindowSizes (hostWindow->getWindowHandle()).empty());
    {
        const HostThreadMessages onThisThread;
        // The host window is destroyed while this thread handles messages.
        hostWindow.reset();
    }
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

TEST_F (RtasEditor, AnEditReachesTheHostAsTouchValueAndRelease)
{
    const auto index = create (kStereoType);
    auto& processor = process (kStereoType, index).getProcessor();
    const int parameter = Index::of (0, Index::hiBoost);

    // Only tokens dispatched after this count belong to the gesture and are compared.
    const auto before = engine().dispatchedTokens().size();
    {
        const HostThreadMessages onThisThread;
        processor.beginParameterChangeGesture (parameter);
        processor.setParameterNotifyingHost (parameter, 0.7f);
        processor.setParameterNotifyingHost (parameter, 0.8f);
        processor.endParameterChangeGesture (parameter);
    }
    const auto tokens = engine().dispatchedTokens();

    std::vector<std::string> seen;
    for (size_t i = before; i < tokens.size(); ++i)
    {
        const rtas::ReceivedToken token (&tokens[i]);
        std::string line = orq::fourCCText (token.Type()) + "/" + orq::fourCCText (token.Subtype());
        // The value is appended only for control-value tokens whose value can be read.
        if (int32_t value = 0; token.Subtype() == rtas::token::kControlValue && token.ReadValue (value))
            line += " " + std::to_string (value);
        seen.push_back (line);
    }
    // One touch around both values.
    const auto value = [] (float v) { return std::to_string (orq::wrapper::rtas::controlValueFromNormalised (v)); };
    // Expected order: a touch, the GIAC token, one value token per set call, and a second touch
    // token as the release, so two values share one touch.
    EXPECT_EQ (seen, (std::vector<std::string> { "SETV/CTCH", "SETV/GIAC", "SETV/CAVL " + value (0.7f),
                                                 "SETV/CAVL " + value (0.8f), "SETV/CTCH" }));
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
