/*
 * Moves a JUCE editor into and out of a host-owned native window and deletes it after telling its
 * processor; HostWindowEditor's destructor calls the take-out before the deletion.
 */
#include "formats/wrapper/EditorPlacement.h"

namespace orq::wrapper
{
void placeInNativeWindow (juce::Component& editor, void* nativeWindow, bool wasPlaced)
{
    if (wasPlaced)
        editor.removeFromDesktop();

    // The editor is hidden while it is re-parented, so it is shown only once, already at its place
    // in the host's window.
    editor.setVisible (false);
    editor.addToDesktop (0, nativeWindow);
    editor.setTopLeftPosition (0, 0);
    editor.setVisible (true);
}

void takeOutOfNativeWindow (juce::Component& editor, bool wasPlaced)
{
    // Menus and modal dialogs are closed while the editor still exists, so none outlives it.
    juce::PopupMenu::dismissAllActiveMenus();
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState (0);

    if (wasPlaced)
        editor.removeFromDesktop();
}
void deleteEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    if (editor == nullptr)
        return;

    editor->processor.editorBeingDeleted (editor.get());
    editor.reset();
}
} // namespace orq::wrapper
