/*
 * Draws a measured magnitude response into an image and writes it as a PNG. drawResponsePlot sets
 * up an Axes that maps frequency on a log scale and dB linearly onto a fixed plot area. It then
 * paints in order: background, frequency grid, level grid, clipped curves, frame, legend and
 * titles, so later layers cover earlier ones. plotDbRange picks a symmetric range that is a whole
 * number of grid steps, and drawLevelGrid spaces its lines with the same gridStep rule, so one
 * line falls on 0 dB.
 */
#include "ResponsePlot.h"

namespace orq::render
{
namespace
{
const juce::Colour background { 0xffffffff };
const juce::Colour plotBackground { 0xfffafafa };
const juce::Colour minorGrid { 0xffe6e6e6 };
const juce::Colour majorGrid { 0xffc4c4c4 };
const juce::Colour zeroLine { 0xff808080 };
const juce::Colour text { 0xff202020 };
const juce::Colour quietText { 0xff606060 };
// A fourth curve and any after it reuse these colours from the start.
const juce::Colour curveColours[] = { juce::Colour (0xff1f5fb4), juce::Colour (0xffd0452a), juce::Colour (0xff2a9d4a) };

// The argument is the whole span; for example, 24 dB gives 3 dB lines, 48 dB gives 6 dB and 120 dB
// gives 12 dB.
double gridStep (double span)   { return span <= 30.0 ? 3.0 : span <= 60.0 ? 6.0 : 12.0; }

juce::String frequencyLabel (double f)
{
    // Frequencies from 1000 Hz up are written in kHz with no decimals (2000 gives "2k"); lower
    // ones are truncated to whole hertz.
    return f >= 1000.0 ? juce::String (f / 1000.0, 0) + "k" : juce::String ((int) f);
}

/** Maps frequency and dB onto the plot area. */
struct Axes
{
    juce::Rectangle<float> area;
    juce::Range<double> frequencies, db;

    float x (double f) const
    {
        // Position is log(f/start) / log(end/start), so the start frequency maps to the left edge
        // and the end to the right. With 20 Hz to 20 kHz, about 632 Hz (the geometric mean) lands
        // in the middle.
        const double position = std::log (f / frequencies.getStart()) / std::log (frequencies.getEnd() / frequencies.getStart());
        return area.getX() + (float) position * area.getWidth();
    }

    float y (double value) const
    {
        const double position = (value - db.getStart()) / db.getLength();
        // Subtracted from the bottom because screen y grows downward, so the range's start is at
        // the bottom edge.
        return area.getBottom() - (float) position * area.getHeight();
    }
};

void drawFrequencyGrid (juce::Graphics& g, const Axes& axes)
{
    const auto& a = axes.area;
    g.setFont (juce::Font (14.0f));

    // Visits the multiples 1 to 9 of each decade and skips those outside the axis range. Decade
    // lines (m == 1) use the darker colour.
    for (double decade = 10.0; decade <= 100000.0; decade *= 10.0)
        for (int m = 1; m <= 9; ++m)
        {
            const double f = decade * m;
            if (f < axes.frequencies.getStart() || f > axes.frequencies.getEnd())
                continue;

            const float x = axes.x (f);
            g.setColour (m == 1 ? majorGrid : minorGrid);
            g.drawVerticalLine (juce::roundToInt (x), a.getY(), a.getBottom());

            // Only 1, 2 and 5 times a decade get labels (20, 50, 100, 200 ...), which keeps the
            // labels from crowding together.
            if (m == 1 || m == 2 || m == 5)
            {
                g.setColour (quietText);
                g.drawText (frequencyLabel (f), juce::Rectangle<float> (x - 30.0f, a.getBottom() + 6.0f, 60.0f, 18.0f),
                            juce::Justification::centredTop);
            }
        }
}

void drawLevelGrid (juce::Graphics& g, const Axes& axes)
{
    const auto& a = axes.area;
    // For a range from plotDbRange this step equals the one used to round it. For example, a
    // largest excursion of 8 dB gives ±12 dB in 3 dB steps, and stepping from -12 reaches 0
    // exactly.
    const double step = gridStep (axes.db.getLength());
    g.setFont (juce::Font (14.0f));

    // The small tolerance keeps the top line when repeated additions land just above the end.
    for (double value = axes.db.getStart(); value <= axes.db.getEnd() + 1.0e-9; value += step)
    {
        const float y = axes.y (value);
        // A line is major where |value| is a multiple of twice the step; with a 3 dB step, ±6 and
        // ±12 are major and ±3 and ±9 are minor.
        g.setColour (value == 0.0 ? zeroLine : (std::fmod (std::abs (value), 2 * step) == 0.0 ? majorGrid : minorGrid));
        g.drawHorizontalLine (juce::roundToInt (y), a.getX(), a.getRight());

        g.setColour (quietText);
        g.drawText ((value > 0 ? "+" : "") + juce::String ((int) value),
                    juce::Rectangle<float> (a.getX() - 46.0f, y - 9.0f, 40.0f, 18.0f),
                    juce::Justification::centredRight);
    }
}

void drawCurves (juce::Graphics& g, const Axes& axes, const MagnitudeResponse& response)
{
    // The saved state restores the clip on return, so the frame and legend drawn later are not cut
    // to the plot area.
    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (axes.area.toNearestInt());

    for (size_t c = 0; c < response.curves.size(); ++c)
    {
        juce::Path path;
        const auto& curve = response.curves[c].magnitudeDb;

        for (size_t i = 0; i < curve.size(); ++i)
        {
            const juce::Point<float> p (axes.x (response.frequencies[i]),
                                        axes.y (juce::jlimit (axes.db.getStart() - 10.0, axes.db.getEnd() + 10.0, curve[i])));
            if (i == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }

        g.setColour (curveColours[c % std::size (curveColours)]);
        g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

bool curvesCross (const juce::Rectangle<float>& box, const Axes& axes, const MagnitudeResponse& response)
{
    // Tests only the measured points, not the segments between them, against the box grown by 4
    // px. It uses unclamped values.
    for (auto& curve : response.curves)
        for (size_t i = 0; i < curve.magnitudeDb.size(); ++i)
            if (box.expanded (4.0f).contains (axes.x (response.frequencies[i]), axes.y (curve.magnitudeDb[i])))
                return true;
    return false;
}

// In the first corner of the plot that no curve passes through.
void drawLegend (juce::Graphics& g, const Axes& axes, const MagnitudeResponse& response)
{
    const juce::Font font (15.0f);
    float width = 0.0f;
    for (auto& curve : response.curves)
        width = std::max (width, font.getStringWidthFloat (curve.label));

    const float rowHeight = 22.0f, margin = 12.0f;
    // Width is the longest label plus room for padding, a 26 px swatch and the gap to the text;
    // height is 22 px per row plus 10 px.
    const auto size = juce::Rectangle<float> (width + 56.0f, rowHeight * (float) response.curves.size() + 10.0f);
    const auto inner = axes.area.reduced (margin);
    // Tried in this order: top right, top left, bottom right, bottom left.
    const juce::Rectangle<float> corners[] = {
        size.withPosition (inner.getRight() - size.getWidth(), inner.getY()),
        size.withPosition (inner.getX(), inner.getY()),
        size.withPosition (inner.getRight() - size.getWidth(), inner.getBottom() - size.getHeight()),
        size.withPosition (inner.getX(), inner.getBottom() - size.getHeight()),
    };

    // If every corner is crossed, the top-right one is used anyway.
    auto box = corners[0];
    for (auto& corner : corners)
        if (! curvesCross (corner, axes, response))
        {
            box = corner;
            break;
        }

    // Slightly transparent, so the grid and curves show faintly under the legend.
    g.setColour (background.withAlpha (0.9f));
    g.fillRect (box);
    g.setColour (majorGrid);
    g.drawRect (box, 1.0f);
    g.setFont (font);

    for (size_t c = 0; c < response.curves.size(); ++c)
    {
        // Centre of row c: 5 px padding plus 22 px per earlier row plus half a row.
        const float y = box.getY() + 5.0f + rowHeight * (float) c + rowHeight / 2.0f;
        g.setColour (curveColours[c % std::size (curveColours)]);
        g.fillRoundedRectangle (box.getX() + 10.0f, y - 1.5f, 26.0f, 3.0f, 1.5f);
        g.setColour (text);
        g.drawText (response.curves[c].label, juce::Rectangle<float> (box.getX() + 44.0f, y - 10.0f, width + 8.0f, 20.0f),
                    juce::Justification::centredLeft);
    }
}

void drawTitlesAndAxisNames (juce::Graphics& g, const Axes& axes, const juce::String& title,
                             const juce::String& subtitle, int width)
{
    const auto& a = axes.area;

    g.setColour (text);
    g.setFont (juce::Font (24.0f, juce::Font::bold));
    g.drawText (title, juce::Rectangle<float> (0.0f, 14.0f, (float) width, 30.0f), juce::Justification::centred);
    g.setColour (quietText);
    g.setFont (juce::Font (15.0f));
    g.drawText (subtitle, juce::Rectangle<float> (0.0f, 44.0f, (float) width, 20.0f), juce::Justification::centred);

    g.setColour (text);
    g.setFont (juce::Font (16.0f));
    g.drawText ("Frequency (Hz)", juce::Rectangle<float> (a.getX(), a.getBottom() + 30.0f, a.getWidth(), 22.0f),
                juce::Justification::centred);

    juce::Graphics::ScopedSaveState rotated (g);
    const float centreY = a.getCentreY();
    // A quarter turn anticlockwise about (24, centreY) makes the text read bottom to top. The
    // rectangle is laid out in unrotated coordinates centred on that point, so after rotation it
    // runs along the left margin beside the plot area; the saved state removes the transform on
    // return.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 24.0f, centreY));
    g.drawText ("Magnitude (dB)", juce::Rectangle<float> (24.0f - a.getHeight() / 2.0f, centreY - 11.0f, a.getHeight(), 22.0f),
                juce::Justification::centred);
}
} // namespace

juce::Range<double> plotFrequencyRange (double sampleRate)
{
    // The top is 20 kHz or 98% of half the sample rate, whichever is lower: 20 kHz at 44100 Hz,
    // but 15680 Hz at 32000 Hz.
    return { 20.0, std::min (20000.0, sampleRate * 0.5 * 0.98) };
}

juce::Range<double> plotDbRange (const MagnitudeResponse& response)
{
    // Starts at 0, so an empty response gets the minimum range of ±12 dB.
    double extreme = 0.0;
    for (auto& curve : response.curves)
        for (double value : curve.magnitudeDb)
            extreme = std::max (extreme, std::abs (value));

    // Headroom above the largest excursion, then up to a whole grid step.
    const double half = std::min (60.0, std::max (12.0, extreme + 1.0));
    // For example, a largest |value| of 20.3 dB gives half = 21.3, step = gridStep (42.6) = 6, and
    // rounded = ceil (3.55) × 6 = 24, so the range is ±24. Excursions beyond 59 dB are held to
    // ±60, and drawCurves clamps the curves.
    const double step = gridStep (2.0 * half);
    const double rounded = std::ceil (half / step) * step;
    return { -rounded, rounded };
}

juce::Image drawResponsePlot (const MagnitudeResponse& response, const juce::String& title,
                              const juce::String& subtitle, int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);

    Axes axes;
    // Leaves margins of 80 px on the left for level labels and the axis name, 30 px on the right,
    // 78 px at the top for the titles and 70 px at the bottom for the frequency labels and name.
    axes.area = juce::Rectangle<float> (80.0f, 78.0f, (float) width - 110.0f, (float) height - 148.0f);
    // Without frequencies the axis falls back to 20 Hz to 20 kHz; otherwise the first and last
    // values set its ends.
    axes.frequencies = response.frequencies.empty()
                           ? juce::Range<double> (20.0, 20000.0)
                           : juce::Range<double> (response.frequencies.front(), response.frequencies.back());
    axes.db = plotDbRange (response);

    g.setColour (plotBackground);
    g.fillRect (axes.area);
    drawFrequencyGrid (g, axes);
    drawLevelGrid (g, axes);
    drawCurves (g, axes, response);
    g.setColour (majorGrid.darker (0.4f));
    g.drawRect (axes.area.expanded (0.5f), 1.0f);
    drawLegend (g, axes, response);
    drawTitlesAndAxisNames (g, axes, title, subtitle, width);
    return image;
}

juce::Result writePng (const juce::Image& image, const juce::File& file)
{
    // Deleted first because FileOutputStream appends to an existing file.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (stream.failedToOpen())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream.getStatus().getErrorMessage());

    juce::PNGImageFormat png;
    if (! png.writeImageToStream (image, stream))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    // Flushed before the status check, so a failure writing buffered data is reported too.
    stream.flush();
    return stream.getStatus().wasOk() ? juce::Result::ok()
                                      : juce::Result::fail ("cannot write " + file.getFullPathName());
}
} // namespace orq::render
