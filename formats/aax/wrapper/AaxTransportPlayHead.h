#pragma once

#include "formats/aax/AAX_ITransport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orq::aaxwrap
{
// The processor's play head: reads the host's transport whenever the
// processor asks for the position.
class AaxTransportPlayHead : public juce::AudioPlayHead
{
public:
    // Answers the host's transport (null while there is none) and the sample rate.
    using TransportSource = std::function<AAX_ITransport*()>;
    using SampleRateSource = std::function<double()>;

    AaxTransportPlayHead (TransportSource transport, SampleRateSource sampleRate)
        : transportSource (std::move (transport)), sampleRateSource (std::move (sampleRate)) {}

    juce::Optional<PositionInfo> getPosition() const override;

    // The position a transport reports; none without a transport.
    static juce::Optional<PositionInfo> positionFrom (AAX_ITransport* transport, double sampleRate);

    // Host ticks per quarter note.
    static constexpr double ticksPerQuarterNote = 960000.0;

private:
    TransportSource transportSource;
    SampleRateSource sampleRateSource;
};
} // namespace orq::aaxwrap
