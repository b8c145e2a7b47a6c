// JUCE's Linux message-thread helper needs its X11 declarations; they stay in
// this file so the X11 macros reach nothing else.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "formats/aax/wrapper/AaxMessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

#include "formats/wrapper/MessageThreadResources.h"

namespace orq::aaxwrap
{
struct AaxMessageThread::Resources : wrapper::MessageThreadResources
{
};

AaxMessageThread::AaxMessageThread() : resources (std::make_unique<Resources>()) {}
AaxMessageThread::~AaxMessageThread() = default;
} // namespace orq::aaxwrap
