#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace BrastowORQ
{
/** Low and high shelves in their shelf-slope form (slope 1 is the steepest
    without overshoot); the framework's own shelves take a Q instead. */
juce::IIRCoefficients makeLowShelfWithSlope (double sampleRate, double frequency, double slope, float gain) noexcept;
juce::IIRCoefficients makeHighShelfWithSlope (double sampleRate, double frequency, double slope, float gain) noexcept;
} // namespace BrastowORQ
