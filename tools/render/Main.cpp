/*
 * Turns the command-line arguments into render options, reporting parse errors with exitUsage or
 * printing the usage for help, and otherwise runs the render command with JUCE initialised.
 */
#include "RenderCommand.h"

#include <juce_events/juce_events.h>

#include <iostream>

#ifndef ORQ_DEFAULT_PLUGIN
 #define ORQ_DEFAULT_PLUGIN ""
#endif

int main (int argc, char** argv)
{
    using namespace orq::render;

    juce::StringArray arguments;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const juce::File defaultPlugin (ORQ_DEFAULT_PLUGIN);
    const auto parsed = parseArguments (arguments, defaultPlugin, juce::File::getCurrentWorkingDirectory());

    if (! parsed.ok())
    {
        std::cerr << "orq-render: " << parsed.error << "\n"
                  << "Try 'orq-render --help' for the options." << std::endl;
        return exitUsage;
    }

    if (parsed.options.help)
    {
        std::cout << getUsage (defaultPlugin);
        return exitOk;
    }

    // JUCE's plug-in hosting needs its message manager.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // juceInitialiser stays alive until this call returns.
    return runRenderCommand (parsed.options);
}
