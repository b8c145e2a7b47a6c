#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace BrastowORQ
{
class BrastowOrqAudioProcessor;

/** The plug-in window: 300 x 525 pixels. */
class BrastowOrqAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit BrastowOrqAudioProcessorEditor (BrastowOrqAudioProcessor& processor);
    ~BrastowOrqAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowOrqAudioProcessorEditor)
};
} // namespace BrastowORQ
