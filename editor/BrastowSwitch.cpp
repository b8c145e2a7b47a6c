/*
 * A three-position lever built on a vertical slider. The value snaps to 0, 0.5 or 1, and paint
 * draws the background and then the lever image for that position.
 */
#include "BrastowSwitch.h"

#include "EditorImages.h"

namespace BrastowORQ
{
BrastowSwitch::BrastowSwitch()
    : juce::Slider (LinearVertical, NoTextBox),
      lowImage (EditorImages::get (EditorImages::Id::switchLeverLow)),
      highImage (EditorImages::get (EditorImages::Id::switchLeverHigh)),
      middleImage (EditorImages::get (EditorImages::Id::switchLeverMiddle)),
      background (EditorImages::get (EditorImages::Id::switchBackground))
{
    // An interval of 0.5 limits the value to the three lever positions.
    setRange (0.0, 1.0, 0.5);
}

BrastowSwitch::~BrastowSwitch() = default;

BrastowSwitch::Lever BrastowSwitch::getLever() const
{
    const double value = getValue();

    // Splitting at thirds still gives the right image for a value set between steps: 0.5 shows
    // middle, 0.2 low and 0.9 high.
    if (value < 1.0 / 3.0)
        return Lever::low;
    if (value > 2.0 / 3.0)
        return Lever::high;
    return Lever::middle;
}

void BrastowSwitch::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();
    EditorImages::drawInto (g, background, area);

    switch (getLever())
    {
        case Lever::low:    EditorImages::drawInto (g, lowImage, area); break;
        case Lever::high:   EditorImages::drawInto (g, highImage, area); break;
        case Lever::middle: EditorImages::drawInto (g, middleImage, area); break;
    }
}

void BrastowSwitch::resized()
{
    juce::Slider::resized();
}
} // namespace BrastowORQ
