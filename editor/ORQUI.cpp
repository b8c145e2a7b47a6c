/*
 * Builds the main control panel and keeps it in step with the processor's parameters in both
 * directions. sliderValueChanged and buttonClicked turn control moves into parameter values, with
 * the boost and attenuation knobs going through the boost taper, and address the set that
 * activeSet selects. A timer runs only while the panel is visible and calls refreshFromProcessor.
 * That call copies the processor's values back into the controls, mostly without notifications,
 * picks the shown set from the active-channel value and updates cachedOn, which the next control
 * move uses to switch an off unit back on.
 */
#include "ORQUI.h"

#include "BoostTaper.h"
#include "EditorImages.h"
#include "PanelLayout.h"
#include "config/PluginIdentity.h"
#include "engine/BrastowOrqAudioProcessor.h"
#include "engine/ParameterTable.h"

#include <optional>

namespace BrastowORQ
{
namespace
{
    using Field = ParameterIndex::Field;

    juce::Rectangle<int> toRectangle (const PanelLayout::Bounds& b)
    {
        return { b.x, b.y, b.width, b.height };
    }

    // Built once during static initialisation from the maker's server and the account path, and
    // used as both the link's target and its tooltip.
    const juce::String accountPage = juce::String (Identity::makerServer) + Identity::accountPagePath;

    void setUpImageButton (juce::ImageButton& button, const juce::Image& image)
    {
        // With empty over and down images the button shows its normal image in every state. The
        // image is rescaled with its proportions kept, and a hit-test alpha of 0 lets any point in
        // the bounds take clicks.
        button.setImages (false, true, true,
                          image, 1.0f, juce::Colours::transparentBlack,
                          {}, 1.0f, juce::Colours::transparentBlack,
                          {}, 1.0f, juce::Colours::transparentBlack,
                          0.0f);
    }

    // Switch position for a stored step; other steps have no position.
    std::optional<double> switchPositionOf (int step)
    {
        // Steps 0, 1 and 2 map to 0, 0.5 and 1; for example, a stored 2 puts the lever up.
        if (step >= 0 && step <= 2)
            return step * 0.5;
        return std::nullopt;
    }
}

ORQUI::ORQUI (BrastowOrqAudioProcessor* p)
    : processor (p),
      updateLink ("New version available", juce::URL (accountPage))
{
    // Every knob gets the unit range, the drag style, no text box and this panel as its listener.
    // doubleClickValue is the position a double click returns the knob to.
    auto setUpKnob = [this] (BrastowKnob& knob, double doubleClickValue)
    {
        knob.setRange (0.0, 1.0, 0.0);
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        knob.addListener (this);
        knob.setDoubleClickReturnValue (true, doubleClickValue);
    };

    // Levers get the three-step range, so a drag can land only on 0, 0.5 or 1.
    auto setUpSwitch = [this] (BrastowSwitch& lever)
    {
        lever.setRange (0.0, 1.0, 0.5);
        lever.setSliderStyle (juce::Slider::LinearVertical);
        lever.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        lever.addListener (this);
    };

    addAndMakeVisible (msLegend);
    setUpImageButton (msLegend, EditorImages::get (EditorImages::Id::msLegend));

    // On double click, the boost and attenuation knobs return to 0 and the Q knob to mid travel.
    const std::pair<BrastowKnob*, double> setKnobs[] = {
        { &hiAttenKnob, 0.0 }, { &hiBoostKnob, 0.0 }, { &hiQKnob, 0.5 }, { &loBoostKnob, 0.0 }, { &loAttenKnob, 0.0 }
    };

    for (auto [knob, doubleClickValue] : setKnobs)
    {
        addAndMakeVisible (*knob);
        setUpKnob (*knob, doubleClickValue);
    }

    for (auto* lever : { &hiAttenFreqSwitch, &loFreqSwitch })
    {
        addAndMakeVisible (*lever);
        setUpSwitch (*lever);
    }

    addAndMakeVisible (lamp);
    setUpImageButton (lamp, EditorImages::get (EditorImages::Id::lamp));

    addAndMakeVisible (onButton);

    addAndMakeVisible (hiFreqKnob);
    setUpKnob (hiFreqKnob, 0.5);
    // This has to follow setUpKnob, whose setRange would reset the interval. Steps of 1/6 give
    // seven positions, from 0 to 6 sixths.
    hiFreqKnob.setRange (0.0, 1.0, 1.0 / 6.0);
    hiFreqKnob.setAngles (-PanelLayout::hiFreqKnobAngle, PanelLayout::hiFreqKnobAngle);

    addAndMakeVisible (padKnob);
    setUpKnob (padKnob, 1.0);

    addAndMakeVisible (analogButton);

    addAndMakeVisible (versionLabel);
    versionLabel.setFont (juce::Font (11.2f, juce::Font::plain));
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setEditable (false, false, false);
    versionLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    versionLabel.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    versionLabel.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    versionLabel.setText (Identity::versionString, juce::dontSendNotification);

    addAndMakeVisible (activeChannelSwitch);
    setUpSwitch (activeChannelSwitch);

    addAndMakeVisible (updateLink);
    updateLink.setTooltip (accountPage);
    updateLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xccffffff));
    updateLink.setVisible (false);

    panelLeft = EditorImages::get (EditorImages::Id::panelLeft);
    panelRight = EditorImages::get (EditorImages::Id::panelRight);

    // This is the same fixed size as the editor window, so resized can use absolute layout bounds.
    setSize (PanelLayout::panelWidth, PanelLayout::panelHeight);

    onButton.addListener (this);
    analogButton.addListener (this);
}

ORQUI::~ORQUI()
{
    // Stops the refresh so that no callback reaches a panel that is being destroyed.
    stopTimer (refreshTimer);
}

//==============================================================================
void ORQUI::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);

    const int halfWidth = getWidth() / 2;
    EditorImages::drawInto (g, panelLeft, { 0, 0, halfWidth, getHeight() });
    // The right half starts at half the layout width; the size set in the constructor makes this
    // equal to halfWidth.
    EditorImages::drawInto (g, panelRight, { PanelLayout::panelWidth / 2, 0, halfWidth, getHeight() });
}

void ORQUI::resized()
{
    // Each child's bounds come from fixed panel coordinates, not from this component's size.
    const std::pair<juce::Component*, const PanelLayout::Bounds*> children[] = {
        { &msLegend, &PanelLayout::msLegend },
        { &hiAttenKnob, &PanelLayout::hiAttenKnob },
        { &hiBoostKnob, &PanelLayout::hiBoostKnob },
        { &hiQKnob, &PanelLayout::hiQKnob },
        { &loBoostKnob, &PanelLayout::loBoostKnob },
        { &loAttenKnob, &PanelLayout::loAttenKnob },
        { &hiAttenFreqSwitch, &PanelLayout::hiAttenFreqSwitch },
        { &loFreqSwitch, &PanelLayout::loFreqSwitch },
        { &lamp, &PanelLayout::lamp },
        { &onButton, &PanelLayout::onButton },
        { &hiFreqKnob, &PanelLayout::hiFreqKnob },
        { &padKnob, &PanelLayout::padKnob },
        { &analogButton, &PanelLayout::analogButton },
        { &versionLabel, &PanelLayout::versionLabel },
        { &activeChannelSwitch, &PanelLayout::activeChannelSwitch },
        { &updateLink, &PanelLayout::updateLink },
    };

    for (const auto& [child, bounds] : children)
        child->setBounds (toRectangle (*bounds));
}

void ORQUI::visibilityChanged()
{
    // The refresh runs only while the panel is shown, so a hidden editor does no polling.
    if (isVisible())
        startTimer (refreshTimer, refreshIntervalMs);
    else
        stopTimer (refreshTimer);
}

void ORQUI::timerCallback (int timerId)
{
    if (timerId == refreshTimer)
        refreshFromProcessor();
}

//==============================================================================
int ORQUI::setParameterIndex (int field) const noexcept
{
    // Knob and lever fields address the set being shown, so the same field lands in whichever set
    // activeSet selects.
    return ParameterIndex::of (activeSet, Field (field));
}

// The processor speaks the framework's index-based parameter interface,
// which the framework marks deprecated.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void ORQUI::sendParameter (int index, float value)
{
    // The processor has no parameter objects, so this is setParameter
    // followed by the change message to the host.  No gestures are sent.
    processor->setParameterNotifyingHost (index, value);
}

float ORQUI::readParameter (int index) const
{
    return processor->getParameter (index);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void ORQUI::sliderValueChanged (juce::Slider* slider)
{
    const double v = slider->getValue();
    const auto taper = [] (double position) { return (float) BoostTaper::toParameter (position); };

    // Taper example: a boost knob at 0.8 sends 2.125 × 0.8 − 1.125 = 0.575, and at 0.6 it sends
    // 0.15. High attenuation, Q, the levers, frequency and pad send the raw slider value.
    if (slider == &hiAttenKnob)              sendParameter (setParameterIndex (Field::hiAtten), (float) v);
    else if (slider == &hiBoostKnob)         sendParameter (setParameterIndex (Field::hiBoost), taper (v));
    else if (slider == &hiQKnob)             sendParameter (setParameterIndex (Field::hiQ), (float) v);
    else if (slider == &loBoostKnob)         sendParameter (setParameterIndex (Field::loBoost), taper (v));
    else if (slider == &loAttenKnob)         sendParameter (setParameterIndex (Field::loAtten), taper (v));
    else if (slider == &hiAttenFreqSwitch)   sendParameter (setParameterIndex (Field::hiAttenFreq), (float) v);
    else if (slider == &loFreqSwitch)        sendParameter (setParameterIndex (Field::loFreq), (float) v);
    else if (slider == &hiFreqKnob)          sendParameter (setParameterIndex (Field::hiFreq), (float) v);
    else if (slider == &padKnob)             sendParameter (setParameterIndex (Field::padGain), (float) v);
    else if (slider == &activeChannelSwitch) sendParameter (ParameterIndex::activeChannel, (float) v);

    // Touching any control of a unit that is off switches it back on.
    if (! cachedOn)
        sendParameter (ParameterIndex::on, 1.0f);
}

void ORQUI::buttonClicked (juce::Button* button)
{
    // The buttons do not toggle themselves; their light follows the
    // processor on the next refresh.
    const auto toggle = [this] (int index) { sendParameter (index, 1.0f - readParameter (index)); };

    // A value read as 1 sends 0 and a value read as 0 sends 1, so the press flips whatever value
    // was last set.
    if (button == &onButton)
        toggle (ParameterIndex::on);
    else if (button == &analogButton)
        toggle (ParameterIndex::analog);
}

void ORQUI::refreshFromProcessor()
{
    // Takes one copy of the processor's values, so every control in this refresh reads from the
    // same snapshot.
    const ParameterBlock values = processor->currentParameters;

    // The processor keeps activeChannel within 0..2, but the sets are only
    // indexed with a value checked here.
    const int activeChannel = juce::jlimit (0, ParameterBlock::numSets - 1, (int) values.activeChannel);
    // The shown set follows the clamped active channel, so the knobs show and edit the same set.
    const ParameterSet& set = values.sets[activeChannel];

    hiAttenKnob.setValue (set.hiAtten, juce::dontSendNotification);
    // Boost and attenuation values go back through the taper's inverse; for example, a stored
    // 0.575 puts the knob at 0.8.
    hiBoostKnob.setValue (BoostTaper::toPosition (set.hiBoost), juce::dontSendNotification);
    hiQKnob.setValue (set.hiQ, juce::dontSendNotification);
    loBoostKnob.setValue (BoostTaper::toPosition (set.loBoost), juce::dontSendNotification);
    loAttenKnob.setValue (BoostTaper::toPosition (set.loAtten), juce::dontSendNotification);

    // A step outside 0..2 leaves the lever where it was.
    if (const auto position = switchPositionOf (set.hiAttenFreq))
        hiAttenFreqSwitch.setValue (*position, juce::dontSendNotification);
    if (const auto position = switchPositionOf (set.loFreq))
        loFreqSwitch.setValue (*position, juce::dontSendNotification);

    // Kept for sliderValueChanged, which turns the unit on when a control moves while this is
    // false.
    cachedOn = values.on;
    onButton.setToggleState (cachedOn, juce::dontSendNotification);

    // The mid/side legend and the channel switch appear only with two inputs. The legend is made
    // transparent rather than hidden.
    const bool twoInputs = processor->getTotalNumInputChannels() == 2;
    msLegend.setAlpha (twoInputs ? 1.0f : 0.0f);
    activeChannelSwitch.setVisible (twoInputs);

    // Asynchronous on purpose: a change made elsewhere (a program change)
    // comes back through sliderValueChanged and is echoed to the host.
    activeSet = activeChannel;
    // activeSet is set first, so the echoed notification and later knob moves use the set now
    // shown. The slider notifies only when its position actually changes.
    activeChannelSwitch.setValue (activeChannel * 0.5, juce::sendNotificationAsync);

    // The stored frequency step divided by six is the knob position; for example, step 3 gives
    // 0.5, mid travel.
    hiFreqKnob.setValue (set.hiFreq / 6.0, juce::dontSendNotification);
    padKnob.setValue (ParameterTable::padToNormalised (set.padGain), juce::dontSendNotification);
    analogButton.setToggleState (values.analog, juce::dontSendNotification);
}
} // namespace BrastowORQ
