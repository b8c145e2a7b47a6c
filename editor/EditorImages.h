#pragma once

#include <juce_graphics/juce_graphics.h>

namespace BrastowORQ
{
/** The editor's embedded PNG images.  Each is decoded once through the
    framework's image cache and shared by every control and every open
    editor that shows it. */
namespace EditorImages
{
    enum class Id
    {
        knobBackground, knobPointer, knobOverlay,
        switchBackground, switchLeverLow, switchLeverHigh, switchLeverMiddle,
        greenButtonOff, greenButtonOn, redButtonOff, redButtonOn,
        msLegend, lamp, panelLeft, panelRight
    };

    juce::Image get (Id);

    /** Draws the whole image stretched into `area` at full opacity. */
    void drawInto (juce::Graphics&, const juce::Image&, juce::Rectangle<int> area);
}
} // namespace BrastowORQ
