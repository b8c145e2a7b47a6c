#pragma once

namespace BrastowORQ
{
/** A one-pole low-pass, y = x a + y[-1] b, with its state kept in double. */
struct OnePole
{
    double a = 0.1;
    double b = 0.9;
    double state = 0.0;

    void process (float* data, int numSamples, double inputCoefficient, double feedbackCoefficient) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
        {
            state = (double) data[i] * inputCoefficient + state * feedbackCoefficient;
            data[i] = (float) state;
        }
    }
};
} // namespace BrastowORQ
