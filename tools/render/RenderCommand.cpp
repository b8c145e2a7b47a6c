/*
 * Carries out one render: it loads the input file or generates a test signal, opens the plug-in at
 * that source's sample rate and channel count, and applies the program and parameter settings. It
 * then streams the source through the plug-in while metering input and output and, when asked,
 * writing a WAV file. Afterwards it prints a level table, warns when integer output would clip,
 * and can plot the magnitude response to a PNG. A failing step prints a message and returns
 * exitFailure.
 */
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
// Number of log-spaced frequencies measured for the response plot.
constexpr int plotPoints = 500;

ExitCode fail (const juce::String& message)
{
    std::cerr << "orq-render: " << message << std::endl;
    return exitFailure;
}

/** The audio to render, and what to call it. */
struct Source
{
    std::unique_ptr<SignalSource> audio;
    juce::String description;
};

juce::Result loadSource (const RenderOptions& options, Source& source)
{
    if (options.usesInputFile())
    {
        if (auto result = openAudioFile (options.input, options.channels, source.audio); result.failed())
            return result;

        // A requested rate must equal the file's own rate, since the file is used as it stands.
        const double fileRate = source.audio->getSampleRate();
        if (options.sampleRate && *options.sampleRate != fileRate)
            return juce::Result::fail (options.input.getFileName() + " is at " + juce::String (fileRate)
                                       + " Hz, not " + juce::String (*options.sampleRate) + " Hz (no resampling is done)");

        // 96000 samples at 48000 Hz read "2.000 s".
        source.description = options.input.getFullPathName() + ", "
                           + juce::String ((double) source.audio->getLength() / fileRate, 3) + " s";
        return juce::Result::ok();
    }

    SignalSpec spec;
    spec.kind = options.signal;
    spec.frequency = options.frequency;
    spec.levelDb = options.levelDb;
    spec.seconds = options.seconds;
    // Options left unset fall back to the defaults.
    spec.sampleRate = options.sampleRate.value_or (defaultSampleRate);
    spec.channels = options.channels.value_or (defaultChannels);

    source.audio = std::make_unique<BufferSource> (makeTestSignal (spec), spec.sampleRate);
    source.description = describe (spec);
    return juce::Result::ok();
}

juce::Result applyProgramAndParameters (PluginSession& session, const RenderOptions& options)
{
    // The program goes first: chooseProgram processes a block, so settings applied after it are
    // not overwritten by the program's values. The first failure stops the rest.
    if (options.program.isNotEmpty())
        if (auto result = session.chooseProgram (options.program); result.failed())
            return result;

    for (auto& setting : options.settings)
        if (auto result = session.setParameter (setting.id, setting.value); result.failed())
            return result;

    // One applyChanges covers the program and all settings together.
    session.applyChanges();
    return juce::Result::ok();
}

juce::String channelsText (int channels)   { return channels == 1 ? "mono" : "stereo"; }

// "48 kHz", "44.1 kHz".
juce::String rateText (double sampleRate)
{
    // 44100 gives "44.100", then "44.1 kHz"; 48000 gives "48.000", then "48.", then "48 kHz".
    return juce::String (sampleRate / 1000.0, 3).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") + " kHz";
}

juce::Result plotResponse (PluginSession& session, const juce::File& file)
{
    // Runs after the render, so Analog is switched off only for the measurement; applyChanges then
    // resets the state the render left behind.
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

    // The plug-in is opened with the source's channel count and rate, so the two always agree.
    const int channels = source.audio->getNumChannels();
    const double sampleRate = source.audio->getSampleRate();
    juce::String error;
    auto session = PluginSession::open (options.plugin, sampleRate, options.blockSize, channels, error);
    if (session == nullptr)
        return fail (error);

    // Listing happens before any program or setting is applied, so it shows the plug-in's values
    // as loaded.
    if (options.list)
    {
        std::cout << session->describeProgramsAndParameters().joinIntoString ("\n") << std::endl;
        return exitOk;
    }

    if (auto result = applyProgramAndParameters (*session, options); result.failed())
        return fail (result.getErrorMessage());

    // Opened before rendering, so a path that cannot be written fails at once.
    std::unique_ptr<WavFileWriter> writer;
    if (options.output != juce::File())
        if (auto result = WavFileWriter::create (options.output, sampleRate, channels, options.bitsPerSample, writer); result.failed())
            return fail (result.getErrorMessage());

    if (! options.quiet)
    {
        std::cout << "plug-in   " << session->getName() << " (" << options.plugin.getFullPathName() << ")\n";
        if (session->getProgramName().isNotEmpty())
            std::cout << "program   " << session->getProgramNumber() << ": " << session->getProgramName() << "\n";
        for (auto& setting : options.settings)
            std::cout << "set       " << setting.id << " = " << setting.value << "\n";
        std::cout << "input     " << source.description << "\n"
                  << "format    " << channelsText (channels) << ", " << sampleRate << " Hz, blocks of "
                  << options.blockSize << " samples" << std::endl;
    }

    // The inner scope destroys progress before the level table is printed, so its closing newline
    // comes first.
    LevelMeter inputLevels (channels), outputLevels (channels);
    {
        ProgressDisplay progress ("rendering");
        RenderCallbacks callbacks;
        // The lambdas capture by reference; each object they use outlives the renderSource call.
        callbacks.input = [&] (const juce::AudioBuffer<float>& block) { inputLevels.add (block); };
        callbacks.output = [&] (const juce::AudioBuffer<float>& block)
        {
            outputLevels.add (block);
            if (writer != nullptr)
                writer->write (block);
        };
        // When quiet, progress is never updated, so it prints nothing, not even its newline.
        if (! options.quiet)
            callbacks.progress = [&] (juce::int64 done, juce::int64 total) { progress.update (done, total); };

        if (auto result = renderSource (session->getInstance(), *source.audio, options.blockSize, callbacks); result.failed())
            return fail (result.getErrorMessage());
    }

    const auto levels = outputLevels.getLevels();
    if (! options.quiet)
        std::cout << formatLevels (inputLevels.getLevels(), levels);

    if (writer != nullptr)
    {
        if (auto result = writer->finish(); result.failed())
            return fail (result.getErrorMessage());

        if (! options.quiet)
            std::cout << "wrote     " << options.output.getFullPathName() << "\n";

        // Written as not (peak <= 0) so a NaN peak from non-finite output also counts; a peak of
        // +0.5 dB triggers the warning at 16 or 24 bits.
        const bool overFullScale = std::any_of (levels.begin(), levels.end(),
                                                [] (const ChannelLevel& l) { return ! (l.peakDb <= 0.0); });
        if (options.bitsPerSample < 32 && overFullScale)
            std::cerr << "orq-render: warning: the output goes above 0 dBFS and is clipped in a "
                      << options.bitsPerSample << "-bit file; --bits 32 keeps it" << std::endl;
    }

    // A default File means no plot path was given.
    if (options.plot != juce::File())
    {
        if (auto result = plotResponse (*session, options.plot); result.failed())
            return fail (result.getErrorMessage());

        if (! options.quiet)
            std::cout << "plotted   " << options.plot.getFullPathName() << "\n";
    }

    // Flushes the lines printed with "\n" rather than std::endl.
    std::cout << std::flush;
    return exitOk;
}
} // namespace orq::render
