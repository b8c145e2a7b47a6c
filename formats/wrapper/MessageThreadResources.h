#pragma once

// What keeps JUCE's GUI side and, on Linux, JUCE's shared plug-in message
// thread alive for a wrapper's objects.  Include it only where JUCE's X11
// declarations are let in (JUCE_GUI_BASICS_INCLUDE_XHEADERS) and
// juce_LinuxMessageThread.h is included.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace orq::wrapper
{
struct MessageThreadResources
{
    ~MessageThreadResources()
    {
       #if JUCE_LINUX || JUCE_BSD
        // The last holder stops the message thread.  JUCE may then shut down
        // here, deleting timers and windows that belong to the message
        // thread: this thread takes that role for it.
        const bool lastHolder = messageThread->getReferenceCount() == 1;
        messageThread.reset();
        if (lastHolder)
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
       #endif
    }

    juce::ScopedJuceInitialiser_GUI juceGui;
   #if JUCE_LINUX || JUCE_BSD
    std::optional<juce::SharedResourcePointer<juce::MessageThread>> messageThread { std::in_place };
   #endif
};
} // namespace orq::wrapper
