/*
 * Presents one JUCE processor parameter as an RTAS control. Its id is built from the parameter
 * index, its step count comes from the parameter table when that gives one, and its names list the
 * shortenings of the parameter name. Values pass between the processor's normalised range and
 * control values through the shared conversion helpers.
 */
#include "formats/rtas/wrapper/JuceRtasParameterControl.h"

#include "engine/ParameterTable.h"
#include "formats/rtas/process/NameChoice.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "platform/FourCC.h"

#include <cstdlib>

// The index-based AudioProcessor parameter calls used throughout are deprecated in JUCE, hence the
// suppressed warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace orq::wrapper::rtas
{
namespace
{
// The processor states every parameter as continuous to this wrapper; the
// frequency selectors and the switches hold the few positions the parameter
// table gives them.
int32_t stepsFor (juce::AudioProcessor& processor, int index)
{
    const int steps = BrastowORQ::ParameterTable::getNumSteps (index);
    return steps > 0 ? steps : processor.getParameterNumSteps (index);
}

// Every length from the whole name down to one character, as the processor
// shortens it, each distinct text once.
std::string namesFor (juce::AudioProcessor& processor, int index)
{
    std::string names;
    juce::String previous;
    for (int length = processor.getParameterName (index).length(); length > 0; --length)
    {
        const auto name = processor.getParameterName (index, length);
        // Each name is compared only with the one before it, so a run of identical shortenings
        // appears once.
        if (name == previous)
            continue;
        if (! names.empty())
            names += '\n';
        names += name.toStdString();
        previous = name;
    }
    return names;
}
} // namespace

JuceRtasParameterControl::JuceRtasParameterControl (juce::AudioProcessor& p, int parameterIndex)
    : processor (p),
      index (parameterIndex),
      id (idForParameter (parameterIndex)),
      steps (stepsFor (p, parameterIndex)),
      names (namesFor (p, parameterIndex))
{
    // Starts the control at the processor's current value.
    SetValue (controlValueFromNormalised (processor.getParameter (index)));
}

uint32_t JuceRtasParameterControl::idForParameter (int parameterIndex) noexcept
{
    // Only the last two decimal digits of the index are used: index 7 gives 'P','r','0','7' and
    // 123 gives 'P','r','2','3'.
    return orq::fourCC ('P', 'r', char ('0' + parameterIndex / 10 % 10), char ('0' + parameterIndex % 10));
}

uint32_t JuceRtasParameterControl::GetID() const { return id; }

::rtas::ControlValue JuceRtasParameterControl::GetDefaultValue() const
{
    return controlValueFromNormalised (processor.getParameterDefaultValue (index));
}

int32_t JuceRtasParameterControl::GetNumSteps() const { return steps; }

::rtas::ControlValue JuceRtasParameterControl::ConvertTextToValue (const char* text) const
{
    // strtof reads as far as it can, so text with no leading number gives 0, and null text gives 0
    // too.
    return controlValueFromNormalised (text != nullptr ? std::strtof (text, nullptr) : 0.0f);
}

bool JuceRtasParameterControl::IsValidKey (int32_t character) const
{
    return (character >= '0' && character <= '9') || character == '.' || IsEditingKey (character);
}

void JuceRtasParameterControl::GetName (char* buffer, int32_t maximumLength) const
{
    ::rtas::ChooseNameForLength (buffer, names.c_str(), maximumLength);
}

int32_t JuceRtasParameterControl::GetCodeA() const { return 0; }
int32_t JuceRtasParameterControl::GetCodeB() const { return 0; }

bool JuceRtasParameterControl::IsContinuous() const { return steps > 1000; }

void JuceRtasParameterControl::GetValueText (char* buffer, int32_t length, ::rtas::ControlValue value) const
{
    if (buffer == nullptr || length < 0)
        return;

    juce::String text;
    // The processor can describe only its current value, so other values fall back to the
    // normalised number with three decimal places; an empty text from the processor falls back the
    // same way.
    if (value == GetValue())
        text = processor.getParameterText (index, length);
    if (text.isEmpty())
        text = juce::String (normalisedFromControlValue (value), 3);
    CopyValueText (buffer, length, text.toRawUTF8());
}

uint8_t JuceRtasParameterControl::GetFlag() const
{
    return processor.isParameterAutomatable (index) ? 1 : 0;
}
} // namespace orq::wrapper::rtas

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
