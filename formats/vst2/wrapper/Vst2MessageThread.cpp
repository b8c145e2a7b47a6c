// JUCE's Linux message-thread helpers need its X11 declarations; they stay in
// this file so the X11 macros reach nothing else.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "formats/vst2/wrapper/Vst2MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

#include "formats/wrapper/MessageThreadResources.h"

namespace orq::vst2wrap
{
struct SharedMessageThread::Resources : wrapper::MessageThreadResources
{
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
} // namespace orq::vst2wrap
