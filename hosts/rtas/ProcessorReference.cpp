/*
 * Gives the host program the plug-in's own processor and editor to compare the module with, each
 * kept behind a private State so the header needs none of the framework's headers.
 * ReferenceFramework keeps the GUI framework initialised for as long as it lives, and every
 * ProcessorReference needs one alive. The constructor sets the main buses and prepares the
 * processor. render feeds the input through in chunks, and editorPicture creates an editor,
 * snapshots it and deletes it.
 */
#include "hosts/rtas/ProcessorReference.h"

#include "editor/BrastowOrqAudioProcessorEditor.h"
#include "editor/ORQUI.h"
#include "engine/BrastowOrqAudioProcessor.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "formats/wrapper/EditorPlacement.h"
#include "formats/wrapper/WrapperProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace rtas_host
{
namespace Index = BrastowORQ::ParameterIndex;

struct ReferenceFramework::State
{
    juce::ScopedJuceInitialiser_GUI juceGui;
};

ReferenceFramework::ReferenceFramework() : state (std::make_unique<State>()) {}
ReferenceFramework::~ReferenceFramework() = default;

struct ProcessorReference::State
{
    BrastowORQ::BrastowOrqAudioProcessor processor;
    int channels = 0;
};

ProcessorReference::ProcessorReference (int channels, double sampleRate, int blockSize)
    : state (std::make_unique<State>())
{
    state->channels = channels;
    // The buses are set before prepareToPlay, so the processor prepares for this channel layout.
    orq::wrapper::setMainBuses (state->processor, channels, channels, sampleRate, blockSize);
    state->processor.prepareToPlay (sampleRate, blockSize);
}

ProcessorReference::~ProcessorReference() = default;

int ProcessorReference::numPrograms() const
{
    return state->processor.getNumPrograms();
}

void ProcessorReference::selectProgram (int program, bool analog)
{
    state->processor.setCurrentProgram (program);
    // The analog parameter is set after the program, so it overrides whatever the program chose.
    state->processor.setParameter (Index::analog, analog ? 1.0f : 0.0f);
}

std::vector<int32_t> ProcessorReference::controlValues() const
{
    std::vector<int32_t> values;
    for (int i = 0; i < Index::numParameters; ++i)
        values.push_back (orq::wrapper::rtas::controlValueFromNormalised (state->processor.getParameter (i)));
    return values;
}

std::vector<std::vector<float>> ProcessorReference::render (const std::vector<std::vector<float>>& input, int block)
{
    // The frame count is taken from the first input channel. The input needs at least `channels`
    // rows of that length, and an empty input gives empty outputs.
    const int frames = input.empty() ? 0 : int (input[0].size());
    std::vector<std::vector<float>> output (size_t (state->channels), std::vector<float> (size_t (frames)));
    juce::AudioBuffer<float> buffer (state->channels, block);
    juce::MidiBuffer midi;
    for (int start = 0; start < frames; start += block)
    {
        // The last chunk may be shorter: 1000 frames in blocks of 512 give 512, then 488.
        const int n = std::min (block, frames - start);
        // Resizing this way keeps the allocation made for a full block.
        buffer.setSize (state->channels, n, false, false, true);
        for (int c = 0; c < state->channels; ++c)
            buffer.copyFrom (c, 0, input[size_t (c)].data() + start, n);
        state->processor.processBlock (buffer, midi);
        for (int c = 0; c < state->channels; ++c)
            std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + n, output[size_t (c)].data() + start);
    }
    return output;
}

Picture ProcessorReference::editorPicture()
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (state->processor.createEditorIfNeeded());
    // Without an editor, the picture is empty.
    if (editor == nullptr)
        return {};
    // The panel takes the processor's values now rather than on its timer.
    dynamic_cast<BrastowORQ::BrastowOrqAudioProcessorEditor&> (*editor).getPanel().refreshFromProcessor();

    const auto picture = pictureOf (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f));
    // The editor goes through the wrapper's deleteEditor once its picture has been taken.
    orq::wrapper::deleteEditor (editor);
    return picture;
}
} // namespace rtas_host
