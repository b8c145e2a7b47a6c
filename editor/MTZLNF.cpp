/*
 * Paints a button's background as a one-pixel white outline over an optional fill in the button's
 * colour, with both alphas chosen from the button's state.
 */
#include "MTZLNF.h"

namespace BrastowORQ
{
MTZLNF::MTZLNF() = default;
MTZLNF::~MTZLNF() = default;

void MTZLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Focus outranks enablement, so a focused button gets 0.6 even when it is disabled. For the
    // fill, pressed outranks hover.
    const float outlineAlpha = button.hasKeyboardFocus (true) ? 0.6f
                             : button.isEnabled()             ? 0.5f
                                                              : 0.1f;
    const float fillAlpha = shouldDrawButtonAsDown        ? 0.5f
                          : shouldDrawButtonAsHighlighted ? 0.8f
                                                          : 0.0f;

    // A button with no area draws nothing.
    if (button.getWidth() < 1 || button.getHeight() < 1)
        return;

    const auto bounds = button.getLocalBounds();
    g.setColour (backgroundColour.withAlpha (fillAlpha));
    g.fillRect (bounds);
    g.setColour (juce::Colours::white.withAlpha (outlineAlpha));
    g.drawRect (bounds, 1);
}
} // namespace BrastowORQ
