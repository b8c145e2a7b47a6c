#pragma once

#include "BrastowORQFilters.h"
#include "BrastowORQTransfo.h"
#include "FactoryPrograms.h"
#include "MTZHum.h"
#include "NoiseSource.h"
#include "ParameterModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace BrastowORQ
{
/** The equaliser's one audio processor.  Parameters use the index-based
    interface: 30 normalised values over three nine-value sets and three
    switches (see ParameterModel.h and ParameterTable.h). */
class BrastowOrqAudioProcessor : public juce::AudioProcessor,
                                 public juce::VST3ClientExtensions
{
public:
    BrastowOrqAudioProcessor();
    ~BrastowOrqAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    /** The largest input sample magnitude the chain carries: far above any
        real signal (+600 dBFS), yet far enough below the float range that the
        headroom scaling, the largest boosts and the filters' ringing stay
        finite.  A sample beyond it, like a NaN or an infinity, counts as
        silence. */
    static constexpr float largestInputSample = 1.0e30f;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;

    bool silenceInProducesSilenceOut() const;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    float getParameterDefaultValue (int index) override;
    void setParameter (int index, float newValue) override;
    juce::String getParameterID (int index) override;
    int getParameterNumSteps (int index) override;
    bool isParameterDiscrete (int index) const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Restores a settings document; false when the bytes are not one (nothing
        changes then), so a wrapper can tell its host the state was refused. */
    bool restoreState (const void* data, int sizeInBytes);

    /** The VST 3 wrapper's way to the same answer. */
    juce::Optional<bool> restoreStateFromHost (const void* data, int sizeInBytes) override;

    /** Restarts this instance's noise sequence; each instance starts from a
        seed of its own, so instances' noise is uncorrelated. */
    void seedNoise (uint32_t seed) noexcept;

    /** The values in force.  Each field is read and written as one
        indivisible value; the editor copies the whole block. */
    ParameterBlock currentParameters;

    const BrastowORQFilters& getFilters (int set) const noexcept   { return filters[set]; }
    const BrastowORQTransfo& getTransformer() const noexcept       { return transformer; }
    const MTZHum& getHum() const noexcept                          { return hum; }

private:
    bool hasTwoInputs() const noexcept   { return getTotalNumInputChannels() == 2; }
    bool isHostedAsVst3() const noexcept { return wrapperType == wrapperType_VST3; }
    void updateSection (int set, ParameterIndex::Field field);
    void updateAllFilters();
    void processSegment (float* const* channels, int numInputs, int numSamples) noexcept;
    void addNoise (float* data, int numSamples) noexcept;

    juce::String programNames[FactoryPrograms::numPrograms];
    ParameterBlock programs[FactoryPrograms::numPrograms];
    int currentProgram = 0;

    BrastowORQFilters filters[ParameterBlock::numSets];
    BrastowORQTransfo transformer;
    MTZHum hum;

    // Time of the last program change that should hold off another; nothing
    // sets it yet, so it lets every change through.
    juce::int64 programChangeTime = std::numeric_limits<juce::int64>::min() / 2;

    NoiseSource noise;
    juce::AudioBuffer<float> midSideBuffer;   // sized by prepareToPlay
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowOrqAudioProcessor)
};
} // namespace BrastowORQ
