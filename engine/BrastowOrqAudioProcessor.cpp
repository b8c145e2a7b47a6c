/*
 * Hosts one equaliser instance in the plugin framework: it checks channel layouts, prepares three
 * filter sets, an output transformer and a hum source, and runs each audio block through them in
 * segments no longer than the mid/side scratch buffer. Every host parameter write lands in
 * currentParameters and then in the one filter section it affects, while a program change copies a
 * whole stored block and rebuilds all sections. prepareToPlay must run before processing, because
 * it sizes the scratch buffer and sets the prepared flag that processBlock checks. State is saved
 * and restored through a settings document.
 */
#include "BrastowOrqAudioProcessor.h"

#include "ParameterTable.h"
#include "SettingsDocument.h"
#include "config/PluginIdentity.h"
#include "editor/BrastowOrqAudioProcessorEditor.h"

#include <atomic>
#include <cmath>
#include <emmintrin.h>

namespace BrastowORQ
{
namespace
{
    constexpr float noiseAmplitude = 3.5e-5f;
    constexpr float clipLevel = 16.0f;
    constexpr int minimumSegmentSize = 256;

    // Limits to -16..16; a value that is not a number becomes 16.
    inline float clipSample (float x) noexcept
    {
        const float upper = x < clipLevel ? x : clipLevel;
        return upper > -clipLevel ? upper : -clipLevel;
    }

    // A NaN or infinity from upstream, or a sample that would become one
    // inside the chain, would stay in the filters' and the transformer's
    // states for good; it counts as a silent sample instead.  One comparison
    // per sample (NaN fails it too), four samples at a time; every sample is
    // written back, the others as they were.
    inline void silenceUncarriable (float* data, int numSamples) noexcept
    {
        // Each lane has every bit set except the sign bit, so ANDing with it gives the absolute
        // value.
        const __m128 magnitude = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        const __m128 largest = _mm_set1_ps (BrastowOrqAudioProcessor::largestInputSample);
        int i = 0;

        for (; i + 4 <= numSamples; i += 4)
        {
            const __m128 x = _mm_loadu_ps (data + i);
            // The comparison yields all ones for a sample within range and all zeros otherwise,
            // including NaN, so ANDing with x keeps the sample or makes it exactly 0.
            _mm_storeu_ps (data + i, _mm_and_ps (x, _mm_cmple_ps (_mm_and_ps (x, magnitude), largest)));
        }

        for (; i < numSamples; ++i)
            if (! (std::abs (data[i]) <= BrastowOrqAudioProcessor::largestInputSample))
                data[i] = 0.0f;
    }

    // Consecutive instances start far apart in the generator's sequence.
    uint32_t nextInstanceSeed() noexcept
    {
        static std::atomic<uint32_t> instances { 0 };
        // The counter wraps modulo 2^32, so instance k gets k times the constant plus one; the
        // first instance gets seed 1.
        return instances.fetch_add (1, std::memory_order_relaxed) * 0x9e3779b9u + 1u;
    }
}

// Both main buses start enabled with the first layout offered to hosts.  A
// wrapper's first channel request is then made from a layout this processor
// supports: the framework checks the layout in force before every change.
BrastowOrqAudioProcessor::BrastowOrqAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::canonicalChannelSet (Identity::channelLayouts[0].inputs), true)
                                .withOutput ("Output", juce::AudioChannelSet::canonicalChannelSet (Identity::channelLayouts[0].outputs), true)),
      noise (nextInstanceSeed())
{
    // Fills the program names and parameter blocks that setCurrentProgram copies from.
    FactoryPrograms::write (programNames, programs);
}

BrastowOrqAudioProcessor::~BrastowOrqAudioProcessor() = default;

const juce::String BrastowOrqAudioProcessor::getName() const   { return Identity::pluginName; }

bool BrastowOrqAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannels();
    const auto out = layouts.getMainOutputChannels();

    for (const auto& layout : Identity::channelLayouts)
        if (in == layout.inputs && out == layout.outputs)
            return true;

    return false;
}

//==============================================================================
void BrastowOrqAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const int numInputs = getTotalNumInputChannels();

    // The main set gets one state per input, while the mid and side sets always get one each,
    // because they each process a single derived signal.
    filters[ParameterBlock::mainSet].prepare (sampleRate, numInputs);
    filters[ParameterBlock::midSet].prepare (sampleRate, 1);
    filters[ParameterBlock::sideSet].prepare (sampleRate, 1);
    transformer.prepare (sampleRate, numInputs);
    hum.prepare (sampleRate, numInputs);

    // Mid/side needs exactly two inputs, so any other count falls back to the normal path.
    if (numInputs != 2)
        currentParameters.activeChannel = 0;

    // Pushes the values already in currentParameters into the newly prepared filters, so a host
    // that set parameters before preparing still gets them.
    updateAllFilters();

    // At least 256 samples, so a host that reports a tiny block size still gets segments of useful
    // length.
    midSideBuffer.setSize (2, std::max (samplesPerBlock, minimumSegmentSize), false, false, true);
    // Until this is set, processBlock passes audio through unchanged.
    prepared = true;
}

void BrastowOrqAudioProcessor::releaseResources()
{
    // The VST 3 wrapper releases and prepares around every state change;
    // keeping the channel states there avoids rebuilding them each time.
    if (wrapperType == wrapperType_VST3)
        return;

    for (auto& set : filters)
        set.reset();

    // The transformer keeps its channel states here; only the filters and hum are reset.
    hum.reset();
    prepared = false;
}

void BrastowOrqAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // The host buffer can have fewer channels than the bus reports, so both counts are capped by
    // it.
    const int numInputs = std::min (getTotalNumInputChannels(), buffer.getNumChannels());
    const int numOutputs = std::min (getTotalNumOutputChannels(), buffer.getNumChannels());

    // When switched off or not prepared, input samples pass to the output untouched.
    if (prepared && currentParameters.on)
    {
        // Blocks longer than the prepared size are processed in pieces.
        const int segmentSize = midSideBuffer.getNumSamples();
        float* segment[2] = {};
        auto* const* channels = buffer.getArrayOfWritePointers();

        // Only the first two channels are sanitised and processed; the segment array holds two
        // pointers.
        for (int c = 0; c < std::min (numInputs, 2); ++c)
            silenceUncarriable (channels[c], numSamples);

        // With a 256-sample scratch buffer and a 1000-sample block, the segments are 256, 256, 256
        // and 232 samples.
        for (int start = 0; start < numSamples; start += segmentSize)
        {
            for (int c = 0; c < std::min (numInputs, 2); ++c)
                segment[c] = channels[c] + start;

            processSegment (segment, numInputs, std::min (segmentSize, numSamples - start));
        }
    }

    // Outputs with no matching input are cleared rather than left holding whatever the host put
    // there.
    for (int c = numInputs; c < numOutputs; ++c)
        buffer.clear (c, 0, numSamples);
}

void BrastowOrqAudioProcessor::processSegment (float* const* channels, int numInputs, int n) noexcept
{
    using FVO = juce::FloatVectorOperations;
    auto& params = currentParameters;

    const bool analog = params.analog;
    // activeChannel 0 means normal processing; any other value selects mid/side, which is only
    // possible with two inputs.
    const bool midSide = params.activeChannel != 0 && numInputs == 2;
    const float scaleUp = (float) params.inputScale.get();
    const float scaleDown = (float) (1.0 / params.inputScale.get());

    auto& mainFilters = filters[ParameterBlock::mainSet];
    // Caps the count by the states the main set was prepared with, in case the bus changed since
    // prepare.
    const int numFiltered = std::min (numInputs, mainFilters.getNumChannelStates());

    // With nothing between them and the filters, the input scaling and the
    // scaling back run inside the main set's loop.
    const bool scaledInFilters = ! analog && ! midSide && numFiltered == numInputs && numInputs > 0 && numInputs <= 2;

    for (int c = 0; c < numInputs; ++c)
    {
        // Raises the level before noise and hum, so their fixed amplitudes keep their place
        // relative to the scaled signal.
        if (! scaledInFilters)
            FVO::multiply (channels[c], scaleUp, n);

        if (analog)
            addNoise (channels[c], n);
    }

    if (analog)
        hum.addToChannels (channels, numInputs, n);

    if (midSide)
    {
        float* mid = midSideBuffer.getWritePointer (0);
        float* side = midSideBuffer.getWritePointer (1);

        // mid is (L+R)/2 and side is (L−R)/2, each times its set's pad; with both pads at 1, L=1
        // and R=0.5 give mid 0.75 and side 0.25.
        FVO::add (mid, channels[0], channels[1], n);
        FVO::multiply (mid, (float) (params.sets[ParameterBlock::midSet].padGain * 0.5), n);
        FVO::subtract (side, channels[0], channels[1], n);
        FVO::multiply (side, (float) (params.sets[ParameterBlock::sideSet].padGain * 0.5), n);

        BrastowORQFilters::processChannelPair (filters[ParameterBlock::midSet], mid, 0,
                                               filters[ParameterBlock::sideSet], side, 0, n);

        // Decoding L=mid+side and R=mid−side gives back L=1 and R=0.5 in that example when the
        // filters leave both signals flat.
        FVO::add (channels[0], mid, side, n);
        FVO::subtract (channels[1], mid, side, n);
    }
    else
    {
        BrastowORQFilters::Gains gains;
        gains.inputPad = (float) params.sets[ParameterBlock::mainSet].padGain.get();

        if (scaledInFilters)
        {
            gains.inputScale = scaleUp;
            gains.outputScale = scaleDown;
        }

        // A stereo input uses state 0 and state 1 of the same main set side by side.
        if (numFiltered == 2)
            BrastowORQFilters::processChannelPair (mainFilters, channels[0], 0, mainFilters, channels[1], 1, n, gains);
        else if (numFiltered == 1)
            mainFilters.processChannel (channels[0], n, 0, gains);
    }

    if (analog)
    {
        // Clips to ±16 before the transformer so its saturating core never sees more than that.
        for (int c = 0; c < numInputs; ++c)
            for (int i = 0; i < n; ++i)
                channels[c][i] = clipSample (channels[c][i]);

        const int numTransformed = std::min (numInputs, transformer.getNumChannelStates());

        if (numTransformed == 2)
            transformer.processChannelPair (channels[0], channels[1], n);
        else if (numTransformed == 1)
            transformer.processChannel (channels[0], n, 0);
    }

    // Undoes the input scaling, so the output level matches the input level apart from filtering.
    if (! scaledInFilters)
        for (int c = 0; c < numInputs; ++c)
            FVO::multiply (channels[c], scaleDown, n);
}

void BrastowOrqAudioProcessor::addNoise (float* data, int n) noexcept
{
    // Four samples at a time, each with the operations of the one-sample form.
    int i = 0;
    // Aligned because _mm_load_si128 needs a 16-byte boundary.
    alignas (16) int32_t values[4];
    const __m128 maxValue = _mm_set1_ps ((float) NoiseSource::maxValue), amplitude = _mm_set1_ps (noiseAmplitude);

    for (; i + 4 <= n; i += 4)
    {
        noise.nextFour (values);
        const __m128 r = _mm_cvtepi32_ps (_mm_load_si128 (reinterpret_cast<const __m128i*> (values)));
        // r/maxValue×2−1 maps the generator's 0…maxValue range onto −1…1, which is then scaled to
        // ±3.5e-5.
        const __m128 x = _mm_mul_ps (_mm_sub_ps (_mm_mul_ps (_mm_div_ps (r, maxValue), _mm_set1_ps (2.0f)), _mm_set1_ps (1.0f)),
                                     amplitude);
        _mm_storeu_ps (data + i, _mm_add_ps (_mm_loadu_ps (data + i), x));
    }

    for (; i < n; ++i)
        data[i] += ((float) noise.next() / (float) NoiseSource::maxValue * 2.0f - 1.0f) * noiseAmplitude;
}

//==============================================================================
const juce::String BrastowOrqAudioProcessor::getInputChannelName (int i) const    { return juce::String (i + 1); }
const juce::String BrastowOrqAudioProcessor::getOutputChannelName (int i) const   { return juce::String (i + 1); }
bool BrastowOrqAudioProcessor::isInputChannelStereoPair (int) const               { return true; }
bool BrastowOrqAudioProcessor::isOutputChannelStereoPair (int) const              { return true; }
bool BrastowOrqAudioProcessor::silenceInProducesSilenceOut() const                { return false; }
double BrastowOrqAudioProcessor::getTailLengthSeconds() const                     { return 0.0; }
bool BrastowOrqAudioProcessor::acceptsMidi() const                                { return Identity::acceptsMidi; }
bool BrastowOrqAudioProcessor::producesMidi() const                               { return Identity::producesMidi; }

juce::AudioProcessorEditor* BrastowOrqAudioProcessor::createEditor()   { return new BrastowOrqAudioProcessorEditor (*this); }
bool BrastowOrqAudioProcessor::hasEditor() const                       { return true; }

//==============================================================================
int BrastowOrqAudioProcessor::getNumParameters()                          { return ParameterIndex::numParameters; }
const juce::String BrastowOrqAudioProcessor::getParameterName (int i)    { return ParameterTable::getName (i); }
juce::String BrastowOrqAudioProcessor::getParameterID (int i)            { return ParameterTable::getID (i); }
float BrastowOrqAudioProcessor::getParameter (int i)                      { return ParameterTable::getNormalised (currentParameters, i); }
const juce::String BrastowOrqAudioProcessor::getParameterText (int)       { return {}; }
float BrastowOrqAudioProcessor::getParameterDefaultValue (int i)          { return ParameterTable::getDefault (i); }

// VST 3 hosts are told which parameters hold a few positions only, so their
// controls and automation offer just those.  The AAX and RTAS wrappers keep
// the framework's answer (every parameter continuous), as their hosts know it.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
int BrastowOrqAudioProcessor::getParameterNumSteps (int i)
{
    const int steps = ParameterTable::getNumSteps (i);
    // A parameter with no step count, or any parameter outside VST 3, keeps the framework's
    // default step count.
    return isHostedAsVst3() && steps > 0 ? steps : AudioProcessor::getParameterNumSteps (i);
}

bool BrastowOrqAudioProcessor::isParameterDiscrete (int i) const
{
    return isHostedAsVst3() ? ParameterTable::getNumSteps (i) > 0 : AudioProcessor::isParameterDiscrete (i);
}
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void BrastowOrqAudioProcessor::setParameter (int index, float newValue)
{
    using namespace ParameterIndex;

    // Out-of-range indices are ignored, so a host cannot write outside the parameter sets.
    if (! isValid (index))
        return;

    const float v = ParameterTable::sanitise (newValue);

    // All set fields come before activeChannel; with nine fields per set, index 13 is set 1, field
    // 4.
    if (index < activeChannel)
    {
        const int set = index / numFieldsPerSet;
        const auto field = Field (index % numFieldsPerSet);
        // The value is stored even when no filter is updated, so a later prepare or program change
        // picks it up through updateAllFilters.
        ParameterTable::setField (currentParameters.sets[set], field, v);

        // The pads are applied while processing; the mid and side filters
        // exist only for a stereo input.
        if (field != padGain && (set == ParameterBlock::mainSet || hasTwoInputs()))
            updateSection (set, field);
    }
    else if (index == activeChannel)
    {
        // On anything but a stereo input, the switch stays at 0 whatever the host sends.
        currentParameters.activeChannel = hasTwoInputs() ? ParameterTable::step (v, 2) : 0;
    }
    else if (index == analog)
    {
        currentParameters.analog = v >= 0.5f;
        // Analog mode applies to all three sets at once, not only the set in use.
        for (auto& set : filters)
            set.setAnalogMode (v >= 0.5f);
    }
    else if (index == on)
    {
        currentParameters.on = v >= 0.5f;
    }
}

void BrastowOrqAudioProcessor::updateSection (int set, ParameterIndex::Field field)
{
    using namespace ParameterIndex;
    const auto& values = currentParameters.sets[set];
    auto& target = filters[set];

    // Each section is rebuilt from all of its stored fields, so changing one field also reapplies
    // its companions.
    switch (field)
    {
        case hiAttenFreq: case hiAtten:
            target.setHighAtten (values.hiAttenFreq, values.hiAtten);
            break;
        case hiBoost: case hiFreq: case hiQ:
            target.setHighBoost (values.hiFreq, values.hiBoost, values.hiQ);
            break;
        case loBoost: case loFreq: case loAtten:
            target.setLowSection (values.loFreq, values.loBoost, values.loAtten);
            break;
        // Pads are applied in processSegment and need no filter update.
        case padGain: case numFieldsPerSet:
            break;
    }
}

void BrastowOrqAudioProcessor::updateAllFilters()
{
    for (int s = 0; s < ParameterBlock::numSets; ++s)
    {
        const auto& values = currentParameters.sets[s];
        filters[s].setLowSection (values.loFreq, values.loBoost, values.loAtten);
        filters[s].setHighBoost (values.hiFreq, values.hiBoost, values.hiQ);
        filters[s].setHighAtten (values.hiAttenFreq, values.hiAtten);
    }

    // Applied after the sections are set, so every set leaves in the current analog mode.
    for (auto& set : filters)
        set.setAnalogMode (currentParameters.analog);
}

//==============================================================================
int BrastowOrqAudioProcessor::getNumPrograms()      { return FactoryPrograms::numPrograms; }
int BrastowOrqAudioProcessor::getCurrentProgram()   { return currentProgram; }

void BrastowOrqAudioProcessor::setCurrentProgram (int index)
{
    // An out-of-range index is clamped, so −3 selects program 0; the index is stored even when the
    // change is held off below.
    currentProgram = juce::jlimit (0, FactoryPrograms::numPrograms - 1, index);

    if (juce::Time::currentTimeMillis() - programChangeTime < 500)
        return;

    currentParameters = programs[currentProgram];

    // A stored program may select mid/side; without two inputs that choice is dropped.
    if (! hasTwoInputs())
        currentParameters.activeChannel = 0;

    updateAllFilters();

    // A VST 3 host learns a parameter's value only when told; the other
    // formats' hosts read the values again after a program change.
    if (isHostedAsVst3())
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

const juce::String BrastowOrqAudioProcessor::getProgramName (int index)
{
    // Out-of-range indices give an empty name instead of reading past the array.
    return juce::isPositiveAndBelow (index, FactoryPrograms::numPrograms) ? programNames[index] : juce::String();
}

void BrastowOrqAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void BrastowOrqAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The settings document is written as XML inside the framework's binary wrapper.
    copyXmlToBinary (*SettingsDocument::create (*this), destData);
}

void BrastowOrqAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes);
}

bool BrastowOrqAudioProcessor::restoreState (const void* data, int sizeInBytes)
{
    return SettingsDocument::apply (*this, data, sizeInBytes);
}

juce::Optional<bool> BrastowOrqAudioProcessor::restoreStateFromHost (const void* data, int sizeInBytes)
{
    // The bool converts to a set Optional, so the wrapper always gets an explicit accepted or
    // refused answer.
    return restoreState (data, sizeInBytes);
}

void BrastowOrqAudioProcessor::seedNoise (uint32_t seed) noexcept
{
    // Replaces the whole generator, so the sequence restarts from this seed.
    noise = NoiseSource (seed);
}
} // namespace BrastowORQ

// The framework's wrappers create the processor through this.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The caller takes ownership of the new processor.
    return new BrastowORQ::BrastowOrqAudioProcessor();
}
