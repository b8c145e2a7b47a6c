#pragma once

// What the host programs share: finding the library in a plug-in bundle,
// four-character codes as text, and a test signal with its levels.

#include "platform/FourCC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace orq::hostprogram
{
// A VST 3 bundle stands for its library (Contents/x86_64-linux/NAME.so, or
// Contents/x86_64-win/NAME.vst3 on Windows), which serves every format's
// hosts from the same file; anything else is the library itself.
inline std::string libraryPathFor (std::filesystem::path given)
{
    if (! std::filesystem::is_directory (given))
        return given.string();

    if (! given.has_filename())
        given = given.parent_path();
#if defined(_WIN32)
    return (given / "Contents" / "x86_64-win" / given.filename()).string();
#else
    return (given / "Contents" / "x86_64-linux" / given.stem()).string() + ".so";
#endif
}

// The one argument of a host program: a library, or a bundle standing for
// its library; nothing (after printing the usage) when it is missing.
inline std::optional<std::string> libraryFromArguments (int argc, char** argv, const char* program)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << program << " <library | bundle.vst3>\n";
        return std::nullopt;
    }
    return libraryPathFor (argv[1]);
}

using orq::fourCCText;

// How the host programs run their test signal.
inline constexpr double testSampleRate = 44100.0;
inline constexpr int32_t testBlockSize = 512;
inline constexpr int32_t testSignalFrames = 8192;

inline double rmsDb (const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += double (s) * s;
    const double rms = samples.empty() ? 0.0 : std::sqrt (sum / double (samples.size()));
    return rms > 0.0 ? 20.0 * std::log10 (rms) : -999.0;
}

// Two channels of a low and a high sine each, different per channel.
inline std::vector<std::vector<float>> stereoTestSignal (int32_t frames, double sampleRate)
{
    constexpr double pi = 3.14159265358979323846;
    std::vector<std::vector<float>> channels (2, std::vector<float> (size_t (frames)));
    for (int32_t i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        channels[0][size_t (i)] = float (0.25 * std::sin (2.0 * pi * 100.0 * t) + 0.05 * std::sin (2.0 * pi * 9000.0 * t));
        channels[1][size_t (i)] = float (0.25 * std::sin (2.0 * pi * 150.0 * t) + 0.05 * std::sin (2.0 * pi * 12000.0 * t));
    }
    return channels;
}

// The test signal through an instance in blocks of testBlockSize (or the
// given size), as a host runs it; answers the two output channels.
template <typename Instance>
std::vector<std::vector<float>> renderTestSignal (Instance& instance, int32_t blockSize = testBlockSize)
{
    auto signal = stereoTestSignal (testSignalFrames, testSampleRate);
    std::vector<std::vector<float>> output (2, std::vector<float> (size_t (testSignalFrames)));
    for (int32_t start = 0; start < testSignalFrames; start += blockSize)
    {
        float* inputs[] = { signal[0].data() + start, signal[1].data() + start };
        float* outputs[] = { output[0].data() + start, output[1].data() + start };
        instance.process (inputs, outputs, std::min (blockSize, testSignalFrames - start));
    }
    return output;
}
} // namespace orq::hostprogram
