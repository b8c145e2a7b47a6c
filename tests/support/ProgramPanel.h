#pragma once

// The main panel as the editor compiled into a test draws it for a factory
// program: what a hosted editor's window is compared with.

#include "editor/BrastowOrqAudioProcessorEditor.h"
#include "editor/ORQUI.h"
#include "engine/BrastowOrqAudioProcessor.h"

#include <memory>

namespace orq::test
{
inline juce::Image drawnPanel (int program)
{
    BrastowORQ::BrastowOrqAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 44100.0, 512);
    processor.setCurrentProgram (program);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    dynamic_cast<BrastowORQ::BrastowOrqAudioProcessorEditor&> (*editor).getPanel().refreshFromProcessor();
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    editor.reset();
    return image.convertedToFormat (juce::Image::RGB);
}
} // namespace orq::test
