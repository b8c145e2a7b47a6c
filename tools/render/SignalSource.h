#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace orq::render
{
/** Audio to render, read one block at a time. */
class SignalSource
{
public:
    virtual ~SignalSource() = default;

    virtual int getNumChannels() const = 0;
    virtual double getSampleRate() const = 0;
    virtual juce::int64 getLength() const = 0;

    /** Fills `block` (getNumChannels() channels) from sample `start`;
        returns false when the audio cannot be read. */
    virtual bool read (juce::AudioBuffer<float>& block, juce::int64 start) = 0;
};

/** A source over audio held in memory (the built-in signals). */
class BufferSource : public SignalSource
{
public:
    BufferSource (juce::AudioBuffer<float> samples, double rate) : audio (std::move (samples)), sampleRate (rate) {}

    int getNumChannels() const override      { return audio.getNumChannels(); }
    double getSampleRate() const override    { return sampleRate; }
    juce::int64 getLength() const override   { return audio.getNumSamples(); }

    bool read (juce::AudioBuffer<float>& block, juce::int64 start) override
    {
        for (int c = 0; c < block.getNumChannels(); ++c)
            block.copyFrom (c, 0, audio, c, (int) start, block.getNumSamples());
        return true;
    }

private:
    juce::AudioBuffer<float> audio;
    double sampleRate;
};
} // namespace orq::render
