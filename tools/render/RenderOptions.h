#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace orq::render
{
enum class SignalKind { sine, sweep, pink, white, impulse, music };

/** One `--set ID=VALUE`: a parameter by id (or name) and its normalised value. */
struct ParameterSetting
{
    juce::String id;
    float value = 0.0f;
};

/** Everything the command line asks for.  Unset optional values take the
    input file's own, or the defaults that --help lists. */
struct RenderOptions
{
    juce::File plugin;
    juce::String program;                   // a number or a name; empty keeps the plug-in's
    std::vector<ParameterSetting> settings;

    juce::File input;                       // a WAV file; none means a built-in signal
    SignalKind signal = SignalKind::sine;
    double frequency = 1000.0;
    double levelDb = -12.0;
    double seconds = 2.0;

    std::optional<double> sampleRate;
    std::optional<int> channels;
    int blockSize = 512;

    juce::File output;
    int bitsPerSample = 24;
    juce::File plot;

    bool list = false;
    bool quiet = false;
    bool help = false;

    bool usesInputFile() const   { return input != juce::File(); }
};

struct ParseResult
{
    RenderOptions options;
    juce::String error;                     // empty when the command line is valid

    bool ok() const   { return error.isEmpty(); }
};

constexpr double defaultSampleRate = 48000.0;
constexpr double minimumSampleRate = 8000.0, maximumSampleRate = 384000.0;
constexpr int defaultChannels = 2;

/** Parses the arguments after the program name.  Relative paths are taken
    from `workingDirectory`. */
ParseResult parseArguments (const juce::StringArray& arguments, const juce::File& defaultPlugin,
                            const juce::File& workingDirectory);

juce::String getUsage (const juce::File& defaultPlugin);

juce::String getSignalName (SignalKind kind);
} // namespace orq::render
