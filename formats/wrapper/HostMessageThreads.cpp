// JUCE's Linux message-thread helpers need its X11 declarations; they stay in
// this file so the X11 macros reach nothing else.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "formats/wrapper/HostMessageThreads.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

#include <optional>

namespace orq::wrapper
{
struct SharedMessageThread::Resources
{
    ~Resources()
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

SharedMessageThread::SharedMessageThread() : resources (std::make_unique<Resources>()) {}
SharedMessageThread::~SharedMessageThread() = default;

struct HostThreadMessages::Resources
{
    juce::ScopedJuceInitialiser_GUI juceGui;
   #if JUCE_LINUX || JUCE_BSD
    juce::SharedResourcePointer<juce::HostDrivenEventLoop> hostLoop;
   #else
    // Elsewhere the host's user-interface thread is JUCE's message thread.
    juce::MessageManagerLock lock;
   #endif
};

HostThreadMessages::HostThreadMessages() : resources (std::make_unique<Resources>()) {}
HostThreadMessages::~HostThreadMessages() = default;

void HostThreadMessages::dispatchPending()
{
   #if JUCE_LINUX || JUCE_BSD
    resources->hostLoop->processPendingEvents();
   #endif
}
} // namespace orq::wrapper
