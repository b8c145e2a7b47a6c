#pragma once

#include "editor/BrastowOrqAudioProcessorEditor.h"
#include "editor/ORQUI.h"
#include "engine/BrastowOrqAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace juce
{
// The framework's own step of its message loop (what runDispatchLoopUntil
// uses; modal loops are off in the plug-in build).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace BrastowORQ::test
{
/** Delivers every message already posted to the message thread. */
inline void deliverPendingMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** The panel's children in the order the panel creates them. */
enum PanelChild
{
    msLegend, hiAttenKnob, hiBoostKnob, hiQKnob, loBoostKnob, loAttenKnob,
    hiAttenFreqSwitch, loFreqSwitch, lamp, onButton, hiFreqKnob, padKnob,
    analogButton, versionLabel, activeChannelSwitch, updateLink, numPanelChildren
};

/** A processor that records what reaches it after it is told the editor
    is gone. */
class WatchedProcessor : public BrastowOrqAudioProcessor
{
public:
    bool editorGone = false;
    int callsAfterEditorGone = 0;

    float getParameter (int index) override
    {
        callsAfterEditorGone += editorGone ? 1 : 0;
        return BrastowOrqAudioProcessor::getParameter (index);
    }

    void setParameter (int index, float value) override
    {
        callsAfterEditorGone += editorGone ? 1 : 0;
        BrastowOrqAudioProcessor::setParameter (index, value);
    }
};

/** Every parameter change the host would hear of, in order. */
struct HostParameterLog : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> changes;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

/** A processor laid out as a host would, its editor open, and the host's
    view of the parameter changes the editor sends. */
class EditorTest : public ::testing::Test
{
protected:
    void open (int numChannels)
    {
        processor = std::make_unique<WatchedProcessor>();
        processor->setPlayConfigDetails (numChannels, numChannels, 44100.0, 512);
        processor->prepareToPlay (44100.0, 512);
        processor->addListener (&host);
        editor.reset (static_cast<BrastowOrqAudioProcessorEditor*> (processor->createEditor()));
    }

    void TearDown() override
    {
        editor.reset();
        if (processor != nullptr)
            processor->removeListener (&host);
    }

    ORQUI& panel()   { return editor->getPanel(); }

    template <typename ComponentType = juce::Component>
    ComponentType& child (PanelChild which)
    {
        auto* component = dynamic_cast<ComponentType*> (panel().getChildComponent (which));
        EXPECT_NE (component, nullptr) << "child " << which;
        return *component;
    }

    juce::Slider& slider (PanelChild which)   { return child<juce::Slider> (which); }

    /** Moves a control the way a user does: the panel hears of it at once. */
    void move (PanelChild which, double value)
    {
        slider (which).setValue (value, juce::sendNotificationSync);
    }

    void refresh()   { panel().refreshFromProcessor(); }

    juce::ScopedJuceInitialiser_GUI gui;
    HostParameterLog host;
    std::unique_ptr<WatchedProcessor> processor;
    std::unique_ptr<BrastowOrqAudioProcessorEditor> editor;
};
} // namespace BrastowORQ::test
