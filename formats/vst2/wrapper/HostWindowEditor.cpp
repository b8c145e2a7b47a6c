#include "formats/vst2/wrapper/HostWindowEditor.h"

namespace orq::vst2wrap
{
HostWindowEditor::HostWindowEditor (std::unique_ptr<juce::AudioProcessorEditor> editorToOwn, SizeChanged onSizeChanged)
    : editor (std::move (editorToOwn)), sizeChanged (std::move (onSizeChanged))
{
    editor->setOpaque (true);
    editor->addComponentListener (this);
}

HostWindowEditor::~HostWindowEditor()
{
    // Nothing of the editor's may outlive it: open menus and modal dialogs end first.
    juce::PopupMenu::dismissAllActiveMenus();
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState (0);

    editor->removeComponentListener (this);

    if (attached)
        editor->removeFromDesktop();

    // The editor tells its processor that it is going.
    editor.reset();
}

bool HostWindowEditor::attachTo (void* hostWindow)
{
    if (hostWindow == nullptr)
        return false;

    if (attached)
        editor->removeFromDesktop();

    editor->setVisible (false);
    editor->addToDesktop (0, hostWindow);
    editor->setTopLeftPosition (0, 0);
    editor->setVisible (true);
    attached = true;
    return true;
}

void HostWindowEditor::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized && attached && sizeChanged != nullptr)
        sizeChanged (editor->getWidth(), editor->getHeight());
}
} // namespace orq::vst2wrap
