/*
 * Turns the command-line arguments into a RenderOptions, with an error text for the first problem
 * found. parseArguments walks the arguments and looks each one up in the table that makeOptions
 * builds. It takes the option's value from after '=' or from the next argument and passes it to
 * that entry's apply function, which checks it and writes one field. The names applied are
 * collected in `seen`. After the loop, checkConsistency uses them to reject signal options given
 * with --input, and a frequency at or above half the sample rate. The --signal parser and
 * getSignalName share signalNames, whose order must match SignalKind.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace orq::render
{
namespace
{
// Kept in the order of SignalKind's enumerators. --signal casts an index in this array to a
// SignalKind, and getSignalName indexes it by one, so a new kind needs its name at the same
// position.
constexpr const char* signalNames[] = { "sine", "sweep", "pink", "white", "impulse", "music" };

// Accepts only text that strtod uses up completely after trimming. So "12abc" or "1.5 kHz" is
// rejected rather than read as 12 or 1.5, and empty text, infinities and NaN give no value.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto utf8 = text.trim().toStdString();
    if (utf8.empty())
        return {};

    // strtod leaves `end` at the first character it did not use, or at the start when nothing
    // could be read, so the '\0' test also rejects text with no number at all.
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    if (*end != '\0' || ! std::isfinite (value))
        return {};
    return value;
}

// Rejects fractions such as "2.5" and magnitudes above 1e9, so the cast to int cannot overflow;
// "512.0" and "5e2" are accepted as 512 and 500.
std::optional<int> parseInteger (const juce::String& text)
{
    const auto value = parseNumber (text);
    if (! value || *value != std::floor (*value) || std::abs (*value) > 1.0e9)
        return {};
    return (int) *value;
}

// For example, outOfRange ("--bits", "20", "16, 24 or 32") gives "--bits: '20' is not 16, 24 or
// 32".
juce::String outOfRange (const juce::String& option, const juce::String& value, const juce::String& range)
{
    return option + ": '" + value + "' is not " + range;
}

/** One option: its name, whether it takes a value, and what it does with it
    (returns an error text, or an empty one). */
struct Option
{
    // Compared exactly with the part of an argument before any '='.
    const char* name;
    bool takesValue;
    // Called with the options being built and the value text, which is empty for flags; a
    // non-empty return stops parsing and becomes the error.
    std::function<juce::String (RenderOptions&, const juce::String&)> apply;
};

// The table is rebuilt on each parseArguments call and searched in order. The file entries capture
// workingDirectory, so a relative value such as "out.wav" becomes that directory's child.
std::vector<Option> makeOptions (const juce::File& workingDirectory)
{
    // Returns an apply function that writes the resolved file into the RenderOptions member given
    // by pointer-to-member; an empty value, as from "--output=", is an error.
    auto file = [workingDirectory] (juce::File RenderOptions::* member)
    {
        return [workingDirectory, member] (RenderOptions& o, const juce::String& v) -> juce::String
        {
            if (v.isEmpty())
                return "a file name is needed";
            o.*member = workingDirectory.getChildFile (v);
            return {};
        };
    };

    // A value in low..high, read by `parse` (parseNumber or parseInteger).
    auto ranged = [] (auto parse, const char* name, auto low, auto high, const char* range, auto assign)
    {
        // Captures the parser, name, bounds and assign by value, so the returned function stays
        // valid after makeOptions returns. Both bounds are inclusive, and text that does not parse
        // gets the same message as a value out of range.
        return [=] (RenderOptions& o, const juce::String& v) -> juce::String
        {
            const auto value = parse (v);
            if (! value || *value < low || *value > high)
                return outOfRange (name, v, range);
            assign (o, *value);
            return {};
        };
    };
    // These two only fix the parser; the other arguments pass through to ranged in the order name,
    // low, high, range text, assign.
    auto number = [ranged] (auto... arguments)  { return ranged (parseNumber, arguments...); };
    auto integer = [ranged] (auto... arguments) { return ranged (parseInteger, arguments...); };

    return {
        { "--plugin", true, file (&RenderOptions::plugin) },
        { "--input",  true, file (&RenderOptions::input) },
        { "--output", true, file (&RenderOptions::output) },
        { "--plot",   true, file (&RenderOptions::plot) },
        { "--program", true, [] (RenderOptions& o, const juce::String& v) -> juce::String
            {
                // Whitespace-only text is rejected, and the stored name or number is trimmed.
                if (v.trim().isEmpty())
                    return "--program: a program number or name is needed";
                o.program = v.trim();
                return {};
            } },
        { "--set", true, [] (RenderOptions& o, const juce::String& v) -> juce::String
            {
                // Splits at the first '=', so "HiBoost=0.5" gives id "HiBoost" and value 0.5.
                // "--set=HiBoost=0.5" also works, because parseArguments has already removed the
                // text up to the first '='.
                const auto id = v.upToFirstOccurrenceOf ("=", false, false).trim();
                const auto valueText = v.fromFirstOccurrenceOf ("=", false, false);
                // The '=' test is needed because upToFirstOccurrenceOf returns the whole text when
                // there is no '='. Without it, "HiBoost" alone would pass as an id with an empty
                // value.
                if (id.isEmpty() || ! v.containsChar ('='))
                    return "--set: expected ID=VALUE, got '" + v + "'";
                const auto value = parseNumber (valueText);
                if (! value || *value < 0.0 || *value > 1.0)
                    return outOfRange ("--set " + id, valueText, "a normalised value from 0 to 1");
                // Settings are appended in command-line order, and a repeated id adds another
                // entry rather than replacing the first.
                o.settings.push_back ({ id, (float) *value });
                return {};
            } },
        { "--signal", true, [] (RenderOptions& o, const juce::String& v) -> juce::String
            {
                // Case is ignored, so "Pink" and "PINK" both match. The matching index becomes the
                // enumerator by cast.
                for (int i = 0; i < (int) std::size (signalNames); ++i)
                    if (v.equalsIgnoreCase (signalNames[i]))
                    {
                        o.signal = (SignalKind) i;
                        return {};
                    }
                return "--signal: unknown signal '" + v + "' (sine, sweep, pink, white, impulse or music)";
            } },
        { "--frequency", true, number ("--frequency", 1.0, 192000.0, "a frequency from 1 Hz",
                                       [] (RenderOptions& o, double v) { o.frequency = v; }) },
        { "--level", true, number ("--level", -120.0, 0.0, "a level from -120 to 0 dBFS",
                                   [] (RenderOptions& o, double v) { o.levelDb = v; }) },
        { "--length", true, number ("--length", 0.001, 600.0, "a length from 0.001 to 600 seconds",
                                    [] (RenderOptions& o, double v) { o.seconds = v; }) },
        { "--rate", true, number ("--rate", minimumSampleRate, maximumSampleRate, "a sample rate from 8000 to 384000 Hz",
                                  [] (RenderOptions& o, double v) { o.sampleRate = v; }) },
        { "--block", true, integer ("--block", 1, 65536, "a block size from 1 to 65536 samples",
                                    [] (RenderOptions& o, int v) { o.blockSize = v; }) },
        { "--channels", true, integer ("--channels", 1, 2, "1 (mono) or 2 (stereo)",
                                       [] (RenderOptions& o, int v) { o.channels = v; }) },
        { "--bits", true, [] (RenderOptions& o, const juce::String& v) -> juce::String
            {
                // Only these three widths pass; "24.0" is accepted too, because parseInteger takes
                // whole-valued decimals.
                const auto bits = parseInteger (v);
                if (! bits || (*bits != 16 && *bits != 24 && *bits != 32))
                    return outOfRange ("--bits", v, "16, 24 or 32");
                o.bitsPerSample = *bits;
                return {};
            } },
        { "--mono",   false, [] (RenderOptions& o, const juce::String&) { o.channels = 1; return juce::String(); } },
        { "--stereo", false, [] (RenderOptions& o, const juce::String&) { o.channels = 2; return juce::String(); } },
        { "--list",   false, [] (RenderOptions& o, const juce::String&) { o.list = true;  return juce::String(); } },
        { "--quiet",  false, [] (RenderOptions& o, const juce::String&) { o.quiet = true; return juce::String(); } },
        { "--help",   false, [] (RenderOptions& o, const juce::String&) { o.help = true;  return juce::String(); } },
    };
}

// Options that shape the built-in signal, which an input file cannot honour.
juce::String checkConsistency (const RenderOptions& o, const juce::StringArray& seen)
{
    // With an input file, the four signal options are checked through `seen` rather than their
    // fields, because the fields always hold defaults.
    if (o.usesInputFile())
    {
        // Reports the first of these four found in this list's order, not in command-line order.
        for (auto* signalOnly : { "--signal", "--frequency", "--level", "--length" })
            if (seen.contains (signalOnly))
                return juce::String (signalOnly) + " applies to built-in signals only, not to --input";
        return {};
    }

    // Without --rate the limit comes from defaultSampleRate. For example, --frequency 30000 fails
    // at 48000 Hz (limit 24000 Hz) but passes with --rate 96000.
    const double rate = o.sampleRate.value_or (defaultSampleRate);
    // Checked for a sine even at the default 1000 Hz, so "--rate 2000" alone fails. For other
    // signals it is checked only when --frequency was given.
    if ((o.signal == SignalKind::sine || seen.contains ("--frequency")) && o.frequency >= rate / 2.0)
        return "--frequency: " + juce::String (o.frequency) + " Hz is not below half the sample rate ("
             + juce::String (rate / 2.0) + " Hz)";
    return {};
}
} // namespace

ParseResult parseArguments (const juce::StringArray& arguments, const juce::File& defaultPlugin,
                            const juce::File& workingDirectory)
{
    ParseResult result;
    // Set before the loop so that a --plugin argument overrides it.
    result.options.plugin = defaultPlugin;
    const auto options = makeOptions (workingDirectory);
    // Names of the options applied, with repeats, as written before any '='.
    juce::StringArray seen;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        // Handled before the table lookup because the table holds only long names.
        if (argument == "-h")
        {
            result.options.help = true;
            continue;
        }

        // Both "--name value" and "--name=value".
        const auto name = argument.upToFirstOccurrenceOf ("=", false, false);
        const bool inlineValue = argument.containsChar ('=');
        const auto* option = [&]() -> const Option*
        {
            for (auto& o : options)
                if (name == o.name)
                    return &o;
            return nullptr;
        }();

        // Any argument missing from the table, including a bare file name, ends parsing here.
        if (option == nullptr)
        {
            result.error = "unknown option '" + argument + "'";
            return result;
        }

        juce::String value;
        if (option->takesValue)
        {
            // An inline value is used even when empty: "--output=" passes "" to apply rather than
            // taking the next argument.
            if (inlineValue)
                value = argument.fromFirstOccurrenceOf ("=", false, false);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
            {
                // Reached when a value-taking option is the last argument, for example a trailing
                // "--rate".
                result.error = name + " needs a value";
                return result;
            }
        }
        else if (inlineValue)
        {
            // For example, "--quiet=1".
            result.error = name + " takes no value";
            return result;
        }

        seen.add (name);
        if (auto error = option->apply (result.options, value); error.isNotEmpty())
        {
            result.error = error;
            return result;
        }
    }

    // A help request skips the consistency check, so "--help --input a.wav --signal pink" still
    // parses without error.
    if (! result.options.help)
        result.error = checkConsistency (result.options, seen);
    return result;
}

// `kind` must be one of SignalKind's enumerators, because its value indexes signalNames directly.
juce::String getSignalName (SignalKind kind)
{
    return signalNames[(int) kind];
}

juce::String getUsage (const juce::File& defaultPlugin)
{
    // The default plug-in's full path is joined between the two raw-string pieces, so it appears
    // in the --plugin line.
    return juce::String (R"(Usage: orq-render [options]

Renders audio through a VST 3 plug-in (the ORQ-310 by default), reports the
input and output levels of each channel, and can write the result as a WAV
file and draw the plug-in's magnitude response.

Plug-in:
  --plugin PATH        the VST 3 bundle to load
                       (default: )") + defaultPlugin.getFullPathName() + R"()
  --program N|NAME     choose a factory program by number (from 0) or by name
                       (case is ignored; a unique part of a name will do)
  --set ID=VALUE       set a parameter to a normalised value from 0 to 1; ID is
                       the parameter id (e.g. HiBoost, LoFreqS, Analog, On) or
                       its name; may be given more than once
  --list               list the plug-in's programs and parameters and exit

Input (one of):
  --input FILE.wav     render a WAV or AIFF file (its own sample rate; a mono
                       file is copied to both channels with --stereo, a stereo
                       file mixed down with --mono)
  --signal KIND        render a built-in signal (default: sine):
                         sine     a sine at --frequency
                         sweep    a logarithmic sweep from 20 Hz to 20 kHz
                         pink     pink noise
                         white    white noise
                         impulse  one sample at the start, then silence
                         music    a short musical phrase (bass, chords, drums)
  --frequency HZ       the sine's frequency (default: 1000)
  --level DBFS         the built-in signal's peak level (default: -12)
  --length SECONDS     the built-in signal's length, up to 600 (default: 2)

Processing:
  --rate HZ            sample rate (default: 48000, or the input file's)
  --block N            block size in samples (default: 512)
  --channels 1|2       mono or stereo (default: 2, or the input file's)
  --mono, --stereo     the same as --channels 1 and --channels 2

Output:
  --output FILE.wav    write the rendered audio as a WAV file
  --bits 16|24|32      its sample format; 32 is floating point (default: 24)
  --plot FILE.png      measure the magnitude response through the plug-in, with
                       its Analog switch off, and draw it as a PNG image
  --quiet              print nothing but errors
  --help, -h           show this text

Options take their value as the next argument or after '=' (--rate=96000).
Levels are printed per channel as peak and RMS in dBFS.  A render that takes
more than a moment shows its progress on standard error.

Exit status: 0 on success; 1 when a file is missing or unreadable, a program
or parameter is unknown, or the plug-in does not load; 2 for a bad command line.
)";
}
} // namespace orq::render
