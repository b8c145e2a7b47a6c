// Opens the plug-in's editor in a host window, as a desktop host does,
// selects a factory program once the editor has drawn, and keeps it on screen
// until a screenshot has been taken:
//     orq-editor-window PLUGIN MARKER-FILE
// Prints the editor's size, its place on the screen and the program once it
// shows them, waits (at most a minute) until MARKER-FILE exists, closes the
// window and ends with "editor window: closed".

#include "tools/PluginLoader.h"

#include <iostream>

namespace
{
class HostWindow final : public juce::DocumentWindow
{
public:
    HostWindow() : DocumentWindow ("ORQ-310", juce::Colours::darkgrey, 0) { setUsingNativeTitleBar (true); }
    void closeButtonPressed() override {}
};

// A program whose knobs and switches differ from the defaults: a panel
// that stays as it first drew cannot pass for it.
constexpr int shownProgram = 3;

int run (const juce::File& plugin, const juce::File& marker)
{
    juce::String error;
    auto instance = orq::loadVst3Plugin (plugin, 44100.0, 512, error);
    if (instance == nullptr)
    {
        std::cout << "editor window: " << error << std::endl;
        return 1;
    }

    auto* editor = instance->createEditorIfNeeded();
    if (editor == nullptr)
    {
        std::cout << "editor window: the plug-in made no editor" << std::endl;
        return 1;
    }

    auto window = std::make_unique<HostWindow>();
    window->setContentNonOwned (editor, true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);

    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (1500);   // lets the editor draw its first frames
    instance->setCurrentProgram (shownProgram);
    messages->runDispatchLoopUntil (1500);   // and follow the program
    const auto corner = editor->getScreenPosition();
    std::cout << "editor window: shows the editor at " << editor->getWidth() << " x " << editor->getHeight()
              << ", top left " << corner.x << " " << corner.y << ", program " << shownProgram << std::endl;

    for (int waited = 0; ! marker.existsAsFile() && waited < 600; ++waited)
        messages->runDispatchLoopUntil (100);
    const bool taken = marker.existsAsFile();

    window->clearContentComponent();
    window.reset();
    delete editor;
    instance.reset();

    std::cout << "editor window: " << (taken ? "closed" : "closed without a screenshot") << std::endl;
    return taken ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cout << "usage: orq-editor-window PLUGIN MARKER-FILE" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return run (juce::File (juce::String::fromUTF8 (argv[1])), juce::File (juce::String::fromUTF8 (argv[2])));
}
