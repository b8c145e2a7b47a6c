/*
 * Builds the processor's playback position from the host's time record: getPosition asks the time
 * source for a record on every call, and positionFrom translates it. Through the when helper, each
 * optional field is filled only when the record's flags mark it valid. Counters the host sends as
 * doubles become integers only inside the range their integer type holds.
 */
#include "formats/vst2/wrapper/HostTimePlayHead.h"

namespace orq::vst2wrap
{
namespace
{
template <typename Value>
juce::Optional<Value> when (bool valid, Value value)
{
    return valid ? juce::Optional<Value> (value) : juce::nullopt;
}

// The host's doubles, turned into integers only when they fit.
bool fitsInteger (double value, double limit) noexcept   { return value >= 0.0 && value < limit; }
} // namespace

juce::Optional<juce::AudioPlayHead::PositionInfo> HostTimePlayHead::getPosition() const
{
    return positionFrom (timeSource != nullptr ? timeSource (hostTimeRequest) : nullptr);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostTimePlayHead::positionFrom (const HostTimeInfo* time)
{
    // A missing record or a rate that is zero, negative or NaN gives no position, since the rate
    // is divided by below.
    if (time == nullptr || ! (time->sampleRate > 0.0))
        return {};

    const auto has = [time] (int32_t flag) { return (time->flags & flag) != 0; };

    PositionInfo info;
    // Adding 0.5 before truncating rounds to the nearest sample, so 1000.6 gives 1001; negative
    // positions leave the sample time unset, and 9.2e18 stays below the int64 limit.
    if (fitsInteger (time->samplePosition + 0.5, 9.2e18))
        info.setTimeInSamples ((juce::int64) (time->samplePosition + 0.5));
    info.setTimeInSeconds (time->samplePosition / time->sampleRate);
    info.setBpm (when (has (timeTempoValid), time->tempo));
    info.setPpqPosition (when (has (timePpqPositionValid), time->ppqPosition));
    info.setPpqPositionOfLastBarStart (when (has (timeBarsValid), time->barStartPosition));
    info.setTimeSignature (when (has (timeSignatureValid),
                                 TimeSignature { time->timeSignatureNumerator, time->timeSignatureDenominator }));
    info.setLoopPoints (when (has (timeCyclePositionValid),
                              LoopPoints { time->cycleStartPosition, time->cycleEndPosition }));
    // 1.8e19 stays below the largest uint64.
    if (has (timeNanosecondsValid) && fitsInteger (time->nanoseconds, 1.8e19))
        info.setHostTimeNs ((uint64_t) time->nanoseconds);
    info.setIsRecording (has (timeRecording));
    // Either bit counts, so a recording transport also reports playing.
    info.setIsPlaying (has (timeTransportPlaying | timeRecording));
    info.setIsLooping (has (timeCycleActive));
    return info;
}
} // namespace orq::vst2wrap
