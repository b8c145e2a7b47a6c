#pragma once

#include "BrastowKnob.h"
#include "BrastowLitButton.h"
#include "BrastowSwitch.h"
#include "MTZLNF.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace BrastowORQ
{
class BrastowOrqAudioProcessor;

/** The main panel: the painted front panel with every control.  It sends
    each control change to the host as a parameter change and, while
    visible, re-reads the processor's parameters every 80 ms to move the
    controls; it receives no change notifications. */
class ORQUI : public juce::Component,
              public juce::MultiTimer,
              public juce::Button::Listener,
              public juce::Slider::Listener
{
public:
    explicit ORQUI (BrastowOrqAudioProcessor* processor);
    ~ORQUI() override;

    enum TimerId { refreshTimer = 0 };
    static constexpr int refreshIntervalMs = 80;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

    void timerCallback (int timerId) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    /** Moves every control to the processor's current values. */
    void refreshFromProcessor();

    /** The parameter set (0 main, 1 mid, 2 side) the set controls edit. */
    int getActiveSet() const noexcept   { return activeSet; }

private:
    void sendParameter (int index, float value);
    float readParameter (int index) const;
    int setParameterIndex (int field) const noexcept;

    BrastowOrqAudioProcessor* processor;
    int activeSet = 0;
    bool cachedOn = true;
    MTZLNF lookAndFeel;

    // Children, back to front; destroyed in reverse.
    juce::ImageButton msLegend { "new button" };
    BrastowKnob hiAttenKnob, hiBoostKnob, hiQKnob, loBoostKnob, loAttenKnob;
    BrastowSwitch hiAttenFreqSwitch, loFreqSwitch;
    juce::ImageButton lamp { "new button" };
    BrastowGreenButton onButton;
    BrastowKnob hiFreqKnob, padKnob;
    BrastowRedButton analogButton;
    juce::Label versionLabel { "new label", "0.1.0" };
    BrastowSwitch activeChannelSwitch;
    juce::HyperlinkButton updateLink;

    juce::Image panelLeft, panelRight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ORQUI)
};
} // namespace BrastowORQ
