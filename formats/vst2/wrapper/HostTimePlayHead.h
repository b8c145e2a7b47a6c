#pragma once

#include "formats/vst2/wrapper/Vst2HostRecords.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orq::vst2wrap
{
// The processor's play head: asks the host for its time record whenever the
// processor asks for the position, and reads what the record marks valid.
class HostTimePlayHead : public juce::AudioPlayHead
{
public:
    // Answers the host's time record for the given request, or null.
    using TimeSource = std::function<const HostTimeInfo* (int32_t request)>;

    explicit HostTimePlayHead (TimeSource source) : timeSource (std::move (source)) {}

    juce::Optional<PositionInfo> getPosition() const override;

    // The position a host time record describes; none without a usable record.
    static juce::Optional<PositionInfo> positionFrom (const HostTimeInfo* time);

private:
    TimeSource timeSource;
};
} // namespace orq::vst2wrap
