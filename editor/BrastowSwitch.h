#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace BrastowORQ
{
/** A three-position lever switch: a vertical slider over 0, 0.5 and 1 that
    shows the lever down, centred or up. */
class BrastowSwitch : public juce::Slider
{
public:
    BrastowSwitch();
    ~BrastowSwitch() override;

    enum class Lever { low, middle, high };

    /** The lever image shown for the current value. */
    Lever getLever() const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Image lowImage, highImage, middleImage, background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowSwitch)
};
} // namespace BrastowORQ
