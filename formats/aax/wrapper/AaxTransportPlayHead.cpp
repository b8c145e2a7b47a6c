/*
 * Adapts the host's AAX transport to JUCE's play head. getPosition fetches the current transport
 * and sample rate through the two stored callbacks, and positionFrom reads each transport field
 * into a PositionInfo. A field is set only when its query succeeds, so a failing query leaves that
 * field unset rather than zero.
 */
#include "formats/aax/wrapper/AaxTransportPlayHead.h"

namespace orq::aaxwrap
{
namespace
{
// The host's frame-rate codes 1 to 7; anything else is unknown.
juce::Optional<juce::AudioPlayHead::FrameRate> frameRateFor (int32_t code)
{
    using FrameRate = juce::AudioPlayHead::FrameRate;
    // Codes 3, 4 and 7 are pulled down, and codes 4 and 6 are drop-frame; code 4, for example,
    // becomes 30 with both pull-down and drop.
    switch (code)
    {
        case 1: return FrameRate().withBaseRate (24);
        case 2: return FrameRate().withBaseRate (25);
        case 3: return FrameRate().withBaseRate (30).withPullDown();
        case 4: return FrameRate().withBaseRate (30).withPullDown().withDrop();
        case 5: return FrameRate().withBaseRate (30);
        case 6: return FrameRate().withBaseRate (30).withDrop();
        case 7: return FrameRate().withBaseRate (24).withPullDown();
        default: return {};
    }
}
} // namespace

juce::Optional<juce::AudioPlayHead::PositionInfo> AaxTransportPlayHead::getPosition() const
{
    // A missing callback acts as no transport or a zero rate, giving an empty result or a position
    // without seconds.
    return positionFrom (transportSource != nullptr ? transportSource() : nullptr,
                         sampleRateSource != nullptr ? sampleRateSource() : 0.0);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> AaxTransportPlayHead::positionFrom (AAX_ITransport* transport,
                                                                                      double sampleRate)
{
    if (transport == nullptr)
        return {};

    PositionInfo info;

    if (double bpm = 0.0; transport->GetCurrentTempo (&bpm) == AAX_SUCCESS)
        info.setBpm (bpm);

    if (int32_t numerator = 4, denominator = 4; transport->GetCurrentMeter (&numerator, &denominator) == AAX_SUCCESS)
        info.setTimeSignature (TimeSignature { int (numerator), int (denominator) });

    bool playing = false;
    // A failed query counts as stopped, which then picks the selection start below.
    info.setIsPlaying (transport->IsTransportPlaying (&playing) == AAX_SUCCESS && playing);

    // Stopped, the position is where the selection starts.
    int64_t samples = 0;
    const bool hasSamples = info.getIsPlaying() ? transport->GetCurrentNativeSampleLocation (&samples) == AAX_SUCCESS
                                                : transport->GetTimelineSelectionStartPosition (&samples) == AAX_SUCCESS;
    if (hasSamples)
    {
        info.setTimeInSamples (samples);
        // Seconds need a positive rate: at 48000 Hz, 96000 samples give 2.0 seconds.
        if (sampleRate > 0.0)
            info.setTimeInSeconds (double (samples) / sampleRate);
    }

    if (int64_t ticks = 0; transport->GetCurrentTickPosition (&ticks) == AAX_SUCCESS)
        info.setPpqPosition (double (ticks) / ticksPerQuarterNote);

    bool looping = false;
    int64_t loopStart = 0, loopEnd = 0;
    if (transport->GetCurrentLoopPosition (&looping, &loopStart, &loopEnd) == AAX_SUCCESS)
    {
        info.setIsLooping (looping);
        // Loop points come in ticks and are scaled the same way into quarter notes.
        info.setLoopPoints (LoopPoints { double (loopStart) / ticksPerQuarterNote, double (loopEnd) / ticksPerQuarterNote });
    }

    int32_t frameRateCode = 0;
    int64_t offset = 0;
    if (transport->GetTimeCodeInfo (&frameRateCode, &offset) == AAX_SUCCESS)
    {
        info.setFrameRate (frameRateFor (frameRateCode));
        const double rate = info.getFrameRate().hasValue() ? info.getFrameRate()->getEffectiveRate() : 0.0;
        // The offset is divided by the effective frame rate when the code is known; an unknown
        // code leaves the offset undivided.
        info.setEditOriginTime (rate > 0.0 ? double (offset) / rate : double (offset));
    }

    return info;
}
} // namespace orq::aaxwrap
