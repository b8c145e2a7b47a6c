#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orq::render
{
/** A VST 3 plug-in loaded for rendering: prepared for one sample rate, block
    size and channel count, with its program and parameters chosen by the
    names a user types. */
class PluginSession
{
public:
    /** Loads and prepares the plug-in; returns null and fills `error` when it
        does not load or does not take the channel count. */
    static std::unique_ptr<PluginSession> open (const juce::File& bundle, double sampleRate,
                                                int blockSize, int channels, juce::String& error);
    ~PluginSession();

    /** A program by number (from 0), exact name, or unique part of a name. */
    juce::Result chooseProgram (const juce::String& numberOrName);

    /** A parameter by id or name, set to a normalised value. */
    juce::Result setParameter (const juce::String& idOrName, float value);

    /** Switches the Analog mode off, when the plug-in has one; for
        measuring its linear response. */
    bool switchAnalogOff();

    /** Lets queued program and parameter changes reach the plug-in, then
        starts its processing afresh so rendering begins from silence. */
    void applyChanges();

    juce::AudioPluginInstance& getInstance() noexcept   { return *instance; }
    int getNumChannels() const noexcept                 { return numChannels; }
    int getBlockSize() const noexcept                   { return blockSize; }
    double getSampleRate() const noexcept               { return sampleRate; }

    juce::String getName() const;
    /** The chosen program's number and name; -1 and empty when none was chosen. */
    int getProgramNumber() const noexcept   { return chosenProgram; }
    juce::String getProgramName() const;

    /** The programs ("program N: NAME") and parameters ("parameter ID: NAME = VALUE"). */
    juce::StringArray describeProgramsAndParameters() const;

private:
    PluginSession (std::unique_ptr<juce::AudioPluginInstance>, double sampleRate, int blockSize, int channels);

    /** The parameter's position in `parameters`, or -1. */
    int findParameter (const juce::String& idOrName) const;
    juce::String getParameterID (int position) const;
    void processSilence();

    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::Array<juce::AudioProcessorParameter*> parameters;
    double sampleRate;
    int blockSize;
    int numChannels;
    int chosenProgram = -1;
};
} // namespace orq::render
