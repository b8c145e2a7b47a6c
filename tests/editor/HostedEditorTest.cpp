// Opens the editor of the built ORQ-310.vst3 through the framework's VST 3
// hosting in a real window on the display, lets its refresh run, and
// captures what the window shows.

#include "tests/support/ProgramPanel.h"
#include "tools/PluginLoader.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "hosts/X11WindowCapture.h"

namespace
{
juce::File bundlePath;
juce::File snapshotFile;

constexpr int factoryProgram = 2;   // "DRUMS- Bright Overheads"

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** A connection that names the window-manager protocols on a bare X
    server; it stays open while the windows live. */
Display* openWindowManagerStandIn()
{
    Display* display = XOpenDisplay (nullptr);
    if (display != nullptr)
        orq::hostdisplay::nameWindowManagerAtoms (display);
    return display;
}

/** What the display shows inside a top-level window, child windows included. */
juce::Image captureWindow (juce::Component& shown)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    const auto image = orq::hostdisplay::captureWindow (display, (::Window) (juce::pointer_sized_uint) shown.getWindowHandle(),
                                                        shown.getWidth(), shown.getHeight());
    XCloseDisplay (display);
    return image;
}

/** Mean difference per colour channel, 0..255, over an area. */
double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    double sum = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                 + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * area.getWidth() * area.getHeight());
}

class HostedEditor : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (HostedEditor, OpensAtItsSizeFollowsTheProcessorAndDrawsThePanel)
{
    juce::String error;
    auto instance = orq::loadVst3Plugin (bundlePath, 44100.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;

    instance->setCurrentProgram (factoryProgram);
    ASSERT_TRUE (instance->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (false);

    EXPECT_EQ (editor->getWidth(), 300);
    EXPECT_EQ (editor->getHeight(), 525);

    // The window shows the panel with the program's knob positions once the
    // refresh has run and the plug-in has drawn: it then matches the panel
    // drawn here for that program.  A busy machine may take a while.
    const auto programPanel = orq::test::drawnPanel (factoryProgram);
    const auto defaultPanel = orq::test::drawnPanel (0);
    juce::Image snapshot;
    double difference = 255.0;

    for (int attempt = 0; attempt < 40 && difference >= 0.5; ++attempt)
    {
        runMessageLoop (250);
        snapshot = captureWindow (*editor);
        ASSERT_TRUE (snapshot.isValid()) << "no display to capture";
        difference = meanDifference (snapshot, programPanel, snapshot.getBounds());
    }

    snapshotFile.deleteFile();
    {
        juce::FileOutputStream out (snapshotFile);
        ASSERT_TRUE (out.openedOk()) << snapshotFile.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (snapshot, out));
    }

    EXPECT_LT (difference, 0.5);

    // Each knob the program turns differs from the default program's.
    const juce::Rectangle<int> turnedKnobs[] = {
        { 58, 63, 84, 84 }, { 7, 150, 84, 84 }, { 58, 236, 84, 84 }, { 8, 320, 84, 84 }, { 59, 407, 84, 84 },
    };
    for (const auto& knob : turnedKnobs)
    {
        EXPECT_LT (meanDifference (snapshot, programPanel, knob), 0.5) << knob.toString();
        EXPECT_GT (meanDifference (snapshot, defaultPanel, knob), 1.5) << knob.toString();
    }

    editor.reset();
    runMessageLoop (100);
    instance.reset();
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    if (argc < 3)
    {
        std::cerr << "usage: " << argv[0] << " ORQ-310.vst3 snapshot.png\n";
        return 2;
    }
    bundlePath = juce::File (argv[1]);
    snapshotFile = juce::File (argv[2]);
    Display* windowManagerStandIn = openWindowManagerStandIn();
    const int result = RUN_ALL_TESTS();
    if (windowManagerStandIn != nullptr)
        XCloseDisplay (windowManagerStandIn);
    return result;
}
