/*
 * Shows one of two images according to the toggle state, with no hover or pressed look. The green
 * and red variants only choose their image pair from the embedded set.
 */
#include "BrastowLitButton.h"

#include "EditorImages.h"

namespace BrastowORQ
{
BrastowLitButton::BrastowLitButton (const juce::Image& off, const juce::Image& on)
    : juce::Button ({}), offImage (off), onImage (on)
{
}

BrastowLitButton::~BrastowLitButton() = default;

const juce::Image& BrastowLitButton::getCurrentImage() const noexcept
{
    return getToggleState() ? onImage : offImage;
}

void BrastowLitButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Hover and press look the same: the lamp shows the processor's state.
    const auto& image = getCurrentImage();
    // Black at full alpha makes the image draw fully opaque. Centred placement keeps the image's
    // proportions inside the bounds.
    g.setColour (juce::Colours::black);
    g.drawImageWithin (image, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement::centred);
}

// There is nothing to lay out: the image is fitted to the bounds at paint time.
void BrastowLitButton::resized()
{
}

BrastowGreenButton::BrastowGreenButton()
    : BrastowLitButton (EditorImages::get (EditorImages::Id::greenButtonOff),
                        EditorImages::get (EditorImages::Id::greenButtonOn))
{
}

BrastowRedButton::BrastowRedButton()
    : BrastowLitButton (EditorImages::get (EditorImages::Id::redButtonOff),
                        EditorImages::get (EditorImages::Id::redButtonOn))
{
}
} // namespace BrastowORQ
