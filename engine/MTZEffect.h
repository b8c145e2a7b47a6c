#pragma once

namespace BrastowORQ
{
/** The small effect interface every DSP block of the engine stands on:
    prepared for a sample rate and a channel count, resettable, and run one
    channel's block of single-precision samples at a time, in place. */
class MTZEffect
{
public:
    virtual ~MTZEffect() = default;

    virtual void prepare (double newSampleRate, int newNumChannels)
    {
        sampleRate = newSampleRate;
        numChannels = newNumChannels;
    }

    virtual void reset() {}

    virtual void processAll (float** channelData, int numSamples)
    {
        for (int i = 0; i < numChannels; ++i)
            processChannel (channelData[i], numSamples, i);
    }

    virtual void processChannel (float* data, int numSamples, int channel) = 0;

    double getSampleRate() const noexcept   { return sampleRate; }
    int getNumChannels() const noexcept     { return numChannels; }

protected:
    double sampleRate = 44100.0;
    int numChannels = 1;
};
} // namespace BrastowORQ
