/*
 * Hosts the processor's editor inside the RTAS view. createEditorIfNeeded makes the editor once
 * and wraps it so that its resizes feed takeSize. updateSize, attachToPort and DrawContent are the
 * host's entry points, each run inside a HostThreadMessages scope.
 */
#include "formats/rtas/wrapper/JuceRtasView.h"

namespace orq::wrapper::rtas
{
using orq::wrapper::HostThreadMessages;

JuceRtasView::JuceRtasView (juce::AudioProcessor& p) : processor (p) {}

JuceRtasView::~JuceRtasView()
{
    if (editor != nullptr)
    {
        const HostThreadMessages onHostThread;
        // Deleted inside a HostThreadMessages scope, as the other editor work is.
        editor.reset();
    }
}

bool JuceRtasView::createEditorIfNeeded()
{
    if (editor != nullptr)
        return true;

    // Null when the processor offers no editor; the view then stays empty and false is returned.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
    if (created == nullptr)
        return false;

    editor = std::make_unique<orq::wrapper::HostWindowEditor> (std::move (created),
                                                                [this] (int width, int height) { takeSize (width, height); });
    takeSize (editor->getWidth(), editor->getHeight());
    return true;
}

void JuceRtasView::takeSize (int width, int height)
{
    SetBounds ({ 0, 0, int16_t (height), int16_t (width) });
}

void JuceRtasView::updateSize()
{
    const HostThreadMessages onHostThread;
    createEditorIfNeeded();
}

void JuceRtasView::attachToPort (::rtas::HostPort port, void* nativeWindow)
{
    const HostThreadMessages onHostThread;
    if (port == nullptr)
    {
        editor.reset();
        return;
    }
    // The editor is made even without a native window, so its size is known; it is only placed
    // when a window exists.
    if (createEditorIfNeeded() && nativeWindow != nullptr)
        editor->attachTo (nativeWindow);
}

juce::AudioProcessorEditor* JuceRtasView::getEditor() const noexcept
{
    return editor != nullptr ? &editor->getEditor() : nullptr;
}

void JuceRtasView::DrawBackground (const ::rtas::Rect*) {}

void JuceRtasView::DrawContent (const ::rtas::Rect*)
{
    if (editor == nullptr)
        return;
    const HostThreadMessages onHostThread;
    editor->getEditor().repaint();
    editor->dispatchPendingMessages();
    // The host wants the view drawn now, not at the display's next frame
    // (which a system without a frame source never reports).
    if (auto* peer = editor->getEditor().getPeer())
        peer->performAnyPendingRepaintsNow();
}
} // namespace orq::wrapper::rtas
