#include "BrastowOrqAudioProcessorEditor.h"

#include "engine/BrastowOrqAudioProcessor.h"

namespace BrastowORQ
{
BrastowOrqAudioProcessorEditor::BrastowOrqAudioProcessorEditor (BrastowOrqAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    setSize (300, 525);
}

BrastowOrqAudioProcessorEditor::~BrastowOrqAudioProcessorEditor() = default;

void BrastowOrqAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
}
} // namespace BrastowORQ
