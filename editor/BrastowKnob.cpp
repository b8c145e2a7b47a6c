/*
 * Draws a rotary knob as three stacked images, with only the pointer turned, and maps the slider's
 * value linearly onto a travel given in radians about straight up. setAngles keeps the slider's
 * drag travel and the painted pointer on the same end angles.
 */
#include "BrastowKnob.h"

#include "EditorImages.h"
#include "PanelLayout.h"

namespace BrastowORQ
{
BrastowKnob::BrastowKnob()
    : juce::Slider (RotaryVerticalDrag, NoTextBox),
      background (EditorImages::get (EditorImages::Id::knobBackground)),
      pointer (EditorImages::get (EditorImages::Id::knobPointer)),
      startAngle (-PanelLayout::knobAngle),
      endAngle (PanelLayout::knobAngle),
      overlay (EditorImages::get (EditorImages::Id::knobOverlay))
{
    setRange (0.0, 1.0, 0.0);
    setAngles (startAngle, endAngle);
}

BrastowKnob::~BrastowKnob() = default;

void BrastowKnob::setAngles (float start, float end)
{
    // The slider wants angles of 0 or more; a full turn later is the same
    // position.
    constexpr float fullTurn = juce::MathConstants<float>::twoPi;
    setRotaryParameters (start + fullTurn, end + fullTurn, true);
    startAngle = start;
    endAngle = end;
}

float BrastowKnob::getPointerAngle() const
{
    // Linear in the value. With the default travel, which is symmetric about zero, a value of 0.5
    // gives proportion 0.5 and an angle of 0, so the pointer points straight up.
    const double proportion = (getValue() - getMinimum()) / (getMaximum() - getMinimum());
    return startAngle + (endAngle - startAngle) * (float) proportion;
}

void BrastowKnob::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();
    EditorImages::drawInto (g, background, area);

    {
        // The saved state confines the rotation to the pointer, so the overlay drawn after it
        // stays fixed.
        const juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::rotation (getPointerAngle(),
                                                          (float) getWidth() * 0.5f, (float) getHeight() * 0.5f));
        EditorImages::drawInto (g, pointer, area);
    }

    EditorImages::drawInto (g, overlay, area);
}

void BrastowKnob::resized()
{
    juce::Slider::resized();
}
} // namespace BrastowORQ
