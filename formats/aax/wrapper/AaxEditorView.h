#pragma once

#include "formats/aax/AAX_HostInterface.h"
#include "formats/aax/AAX_PlugInInterfaces.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orq::aaxwrap
{
class JuceAAX_Processor;

// The processor's editor as the AAX GUI shows it: made for the effect,
// placed in the host's native view and deleted, each under JUCE's
// message-manager lock, while JUCE's message thread runs the editor.  It
// holds a reference on the effect for as long as the editor lives, so the
// processor always outlives its editor.
class AaxEditorView
{
public:
    // Null when the processor makes no editor.
    static std::unique_ptr<AaxEditorView> create (JuceAAX_Processor& effect);
    ~AaxEditorView();

    AaxEditorView (const AaxEditorView&) = delete;
    AaxEditorView& operator= (const AaxEditorView&) = delete;

    // Puts the editor into the host's native view; false when the view is
    // no window handle or there is none.
    bool placeInto (int32_t viewKind, void* nativeView);
    bool isPlaced() const noexcept { return placed; }

    int getWidth() const noexcept  { return editor->getWidth(); }
    int getHeight() const noexcept { return editor->getHeight(); }
    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

private:
    AaxEditorView (JuceAAX_Processor& effect, std::unique_ptr<juce::AudioProcessorEditor> editor);

    AAX_HostInterface<AAX_IACFEffectParameters_V2> effectReference;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool placed = false;
};
} // namespace orq::aaxwrap
