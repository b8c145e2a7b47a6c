/*
 * Checks the editor's image-based controls against the embedded images they draw with. It covers
 * each image's size and alpha, and that repeated lookups share one decode. It also covers the
 * knob's pointer angle and upright drawing, the switch's three levers, the lit buttons' on and off
 * images and centred fitting, and the look-and-feel's disabled-button outline. Rendering checks go
 * through the local render helper, which paints into a cleared ARGB image, so unpainted pixels
 * keep alpha 0.
 */
#include "editor/BrastowKnob.h"
#include "editor/BrastowLitButton.h"
#include "editor/BrastowSwitch.h"
#include "editor/EditorImages.h"
#include "editor/MTZLNF.h"

#include <gtest/gtest.h>

#include <vector>

namespace BrastowORQ::test
{
namespace
{
using Id = EditorImages::Id;

class ImageControlsTest : public ::testing::Test
{
protected:
    // Members are built before each test body runs, so the GUI subsystem is up while images are
    // decoded and Graphics contexts are created.
    juce::ScopedJuceInitialiser_GUI gui;
};

//==============================================================================
TEST_F (ImageControlsTest, EmbeddedImagesHaveTheirSizesAndColourTypes)
{
    // One row per embedded image, with its pixel size and whether it carries an alpha channel; the
    // legend and both panel halves are opaque.
    struct Expected { Id id; int width, height; bool alpha; };
    const Expected images[] = {
        { Id::knobBackground, 166, 166, true }, { Id::knobPointer, 166, 166, true }, { Id::knobOverlay, 166, 166, true },
        { Id::switchBackground, 80, 94, true }, { Id::switchLeverLow, 80, 94, true },
        { Id::switchLeverHigh, 80, 94, true }, { Id::switchLeverMiddle, 80, 94, true },
        { Id::greenButtonOff, 120, 120, true }, { Id::greenButtonOn, 120, 120, true },
        { Id::redButtonOff, 120, 120, true }, { Id::redButtonOn, 120, 120, true },
        { Id::msLegend, 280, 190, false }, { Id::lamp, 34, 34, true },
        { Id::panelLeft, 300, 1050, false }, { Id::panelRight, 300, 1050, false },
    };

    for (const auto& e : images)
    {
        const auto image = EditorImages::get (e.id);
        // ASSERT ends the test at the first invalid image, since its size checks would mean
        // nothing; the id is streamed as an int to name the failing row.
        ASSERT_TRUE (image.isValid()) << (int) e.id;
        EXPECT_EQ (image.getWidth(), e.width) << (int) e.id;
        EXPECT_EQ (image.getHeight(), e.height) << (int) e.id;
        EXPECT_EQ (image.hasAlphaChannel(), e.alpha) << (int) e.id;
    }
}

TEST_F (ImageControlsTest, EveryUserSharesOneDecodedImage)
{
    // Covers ids 0 through panelRight; equal pixel-data pointers show the second get returned the
    // same decoded image rather than a fresh decode.
    for (int id = 0; id <= (int) Id::panelRight; ++id)
        EXPECT_EQ (EditorImages::get (Id (id)).getPixelData(), EditorImages::get (Id (id)).getPixelData()) << id;
}

//==============================================================================
TEST_F (ImageControlsTest, KnobTurnsItsPointerFromStraightUpAtMidTravel)
{
    BrastowKnob knob;
    // The default knob is a vertical-drag rotary over 0..1 with no step, so any value between is
    // kept as set.
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 1.0);
    EXPECT_EQ (knob.getInterval(), 0.0);

    // Pointer angles in radians: the two ends sit symmetrically either side of zero, and mid
    // travel (0.5) points straight up at angle 0.
    const std::pair<double, float> angles[] = { { 0.0, -2.5918140f }, { 0.5, 0.0f }, { 1.0, 2.5918140f } };
    for (const auto& [value, angle] : angles)
    {
        knob.setValue (value, juce::dontSendNotification);
        EXPECT_NEAR (knob.getPointerAngle(), angle, 1e-6f) << value;
    }

    // The panel's frequency knob: seven steps over -90..+90 degrees.
    knob.setRange (0.0, 1.0, 1.0 / 6.0);
    // With a step of 1/6 and a sweep of -pi/2..+pi/2 each step is 30 degrees; e.g. step 4 is value
    // 4/6 and -90 + 4 * 30 = 30 degrees.
    knob.setAngles (-juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi);
    for (int step = 0; step <= 6; ++step)
    {
        knob.setValue (step / 6.0, juce::dontSendNotification);
        EXPECT_NEAR (juce::radiansToDegrees (knob.getPointerAngle()), -90.0f + 30.0f * (float) step, 1e-3f);
    }
}

/** Renders a component into a transparent image of its own size. */
juce::Image render (juce::Component& component)
{
    // The final true clears the image, so anything the component leaves unpainted reads back with
    // alpha 0.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    // Passing false means the component's own alpha level is applied while it paints.
    component.paintEntireComponent (g, false);
    return image;
}

TEST_F (ImageControlsTest, KnobPointerIsDrawnUprightAtMidTravel)
{
    BrastowKnob knob;
    // At 84 x 84 the centre is (42, 42); sampling 20 px above and below it tells an upright
    // pointer from a flipped one.
    knob.setSize (84, 84);
    knob.setValue (0.5, juce::dontSendNotification);
    const auto image = render (knob);

    // The white pointer stands above the centre cap, not below it.
    const auto above = image.getPixelAt (42, 42 - 20);
    const auto below = image.getPixelAt (42, 42 + 20);
    // A bright pixel above and a dark one below together prove the orientation; either check alone
    // could pass on a knob lit or dark all over.
    EXPECT_GT (above.getBrightness(), 0.8f);
    EXPECT_LT (below.getBrightness(), 0.3f);
}

TEST_F (ImageControlsTest, SwitchShowsTheLeverOfItsPosition)
{
    BrastowSwitch lever;
    EXPECT_EQ (lever.getSliderStyle(), juce::Slider::LinearVertical);
    // An interval of 0.5 leaves three positions, 0, 0.5 and 1, which map to the low, middle and
    // high levers.
    EXPECT_EQ (lever.getInterval(), 0.5);

    const std::pair<double, BrastowSwitch::Lever> positions[] = {
        { 0.0, BrastowSwitch::Lever::low }, { 0.5, BrastowSwitch::Lever::middle }, { 1.0, BrastowSwitch::Lever::high },
    };
    for (const auto& [value, expected] : positions)
    {
        lever.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (lever.getLever(), expected) << value;
    }

    // Each position paints its own lever: the tip stands above, on or
    // below the bushing.
    lever.setSize (40, 47);
    std::vector<juce::Image> images;
    // Rendered high, middle, low so that images[i] pairs with tipRows[i], the row where that
    // lever's tip sits at x 20, the middle of the 40-wide control.
    for (const double value : { 1.0, 0.5, 0.0 })
    {
        lever.setValue (value, juce::dontSendNotification);
        images.push_back (render (lever));
    }
    const int tipRows[] = { 7, 23, 40 };
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            if (i == j)
                continue;
            // At each position's own tip row, its render must differ from both other renders, so
            // each lever image is distinct where its tip is.
            EXPECT_NE (images[(size_t) i].getPixelAt (20, tipRows[i]), images[(size_t) j].getPixelAt (20, tipRows[i]))
                << "position " << i << " against " << j;
        }
    }
}

TEST_F (ImageControlsTest, LitButtonShowsItsToggleStateFittedAndCentred)
{
    BrastowGreenButton green;
    BrastowRedButton red;

    // Both colour variants run through the shared BrastowLitButton interface, so one loop body
    // checks both.
    for (BrastowLitButton* button : { static_cast<BrastowLitButton*> (&green), static_cast<BrastowLitButton*> (&red) })
    {
        EXPECT_TRUE (button->getName().isEmpty());
        button->setToggleState (false, juce::dontSendNotification);
        // Pixel-data pointers identify which image is current: switching on must swap to a
        // different image, not repaint the same one.
        const auto offPixels = button->getCurrentImage().getPixelData();
        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_NE (button->getCurrentImage().getPixelData(), offPixels);

        // A 60 x 40 box shows the square image at 40 x 40, centred.
        button->setSize (60, 40);
        // In a 60 x 40 box the square image fits to 40 x 40 at x 10..50, so x 4 and x 55 fall
        // outside it (transparent) and x 30 falls inside it (opaque).
        const auto image = render (*button);
        EXPECT_EQ (image.getPixelAt (4, 20).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (55, 20).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (30, 20).getAlpha(), 250);
    }

    // At 60 x 60 the sample at (30, 42) lies below the centre; the lit render must be clearly
    // brighter than the unlit one and greener than red.
    green.setSize (60, 60);
    green.setToggleState (true, juce::dontSendNotification);
    const auto lit = render (green).getPixelAt (30, 42);
    green.setToggleState (false, juce::dontSendNotification);
    const auto unlit = render (green).getPixelAt (30, 42);
    EXPECT_GT (lit.getBrightness(), unlit.getBrightness() + 0.3f);
    EXPECT_GT (lit.getGreen(), lit.getRed());
}

TEST_F (ImageControlsTest, LookAndFeelDrawsAFaintOutlineOnADisabledButton)
{
    // drawButtonBackground is called directly on a button that has no look-and-feel set, so only
    // MTZLNF's drawing lands in the image.
    MTZLNF lookAndFeel;
    juce::TextButton button;
    button.setSize (20, 10);
    button.setEnabled (false);

    juce::Image image (juce::Image::ARGB, 20, 10, true);
    juce::Graphics g (image);
    // A black base makes any fill or outline show up as brightness above black.
    g.fillAll (juce::Colours::black);
    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, false, false);

    // Disabled: the centre stays black, so nothing is filled; the top row holds a grey outline at
    // about 10%, and red equal to blue rules out a red tint.
    EXPECT_EQ (image.getPixelAt (10, 5), juce::Colours::black) << "no fill";
    const auto outline = image.getPixelAt (10, 0);
    EXPECT_NEAR (outline.getRed(), 0.1 * 255, 2);
    EXPECT_EQ (outline.getRed(), outline.getBlue());

    button.setEnabled (true);
    g.fillAll (juce::Colours::black);
    // Enabled and pressed: the fill comes out at half the red's strength, and green near half on
    // the top row shows the outline is not drawn in the button colour.
    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, true, true);
    EXPECT_NEAR (image.getPixelAt (10, 5).getRed(), 0.5 * 255, 2) << "pressed: half the colour";
    EXPECT_NEAR (image.getPixelAt (10, 0).getGreen(), 0.5 * 255, 2);

    juce::Image empty (juce::Image::ARGB, 20, 10, true);
    juce::Graphics emptyGraphics (empty);
    button.setSize (0, 10);
    // A zero-width button must draw nothing, so the freshly cleared image keeps alpha 0.
    lookAndFeel.drawButtonBackground (emptyGraphics, button, juce::Colours::red, true, true);
    EXPECT_EQ (empty.getPixelAt (0, 0).getAlpha(), 0);
}
} // namespace
} // namespace BrastowORQ::test
