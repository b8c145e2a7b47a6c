#include "MTZHum.h"

#include "BiquadLanes.h"

#include <cmath>

namespace BrastowORQ
{
MTZHum::~MTZHum() = default;

void MTZHum::prepare (double newSampleRate, int newNumChannels)
{
    MTZEffect::prepare (newSampleRate, newNumChannels);
    sampleTime = 1.0 / newSampleRate;
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();

    const juce::IIRCoefficients designs[numShapingFilters] = {
        juce::IIRCoefficients::makeHighPass (sampleRate, 150.0),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 200.0, 1.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 600.0, 5.0, (float) std::pow (10.0, 0.5)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1000.0, 5.0, (float) std::pow (10.0, 0.45)),
        juce::IIRCoefficients::makePeakFilter (sampleRate, 1400.0, 5.0, (float) std::pow (10.0, 0.35)),
    };

    for (int i = 0; i < newNumChannels; ++i)
    {
        auto* state = new HumChannel();
        for (int k = 0; k < numShapingFilters; ++k)
            state->shape[k].setCoefficients (designs[k]);
        channels.add (state);
    }

    channelsAlike = true;
}

void MTZHum::reset()
{
    channels.clearQuick (true);
    channels.minimiseStorageOverheads();
}

void MTZHum::generate (HumChannel& state, float* hum, int n) noexcept
{
    static_assert (numShapingFilters == 5, "four filters in one vector, the fifth in another");

    // The square wave first.  The phase stays below 1 and the step is far
    // below 1, so one subtraction wraps it exactly as subtracting its floor would.
    const double increment = mainsFrequency * sampleTime;
    double phase = state.phase;

    for (int i = 0; i < n; ++i)
    {
        phase += increment;
        if (phase >= 1.0)
            phase -= 1.0;
        hum[i] = phase < 0.5 ? level : -level;
    }

    state.phase = phase;

    // Then the filters as a wavefront: filters 0 to 3 in the lanes of one
    // vector, filter 4 in the first lane of another.  In step s filter k
    // takes what filter k - 1 made in step s - 1, so it works on sample s - k:
    // each filter still runs its own samples in order, and the five overlap.
    // Only the first and last four steps have filters with nothing to do,
    // which keep their state.
    auto& f = state.shape;
    BiquadLanes firstFour ({ &f[0], &f[1], &f[2], &f[3] }), fifth ({ &f[4] });

    // prepare designs every shaping filter, so none passes its input through.
    jassert (! firstFour.hasInactiveLane() && ! fifth.hasInactiveLane());

    auto front = firstFour.get(), back = fifth.get();
    constexpr int lag = 4;
    __m128 out = _mm_setzero_ps();

    for (int step = 0; step < n + lag; ++step)
    {
        const __m128 square = step < n ? _mm_load_ss (hum + step) : _mm_setzero_ps();
        const __m128 in = _mm_move_ss (_mm_shuffle_ps (out, out, _MM_SHUFFLE (2, 1, 0, 0)), square);
        const __m128 fromFourth = _mm_shuffle_ps (out, out, _MM_SHUFFLE (3, 3, 3, 3));
        __m128 last;

        if (step >= lag && step < n)
        {
            out = front.process<false> (in);
            last = back.process<false> (fromFourth);
        }
        else
        {
            const __m128i sample = _mm_sub_epi32 (_mm_set1_epi32 (step), _mm_setr_epi32 (0, 1, 2, 3));
            const __m128i busy = _mm_and_si128 (_mm_cmpgt_epi32 (sample, _mm_set1_epi32 (-1)),
                                                _mm_cmplt_epi32 (sample, _mm_set1_epi32 (n)));
            const bool fifthBusy = step >= lag && step - lag < n;
            out = front.process (in, _mm_castsi128_ps (busy));
            last = back.process (fromFourth, _mm_castsi128_ps (_mm_set1_epi32 (fifthBusy ? -1 : 0)));
        }

        if (step >= lag)
            _mm_store_ss (hum + step - lag, last);
    }

    firstFour.set (front);
    fifth.set (back);
}

void MTZHum::processChannel (float* data, int numSamples, int channel)
{
    auto* state = channels[channel];   // null outside the prepared channels
    jassert (state != nullptr);
    if (state == nullptr)
        return;

    channelsAlike = channelsAlike && channels.size() == 1;

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);
        juce::FloatVectorOperations::add (data + start, humScratch.data(), n);
    }
}

void MTZHum::addToChannels (float* const* channelData, int numChannelsToProcess, int numSamples) noexcept
{
    const int count = std::min (numChannelsToProcess, channels.size());

    if (! (channelsAlike && count == channels.size()) || count == 0)
    {
        for (int c = 0; c < count; ++c)
            processChannel (channelData[c], numSamples, c);
        return;
    }

    auto& first = *channels.getUnchecked (0);

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (first, humScratch.data(), n);

        for (int c = 0; c < count; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }

    for (int c = 1; c < count; ++c)
    {
        auto& other = *channels.getUnchecked (c);
        other.phase = first.phase;

        for (int k = 0; k < numShapingFilters; ++k)
        {
            const juce::SpinLock::ScopedLockType lock (other.shape[k].getProcessLock());
            other.shape[k].storeState (first.shape[k].getState1(), first.shape[k].getState2());
        }
    }
}

void MTZHum::processAll (float** channelData, int numSamples)
{
    auto* state = channels.getFirst();
    if (state == nullptr)
        return;

    channelsAlike = channelsAlike && channels.size() == 1;   // only the first one moves on

    for (int start = 0; start < numSamples; start += scratchSize)
    {
        const int n = std::min (scratchSize, numSamples - start);
        generate (*state, humScratch.data(), n);

        for (int c = 0; c < numChannels; ++c)
            juce::FloatVectorOperations::add (channelData[c] + start, humScratch.data(), n);
    }
}
} // namespace BrastowORQ
