#pragma once

#include "formats/rtas/views/CCustomView.h"
#include "formats/wrapper/HostWindowEditor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orq::wrapper::rtas
{
// The instance's view: the processor's editor, made when the host first
// asks for the view's size or gives it a port, and deleted when the host
// takes the port away or the view goes.  The view's bounds are the
// editor's; its content is the editor, which draws itself.  While the view
// works with the editor, the host's thread runs JUCE's messages.
class JuceRtasView final : public ::rtas::CCustomView
{
public:
    explicit JuceRtasView (juce::AudioProcessor& processor);
    ~JuceRtasView() override;

    // Makes the editor when there is none and takes its size as the bounds.
    void updateSize();

    // With a port: the editor, placed in the host window that the port
    // draws into when there is one.  Without: no editor.
    void attachToPort (::rtas::HostPort port, void* nativeWindow);

    // The editor, null while there is none.
    juce::AudioProcessorEditor* getEditor() const noexcept;

    void DrawBackground (const ::rtas::Rect* rect) override;
    void DrawContent (const ::rtas::Rect* rect) override;

private:
    bool createEditorIfNeeded();
    void takeSize (int width, int height);

    juce::AudioProcessor& processor;
    std::unique_ptr<orq::wrapper::HostWindowEditor> editor;
};
} // namespace orq::wrapper::rtas
