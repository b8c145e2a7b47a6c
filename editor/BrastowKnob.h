#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace BrastowORQ
{
/** A rotary knob drawn from three images: a fixed background, a pointer
    turned with the value (straight up at mid travel) and a fixed overlay. */
class BrastowKnob : public juce::Slider
{
public:
    BrastowKnob();
    ~BrastowKnob() override;

    /** Travel in radians about straight up, clockwise positive; the knob
        stops at both ends. */
    void setAngles (float start, float end);

    float getStartAngle() const noexcept   { return startAngle; }
    float getEndAngle() const noexcept     { return endAngle; }

    /** The pointer's rotation for the current value. */
    float getPointerAngle() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Image background, pointer;
    float startAngle, endAngle;
    juce::Image overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowKnob)
};
} // namespace BrastowORQ
