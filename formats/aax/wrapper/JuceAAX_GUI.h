#pragma once

// The AAX effect-GUI object of the plug-in: our own stand-in for JUCE's AAX
// GUI class, in the same role.  It derives from the AAX support library's
// effect-GUI base: it finds its effect's processor through the host, makes
// the processor's editor and places it in the host's view container.

#include "formats/aax/AAX_CEffectGUI.h"
#include "formats/aax/wrapper/AaxEditorView.h"
#include "formats/aax/wrapper/AaxMessageThread.h"

#include <memory>

namespace orq::aaxwrap
{
class JuceAAX_GUI final : public AAX_CEffectGUI
{
public:
    JuceAAX_GUI();
    ~JuceAAX_GUI() override;

    AAX_Result QueryViewSize (AAX_Point* outSize) override;
    void BuildViewContents() override;
    void OpenViewContainer() override;
    void CloseViewContainer() override;

    // The editor while it exists.
    AaxEditorView* getEditorView() const noexcept { return view.get(); }

private:
    // The effect this GUI belongs to, when the host's answer is one of ours.
    JuceAAX_Processor* findEffect() const;
    void createViewIfNeeded();

    AaxMessageThread messageThread;
    std::unique_ptr<AaxEditorView> view;
};
} // namespace orq::aaxwrap
