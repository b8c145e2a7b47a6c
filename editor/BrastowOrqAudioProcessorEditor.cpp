/*
 * A fixed-size plug-in window that holds one main panel. The panel is given the processor and
 * placed at the window's origin, so it alone draws and handles every control.
 */
#include "BrastowOrqAudioProcessorEditor.h"

#include "ORQUI.h"
#include "PanelLayout.h"
#include "engine/BrastowOrqAudioProcessor.h"

namespace BrastowORQ
{
BrastowOrqAudioProcessorEditor::BrastowOrqAudioProcessorEditor (BrastowOrqAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    setSize (PanelLayout::panelWidth, PanelLayout::panelHeight);
    panel = std::make_unique<ORQUI> (&p);
    addAndMakeVisible (*panel);
    panel->setTopLeftPosition (0, 0);
}

BrastowOrqAudioProcessorEditor::~BrastowOrqAudioProcessorEditor() = default;

void BrastowOrqAudioProcessorEditor::paint (juce::Graphics&)
{
    // The panel covers the whole window.
}
} // namespace BrastowORQ
