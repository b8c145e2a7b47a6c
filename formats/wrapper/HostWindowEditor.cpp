/*
 * Owns a plug-in editor placed in a host window, reports its resizes to a callback while it is
 * attached, and undoes the placement before deleting it.
 */
#include "formats/wrapper/HostWindowEditor.h"

#include "formats/wrapper/EditorPlacement.h"

namespace orq::wrapper
{
HostWindowEditor::HostWindowEditor (std::unique_ptr<juce::AudioProcessorEditor> editorToOwn, SizeChanged onSizeChanged)
    : editor (std::move (editorToOwn)), sizeChanged (std::move (onSizeChanged))
{
    editor->setOpaque (true);
    editor->addComponentListener (this);
}

HostWindowEditor::~HostWindowEditor()
{
    // The listener is removed first, so the take-out and the deletion raise no size callbacks.
    editor->removeComponentListener (this);
    takeOutOfNativeWindow (*editor, attached);

    deleteEditor (editor);
}

bool HostWindowEditor::attachTo (void* hostWindow)
{
    if (hostWindow == nullptr)
        return false;

    // attached tells placeInNativeWindow whether the editor must first leave an earlier host
    // window.
    placeInNativeWindow (*editor, hostWindow, attached);
    attached = true;
    return true;
}

void HostWindowEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized && attached && sizeChanged != nullptr)
        sizeChanged (editor->getWidth(), editor->getHeight());
}
} // namespace orq::wrapper
