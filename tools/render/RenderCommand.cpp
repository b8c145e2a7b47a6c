#include "RenderCommand.h"

#include "AudioFiles.h"
#include "BlockRenderer.h"
#include "Levels.h"
#include "PluginSession.h"
#include "ResponsePlot.h"
#include "TestSignals.h"

#include <iostream>

namespace orq::render
{
namespace
{
constexpr int plotPoints = 500;

ExitCode fail (const juce::String& message)
{
    std::cerr << "orq-render: " << message << std::endl;
    return exitFailure;
}

/** The audio to render, and what to call it. */
struct Source
{
    juce::AudioBuffer<float> audio;
    double sampleRate = defaultSampleRate;
    juce::String description;
};

juce::Result loadSource (const RenderOptions& options, Source& source)
{
    if (options.usesInputFile())
    {
        LoadedAudio loaded;
        if (auto result = readAudioFile (options.input, loaded); result.failed())
            return result;

        if (options.sampleRate && *options.sampleRate != loaded.sampleRate)
            return juce::Result::fail (options.input.getFileName() + " is at " + juce::String (loaded.sampleRate)
                                       + " Hz, not " + juce::String (*options.sampleRate) + " Hz (no resampling is done)");

        source.audio = std::move (loaded.samples);
        source.sampleRate = loaded.sampleRate;
        matchChannelCount (source.audio, options.channels.value_or (source.audio.getNumChannels()));
        source.description = options.input.getFullPathName();
        return juce::Result::ok();
    }

    SignalSpec spec;
    spec.kind = options.signal;
    spec.frequency = options.frequency;
    spec.levelDb = options.levelDb;
    spec.seconds = options.seconds;
    spec.sampleRate = options.sampleRate.value_or (defaultSampleRate);
    spec.channels = options.channels.value_or (defaultChannels);

    source.audio = makeTestSignal (spec);
    source.sampleRate = spec.sampleRate;
    source.description = describe (spec);
    return juce::Result::ok();
}

juce::Result applyProgramAndParameters (PluginSession& session, const RenderOptions& options)
{
    if (options.program.isNotEmpty())
        if (auto result = session.chooseProgram (options.program); result.failed())
            return result;

    for (auto& setting : options.settings)
        if (auto result = session.setParameter (setting.id, setting.value); result.failed())
            return result;

    session.applyChanges();
    return juce::Result::ok();
}

juce::String channelsText (int channels)   { return channels == 1 ? "mono" : "stereo"; }

// "48 kHz", "44.1 kHz".
juce::String rateText (double sampleRate)
{
    return juce::String (sampleRate / 1000.0, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") + " kHz";
}

juce::Result plotResponse (PluginSession& session, const juce::File& file)
{
    const bool analogSwitchedOff = session.switchAnalogOff();
    session.applyChanges();

    const auto range = plotFrequencyRange (session.getSampleRate());
    const auto response = measureResponse (session.getInstance(), session.getNumChannels(), session.getSampleRate(),
                                           session.getBlockSize(), logFrequencies (range.getStart(), range.getEnd(), plotPoints));

    auto title = session.getName();
    if (session.getProgramName().isNotEmpty())
        title << ": " << session.getProgramName();

    juce::String subtitle;
    subtitle << "Magnitude response, " << channelsText (session.getNumChannels()) << " at "
             << rateText (session.getSampleRate()) << (analogSwitchedOff ? ", Analog off" : "");

    return writePng (drawResponsePlot (response, title, subtitle), file);
}
} // namespace

ExitCode runRenderCommand (const RenderOptions& options)
{
    Source source;
    if (auto result = loadSource (options, source); result.failed())
        return fail (result.getErrorMessage());

    const int channels = source.audio.getNumChannels();
    juce::String error;
    auto session = PluginSession::open (options.plugin, source.sampleRate, options.blockSize, channels, error);
    if (session == nullptr)
        return fail (error);

    if (options.list)
    {
        std::cout << session->describeProgramsAndParameters().joinIntoString ("\n") << std::endl;
        return exitOk;
    }

    if (auto result = applyProgramAndParameters (*session, options); result.failed())
        return fail (result.getErrorMessage());

    if (! options.quiet)
    {
        std::cout << "plug-in   " << session->getName() << " (" << options.plugin.getFullPathName() << ")\n";
        if (session->getProgramName().isNotEmpty())
            std::cout << "program   " << options.program << ": " << session->getProgramName() << "\n";
        for (auto& setting : options.settings)
            std::cout << "set       " << setting.id << " = " << setting.value << "\n";
        std::cout << "input     " << source.description << "\n"
                  << "format    " << channelsText (channels) << ", " << source.sampleRate << " Hz, blocks of "
                  << options.blockSize << " samples\n";
    }

    const auto inputLevels = measureLevels (source.audio);
    {
        ProgressDisplay progress ("rendering");
        renderInBlocks (session->getInstance(), source.audio, options.blockSize,
                        [&] (int done, int total) { if (! options.quiet) progress.update (done, total); });
    }
    const auto outputLevels = measureLevels (source.audio);

    if (! options.quiet)
        std::cout << formatLevels (inputLevels, outputLevels);

    if (options.output != juce::File())
    {
        if (auto result = writeWavFile (options.output, source.audio, source.sampleRate, options.bitsPerSample); result.failed())
            return fail (result.getErrorMessage());

        if (! options.quiet)
            std::cout << "wrote     " << options.output.getFullPathName() << "\n";

        if (options.bitsPerSample < 32 && source.audio.getMagnitude (0, source.audio.getNumSamples()) > 1.0f)
            std::cerr << "orq-render: warning: the output goes above 0 dBFS and is clipped in a "
                      << options.bitsPerSample << "-bit file; --bits 32 keeps it" << std::endl;
    }

    if (options.plot != juce::File())
    {
        if (auto result = plotResponse (*session, options.plot); result.failed())
            return fail (result.getErrorMessage());

        if (! options.quiet)
            std::cout << "plotted   " << options.plot.getFullPathName() << "\n";
    }

    std::cout << std::flush;
    return exitOk;
}
} // namespace orq::render
