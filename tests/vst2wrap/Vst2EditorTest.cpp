// The editor through the built library, in a window of the test's own, as a
// host shows it.  Needs a display (run under xvfb-run).

#include <gtest/gtest.h>

// The test's host window reaches the display through JUCE's X11 layer (after
// the test framework, whose names the X11 macros would hit).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "Vst2WrapTestSupport.h"

#include "formats/vst2/wrapper/JuceVSTWrapper.h"
#include "formats/vst2/wrapper/Vst2HostRecords.h"

#include "tests/support/DesktopHostWindow.h"

using namespace orq::vst2wrap;
using namespace orq::vst2wrap::test;

namespace
{
using orq::test::childWindowSizes;
using orq::test::xErrors;

using Sizes = orq::test::WindowSizes;

class Vst2Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin.effect, nullptr);
        hostWindow.setSize (400, 600);
        hostWindow.addToDesktop (0);
        hostWindow.setVisible (true);
        ASSERT_NE (hostWindow.getWindowHandle(), nullptr);

        // The test's own window was set up before the properties existed;
        // from here on only the plug-in's side counts.
        orq::test::forgetXErrorsSoFar();
    }

    intptr_t openEditor() { return plugin.effect->dispatch (effectEditorOpen, 0, 0, hostWindow.getWindowHandle()); }

    EditorRect* editorRect()
    {
        EditorRect* rect = nullptr;
        const auto answer = plugin.effect->dispatch (effectEditorGetRect, 0, 0, &rect);
        EXPECT_EQ (answer, reinterpret_cast<intptr_t> (rect));
        return rect;
    }

    // The host's idle calls, which run the editor's messages.
    void idle (int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i)
        {
            plugin.effect->dispatch (effectEditorIdle);
            juce::Thread::sleep (2);
        }
    }

    void TearDown() override
    {
        EXPECT_EQ (xErrors, 0);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const bool displayPrepared = (orq::test::prepareDisplayAsADesktopHost(), true);
    juce::Component hostWindow;
    HostedPlugin plugin;
};
} // namespace

TEST_F (Vst2Editor, OpensInTheHostsWindowAtItsSizeAndCloses)
{
    auto& effect = *plugin.effect;
    effect.start (44100.0f, 512);
    EXPECT_NE (effect.record()->flags & hasEditorFlag, 0);

    // The size is known before the window opens.
    auto* rect = editorRect();
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->top, 0);
    EXPECT_EQ (rect->left, 0);
    EXPECT_EQ (rect->right, 300);
    EXPECT_EQ (rect->bottom, 525);

    EXPECT_TRUE (childWindowSizes (hostWindow.getWindowHandle()).empty());
    EXPECT_EQ (openEditor(), 1);
    idle();
    EXPECT_EQ (childWindowSizes (hostWindow.getWindowHandle()), (Sizes { { 300, 525 } }));

    // The editor follows the processor while audio runs.
    float left[512] = {}, right[512] = {};
    float* channels[2] = { left, right };
    effect.process (channels, channels, 512);
    effect.setParameter (2, 0.8f);
    idle();
    EXPECT_EQ (effect.getParameter (2), 0.8f);

    EXPECT_EQ (effect.dispatch (effectEditorClose), 0);
    idle();
    EXPECT_TRUE (childWindowSizes (hostWindow.getWindowHandle()).empty());

    // Open and close again; a second close is harmless.
    EXPECT_EQ (openEditor(), 1);
    idle();
    EXPECT_EQ (effect.dispatch (effectEditorClose), 0);
    EXPECT_EQ (effect.dispatch (effectEditorClose), 0);
    effect.suspend();
}

TEST_F (Vst2Editor, OpeningTwiceReplacesTheEditor)
{
    EXPECT_EQ (openEditor(), 1);
    EXPECT_EQ (openEditor(), 1);
    idle();
    EXPECT_EQ (childWindowSizes (hostWindow.getWindowHandle()), (Sizes { { 300, 525 } }));
    EXPECT_EQ (plugin.effect->dispatch (effectEditorClose), 0);
}

TEST_F (Vst2Editor, NoEditorWithoutAHostWindow)
{
    EXPECT_EQ (plugin.effect->dispatch (effectEditorOpen, 0, 0, nullptr), 0);
    EXPECT_EQ (plugin.effect->dispatch (effectEditorClose), 0);
}

TEST_F (Vst2Editor, ClosingTheInstanceWithItsEditorOpenFreesBoth)
{
    EXPECT_EQ (openEditor(), 1);
    idle();
    EXPECT_EQ (plugin.effect->close(), 1);
    EXPECT_TRUE (childWindowSizes (hostWindow.getWindowHandle()).empty());

    // A new instance opens its editor again in the same window.
    HostedPlugin next;
    ASSERT_NE (next.effect, nullptr);
    EXPECT_EQ (next.effect->dispatch (effectEditorOpen, 0, 0, hostWindow.getWindowHandle()), 1);
    next.effect->dispatch (effectEditorIdle);
    EXPECT_EQ (next.effect->close(), 1);
}

TEST_F (Vst2Editor, TheRectangleAloneNeedsNoWindow)
{
    auto* rect = editorRect();
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->right - rect->left, 300);
    EXPECT_EQ (rect->bottom - rect->top, 525);
    EXPECT_EQ (plugin.effect->dispatch (effectEditorGetRect, 0, 0, nullptr), reinterpret_cast<intptr_t> (rect));
}

namespace
{
// A processor whose editor the test resizes, wrapped in this process.
class ResizingProcessor : public BrastowORQ::BrastowOrqAudioProcessor
{
public:
    struct Editor : juce::AudioProcessorEditor
    {
        explicit Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (200, 100); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };

    juce::AudioProcessorEditor* createEditor() override { return new Editor (*this); }
};
} // namespace

TEST_F (Vst2Editor, TheHostWindowFollowsTheEditorsSize)
{
    orq::vst2host::Vst2Host host;
    host.setAnswer (hostCapability, 1);
    host.setAnswer (hostResizeWindow, 1);
    auto* wrapper = new JuceVSTWrapper (host.callback(), std::make_unique<ResizingProcessor>());
    orq::vst2host::HostedEffect effect (wrapper->getPluginRecord());

    ASSERT_EQ (effect.dispatch (effectEditorOpen, 0, 0, hostWindow.getWindowHandle()), 1);
    ASSERT_NE (wrapper->getOpenEditor(), nullptr);
    EXPECT_EQ (host.lastCall (hostResizeWindow), nullptr);

    wrapper->getOpenEditor()->getEditor().setSize (400, 300);
    const auto* asked = host.lastCall (hostCapability);
    ASSERT_NE (asked, nullptr);
    EXPECT_STREQ (static_cast<const char*> (asked->ptr), "sizeWindow");
    const auto* resized = host.lastCall (hostResizeWindow);
    ASSERT_NE (resized, nullptr);
    EXPECT_EQ (resized->index, 400);
    EXPECT_EQ (resized->value, 300);

    // A host that cannot size its window is not asked to.
    host.clearCalls();
    host.setAnswer (hostCapability, 0);
    wrapper->getOpenEditor()->getEditor().setSize (500, 300);
    EXPECT_EQ (host.lastCall (hostResizeWindow), nullptr);

    EXPECT_EQ (effect.dispatch (effectEditorClose), 0);
    EXPECT_EQ (wrapper->getOpenEditor(), nullptr);
}
