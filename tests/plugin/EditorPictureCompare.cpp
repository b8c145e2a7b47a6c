// Compares what a screenshot shows of the plug-in's editor with the editor
// drawn here, on Linux, for the same program:
//     orq-editor-compare MOST-DIFFERING PROGRAM SCREENSHOT.png X Y
// X, Y: the editor's top-left corner in the screenshot.  Writes the panel
// drawn here beside the screenshot (SCREENSHOT-linux.png) and prints how many
// of the editor's pixels differ.  Exits 0 when at most MOST-DIFFERING do
// (the two systems draw the version text in different fonts).

#include "tests/support/ProgramPanel.h"

#include <cstdlib>
#include <iostream>

namespace
{
// A colour channel may differ by this much where both draw the same.
constexpr int channelTolerance = 8;

// Pixels of `panel` that differ from the screenshot's area at `origin`; every
// pixel outside the screenshot counts as differing.
int countDifferingPixels (const juce::Image& panel, const juce::Image& screenshot, juce::Point<int> origin)
{
    int differing = 0;
    for (int y = 0; y < panel.getHeight(); ++y)
        for (int x = 0; x < panel.getWidth(); ++x)
        {
            const auto at = origin + juce::Point<int> (x, y);
            if (! screenshot.getBounds().contains (at))
            {
                ++differing;
                continue;
            }
            const auto p = panel.getPixelAt (x, y), q = screenshot.getPixelAt (at.x, at.y);
            if (std::abs (p.getRed() - q.getRed()) > channelTolerance
                || std::abs (p.getGreen() - q.getGreen()) > channelTolerance
                || std::abs (p.getBlue() - q.getBlue()) > channelTolerance)
                ++differing;
        }
    return differing;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 6)
    {
        std::cout << "usage: orq-editor-compare MOST-DIFFERING PROGRAM SCREENSHOT.png X Y" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const int mostDiffering = std::atoi (argv[1]);
    const int program = std::atoi (argv[2]);
    const juce::File screenshotFile (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[3])));
    const juce::Point<int> origin (std::atoi (argv[4]), std::atoi (argv[5]));

    const auto screenshot = juce::ImageFileFormat::loadFrom (screenshotFile);
    if (! screenshot.isValid())
    {
        std::cout << "editor picture: cannot read " << screenshotFile.getFullPathName() << std::endl;
        return 1;
    }

    const auto panel = orq::test::drawnPanel (program);
    const auto reference = screenshotFile.getSiblingFile (screenshotFile.getFileNameWithoutExtension() + "-linux.png");
    reference.deleteFile();
    juce::FileOutputStream out (reference);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (panel, out);

    const int differing = countDifferingPixels (panel, screenshot, origin);
    std::cout << "editor picture: " << differing << " of " << panel.getWidth() * panel.getHeight()
              << " pixels differ from the Linux editor's on program " << program << " (at most " << mostDiffering
              << " may)" << std::endl;
    return differing <= mostDiffering ? 0 : 1;
}
