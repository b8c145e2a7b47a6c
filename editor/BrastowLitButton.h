#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace BrastowORQ
{
/** A push button drawn from an unlit and a lit image; the toggle state picks
    the image.  It does not toggle itself: its owner sets the state. */
class BrastowLitButton : public juce::Button
{
public:
    BrastowLitButton (const juce::Image& offImage, const juce::Image& onImage);
    ~BrastowLitButton() override;

    /** The image for the current toggle state. */
    const juce::Image& getCurrentImage() const noexcept;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void resized() override;

private:
    juce::Image offImage, onImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowLitButton)
};

/** The green lit button (the unit's on switch). */
class BrastowGreenButton : public BrastowLitButton
{
public:
    BrastowGreenButton();
};

/** The red lit button (Analog mode). */
class BrastowRedButton : public BrastowLitButton
{
public:
    BrastowRedButton();
};
} // namespace BrastowORQ
