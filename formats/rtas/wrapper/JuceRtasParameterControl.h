#pragma once

#include "formats/rtas/process/CPluginControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace orq::wrapper::rtas
{
// One host parameter of the processor as a control of an RTAS instance.  Its
// value is the parameter's normalised value on the control-value scale; the
// names for every length, the value texts and the default come from the
// processor, the steps from the parameter's kind.
class JuceRtasParameterControl final : public ::rtas::CPluginControl
{
public:
    // Starts at the parameter's present value.
    JuceRtasParameterControl (juce::AudioProcessor& processor, int parameterIndex);

    // 'Pr00' to 'Pr29': the parameter's index in the last two characters.
    static uint32_t idForParameter (int parameterIndex) noexcept;

    uint32_t GetID() const override;
    ::rtas::ControlValue GetDefaultValue() const override;
    int32_t GetNumSteps() const override;
    // A normalised number; text that starts with none reads as 0.
    ::rtas::ControlValue ConvertTextToValue (const char* text) const override;
    bool IsValidKey (int32_t character) const override;
    void GetName (char* buffer, int32_t maximumLength) const override;
    int32_t GetCodeA() const override;
    int32_t GetCodeB() const override;
    bool IsContinuous() const override;
    // The processor's text for its present value; for any other value, or
    // when the processor has none, the normalised value to three decimals.
    void GetValueText (char* buffer, int32_t length, ::rtas::ControlValue value) const override;
    uint8_t GetFlag() const override;


private:
    juce::AudioProcessor& processor;
    const int index;
    const uint32_t id;
    const int32_t steps;
    std::string names; // one alternative per length, longest first
};
} // namespace orq::wrapper::rtas
