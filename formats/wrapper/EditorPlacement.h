#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace orq::wrapper
{
// Puts an editor into a native window of the host's, at its top left (taking
// it out of the one it was in first).  Call it on JUCE's message thread.
void placeInNativeWindow (juce::Component& editor, void* nativeWindow, bool wasPlaced);

// Ends what of the editor could outlive it (open menus, modal dialogs) and
// takes it out of the host's window, before it is deleted.
void takeOutOfNativeWindow (juce::Component& editor, bool wasPlaced);

// Deletes the editor, telling its processor first: the processor must no
// longer name it as its active editor while it goes.
void deleteEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor);
} // namespace orq::wrapper
