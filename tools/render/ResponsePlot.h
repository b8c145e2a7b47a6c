#pragma once

#include "ResponseMeasurement.h"

#include <juce_graphics/juce_graphics.h>

namespace orq::render
{
/** Draws the response on a log-frequency axis with a dB grid, the title
    above and a legend of the curves. */
juce::Image drawResponsePlot (const MagnitudeResponse& response, const juce::String& title,
                              const juce::String& subtitle, int width = 1000, int height = 600);

juce::Result writePng (const juce::Image& image, const juce::File& file);

/** The lowest and highest frequency a plot at this sample rate shows. */
juce::Range<double> plotFrequencyRange (double sampleRate);

/** The symmetric dB range (a multiple of the grid step, at least +-12 dB)
    that holds every curve. */
juce::Range<double> plotDbRange (const MagnitudeResponse& response);
} // namespace orq::render
