#pragma once

#include "formats/wrapper/HostMessageThreads.h"

namespace orq::aaxwrap
{
// JUCE's message thread for the library's AAX objects.  An AAX host has no
// idle call that could run JUCE's messages, so on Linux JUCE's shared plug-in
// message thread runs them for as long as an AAX object lives; the host's
// threads reach the editor only under JUCE's message-manager lock.
//
// Holding one keeps JUCE's GUI side initialised and that thread alive.
using AaxMessageThread = wrapper::SharedMessageThread;
} // namespace orq::aaxwrap
