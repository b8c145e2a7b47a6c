// The smallest effect a host can load: one gain parameter applied to every
// channel.  Built as a shared library for the loading test.

#include "formats/vst2/AudioEffectX.h"

#include <cstring>

namespace
{
int liveEffects = 0;

class MinimalTestEffect final : public AudioEffectX
{
public:
    explicit MinimalTestEffect (HostCallback callback) : AudioEffectX (callback, 1, 1)
    {
        ++liveEffects;
        setInputCount (2);
        setOutputCount (2);
        setUniqueId (int32_t (orq::fourCC ("MiTe")));
        setFlagBit8 (true);   // takes events, so resuming announces event input
    }

    ~MinimalTestEffect() override { --liveEffects; }

    void setParameterValue (int32_t index, float value) override { if (index == 0) gain = value; }
    float getParameterValue (int32_t index) override             { return index == 0 ? gain : 0.0f; }

    void processFloatBlock (float** inputs, float** outputs, int32_t frames) override
    {
        applyGain (inputs, outputs, frames, false);
    }

    void processDoubleBlock (double** inputs, double** outputs, int32_t frames) override
    {
        applyGain (inputs, outputs, frames, false);
    }

    void processAccumulate (float** inputs, float** outputs, int32_t frames) override
    {
        applyGain (inputs, outputs, frames, true);
    }

    bool getEffectName (char* text) override
    {
        std::strcpy (text, "Minimal");
        return true;
    }

private:
    template <typename Sample>
    void applyGain (Sample** inputs, Sample** outputs, int32_t frames, bool accumulate) const
    {
        for (int32_t channel = 0; channel < 2; ++channel)
            for (int32_t i = 0; i < frames; ++i)
                outputs[channel][i] = (accumulate ? outputs[channel][i] : Sample (0)) + inputs[channel][i] * gain;
    }

    float gain = 1.0f;
};
} // namespace

ORQ_EXPORT VstPluginRecord* ORQ_CDECL VSTPluginMain (HostCallback callback)
{
    return (new MinimalTestEffect (callback))->getPluginRecord();
}

// How many effects this library holds, so the test can see close free one.
ORQ_EXPORT int ORQ_CDECL orqTestLiveEffects()
{
    return liveEffects;
}
