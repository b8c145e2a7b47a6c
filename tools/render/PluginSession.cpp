/*
 * Wraps a loaded plug-in instance for offline rendering. open loads it, sets the first input and
 * output bus to the requested channel count and prepares it. The session then finds programs and
 * parameters by number, id or name. Settings reach the plug-in through a silent block, so callers
 * finish with applyChanges, which also resets the plug-in before rendering.
 */
#include "PluginSession.h"

#include "config/PluginIdentity.h"
#include "engine/ParameterModel.h"
#include "engine/ParameterTable.h"
#include "tools/PluginLoader.h"

namespace orq::render
{
std::unique_ptr<PluginSession> PluginSession::open (const juce::File& bundle, double sampleRate,
                                                    int blockSize, int channels, juce::String& error)
{
    auto instance = loadVst3Plugin (bundle, sampleRate, blockSize, error);
    if (instance == nullptr)
    {
        // The loader can fail without a message, so a generic one is supplied.
        if (error.isEmpty())
            error = "the plug-in " + bundle.getFullPathName() + " does not load";
        return nullptr;
    }

    auto layout = instance->getBusesLayout();
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
    {
        error = instance->getName() + " has no audio input or output";
        return nullptr;
    }

    // The canonical set for the count, where 1 gives mono and 2 stereo; only the first bus on each
    // side is changed.
    const auto set = juce::AudioChannelSet::canonicalChannelSet (channels);
    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    if (! instance->setBusesLayout (layout))
    {
        error = instance->getName() + " does not take " + set.getDescription().toLowerCase() + " audio";
        return nullptr;
    }

    // Prepared only once the layout is accepted; releaseResources in the destructor pairs with
    // this call.
    instance->prepareToPlay (sampleRate, blockSize);
    return std::unique_ptr<PluginSession> (new PluginSession (std::move (instance), sampleRate, blockSize, channels));
}

// instance is declared before parameters, so it already holds the plug-in when the parameter list
// is taken; that list stays fixed for the session's life.
PluginSession::PluginSession (std::unique_ptr<juce::AudioPluginInstance> i, double rate, int block, int channels)
    : instance (std::move (i)), parameters (getPluginParameters (*instance)),
      sampleRate (rate), blockSize (block), numChannels (channels)
{
}

PluginSession::~PluginSession()
{
    instance->releaseResources();
}

juce::String PluginSession::getName() const
{
    return instance->getName();
}

juce::Result PluginSession::chooseProgram (const juce::String& numberOrName)
{
    const int count = instance->getNumPrograms();
    if (count <= 0)
        return juce::Result::fail (getName() + " has no programs");

    int chosen = -1;
    if (numberOrName.containsOnly ("0123456789"))
    {
        chosen = numberOrName.getIntValue();
        // Digits only means a number; more than six digits is refused outright, as is any number
        // at or above the program count.
        if (chosen >= count || numberOrName.length() > 6)
            return juce::Result::fail ("no program " + numberOrName + ": " + getName() + " has programs 0 to "
                                       + juce::String (count - 1));
    }
    else
    {
        juce::Array<int> partial;
        // An exact case-insensitive match ends the search and partial matches gathered before it
        // are dropped. With programs "Warm Pad", "Warm Lead" and "Bass", "bass" picks 2, "lead"
        // picks 1 and "warm" is ambiguous.
        for (int p = 0; p < count && chosen < 0; ++p)
        {
            const auto name = instance->getProgramName (p);
            if (name.equalsIgnoreCase (numberOrName))
                chosen = p;
            else if (name.containsIgnoreCase (numberOrName))
                partial.add (p);
        }

        // A partial match counts only when it is the only one.
        if (chosen < 0 && partial.size() == 1)
            chosen = partial.getFirst();

        if (chosen < 0)
        {
            juce::StringArray names;
            for (int p : partial)
                names.add ("\"" + instance->getProgramName (p) + "\"");
            return juce::Result::fail (partial.isEmpty()
                ? "unknown program \"" + numberOrName + "\" (orq-render --list shows the programs)"
                : "program \"" + numberOrName + "\" is ambiguous: " + names.joinIntoString (", "));
        }
    }

    instance->setCurrentProgram (chosen);
    chosenProgram = chosen;
    // The program arrives with the next block; parameters set after it must
    // come in a later one, or the program would overwrite them.
    processSilence();
    return juce::Result::ok();
}

juce::String PluginSession::getProgramName() const
{
    return chosenProgram >= 0 ? instance->getProgramName (chosenProgram) : juce::String();
}

juce::String PluginSession::getParameterID (int position) const
{
    // The ORQ-310's hosted parameters are in its index order, but the VST 3
    // wrapper numbers them: take the ids the processor gives them.
    if (getName() == BrastowORQ::Identity::pluginName
        && parameters.size() == BrastowORQ::ParameterIndex::numParameters)
        return BrastowORQ::ParameterTable::getID (position);

    // Otherwise the hosted parameter's own id is used, and for any other parameter its position as
    // text.
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[position]))
        return hosted->getParameterID();

    return juce::String (position);
}

int PluginSession::findParameter (const juce::String& idOrName) const
{
    // Ids are searched before names, both ignoring case, so an id wins over another parameter
    // whose name matches; the first match in order is taken.
    for (int p = 0; p < parameters.size(); ++p)
        if (getParameterID (p).equalsIgnoreCase (idOrName))
            return p;

    for (int p = 0; p < parameters.size(); ++p)
        if (parameters[p]->getName (1024).equalsIgnoreCase (idOrName))
            return p;

    return -1;
}

juce::Result PluginSession::setParameter (const juce::String& idOrName, float value)
{
    const int position = findParameter (idOrName);
    if (position < 0)
        return juce::Result::fail ("unknown parameter \"" + idOrName + "\" (orq-render --list shows the parameters)");

    // The value is taken as normalised, so callers pass 0 to 1 rather than display units.
    parameters[position]->setValueNotifyingHost (value);
    return juce::Result::ok();
}

bool PluginSession::switchAnalogOff()
{
    // Found through findParameter, so a parameter whose id or name is Analog in any case matches;
    // 0 is its normalised minimum.
    const int position = findParameter ("Analog");
    if (position < 0)
        return false;

    parameters[position]->setValueNotifyingHost (0.0f);
    return true;
}

void PluginSession::applyChanges()
{
    processSilence();
    // The reset comes after the silent block, so whatever that block left in the plug-in's state
    // is cleared before real audio arrives.
    instance->reset();
}

void PluginSession::processSilence()
{
    juce::AudioBuffer<float> silence (numChannels, blockSize);
    // Cleared because a new AudioBuffer's samples are not initialised.
    silence.clear();
    juce::MidiBuffer midi;
    instance->processBlock (silence, midi);
}

juce::StringArray PluginSession::describeProgramsAndParameters() const
{
    juce::StringArray lines;
    // Programs come first, then parameters with values to four decimal places, listed under the
    // same ids that findParameter matches.
    for (int p = 0; p < instance->getNumPrograms(); ++p)
        lines.add ("program " + juce::String (p) + ": " + instance->getProgramName (p));

    for (int p = 0; p < parameters.size(); ++p)
        lines.add ("parameter " + getParameterID (p) + ": " + parameters[p]->getName (1024)
                   + " = " + juce::String (parameters[p]->getValue(), 4));
    return lines;
}
} // namespace orq::render
