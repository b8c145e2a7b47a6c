#pragma once

#include "formats/wrapper/HostMessageThreads.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orq::wrapper
{
// The plug-in's editor, placed in a window the host owns (VST 2, RTAS).
// While it lives the host's thread runs JUCE's messages (the host's idle
// calls pump them).  Deleting it takes the editor off the host's window and
// deletes it.
class HostWindowEditor : private juce::ComponentListener
{
public:
    // Called when the editor changes its size, so the host's window can follow.
    using SizeChanged = std::function<void (int width, int height)>;

    // Takes ownership of the editor.
    HostWindowEditor (std::unique_ptr<juce::AudioProcessorEditor> editor, SizeChanged sizeChanged);
    ~HostWindowEditor() override;

    // Puts the editor into the host's native window; false when there is none.
    bool attachTo (void* hostWindow);
    bool isAttached() const noexcept            { return attached; }

    int getWidth() const noexcept               { return editor->getWidth(); }
    int getHeight() const noexcept              { return editor->getHeight(); }
    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

    void dispatchPendingMessages()              { messages.dispatchPending(); }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    HostThreadMessages messages;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    SizeChanged sizeChanged;
    bool attached = false;
};
} // namespace orq::wrapper
