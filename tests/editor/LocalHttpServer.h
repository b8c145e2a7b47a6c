#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace BrastowORQ::test
{
/** A plain-HTTP server on 127.0.0.1 that gives every request the same
    answer, or none at all, and remembers each request line. */
class LocalHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        bool silent = false;   // read the request, then never answer
    };

    explicit LocalHttpServer (Answer answer);
    ~LocalHttpServer();

    /** "http://127.0.0.1:<port>", where this server listens. */
    juce::String address() const;

    std::vector<std::string> requestLines() const;

private:
    void serve();
    void handle (juce::StreamingSocket& connection);
    std::string readRequestHead (juce::StreamingSocket& connection) const;
    void waitForPeerToClose (juce::StreamingSocket& connection) const;

    const Answer answer;
    juce::StreamingSocket listener;
    std::atomic<bool> stopping { false };
    mutable std::mutex requestsLock;
    std::vector<std::string> requests;
    std::thread thread;
};
} // namespace BrastowORQ::test
