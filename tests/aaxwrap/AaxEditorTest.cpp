// The editor through the built library, in a view container around a window
// of the test's own, as an AAX host shows it.  Needs a display (run under
// xvfb-run).

#include <gtest/gtest.h>

// The test's host window reaches the display through JUCE's X11 layer (after
// the test framework, whose names the X11 macros would hit).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "AaxWrapTestSupport.h"

#include "tests/support/DesktopHostWindow.h"

#include <gmock/gmock.h>

using namespace orq::aaxwrap::test;

namespace
{
using orq::test::childWindowSizes;
using orq::test::xErrors;
using Sizes = orq::test::WindowSizes;

// The plug-in talks to the X server on its own connection and message
// thread: wait (bounded) until the server shows what it asked for.
Sizes waitForChildWindows (void* hostWindowHandle, const Sizes& wanted)
{
    auto sizes = childWindowSizes (hostWindowHandle);
    for (int attempt = 0; attempt < 200 && sizes != wanted; ++attempt)
    {
        juce::Thread::sleep (10);
        sizes = childWindowSizes (hostWindowHandle);
    }
    return sizes;
}

class AaxEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);
        hostWindow.setSize (400, 600);
        hostWindow.addToDesktop (0);
        hostWindow.setVisible (true);
        ASSERT_NE (hostWindow.getWindowHandle(), nullptr);

        hosted = std::make_unique<HostedEffect> (plugin.effect());
        ASSERT_TRUE (hosted->instance->isRunning());
        hosted->host.setNativeView (kAAXViewContainer_WindowHandle, hostWindow.getWindowHandle());

        // The test's own window was set up before the properties existed;
        // from here on only the plug-in's side counts.
        orq::test::forgetXErrorsSoFar();
    }

    void TearDown() override
    {
        hosted.reset();
        EXPECT_EQ (pluginModule().canUnloadNow(), 0);
        EXPECT_EQ (xErrors, 0);
    }

    AaxHostedInstance& instance() { return *hosted->instance; }
    void* window() { return hostWindow.getWindowHandle(); }

    juce::ScopedJuceInitialiser_GUI juce;
    const bool displayPrepared = (orq::test::prepareDisplayAsADesktopHost(), true);
    juce::Component hostWindow;
    RegisteredPlugin plugin;
    std::unique_ptr<HostedEffect> hosted;
};
} // namespace

TEST_F (AaxEditor, OpensInTheHostsViewAtItsSizeAndCloses)
{
    ASSERT_EQ (instance().openGUI(), AAX_SUCCESS);

    // The size is known before the view is shown.
    AAX_Point size { 0.0f, 0.0f };
    ASSERT_EQ (instance().gui()->QueryViewSize (&size), AAX_SUCCESS);
    EXPECT_EQ (size.horz, 300.0f);
    EXPECT_EQ (size.vert, 525.0f);
    EXPECT_TRUE (childWindowSizes (window()).empty());

    ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
    EXPECT_EQ (waitForChildWindows (window(), { { 300, 525 } }), (Sizes { { 300, 525 } }));

    // The editor follows the processor while audio runs.
    std::vector<float> left (512), right (512);
    float* channels[] = { left.data(), right.data() };
    instance().process (channels, channels, 512);
    EXPECT_EQ (hosted->effect().AssignParameterNormalized ("2", 0.8), AAX_SUCCESS);
    juce::Thread::sleep (100);
    EXPECT_EQ (hosted->value ("2"), 0.8f);

    ASSERT_EQ (instance().attachView (nullptr), AAX_SUCCESS);
    EXPECT_TRUE (waitForChildWindows (window(), {}).empty());
    EXPECT_EQ (instance().gui()->QueryViewSize (&size), kAAXErrNullObject);

    // Shown again in the same view.
    ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
    EXPECT_EQ (waitForChildWindows (window(), { { 300, 525 } }), (Sizes { { 300, 525 } }));
    instance().closeGUI();
    EXPECT_TRUE (waitForChildWindows (window(), {}).empty());
}

TEST_F (AaxEditor, AttachingTwiceKeepsOneEditor)
{
    ASSERT_EQ (instance().openGUI(), AAX_SUCCESS);
    ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
    ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
    EXPECT_EQ (waitForChildWindows (window(), { { 300, 525 } }), (Sizes { { 300, 525 } }));
    instance().closeGUI();
}

TEST_F (AaxEditor, NothingIsPlacedWithoutANativeWindow)
{
    for (auto [kind, view] : { std::pair<int32_t, void*> { kAAXViewContainer_WindowHandle, nullptr },
                               std::pair<int32_t, void*> { 1, window() } })
    {
        hosted->host.setNativeView (kind, view);
        ASSERT_EQ (instance().openGUI(), AAX_SUCCESS);
        ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
        juce::Thread::sleep (50);
        EXPECT_TRUE (childWindowSizes (window()).empty()) << kind;
        instance().closeGUI();
    }
}

// The host may let go of the effect while its editor is still open: the
// editor keeps the processor alive until the GUI goes.
TEST_F (AaxEditor, TheEffectMayGoBeforeItsGUI)
{
    ASSERT_EQ (instance().openGUI(), AAX_SUCCESS);
    ASSERT_EQ (instance().attachView (hosted->host.viewObject()), AAX_SUCCESS);
    EXPECT_EQ (waitForChildWindows (window(), { { 300, 525 } }), (Sizes { { 300, 525 } }));

    // The GUI lets go of the effect, and the host releases it, while the
    // view is still shown.
    ASSERT_EQ (instance().gui()->DetachHost(), AAX_SUCCESS);
    ASSERT_EQ (hosted->effect().DetachHost(), AAX_SUCCESS);
    hosted->host.releaseEffect();
    EXPECT_GT (pluginModule().canUnloadNow(), 1);

    instance().closeGUI();
    EXPECT_TRUE (waitForChildWindows (window(), {}).empty());
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
}
