#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace BrastowORQ
{
/** Look-and-feel with a flat, outlined button background: a white outline
    whose strength shows focus and enablement, and a fill only while the
    mouse is over the button or presses it. */
class MTZLNF : public juce::LookAndFeel_V3
{
public:
    MTZLNF();
    ~MTZLNF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MTZLNF)
};
} // namespace BrastowORQ
