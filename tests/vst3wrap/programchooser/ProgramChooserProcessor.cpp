// A VST 3 plug-in for the wrapper's tests alone, never installed: when the
// host sets its "Choose program", it changes its own program on JUCE's
// message thread, after the host's call, as a program chosen in its own
// window changes.  Its audio passes through untouched.

#include "tests/vst3wrap/programchooser/ProgramChooserPrograms.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace
{
using namespace orq::vst3wrap::programchooser;

class ProgramChooserProcessor final : public juce::AudioProcessor,
                                      private juce::AudioProcessorParameter::Listener,
                                      private juce::AsyncUpdater
{
public:
    ProgramChooserProcessor()
        : AudioProcessor (BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo())
                                           .withOutput ("Output", juce::AudioChannelSet::stereo()))
    {
        for (size_t i = 0; i < valueTitles.size(); ++i)
        {
            auto parameter = std::make_unique<juce::AudioParameterFloat> (
                juce::ParameterID { valueTitles[i], 1 }, valueTitles[i], 0.0f, 1.0f, programs[0].values[i]);
            values[i] = parameter.get();
            addParameter (parameter.release());
        }

        juce::StringArray names;
        for (const auto& program : programs)
            names.add (program.name);
        auto chooser = std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "chooseProgram", 1 },
                                                                     chooseProgramTitle, names, 0);
        chooser->addListener (this);
        chooseProgram = chooser.get();
        addParameter (chooser.release());
    }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new juce::GenericAudioProcessorEditor (*this); }

    int getNumPrograms() override { return int (programs.size()); }
    int getCurrentProgram() override { return currentProgram; }
    const juce::String getProgramName (int index) override
    {
        return juce::isPositiveAndBelow (index, getNumPrograms()) ? programs[size_t (index)].name : "";
    }
    void changeProgramName (int, const juce::String&) override {}

    // As a program sets its values: the host hears of them only through the
    // program change.
    void setCurrentProgram (int index) override
    {
        currentProgram = juce::jlimit (0, getNumPrograms() - 1, index);
        for (size_t i = 0; i < values.size(); ++i)
            values[i]->setValue (programs[size_t (currentProgram)].values[i]);
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
    }

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    // Inside the host's call that set it: the change waits for the message thread.
    void parameterValueChanged (int, float) override
    {
        chosenProgram = chooseProgram->getIndex();
        triggerAsyncUpdate();
    }
    void parameterGestureChanged (int, bool) override {}

    void handleAsyncUpdate() override { setCurrentProgram (chosenProgram); }

    std::array<juce::AudioProcessorParameter*, valueTitles.size()> values {};
    juce::AudioParameterChoice* chooseProgram = nullptr;
    std::atomic<int> currentProgram { 0 };
    std::atomic<int> chosenProgram { 0 };
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ProgramChooserProcessor();
}
