// Draws the editor's 15 images (front panel halves, knob, switch, buttons,
// lamp and M/S legend) and writes them as PNG files into the folder given on
// the command line.  The plug-in build embeds the committed PNGs; run
// resources/draw-artwork.sh to draw them again after changing this file.
//
// Everything is drawn at twice the panel's pixel size; the panel shows the
// artwork at half size.  Geometry of the panel comes from editor/PanelLayout.h
// so the engraving lines up with the controls.

#include "editor/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <iostream>

namespace
{
using namespace juce;
namespace Layout = BrastowORQ::PanelLayout;

// Every image is drawn at this multiple of its on-panel size, so 1 / scale panel units is one
// pixel of the drawn image.
constexpr float scale = (float) Layout::artworkScale;
constexpr float pi = MathConstants<float>::pi;

//==============================================================================
// Fonts: DejaVu from Debian's fonts-dejavu-core, loaded from its files so the
// result does not depend on what the font configuration would pick.
struct Fonts
{
    // Loaded once through fonts(); these three faces back the legend, brand and plain fonts.
    Typeface::Ptr condensedBold, sansBold, sans;

    // A missing font file ends the program with status 1 instead of drawing with a substitute
    // face.
    static Typeface::Ptr load (const String& fileName)
    {
        const File file ("/usr/share/fonts/truetype/dejavu/" + fileName);
        MemoryBlock data;
        if (! file.loadFileAsData (data))
        {
            std::cerr << "cannot read " << file.getFullPathName() << " (Debian package fonts-dejavu-core)\n";
            std::exit (1);
        }
        // Builds the typeface from the file's bytes in memory, so no installed font is consulted.
        return Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    Fonts()
        : condensedBold (load ("DejaVuSansCondensed-Bold.ttf")),
          sansBold (load ("DejaVuSans-Bold.ttf")),
          sans (load ("DejaVuSans.ttf"))
    {
    }

    // The three fonts differ in tracking: brand text gets the widest spacing (0.22) and plain text
    // the tightest (0.04).
    Font legend (float height) const   { return Font (condensedBold).withHeight (height).withExtraKerningFactor (0.06f); }
    Font brand (float height) const    { return Font (sansBold).withHeight (height).withExtraKerningFactor (0.22f); }
    Font plain (float height) const    { return Font (sans).withHeight (height).withExtraKerningFactor (0.04f); }
};

const Fonts& fonts()
{
    // A function-local static: the fonts are read on first use and shared by every later call.
    static const Fonts instance;
    return instance;
}

//==============================================================================
// Colours of the unit.
const Colour panelTop    (0xff353b43);
// panelTop and panelBottom are the two ends of the vertical gradient in drawPanelFinish.
const Colour panelBottom (0xff262a30);
const Colour ink         (0xfff1efe8);   // the white of the engraving fill
const Colour cream       (0xffe7d9b4);

// The angle runs clockwise from straight up: radius 10 at pi / 2 gives the point 10 to the right
// of centre.
Point<float> polar (Point<float> centre, float radius, float angleFromUp)
{
    return centre.getPointOnCircumference (radius, angleFromUp);
}

/** Engraved text: a dark cut with a faint lit lower edge, filled with white. */
void engrave (Graphics& g, const String& text, const Font& font, Rectangle<float> area,
              Justification justification = Justification::centred, Colour fill = ink)
{
    // Three passes in this order: a dark copy one image pixel up and left, a faint light copy down
    // and right, then the fill on top. Only the offset edges of the first two stay visible.
    g.setFont (font);
    const float d = 1.0f / scale;
    g.setColour (Colours::black.withAlpha (0.55f));
    g.drawText (text, area.translated (-d, -d), justification, false);
    g.setColour (Colours::white.withAlpha (0.12f));
    g.drawText (text, area.translated (d, d * 1.5f), justification, false);
    g.setColour (fill);
    g.drawText (text, area, justification, false);
}

void engraveAt (Graphics& g, const String& text, const Font& font, Point<float> centre, Colour fill = ink)
{
    // The box is the measured string plus a small margin, centred on the point, so text of any
    // length sits centred there.
    const float width = font.getStringWidthFloat (text) + 4.0f;
    const float height = font.getHeight() + 2.0f;
    engrave (g, text, font, Rectangle<float> (width, height).withCentre (centre), Justification::centred, fill);
}

void engraveLine (Graphics& g, Line<float> line, float thickness, Colour fill = ink)
{
    // Lines get only the dark up-left edge; unlike engrave, no light lower edge is drawn.
    const float d = 1.0f / scale;
    g.setColour (Colours::black.withAlpha (0.5f));
    g.drawLine (line.getStartX() - d, line.getStartY() - d, line.getEndX() - d, line.getEndY() - d, thickness);
    g.setColour (fill);
    g.drawLine (line, thickness);
}

/** Radial gradient from `inner` at the centre to `outer` at `radius`. */
ColourGradient radial (Point<float> centre, float radius, Colour inner, Colour outer)
{
    // The second point sits `radius` to the right of centre; for a radial gradient only its
    // distance matters.
    return ColourGradient (inner, centre, outer, centre.translated (radius, 0.0f), true);
}

void fillCircle (Graphics& g, Point<float> centre, float radius)
{
    g.fillEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

/** A soft shadow: a disc whose edge fades out over `softness`. */
void softShadow (Graphics& g, Point<float> centre, float radius, float softness, float alpha)
{
    // The inner stop keeps the disc at 80% of alpha out to radius, and it then fades to clear at
    // radius + softness. With radius 55 and softness 8, the stop falls at 55 / 63, about 0.87.
    ColourGradient gradient = radial (centre, radius + softness, Colours::black.withAlpha (alpha),
                                      Colours::black.withAlpha (0.0f));
    gradient.addColour (radius / (radius + softness), Colours::black.withAlpha (alpha * 0.8f));
    g.setGradientFill (gradient);
    fillCircle (g, centre, radius + softness);
}

/** Polished metal lit from the upper left. */
void fillMetal (Graphics& g, Point<float> centre, float radius, Colour light, Colour dark)
{
    // A linear gradient along the diagonal, from 0.7 radius up-left to 0.7 radius down-right. The
    // two close stops at 0.45 and 0.55 make a sharper band across the middle. Passing a darker
    // `light` than `dark` turns the lighting round, as the sunken rings below do.
    ColourGradient gradient (light, centre.translated (-radius * 0.7f, -radius * 0.7f),
                             dark, centre.translated (radius * 0.7f, radius * 0.7f), false);
    gradient.addColour (0.45, light.interpolatedWith (dark, 0.35f));
    gradient.addColour (0.55, light.interpolatedWith (dark, 0.6f));
    g.setGradientFill (gradient);
    fillCircle (g, centre, radius);
}

//==============================================================================
// Knob: 166 x 166, drawn into an 84 x 84 box.  A black skirted knob with a
// fluted cap; the pointer layer turns with the value and points straight up
// at mid travel; the overlay adds the fixed sheen and the aluminium centre.
constexpr int knobSize = 166;
// All three knob layers share this centre, so they line up exactly when stacked.
const Point<float> knobCentre (knobSize * 0.5f, knobSize * 0.5f);
constexpr float knobSkirtRadius = 57.0f;
constexpr float knobCapRadius = 43.0f;
constexpr float knobCentreCapRadius = 12.0f;

// The knob's drawn size in panel pixels, for the scale engraved around it.
constexpr float knobScaleFactor = 84.0f / (float) knobSize;
// 57 * 84 / 166, about 28.8 panel pixels: the skirt's radius as the panel shows it. drawKnobScale
// places its ticks just outside it.
constexpr float knobPanelRadius = knobSkirtRadius * knobScaleFactor;

Image drawKnobBackground()
{
    // Cleared to transparent, so only the knob's own pixels cover what lies beneath.
    Image image (Image::ARGB, knobSize, knobSize, true);
    Graphics g (image);
    const auto c = knobCentre;

    // The shadow is offset down and right, matching light from the upper left.
    softShadow (g, c.translated (2.0f, 4.0f), knobSkirtRadius - 2.0f, 8.0f, 0.6f);

    // Skirt: a shallow cone, darker towards its rim.
    {
        ColourGradient cone (Colour (0xff3b3d40), c.translated (-30.0f, -40.0f),
                             Colour (0xff060607), c.translated (30.0f, 45.0f), false);
        g.setGradientFill (cone);
        fillCircle (g, c, knobSkirtRadius);
        g.setColour (Colours::white.withAlpha (0.18f));
        // A faint light ring just inside the skirt's edge and a darker one just outside it outline
        // the skirt.
        g.drawEllipse (Rectangle<float> (knobSkirtRadius * 2 - 1, knobSkirtRadius * 2 - 1).withCentre (c), 1.0f);
        g.setColour (Colours::black.withAlpha (0.7f));
        g.drawEllipse (Rectangle<float> (knobSkirtRadius * 2 + 0.5f, knobSkirtRadius * 2 + 0.5f).withCentre (c), 1.2f);
    }

    // Shadow of the cap on the skirt.
    softShadow (g, c.translated (1.5f, 3.0f), knobCapRadius, 4.0f, 0.7f);

    // Fluted cap.
    {
        ColourGradient body (Colour (0xff2c2e31), c.translated (-25.0f, -30.0f),
                             Colour (0xff0b0b0c), c.translated (25.0f, 35.0f), false);
        g.setGradientFill (body);
        fillCircle (g, c, knobCapRadius);

        constexpr int numFlutes = 30;
        for (int i = 0; i < numFlutes; ++i)
        {
            // Flute angles run clockwise from straight up, as in polar, and the cosine peaks at
            // -pi / 4, the upper left. For i = 0, straight up, lit is about 0.85 and the flute's
            // alpha about 0.19.
            const float angle = 2.0f * pi * (float) i / (float) numFlutes;
            const float lit = 0.5f + 0.5f * std::cos (angle + pi * 0.25f);   // facing the upper left
            Path flute;
            // Each flute is a wedge. The outer arc runs forward at radius 42, the inner arc at
            // radius 36 runs back over a narrower span, and closing the path joins them.
            flute.addCentredArc (c.x, c.y, knobCapRadius - 1.0f, knobCapRadius - 1.0f, 0.0f,
                                 angle - 0.045f, angle + 0.045f, true);
            flute.addCentredArc (c.x, c.y, knobCapRadius - 7.0f, knobCapRadius - 7.0f, 0.0f,
                                 angle + 0.03f, angle - 0.03f, false);
            flute.closeSubPath();
            g.setColour (Colours::white.withAlpha (0.05f + 0.16f * lit));
            g.fillPath (flute);
        }

        g.setColour (Colours::black.withAlpha (0.8f));
        g.drawEllipse (Rectangle<float> (knobCapRadius * 2, knobCapRadius * 2).withCentre (c), 1.2f);

        // Smooth top face inside the flutes.
        ColourGradient face (Colour (0xff26282b), c.translated (-20.0f, -25.0f),
                             Colour (0xff0e0e0f), c.translated (20.0f, 25.0f), false);
        g.setGradientFill (face);
        // Radius 35 is one pixel inside the flutes' inner ends at 36, leaving the flutes as a ring
        // around a plain face.
        fillCircle (g, c, knobCapRadius - 8.0f);
    }

    return image;
}

Image drawKnobPointer()
{
    Image image (Image::ARGB, knobSize, knobSize, true);
    Graphics g (image);
    const auto c = knobCentre;

    // Straight up at mid travel: a white line over the cap and skirt.
    const Line<float> line (c.x, c.y - knobCentreCapRadius - 3.0f, c.x, c.y - knobSkirtRadius + 3.0f);
    g.setColour (Colours::black.withAlpha (0.6f));
    // A negative shortening extends the start by a pixel. The 7-wide dark line under the 4.6-wide
    // white one gives the pointer an outline.
    g.drawLine (line.withShortenedStart (-1.0f), 7.0f);
    g.setColour (Colour (0xfff6f4ee));
    g.drawLine (line, 4.6f);
    return image;
}

Image drawKnobOverlay()
{
    Image image (Image::ARGB, knobSize, knobSize, true);
    Graphics g (image);
    const auto c = knobCentre;

    // Sheen on the cap from the upper left.
    g.setGradientFill (radial (c.translated (-14.0f, -18.0f), knobCapRadius * 1.1f,
                               Colours::white.withAlpha (0.16f), Colours::white.withAlpha (0.0f)));
    fillCircle (g, c, knobCapRadius - 1.0f);

    // Lit rim of the skirt.
    {
        Path rim;
        // The arc runs from -1.9 to 0.5 radians clockwise from up, about 109 degrees to the left
        // round to 29 degrees to the right. The lit part of the rim therefore faces the upper
        // left.
        rim.addCentredArc (c.x, c.y, knobSkirtRadius - 1.5f, knobSkirtRadius - 1.5f, 0.0f, -1.9f, 0.5f, true);
        g.setColour (Colours::white.withAlpha (0.22f));
        g.strokePath (rim, PathStrokeType (1.4f, PathStrokeType::curved, PathStrokeType::rounded));
    }

    // Aluminium centre cap with a spun finish.
    softShadow (g, c.translated (0.8f, 1.6f), knobCentreCapRadius, 2.5f, 0.6f);
    fillMetal (g, c, knobCentreCapRadius, Colour (0xffeeeeee), Colour (0xff6c6e72));
    // Rings at radius 2, 3.6, 5.2 and on up to 11.6, seven in all; these faint lines suggest a
    // spun finish.
    for (float r = 2.0f; r < knobCentreCapRadius; r += 1.6f)
    {
        g.setColour (Colours::white.withAlpha (0.08f));
        g.drawEllipse (Rectangle<float> (r * 2, r * 2).withCentre (c), 0.6f);
    }
    g.setColour (Colours::black.withAlpha (0.45f));
    g.drawEllipse (Rectangle<float> (knobCentreCapRadius * 2, knobCentreCapRadius * 2).withCentre (c), 1.0f);
    return image;
}

//==============================================================================
// Switch: 80 x 94, drawn into a 40 x 47 box.  A chrome bat-handle toggle in a
// knurled mounting nut; one lever image per position.
constexpr int switchWidth = 80, switchHeight = 94;
// The lever images use the same centre as the background, so the bushing lines up.
const Point<float> switchCentre (switchWidth * 0.5f, switchHeight * 0.5f);
// The tip's distance from the bushing in the low and high images; main passes it with either sign.
constexpr float leverLength = 33.0f;

Image drawSwitchBackground()
{
    Image image (Image::ARGB, switchWidth, switchHeight, true);
    Graphics g (image);
    const auto c = switchCentre;

    // Escutcheon plate with two screws.
    const auto plate = Rectangle<float> (30.0f, 86.0f).withCentre (c);
    g.setColour (Colours::black.withAlpha (0.45f));
    g.fillRoundedRectangle (plate.translated (1.5f, 2.5f), 5.0f);
    {
        ColourGradient brushed (Colour (0xff8c9096), plate.getTopLeft(), Colour (0xff4a4d52), plate.getBottomRight(), false);
        g.setGradientFill (brushed);
        g.fillRoundedRectangle (plate, 5.0f);
        g.setColour (Colours::white.withAlpha (0.35f));
        g.drawRoundedRectangle (plate.reduced (0.6f), 5.0f, 0.8f);
        g.setColour (Colours::black.withAlpha (0.6f));
        g.drawRoundedRectangle (plate, 5.0f, 0.8f);
    }
    // One screw 36 pixels above the centre and one 36 below, each with a horizontal slot.
    for (float dy : { -36.0f, 36.0f })
    {
        const auto screw = c.translated (0.0f, dy);
        fillMetal (g, screw, 4.0f, Colour (0xffd0d2d6), Colour (0xff54575c));
        g.setColour (Colours::black.withAlpha (0.7f));
        g.drawLine (screw.x - 3.0f, screw.y, screw.x + 3.0f, screw.y, 1.2f);
    }

    // Knurled nut around the bushing.
    softShadow (g, c.translated (1.0f, 2.0f), 13.0f, 3.0f, 0.6f);
    fillMetal (g, c, 13.0f, Colour (0xfff0f0f0), Colour (0xff5c5f64));
    // 36 short dark lines around the nut's edge, from radius 10.5 to 13, form the knurling.
    for (int i = 0; i < 36; ++i)
    {
        const float angle = 2.0f * pi * (float) i / 36.0f;
        g.setColour (Colours::black.withAlpha (0.25f));
        g.drawLine (Line<float> (polar (c, 10.5f, angle), polar (c, 13.0f, angle)), 0.8f);
    }
    // The colours are swapped against the nut, so this ring reads as a recess; the dark disc
    // inside it is the bushing's hole.
    fillMetal (g, c, 8.5f, Colour (0xff9a9da2), Colour (0xffe2e3e5));
    g.setColour (Colour (0xff121315));
    fillCircle (g, c, 5.5f);
    return image;
}

Path leverShaft (Point<float> bushing, Point<float> tip)
{
    // The shaft narrows from 9 pixels at the bushing to 6.4 at the tip. Its tip end is pulled 2
    // pixels back towards the bushing so the ball covers it. dir is -1 when the tip lies above the
    // bushing.
    const float dir = tip.y < bushing.y ? -1.0f : 1.0f;
    Path shaft;
    shaft.startNewSubPath (bushing.x - 4.5f, bushing.y);
    shaft.lineTo (tip.x - 3.2f, tip.y - dir * 2.0f);
    shaft.lineTo (tip.x + 3.2f, tip.y - dir * 2.0f);
    shaft.lineTo (bushing.x + 4.5f, bushing.y);
    shaft.closeSubPath();
    return shaft;
}

/** One lever position: the bat handle seen from the front, its tip `dy`
    from the bushing (negative: up; 0: pointing at the viewer). */
Image drawSwitchLever (float dy)
{
    Image image (Image::ARGB, switchWidth, switchHeight, true);
    Graphics g (image);
    const auto c = switchCentre;
    const auto tip = c.translated (0.0f, dy);
    // Only the middle image passes exactly 0, so an exact comparison is enough. That lever points
    // at the viewer and shows a larger ball with no shaft.
    const bool endOn = dy == 0.0f;
    const float tipRadius = endOn ? 8.5f : 6.5f;

    Path handle;
    if (! endOn)
        handle = leverShaft (c, tip);
    // This combined outline serves only for the cast shadow; the visible shaft and ball are drawn
    // separately after the collar.
    handle.addEllipse (Rectangle<float> (tipRadius * 2, tipRadius * 2).withCentre (tip));

    // Shadow cast down and to the right.
    g.setColour (Colours::black.withAlpha (0.4f));
    g.fillPath (handle, AffineTransform::translation (3.0f, endOn ? 5.0f : 4.0f));

    // Bushing collar the lever comes out of.
    fillMetal (g, c, 5.5f, Colour (0xffd8d9dc), Colour (0xff505358));

    if (! endOn)
    {
        // A horizontal gradient across the shaft's width, brightest left of centre, gives a
        // rounded chrome look. Both points share y, so only x matters.
        ColourGradient chrome (Colour (0xff6d7076), c.x - 4.5f, 0.0f, Colour (0xff3c3e42), c.x + 4.5f, 0.0f, false);
        chrome.addColour (0.3, Colour (0xfff8f8f8));
        chrome.addColour (0.55, Colour (0xffb8bbc0));
        g.setGradientFill (chrome);
        g.fillPath (leverShaft (c, tip));
    }

    // Ball tip.
    fillMetal (g, tip, tipRadius, Colour (0xffffffff), Colour (0xff45484d));
    g.setColour (Colours::white.withAlpha (0.85f));
    // A small highlight up and left on the ball.
    fillCircle (g, tip.translated (-tipRadius * 0.35f, -tipRadius * 0.35f), tipRadius * 0.3f);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.drawEllipse (Rectangle<float> (tipRadius * 2, tipRadius * 2).withCentre (tip), 0.8f);
    return image;
}

//==============================================================================
// Lit push buttons: 120 x 120, drawn into a 60 x 60 box.  A chrome bezel
// around a coloured lens with its function printed on it.
constexpr int buttonSize = 120;

struct LensColours
{
    // The unlit lens colours, the lit lens colours from centre to edge, the halo behind a lit
    // button, and the legend's print colour in each state.
    Colour offCentre, offEdge, litCentre, litMiddle, litEdge, glow, printOff, printLit;
};

const LensColours greenLens { Colour (0xff2f5e37), Colour (0xff10241a), Colour (0xffe8ffe9), Colour (0xff4fe36c),
                              Colour (0xff138a34), Colour (0xff46ff6e), Colour (0xff08140b), Colour (0xff0b3d19) };
const LensColours redLens   { Colour (0xff6a2422), Colour (0xff2a0c0b), Colour (0xffffece4), Colour (0xffff5a3c),
                              Colour (0xffa8150c), Colour (0xffff4a2e), Colour (0xff1a0605), Colour (0xff4a0904) };

Image drawButton (const LensColours& colours, const String& legend, bool lit)
{
    Image image (Image::ARGB, buttonSize, buttonSize, true);
    Graphics g (image);
    const Point<float> c (buttonSize * 0.5f, buttonSize * 0.5f);
    constexpr float bezelRadius = 44.0f, lensRadius = 33.0f;

    // The comma joins both calls into the one statement this if governs, so the halo is filled
    // only when the button is lit.
    if (lit)
        g.setGradientFill (radial (c, 60.0f, colours.glow.withAlpha (0.55f), colours.glow.withAlpha (0.0f))),
        fillCircle (g, c, 60.0f);

    softShadow (g, c.translated (2.0f, 4.0f), bezelRadius, 7.0f, 0.65f);

    // Bezel: a polished ring stepping down to the lens.
    fillMetal (g, c, bezelRadius, Colour (0xfff4f4f4), Colour (0xff55585d));
    // Reversed colours against the outer ring make the inner step look sloped the other way.
    fillMetal (g, c, bezelRadius - 5.0f, Colour (0xff5a5d62), Colour (0xffd8dadd));
    g.setColour (Colour (0xff0a0a0b));
    // A dark disc 2 pixels wider than the lens shows as a black gap between the bezel and the
    // lens.
    fillCircle (g, c, lensRadius + 2.0f);

    // Lens.
    if (lit)
    {
        // A lit lens glows from just above centre, through litMiddle at 0.45, out to litEdge.
        ColourGradient light = radial (c.translated (0.0f, -3.0f), lensRadius * 1.05f, colours.litCentre, colours.litEdge);
        light.addColour (0.45, colours.litMiddle);
        g.setGradientFill (light);
    }
    else
    {
        // An unlit lens takes an offset, wider gradient that reads as light falling on dark glass.
        g.setGradientFill (radial (c.translated (-6.0f, -8.0f), lensRadius * 1.3f, colours.offCentre, colours.offEdge));
    }
    fillCircle (g, c, lensRadius);

    // Printed legend.
    const Font font = fonts().legend (legend.length() > 3 ? 12.5f : 20.0f);
    g.setFont (font);
    g.setColour (lit ? colours.printLit.withAlpha (0.9f) : colours.printOff.withAlpha (0.8f));
    // A box as wide as the lens and half as tall, centred, so the legend sits across the middle of
    // the lens.
    g.drawText (legend, Rectangle<float> (lensRadius * 2, lensRadius).withCentre (c), Justification::centred, false);

    // Glass reflection.
    {
        Path reflection;
        // A flattened ellipse over the upper part of the lens, fading from the lens top to just
        // above centre.
        reflection.addEllipse (Rectangle<float> (lensRadius * 1.3f, lensRadius * 0.7f).withCentre (c.translated (-4.0f, -lensRadius * 0.55f)));
        g.setGradientFill (ColourGradient (Colours::white.withAlpha (lit ? 0.35f : 0.22f), c.x, c.y - lensRadius,
                                           Colours::white.withAlpha (0.0f), c.x, c.y - lensRadius * 0.1f, false));
        g.fillPath (reflection);
    }
    g.setColour (Colours::black.withAlpha (0.6f));
    g.drawEllipse (Rectangle<float> (lensRadius * 2, lensRadius * 2).withCentre (c), 1.2f);
    return image;
}

//==============================================================================
// Pilot lamp: 34 x 34, drawn into a 17 x 17 box; an amber jewel, always lit.
Image drawLamp()
{
    Image image (Image::ARGB, 34, 34, true);
    Graphics g (image);
    const Point<float> c (17.0f, 17.0f);

    softShadow (g, c.translated (0.6f, 1.2f), 15.0f, 1.5f, 0.6f);
    // A metal bezel of radius 15.5 around a dark socket of 11.5; the 10.5 jewel leaves a thin dark
    // ring inside it.
    fillMetal (g, c, 15.5f, Colour (0xfff2f2f2), Colour (0xff55585d));
    g.setColour (Colour (0xff120c04));
    fillCircle (g, c, 11.5f);

    ColourGradient jewel = radial (c.translated (-1.0f, -1.5f), 11.0f, Colour (0xfffffbe0), Colour (0xffb35a00));
    jewel.addColour (0.4, Colour (0xffffc229));
    g.setGradientFill (jewel);
    fillCircle (g, c, 10.5f);

    for (int i = 0; i < 8; ++i)   // facets
    {
        // Offset by half a step (pi / 8), the eight facet lines fall at 22.5 degrees, 67.5 degrees
        // and so on, never vertical or horizontal.
        const float angle = 2.0f * pi * (float) i / 8.0f + pi / 8.0f;
        g.setColour (Colour (0xff7a3a00).withAlpha (0.35f));
        g.drawLine (Line<float> (polar (c, 4.0f, angle), polar (c, 10.5f, angle)), 0.7f);
    }
    g.setColour (Colours::white.withAlpha (0.8f));
    // A bright spot up and left stands for the jewel's reflection.
    fillCircle (g, c.translated (-3.5f, -4.0f), 2.0f);
    return image;
}

//==============================================================================
// Front panel: 600 x 1050, split into two 300 x 1050 halves.

/** Brushed graphite finish, the same for the panel and the legend. */
void drawPanelFinish (Graphics& g, int width, int height)
{
    // This runs before drawPanel adds its scale transform, so the grain below is laid per image
    // pixel.
    g.setGradientFill (ColourGradient (panelTop, 0.0f, 0.0f, panelBottom, 0.0f, (float) height, false));
    g.fillAll();

    // A fixed seed gives the same grain on every run, so redrawing reproduces the finish.
    Random random (310);
    for (int y = 0; y < height; ++y)
    {
        const float shade = random.nextFloat();
        // Each row gets a faint stripe, white when shade is above 0.5 and black otherwise, with
        // alpha from 0.018 to 0.028. A shade of 0.9 gives white at alpha 0.026.
        g.setColour ((shade > 0.5f ? Colours::white : Colours::black).withAlpha (0.018f + 0.02f * std::abs (shade - 0.5f)));
        g.fillRect (0, y, width, 1);
    }
    // 2600 one-pixel-high streaks, 20 to 200 pixels long, are scattered at random for the brushed
    // look.
    for (int i = 0; i < 2600; ++i)
    {
        const float x = random.nextFloat() * (float) width;
        const float y = random.nextFloat() * (float) height;
        const float length = 20.0f + random.nextFloat() * 180.0f;
        g.setColour ((random.nextBool() ? Colours::white : Colours::black).withAlpha (0.025f + random.nextFloat() * 0.03f));
        g.fillRect (x, y, length, 1.0f);
    }
}

void drawScrew (Graphics& g, Point<float> c, float slotAngle)
{
    g.setColour (Colours::black.withAlpha (0.5f));
    // A dark disc 0.8 pixels wider than the head rings it like the hole it sits in.
    fillCircle (g, c, 5.6f);
    fillMetal (g, c, 4.8f, Colour (0xffdedfe2), Colour (0xff5a5d62));
    // Two lines through the centre at right angles form a cross slot; slotAngle turns it, so each
    // screw can sit differently.
    const auto a = polar (c, 3.6f, slotAngle), b = polar (c, 3.6f, slotAngle + pi);
    const auto d = polar (c, 3.6f, slotAngle + pi * 0.5f), e = polar (c, 3.6f, slotAngle + pi * 1.5f);
    g.setColour (Colour (0xff1b1c1e));
    g.drawLine (Line<float> (a, b), 1.1f);
    g.drawLine (Line<float> (d, e), 1.1f);
}

Point<float> centreOf (const Layout::Bounds& b)   { return { b.centreX(), b.centreY() }; }

/** Tick marks and legends around a knob.  `labels` pairs a knob position
    (0..1) with its text; ticks go at every `tickStep` of travel. */
void drawKnobScale (Graphics& g, const Layout::Bounds& bounds, float travel,
                    std::initializer_list<std::pair<float, String>> labels, int numTicks,
                    float labelRadius = 40.0f, float labelHeight = 7.0f)
{
    // Angles run from -travel at position 0, through straight up at 0.5, to +travel at 1. With
    // numTicks of 2 or more, the first tick falls at -travel and the last at +travel; 11 ticks
    // fall every 0.1 of travel.
    const auto c = centreOf (bounds);
    // Ticks begin 2 panel pixels outside the knob's drawn skirt.
    const float inner = knobPanelRadius + 2.0f;

    for (int i = 0; i < numTicks; ++i)
    {
        const float position = (float) i / (float) (numTicks - 1);
        const float angle = -travel + 2.0f * travel * position;
        engraveLine (g, { polar (c, inner, angle), polar (c, inner + 3.0f, angle) }, 0.8f);
    }

    for (const auto& [position, text] : labels)
    {
        const float angle = -travel + 2.0f * travel * position;
        // Labelled positions get a longer, thicker tick, drawn over any plain tick at the same
        // angle.
        engraveLine (g, { polar (c, inner, angle), polar (c, inner + 4.5f, angle) }, 1.1f);
        engraveAt (g, text, fonts().legend (labelHeight), polar (c, labelRadius, angle));
    }
}

void drawTenScale (Graphics& g, const Layout::Bounds& bounds)
{
    // Eleven ticks, one per unit from 0 to 10, with labels on the even units.
    drawKnobScale (g, bounds, Layout::knobAngle,
                   { { 0.0f, "0" }, { 0.2f, "2" }, { 0.4f, "4" }, { 0.6f, "6" }, { 0.8f, "8" }, { 1.0f, "10" } }, 11);
}

void drawTitle (Graphics& g, std::initializer_list<String> lines, Point<float> centre, float height = 7.5f)
{
    const float lineHeight = height * 1.1f;
    // Centres the block of lines on centre.y: two lines of height 7.5 sit 8.25 apart, the first at
    // centre.y - 4.125.
    float y = centre.y - lineHeight * 0.5f * (float) (lines.size() - 1);
    for (const auto& line : lines)
    {
        engraveAt (g, line, fonts().legend (height), { centre.x, y });
        y += lineHeight;
    }
}

/** Position legends beside a three-position switch, top to bottom, each
    with a short mark pointing at the switch. */
void drawSwitchLegends (Graphics& g, const Layout::Bounds& bounds, float x,
                        const String& high, const String& middle, const String& low, float height = 7.0f)
{
    // The top and bottom legends sit 9 panel pixels inside the switch's bounds; the middle one
    // sits on its centre.
    const float top = (float) bounds.y + 9.0f, mid = bounds.centreY(), bottom = (float) (bounds.y + bounds.height) - 9.0f;
    const auto font = fonts().legend (height);
    // The marks go out from whichever side of the switch the legend text is on.
    const bool onTheRight = x > bounds.centreX();
    // Half the switch plate's width on the panel: 30 image pixels, drawn at half size, make 15.
    const float plateHalfWidth = 7.5f;
    // Each mark starts 2.5 pixels off the plate's edge and runs 3.5 pixels outward, towards the
    // text.
    const float markStart = bounds.centreX() + (onTheRight ? plateHalfWidth + 2.5f : -plateHalfWidth - 2.5f);
    const float markEnd = markStart + (onTheRight ? 3.5f : -3.5f);

    for (const auto& [text, y] : { std::pair { high, top }, std::pair { middle, mid }, std::pair { low, bottom } })
    {
        engraveAt (g, text, font, { x, y });
        engraveLine (g, { markStart, y, markEnd, y }, 0.8f);
    }
}

Image drawPanel()
{
    // RGB with no alpha, because the panel is fully opaque.
    Image image (Image::RGB, Layout::panelWidth * Layout::artworkScale, Layout::panelHeight * Layout::artworkScale, true);
    Graphics g (image);
    drawPanelFinish (g, image.getWidth(), image.getHeight());
    // From here on, coordinates are in panel pixels, each one artworkScale image pixels wide.
    g.addTransform (AffineTransform::scale (scale));

    const float w = (float) Layout::panelWidth, h = (float) Layout::panelHeight;

    // Edges of the plate.
    g.setColour (Colours::white.withAlpha (0.18f));
    // Light top and left edges and dark bottom and right edges, as for a plate lit from the upper
    // left.
    g.fillRect (0.0f, 0.0f, w, 0.5f);
    g.fillRect (0.0f, 0.0f, 0.5f, h);
    g.setColour (Colours::black.withAlpha (0.55f));
    g.fillRect (0.0f, h - 0.5f, w, 0.5f);
    g.fillRect (w - 0.5f, 0.0f, 0.5f, h);

    // One screw 9 pixels in from each corner, each with its own slot angle.
    drawScrew (g, { 9.0f, 9.0f }, 0.3f);
    drawScrew (g, { w - 9.0f, 9.0f }, 1.1f);
    drawScrew (g, { 9.0f, h - 9.0f }, 0.7f);
    drawScrew (g, { w - 9.0f, h - 9.0f }, 0.2f);

    // Maker and model.
    engrave (g, "BRASTOW", fonts().brand (13.0f), { 20.0f, 8.0f, 120.0f, 16.0f }, Justification::centredLeft, cream);
    engrave (g, "ORQ-310", fonts().brand (9.5f), { 21.0f, 24.0f, 120.0f, 12.0f }, Justification::centredLeft);
    engrave (g, "PROGRAM EQUALIZER", fonts().legend (8.5f), { 150.0f, 9.0f, 130.0f, 12.0f }, Justification::centredRight);

    // High attenuation: frequency select and amount.
    drawTenScale (g, Layout::hiAttenKnob);
    drawTitle (g, { "HIGH ATTEN" }, { Layout::hiAttenKnob.centreX(), 53.0f });
    drawSwitchLegends (g, Layout::hiAttenFreqSwitch, 10.0f, "20", "15", "10");
    drawTitle (g, { "ATTEN", "SEL kHz" }, { Layout::hiAttenFreqSwitch.centreX(), 137.0f }, 6.5f);

    // High boost and its bandwidth.
    drawTenScale (g, Layout::hiBoostKnob);
    drawTitle (g, { "HIGH", "BOOST" }, { 121.0f, 192.0f });
    // Same scale geometry as the 0 to 10 knobs, but with words only at the two ends and in smaller
    // text.
    drawKnobScale (g, Layout::hiQKnob, Layout::knobAngle, { { 0.0f, "SHARP" }, { 1.0f, "BROAD" } }, 11, 40.0f, 6.5f);
    drawTitle (g, { "BAND", "WIDTH" }, { 30.0f, 306.0f });

    // Low section.
    drawTenScale (g, Layout::loBoostKnob);
    drawTitle (g, { "LOW", "BOOST" }, { 28.0f, 416.0f });
    drawSwitchLegends (g, Layout::loFreqSwitch, 146.0f, "220", "100", "70");
    drawTitle (g, { "LOW FREQ Hz" }, { Layout::loFreqSwitch.centreX() + 8.0f, 331.0f }, 6.5f);
    drawTenScale (g, Layout::loAttenKnob);
    drawTitle (g, { "LOW", "ATTEN" }, { 169.0f, 442.0f });

    // High boost frequency: seven steps of 30 degrees.
    drawKnobScale (g, Layout::hiFreqKnob, Layout::hiFreqKnobAngle,
                   { { 0.0f, "3" }, { 1.0f / 6, "4" }, { 2.0f / 6, "5" }, { 3.0f / 6, "6" },
                     { 4.0f / 6, "8" }, { 5.0f / 6, "10" }, { 1.0f, "16" } }, 7, 41.0f, 7.5f);
    drawTitle (g, { "HIGH FREQ", "kHz" }, { Layout::hiFreqKnob.centreX(), 262.0f });

    // Pad: -20 dB fully left to 0 dB fully right.
    drawKnobScale (g, Layout::padKnob, Layout::knobAngle,
                   { { 0.0f, "-20" }, { 0.25f, "-15" }, { 0.5f, "-10" }, { 0.75f, "-5" }, { 1.0f, "0" } }, 21, 41.0f, 6.5f);
    drawTitle (g, { "PAD dB" }, { Layout::padKnob.centreX(), 413.0f });

    return image;
}

Image panelHalf (const Image& panel, bool right)
{
    // The right half is drawn shifted left by halfWidth so that its left edge lands at 0. The
    // image is not cleared, since the panel covers it.
    const int halfWidth = panel.getWidth() / 2;
    Image half (Image::RGB, halfWidth, panel.getHeight(), false);
    Graphics g (half);
    g.drawImageAt (panel, right ? -halfWidth : 0, 0);
    return half;
}

/** The M/S legend: the panel's own finish under the legend's bounds, with
    the positions of the active-channel switch engraved. */
Image drawMsLegend (const Image& panel)
{
    const auto& b = Layout::msLegend;
    // Starts from the panel's own pixels under the legend's bounds, so its finish and grain match
    // the surrounding panel.
    Image image (Image::RGB, b.width * Layout::artworkScale, b.height * Layout::artworkScale, false);
    Graphics g (image);
    g.drawImageAt (panel, -b.x * Layout::artworkScale, -b.y * Layout::artworkScale);
    // The translation applies before the scale, so a panel point p lands at (p - b) *
    // artworkScale, the same offset the image copy used.
    g.addTransform (AffineTransform::scale (scale));
    g.addTransform (AffineTransform::translation ((float) -b.x, (float) -b.y));

    const auto& s = Layout::activeChannelSwitch;
    // Placing the legends 18 panel pixels right of the switch makes drawSwitchLegends put the
    // marks on its right side.
    drawSwitchLegends (g, s, (float) (s.x + s.width) + 18.0f, "SIDE", "MID", "STEREO", 7.0f);
    engrave (g, "M/S", fonts().legend (11.0f), { (float) b.x + 4.0f, s.centreY() - 8.0f, 40.0f, 16.0f }, Justification::centred, cream);
    engrave (g, "EDIT", fonts().legend (6.5f), { (float) b.x + 4.0f, s.centreY() + 6.0f, 40.0f, 9.0f });
    return image;
}

//==============================================================================
bool write (const File& folder, const String& name, const Image& image)
{
    const File file = folder.getChildFile (name);
    // The old file is deleted first because FileOutputStream appends to an existing file;
    // otherwise the new PNG bytes would follow the old ones.
    file.deleteFile();
    FileOutputStream stream (file);
    PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }
    // Prints each written file's name, its pixel size and whether it has alpha, as a record of the
    // run.
    std::cout << name << "  " << image.getWidth() << " x " << image.getHeight()
              << (image.hasAlphaChannel() ? "  RGBA" : "  RGB") << "\n";
    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    // Status 2 marks wrong usage; status 1, below, marks a file that could not be written.
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " output-folder\n";
        return 2;
    }

    // A relative folder is taken from the working directory. If the folder cannot be created, that
    // shows up as write errors below.
    const File folder = File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    // Drawn once, because the M/S legend and both halves are copied from it.
    const Image panel = drawPanel();
    // &= keeps going after a failure, so every file is still attempted and any failure still gives
    // status 1.
    bool ok = true;
    ok &= write (folder, "knob_background.png", drawKnobBackground());
    ok &= write (folder, "knob_pointer.png", drawKnobPointer());
    ok &= write (folder, "knob_overlay.png", drawKnobOverlay());
    ok &= write (folder, "switch_background.png", drawSwitchBackground());
    // A positive dy puts the tip below the bushing for the low position; a negative dy is high,
    // and 0 is the middle.
    ok &= write (folder, "switch_lever_low.png", drawSwitchLever (leverLength));
    ok &= write (folder, "switch_lever_high.png", drawSwitchLever (-leverLength));
    ok &= write (folder, "switch_lever_middle.png", drawSwitchLever (0.0f));
    ok &= write (folder, "green_button_off.png", drawButton (greenLens, "ON", false));
    ok &= write (folder, "green_button_on.png", drawButton (greenLens, "ON", true));
    ok &= write (folder, "red_button_off.png", drawButton (redLens, "ANALOG", false));
    ok &= write (folder, "red_button_on.png", drawButton (redLens, "ANALOG", true));
    ok &= write (folder, "ms_legend.png", drawMsLegend (panel));
    ok &= write (folder, "lamp.png", drawLamp());
    ok &= write (folder, "panel_left.png", panelHalf (panel, false));
    ok &= write (folder, "panel_right.png", panelHalf (panel, true));
    return ok ? 0 : 1;
}
