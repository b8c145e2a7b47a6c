#pragma once

#include <memory>

namespace orq::wrapper
{
// Which thread runs JUCE's messages for the library's plug-in instances, kept
// as JUCE's own plug-in wrappers keep it on Linux: while any instance lives a
// shared message thread runs them; while a host that has idle calls (VST 2,
// RTAS) works with an editor, and while an editor is open, the host's calling
// thread runs them instead, and the host's idle calls pump them.
//
// Holding a SharedMessageThread keeps JUCE's GUI side initialised and the
// shared thread alive.
class SharedMessageThread
{
public:
    SharedMessageThread();
    ~SharedMessageThread();
    SharedMessageThread (const SharedMessageThread&) = delete;
    SharedMessageThread& operator= (const SharedMessageThread&) = delete;

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};

// For as long as one of these exists, the thread that made the first one is
// JUCE's message thread and the shared thread is paused.
class HostThreadMessages
{
public:
    HostThreadMessages();
    ~HostThreadMessages();
    HostThreadMessages (const HostThreadMessages&) = delete;
    HostThreadMessages& operator= (const HostThreadMessages&) = delete;

    // Runs every message waiting for the host's thread.
    void dispatchPending();

private:
    struct Resources;
    std::unique_ptr<Resources> resources;
};
} // namespace orq::wrapper
