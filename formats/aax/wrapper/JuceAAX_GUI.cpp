/*
 * Drives the editor's lifetime from the host's view calls. BuildViewContents rebuilds the editor,
 * and OpenViewContainer makes one if a close removed it, then places it in the container.
 * CloseViewContainer deletes the editor, and QueryViewSize reports its size.
 */
#include "formats/aax/wrapper/JuceAAX_GUI.h"

#include "formats/aax/wrapper/JuceAAX_Processor.h"

namespace orq::aaxwrap
{
JuceAAX_GUI::JuceAAX_GUI() = default;

JuceAAX_GUI::~JuceAAX_GUI()
{
    // The editor goes before the base lets go of the effect.
    view.reset();
}

JuceAAX_Processor* JuceAAX_GUI::findEffect() const
{
    // Null when the host's effect parameters are not a JuceAAX_Processor, in which case no editor
    // is made.
    return dynamic_cast<JuceAAX_Processor*> (GetEffectParameters());
}

void JuceAAX_GUI::createViewIfNeeded()
{
    if (view == nullptr)
        if (auto* effect = findEffect())
            view = AaxEditorView::create (*effect);
}

void JuceAAX_GUI::BuildViewContents()
{
    view.reset();
    createViewIfNeeded();
}

void JuceAAX_GUI::OpenViewContainer()
{
    // After a close the editor is made again.
    createViewIfNeeded();

    if (auto* container = GetViewContainer(); container != nullptr && view != nullptr)
        view->placeInto (container->GetType(), container->GetPtr());
}

void JuceAAX_GUI::CloseViewContainer()
{
    view.reset();
}

AAX_Result JuceAAX_GUI::QueryViewSize (AAX_Point* outSize)
{
    if (outSize == nullptr || view == nullptr)
        return kAAXErrNullObject;

    *outSize = { float (view->getHeight()), float (view->getWidth()) };
    return AAX_SUCCESS;
}
} // namespace orq::aaxwrap
