/*
 * Owns the processor's editor for the AAX GUI. create asks the processor for an editor under the
 * message-manager lock, and the constructor takes a reference on the effect. placeInto attaches
 * the editor to a host window handle. The destructor, still under the lock, takes the editor out
 * of the host window and deletes it, and only then releases the effect reference.
 */
#include "formats/aax/wrapper/AaxEditorView.h"

#include "formats/aax/AAX_IViewContainer.h"
#include "formats/aax/wrapper/JuceAAX_Processor.h"
#include "formats/wrapper/EditorPlacement.h"

namespace orq::aaxwrap
{
std::unique_ptr<AaxEditorView> AaxEditorView::create (JuceAAX_Processor& effect)
{
    const juce::MessageManagerLock lock;
    std::unique_ptr<juce::AudioProcessorEditor> editor (effect.getProcessor().createEditorIfNeeded());
    if (editor == nullptr)
        return nullptr;
    return std::unique_ptr<AaxEditorView> (new AaxEditorView (effect, std::move (editor)));
}

AaxEditorView::AaxEditorView (JuceAAX_Processor& effect, std::unique_ptr<juce::AudioProcessorEditor> editorToOwn)
    : editor (std::move (editorToOwn))
{
    effectReference.Retain (&effect);
    editor->setOpaque (true);
}

AaxEditorView::~AaxEditorView()
{
    {
        const juce::MessageManagerLock lock;

        // placed tells the helper whether the editor was ever put into a host view, so a view
        // never placed is only deleted.
        wrapper::takeOutOfNativeWindow (*editor, placed);

        wrapper::deleteEditor (editor);
    }

    // Only now may the effect, and its processor, go.
    effectReference.Reset();
}

bool AaxEditorView::placeInto (int32_t viewKind, void* nativeView)
{
    if (viewKind != kAAXViewContainer_WindowHandle || nativeView == nullptr)
        return false;

    const juce::MessageManagerLock lock;

    wrapper::placeInNativeWindow (*editor, nativeView, placed);
    // Each later successful placeInto passes placed as true, telling the helper that the editor
    // already sits in a view.
    placed = true;
    return true;
}
} // namespace orq::aaxwrap
