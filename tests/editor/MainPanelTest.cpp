/*
 * Tests the boost knob taper and the editor's main panel through the EditorTest fixture. It covers
 * layout and control types, the refresh timer, and which parameter of the active set each control
 * sends. It also covers editing the side set after the active-channel switch, switching the unit
 * back on, button toggling, refresh loading processor values, program-change echoes and
 * out-of-range channel handling. The rest covers one- versus two-input layout, double-click
 * resets, painting, and silence after the editor closes. Tests call refresh and
 * deliverPendingMessages themselves, then read host.changes for what reached the host.
 */
#include "EditorTestSupport.h"

#include "editor/BoostTaper.h"
#include "editor/BrastowKnob.h"
#include "editor/BrastowLitButton.h"
#include "editor/BrastowSwitch.h"
#include "engine/ParameterTable.h"

namespace BrastowORQ::test
{
namespace
{
using Field = ParameterIndex::Field;

//==============================================================================
TEST (BoostTaper, QuarterRateUpToSixTenthsThenSteepToFull)
{
    // Up to 0.6 the parameter is a quarter of the position (0.3 gives 0.075, 0.6 gives 0.15); from
    // there it rises linearly to 1.0, so 0.8, halfway along, gives 0.15 + 0.5 * 0.85 = 0.575.
    const std::pair<double, double> table[] = {
        { 0.0, 0.0 }, { 0.3, 0.075 }, { 0.6, 0.15 }, { 0.8, 0.575 }, { 1.0, 1.0 },
    };

    for (const auto& [position, parameter] : table)
    {
        EXPECT_NEAR (BoostTaper::toParameter (position), parameter, 1e-12) << position;
        // toPosition must invert every row exactly.
        EXPECT_NEAR (BoostTaper::toPosition (parameter), position, 1e-12) << parameter;
    }
}

TEST (BoostTaper, InverseRoundTripsAndNeverExceedsPosition)
{
    for (int i = 0; i <= 100; ++i)
    {
        const double position = i / 100.0;
        const double parameter = BoostTaper::toParameter (position);
        // Both segments lie on or below the identity line, so the parameter never exceeds the
        // position, and mapping back must recover the position.
        EXPECT_LE (parameter, position);
        EXPECT_NEAR (BoostTaper::toPosition (parameter), position, 1e-12);
    }
}

//==============================================================================
TEST_F (EditorTest, WindowIsThePanelAtItsSizeWithEveryChildAtItsBounds)
{
    // open(2) builds the editor for two inputs; the window is exactly the panel at 300 x 525.
    open (2);
    EXPECT_EQ (editor->getWidth(), 300);
    EXPECT_EQ (editor->getHeight(), 525);
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 300, 525));
    ASSERT_EQ (panel().getNumChildComponents(), (int) numPanelChildren);

    // Expected bounds in child order, indexed by the PanelChild values.
    const juce::Rectangle<int> bounds[] = {
        { 155, 41, 140, 95 }, { 58, 63, 84, 84 }, { 7, 150, 84, 84 }, { 58, 236, 84, 84 },
        { 8, 320, 84, 84 }, { 59, 407, 84, 84 }, { 18, 80, 40, 47 }, { 95, 340, 40, 47 },
        { 22, 270, 17, 17 }, { 1, 432, 60, 60 }, { 183, 181, 84, 84 }, { 183, 320, 84, 84 },
        { 195, 432, 60, 60 }, { 160, 32, 128, 12 }, { 205, 59, 40, 47 }, { 150, 504, 150, 21 },
    };

    for (int i = 0; i < numPanelChildren; ++i)
    {
        EXPECT_EQ (panel().getChildComponent (i)->getBounds(), bounds[i]) << "child " << i;
        // Every child except the update link is visible.
        EXPECT_EQ (panel().getChildComponent (i)->isVisible(), i != updateLink) << "child " << i;
    }

    for (auto knob : { hiAttenKnob, hiBoostKnob, hiQKnob, loBoostKnob, loAttenKnob, hiFreqKnob, padKnob })
    {
        EXPECT_NE (dynamic_cast<BrastowKnob*> (&child (knob)), nullptr) << knob;
        EXPECT_EQ (slider (knob).getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (slider (knob).getTextBoxPosition(), juce::Slider::NoTextBox);
    }

    for (auto lever : { hiAttenFreqSwitch, loFreqSwitch, activeChannelSwitch })
    {
        EXPECT_NE (dynamic_cast<BrastowSwitch*> (&child (lever)), nullptr) << lever;
        EXPECT_EQ (slider (lever).getInterval(), 0.5);
    }

    EXPECT_NE (dynamic_cast<BrastowGreenButton*> (&child (onButton)), nullptr);
    EXPECT_NE (dynamic_cast<BrastowRedButton*> (&child (analogButton)), nullptr);
    // The legend and lamp are plain ImageButtons that keep the default name.
    EXPECT_EQ (child<juce::ImageButton> (msLegend).getName(), "new button");
    EXPECT_EQ (child<juce::ImageButton> (lamp).getName(), "new button");

    auto& label = child<juce::Label> (versionLabel);
    EXPECT_EQ (label.getText(), "1.0.2");
    EXPECT_EQ (label.getName(), "new label");
    EXPECT_FALSE (label.isEditable());
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);

    auto& link = child<juce::HyperlinkButton> (updateLink);
    EXPECT_EQ (link.getButtonText(), "New version available");
    // The link's tooltip repeats its own URL.
    EXPECT_EQ (link.getTooltip(), link.getURL().toString (false));
    EXPECT_TRUE (link.getURL().toString (false).endsWith ("/account/"));

    EXPECT_NEAR (slider (hiFreqKnob).getInterval(), 1.0 / 6.0, 1e-12);
    auto& frequencyKnob = child<BrastowKnob> (hiFreqKnob);
    EXPECT_FLOAT_EQ (frequencyKnob.getStartAngle(), -juce::MathConstants<float>::halfPi);
    EXPECT_FLOAT_EQ (frequencyKnob.getEndAngle(), juce::MathConstants<float>::halfPi);
    // The frequency knob sweeps -90..+90 degrees and stops at its ends instead of wrapping round.
    EXPECT_TRUE (frequencyKnob.getRotaryParameters().stopAtEnd);
}

TEST_F (EditorTest, RefreshRunsEveryEightyMillisecondsWhileShown)
{
    open (2);
    // The refresh timer runs at 80 ms only while the panel is visible: hiding the panel stops it
    // and showing the panel restarts it.
    EXPECT_TRUE (panel().isTimerRunning (ORQUI::refreshTimer));
    EXPECT_EQ (panel().getTimerInterval (ORQUI::refreshTimer), 80);

    panel().setVisible (false);
    EXPECT_FALSE (panel().isTimerRunning (ORQUI::refreshTimer));
    panel().setVisible (true);
    EXPECT_TRUE (panel().isTimerRunning (ORQUI::refreshTimer));
}

//==============================================================================
struct ControlCase
{
    // Panel control the case moves.
    PanelChild control;
    // Field whose slot in the active set the move must write.
    Field field;
    // Position the control is moved to.
    double position;
    // Value the host must receive, which is the position itself except on boost-tapered knobs,
    // where e.g. 0.6 goes out as 0.15.
    float sent;
};

// One row per set-editing control; loAtten at 1.0 is tapered too, and the taper maps 1.0 to 1.0.
const ControlCase controlCases[] = {
    { hiAttenKnob,       Field::hiAtten,     0.4,  0.4f },
    { hiBoostKnob,       Field::hiBoost,     0.6,  0.15f },
    { hiQKnob,           Field::hiQ,         0.7,  0.7f },
    { loBoostKnob,       Field::loBoost,     0.3,  0.075f },
    { loAttenKnob,       Field::loAtten,     1.0,  1.0f },
    { hiAttenFreqSwitch, Field::hiAttenFreq, 1.0,  1.0f },
    { loFreqSwitch,      Field::loFreq,      0.0,  0.0f },
    { hiFreqKnob,        Field::hiFreq,      4.0 / 6.0, 4.0f / 6.0f },
    { padKnob,           Field::padGain,     0.25, 0.25f },
};

TEST_F (EditorTest, EachControlSendsItsParameterOfTheActiveSet)
{
    open (2);

    for (const int activeChannel : { 0, 1, 2 })
    {
        // activeChannel values 0, 0.5 and 1 select sets 0, 1 and 2; refresh applies the value, and
        // delivering messages flushes anything queued before host.changes is cleared.
        processor->setParameter (ParameterIndex::activeChannel, activeChannel * 0.5f);
        refresh();
        deliverPendingMessages();
        ASSERT_EQ (panel().getActiveSet(), activeChannel);

        for (const auto& c : controlCases)
        {
            host.changes.clear();
            move (c.control, c.position);

            // The expected index is this field's slot in the active set's block.
            const int index = ParameterIndex::of (activeChannel, c.field);
            ASSERT_EQ (host.changes.size(), 1u) << "control " << c.control;
            EXPECT_EQ (host.changes[0].first, index);
            EXPECT_NEAR (host.changes[0].second, c.sent, 1e-6f);
            // The change must reach the processor as well as the host record.
            EXPECT_NEAR (processor->getParameter (index), c.sent, 1e-6f) << "control " << c.control;
        }
    }
}

TEST_F (EditorTest, ActiveChannelSwitchSendsParameter27AndTheNextRefreshShowsTheSideSet)
{
    open (2);
    refresh();
    deliverPendingMessages();

    // Distinct side-set values: every control must show these, not main's.
    const std::pair<Field, float> side[] = {
        { Field::hiAttenFreq, 0.0f }, { Field::hiAtten, 0.3f }, { Field::hiBoost, 0.15f }, { Field::hiFreq, 1.0f },
        { Field::hiQ, 0.9f }, { Field::loBoost, 0.075f }, { Field::loFreq, 1.0f }, { Field::loAtten, 1.0f },
        { Field::padGain, 0.5f },
    };
    // Side values are chosen to differ from main, so each check below proves the side set is
    // shown; boost fields hold tapered values, so 0.15 shows as 0.6 and 0.075 as 0.3.
    for (const auto& [field, value] : side)
        processor->setParameter (ParameterIndex::of (ParameterBlock::sideSet, field), value);

    host.changes.clear();
    move (activeChannelSwitch, 1.0);
    ASSERT_EQ (host.changes.size(), 1u);
    // Moving the switch to its top sends only activeChannel, at 1.0.
    EXPECT_EQ (host.changes[0], std::make_pair ((int) ParameterIndex::activeChannel, 1.0f));

    refresh();
    EXPECT_EQ (panel().getActiveSet(), 2);
    EXPECT_DOUBLE_EQ (slider (hiAttenFreqSwitch).getValue(), 0.0);
    EXPECT_NEAR (slider (hiAttenKnob).getValue(), 0.3, 1e-6);
    EXPECT_NEAR (slider (hiBoostKnob).getValue(), 0.6, 1e-6);
    EXPECT_DOUBLE_EQ (slider (hiFreqKnob).getValue(), 1.0);
    EXPECT_NEAR (slider (hiQKnob).getValue(), 0.9, 1e-6);
    EXPECT_NEAR (slider (loBoostKnob).getValue(), 0.3, 1e-6);
    EXPECT_DOUBLE_EQ (slider (loFreqSwitch).getValue(), 1.0);
    EXPECT_NEAR (slider (loAttenKnob).getValue(), 1.0, 1e-6);
    EXPECT_NEAR (slider (padKnob).getValue(), 0.5, 1e-5);

    host.changes.clear();
    move (hiAttenKnob, 0.8);
    ASSERT_EQ (host.changes.size(), 1u);
    // After that refresh, moving a control addresses the side set's slot.
    EXPECT_EQ (host.changes[0].first, ParameterIndex::of (ParameterBlock::sideSet, Field::hiAtten));
}

TEST_F (EditorTest, MovingAnyControlSwitchesAUnitThatIsOffBackOn)
{
    open (2);

    for (const auto& c : controlCases)
    {
        // The unit is switched off and refreshed before every case, so each control starts from
        // off.
        processor->setParameter (ParameterIndex::on, 0.0f);
        refresh();
        deliverPendingMessages();
        EXPECT_FALSE (child<juce::Button> (onButton).getToggleState());

        host.changes.clear();
        // Moves to the end away from the current value, so the value always changes and a change
        // goes out.
        move (c.control, slider (c.control).getValue() < 0.5 ? 1.0 : 0.0);
        // Exactly two changes arrive, in order: the control's own parameter, then on set to 1.
        ASSERT_EQ (host.changes.size(), 2u) << "control " << c.control;
        EXPECT_EQ (host.changes[0].first, ParameterIndex::of (0, c.field));
        EXPECT_EQ (host.changes[1], std::make_pair ((int) ParameterIndex::on, 1.0f));
        EXPECT_TRUE (processor->currentParameters.on);

        refresh();
        // The on button lights only once the next refresh reads the processor.
        EXPECT_TRUE (child<juce::Button> (onButton).getToggleState()) << "control " << c.control;
    }

    // With the unit on, nothing but the control's own parameter goes out.
    host.changes.clear();
    move (hiQKnob, 0.25);
    // With the unit already on, only one change goes out.
    EXPECT_EQ (host.changes.size(), 1u);
}

TEST_F (EditorTest, ButtonsToggleTheirParameterAndLightOnTheNextRefresh)
{
    open (2);
    refresh();

    const std::pair<PanelChild, int> buttons[] = { { onButton, ParameterIndex::on }, { analogButton, ParameterIndex::analog } };

    for (const auto& [which, index] : buttons)
    {
        auto& button = child<juce::Button> (which);
        // open and refresh leave both buttons lit, so the first click sends 0 and the second sends
        // 1.
        ASSERT_TRUE (button.getToggleState());

        for (const float expected : { 0.0f, 1.0f })
        {
            host.changes.clear();
            button.triggerClick();
            deliverPendingMessages();

            ASSERT_EQ (host.changes.size(), 1u) << "button " << which;
            EXPECT_EQ (host.changes[0], std::make_pair (index, expected));
            // Right after the click the toggle still shows the previous state.
            EXPECT_EQ (button.getToggleState(), expected == 0.0f) << "lights only on the refresh";

            refresh();
            EXPECT_EQ (button.getToggleState(), expected == 1.0f);
        }
    }
}

//==============================================================================
TEST_F (EditorTest, RefreshMovesEveryControlToTheProcessorsValues)
{
    open (2);

    processor->setCurrentProgram (1);   // "BASS- Guitar"
    processor->setParameter (ParameterIndex::analog, 0.0f);
    processor->setParameter (ParameterIndex::on, 0.0f);
    refresh();

    // Knobs show the main set: tapered fields through BoostTaper::toPosition, the others directly.
    const auto& set = processor->currentParameters.sets[ParameterBlock::mainSet];
    EXPECT_NEAR (slider (hiAttenKnob).getValue(), set.hiAtten, 1e-9);
    EXPECT_NEAR (slider (hiBoostKnob).getValue(), BoostTaper::toPosition (set.hiBoost), 1e-9);
    EXPECT_NEAR (slider (hiQKnob).getValue(), set.hiQ, 1e-9);
    EXPECT_NEAR (slider (loBoostKnob).getValue(), BoostTaper::toPosition (set.loBoost), 1e-9);
    EXPECT_NEAR (slider (loAttenKnob).getValue(), BoostTaper::toPosition (set.loAtten), 1e-9);
    EXPECT_DOUBLE_EQ (slider (hiAttenFreqSwitch).getValue(), 0.5);
    EXPECT_DOUBLE_EQ (slider (loFreqSwitch).getValue(), 0.5);
    EXPECT_DOUBLE_EQ (slider (hiFreqKnob).getValue(), 0.0);
    EXPECT_NEAR (slider (padKnob).getValue(), 0.876, 1e-5);
    EXPECT_FALSE (child<juce::Button> (onButton).getToggleState());
    EXPECT_FALSE (child<juce::Button> (analogButton).getToggleState());
    EXPECT_DOUBLE_EQ (slider (activeChannelSwitch).getValue(), 0.0);

    // Nothing goes back to the host for values the refresh itself set.
    deliverPendingMessages();
    EXPECT_TRUE (host.changes.empty());

    // Switch steps 0 and 2 land on the ends; a step outside 0..2 leaves the
    // switch where it is.
    processor->setParameter (ParameterIndex::of (0, Field::hiAttenFreq), 0.0f);
    processor->setParameter (ParameterIndex::of (0, Field::loFreq), 1.0f);
    refresh();
    EXPECT_DOUBLE_EQ (slider (hiAttenFreqSwitch).getValue(), 0.0);
    EXPECT_DOUBLE_EQ (slider (loFreqSwitch).getValue(), 1.0);

    // Writing 5 straight into the set bypasses setParameter and gives a step outside 0..2.
    processor->currentParameters.sets[0].hiAttenFreq = 5;
    refresh();
    EXPECT_DOUBLE_EQ (slider (hiAttenFreqSwitch).getValue(), 0.0);
}

TEST_F (EditorTest, ProgramChangeMovesTheActiveChannelSwitchAndEchoesParameter27Once)
{
    open (2);
    refresh();
    deliverPendingMessages();
    host.changes.clear();

    processor->setCurrentProgram (7);   // "MIX- Stereo High Spread": side set
    refresh();
    EXPECT_EQ (panel().getActiveSet(), 2);
    EXPECT_DOUBLE_EQ (slider (activeChannelSwitch).getValue(), 1.0);
    EXPECT_DOUBLE_EQ (slider (hiFreqKnob).getValue(), 5.0 / 6.0);   // side set's 10 kHz

    // The first delivery sends the echo; a second refresh and delivery must not send it again, so
    // exactly one change arrives.
    deliverPendingMessages();
    refresh();
    deliverPendingMessages();

    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0], std::make_pair ((int) ParameterIndex::activeChannel, 1.0f));
}

TEST_F (EditorTest, OutOfRangeActiveChannelNeverIndexesPastTheSets)
{
    open (2);
    processor->setParameter (ParameterIndex::of (ParameterBlock::sideSet, Field::hiAtten), 0.75f);

    for (const int wild : { 3, 1000, -1 })
    {
        // activeChannel is written directly, past setParameter: values above 2 land on the side
        // set and negative values on main, where the test expects hiAtten at 0.
        processor->currentParameters.activeChannel = wild;
        refresh();
        const int expected = wild < 0 ? 0 : 2;
        EXPECT_EQ (panel().getActiveSet(), expected) << wild;
        EXPECT_NEAR (slider (hiAttenKnob).getValue(), expected == 2 ? 0.75 : 0.0, 1e-6) << wild;
    }
    // Delivers whatever the refreshes queued before the test ends.
    deliverPendingMessages();
}

TEST_F (EditorTest, OneInputHidesTheActiveChannelSwitchAndLegendAndEditsTheMainSet)
{
    open (1);
    refresh();

    // With one input the legend fades to alpha 0 and the active-channel switch is hidden.
    EXPECT_FLOAT_EQ (child (msLegend).getAlpha(), 0.0f);
    EXPECT_FALSE (child (activeChannelSwitch).isVisible());

    processor->setParameter (ParameterIndex::activeChannel, 1.0f);
    refresh();
    // Even with activeChannel at its top, a one-input panel stays on set 0 and edits main.
    EXPECT_EQ (panel().getActiveSet(), 0);

    host.changes.clear();
    move (hiAttenKnob, 0.5);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, ParameterIndex::of (0, Field::hiAtten));
}

TEST_F (EditorTest, TwoInputsShowTheLegendAndTheSwitch)
{
    open (2);
    refresh();
    EXPECT_FLOAT_EQ (child (msLegend).getAlpha(), 1.0f);
    EXPECT_TRUE (child (activeChannelSwitch).isVisible());
}

TEST_F (EditorTest, DoubleClickReturnsEachKnobToItsRestingValue)
{
    open (2);
    refresh();

    // Each knob's resting value as sent to the host: boosts and attenuators at 0, Q and frequency
    // centred, pad at full.
    const std::tuple<PanelChild, Field, float> knobs[] = {
        { hiAttenKnob, Field::hiAtten, 0.0f }, { hiBoostKnob, Field::hiBoost, 0.0f },
        { hiQKnob, Field::hiQ, 0.5f }, { loBoostKnob, Field::loBoost, 0.0f },
        { loAttenKnob, Field::loAtten, 0.0f }, { hiFreqKnob, Field::hiFreq, 0.5f },
        { padKnob, Field::padGain, 1.0f },
    };

    for (const auto& [which, field, sent] : knobs)
    {
        auto& knob = slider (which);
        // Starting off rest gives the double-click a change to send.
        knob.setValue (1.0 / 3.0, juce::dontSendNotification);

        host.changes.clear();
        const auto now = juce::Time::getCurrentTime();
        // A synthesised event with a click count of 2 at the knob's origin stands for the
        // double-click.
        knob.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f,
                                                 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now, {}, now, 2, false));

        ASSERT_EQ (host.changes.size(), 1u) << "knob " << which;
        EXPECT_EQ (host.changes[0].first, ParameterIndex::of (0, field));
        EXPECT_NEAR (host.changes[0].second, sent, 1e-6f) << "knob " << which;
    }
}

TEST_F (EditorTest, PanelPaintsTheFrontPanelAndLightsBothButtons)
{
    open (2);
    refresh();

    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
    ASSERT_EQ (snapshot.getWidth(), 300);
    ASSERT_EQ (snapshot.getHeight(), 525);

    // Dark panel, not the white under it; the lit buttons glow.
    EXPECT_LT (snapshot.getPixelAt (150, 300).getBrightness(), 0.4f);
    // Button bounds put the on and analog centres at (31, 462) and (225, 462); the samples sit 12
    // px left of each, where the on button must glow green and analog red.
    const auto on = snapshot.getPixelAt (31 - 12, 462), analog = snapshot.getPixelAt (225 - 12, 462);
    EXPECT_GT (on.getGreen(), on.getRed() + 60);
    EXPECT_GT (analog.getRed(), analog.getGreen() + 60);
}

//==============================================================================
TEST_F (EditorTest, ClosedEditorNeverTouchesTheProcessorAgain)
{
    open (2);
    refresh();
    deliverPendingMessages();

    // A program change leaves an echo of parameter 27 pending when the
    // window closes.
    processor->setCurrentProgram (7);
    refresh();
    // The editor is destroyed first, then the processor is flagged, so any call that comes later
    // is counted.
    editor.reset();
    processor->editorGone = true;
    host.changes.clear();

    // Messages are pumped for four refresh intervals, long enough for a leftover timer tick or the
    // pending echo to fire.
    const auto end = juce::Time::getMillisecondCounter() + 4 * ORQUI::refreshIntervalMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        deliverPendingMessages();
        juce::Thread::sleep (5);
    }

    // Neither the processor nor the host hears anything once the editor is gone.
    EXPECT_EQ (processor->callsAfterEditorGone, 0);
    EXPECT_TRUE (host.changes.empty());
}
} // namespace
} // namespace BrastowORQ::test
