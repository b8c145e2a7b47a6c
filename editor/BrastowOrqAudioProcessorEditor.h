#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace BrastowORQ
{
class BrastowOrqAudioProcessor;
class ORQUI;

/** The plug-in window: 300 x 525 pixels, all of it the main panel. */
class BrastowOrqAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit BrastowOrqAudioProcessorEditor (BrastowOrqAudioProcessor& processor);
    ~BrastowOrqAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

    ORQUI& getPanel() noexcept   { return *panel; }

private:
    std::unique_ptr<ORQUI> panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrastowOrqAudioProcessorEditor)
};
} // namespace BrastowORQ
