#pragma once

#include "engine/BrastowOrqAudioProcessor.h"

#include <vector>

namespace BrastowORQ::test
{
/** The processor's signal chain run the plain way: every filter through the
    framework's own processSamples over a whole piece, one filter after the
    other, the transformer's shelf re-designed into its framework filter on
    every sample whose morph changes, and one hum per channel.  It takes its
    designs and values from a prepared processor (before that processes
    anything), so it must match that processor's output bit for bit. */
class FrameworkChain
{
public:
    FrameworkChain (const BrastowOrqAudioProcessor& prepared, int numInputs, int preparedBlockSize, uint32_t noiseSeed);

    void processBlock (juce::AudioBuffer<float>& buffer);

    /** Gives every channel's fixed transformer high shelf another design. */
    void setTransformerHighShelf (const juce::IIRCoefficients& design);

private:
    struct Filters
    {
        struct Channel
        {
            juce::IIRFilter highAtten, highBoost, lowAtten;
            OnePole lowBoostPole;
        };

        std::vector<Channel> channels;
        float lowBoostGain = 0.0f;

        void processChannel (float* data, int numSamples, int channel, bool analog);
    };

    struct Transformer
    {
        struct Channel
        {
            juce::IIRFilter lowShelf, highShelf;
            BrastowORQTransfo::TransfoChannel values;
        };

        std::vector<Channel> channels;
        double coreAttack = 0, coreScale = 0, fluxScale = 0;

        void processChannel (float* data, int numSamples, int channel);
    };

    struct Hum
    {
        struct Channel
        {
            double phase = 0.0;
            std::vector<juce::IIRFilter> shape;
        };

        std::vector<Channel> channels;
        double sampleTime = 0;

        void processChannel (float* data, int numSamples, int channel);
    };

    void processSegment (float* const* channels, int n);

    ParameterBlock values;
    int numInputs;
    int segmentSize;
    NoiseSource noise;
    Filters filters[ParameterBlock::numSets];
    Transformer transformer;
    Hum hum;
    juce::AudioBuffer<float> midSide;
};
} // namespace BrastowORQ::test
