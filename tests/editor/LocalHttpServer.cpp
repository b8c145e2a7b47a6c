#include "LocalHttpServer.h"

#include <memory>
#include <stdexcept>

namespace BrastowORQ::test
{
namespace
{
    // How long each wait on a socket lasts before the server looks at
    // whether it is being stopped.
    constexpr int pollMs = 20;
    constexpr size_t maxRequestHeadBytes = 16 * 1024;

    // A client that waits longer than this for a silent server would have
    // hung the host; the server then hangs up so the test fails instead of
    // hanging too.
    constexpr int maxHoldMs = 15000;

    // Appends what arrives within one poll to `into`: the number of bytes,
    // 0 when nothing came, -1 when the peer has closed or the socket failed.
    int receiveSome (juce::StreamingSocket& connection, std::string& into)
    {
        const int ready = connection.waitUntilReady (true, pollMs);
        if (ready <= 0)
            return ready;

        char buffer[1024];
        const int received = connection.read (buffer, (int) sizeof (buffer), false);
        if (received <= 0)
            return -1;

        into.append (buffer, (size_t) received);
        return received;
    }

    const char* reasonPhrase (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default:  return "Status";
        }
    }
}

LocalHttpServer::LocalHttpServer (Answer a)
    : answer (std::move (a))
{
    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("no listening socket on 127.0.0.1");

    thread = std::thread ([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping = true;
    thread.join();
}

juce::String LocalHttpServer::address() const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort());
}

std::vector<std::string> LocalHttpServer::requestLines() const
{
    const std::lock_guard<std::mutex> lock (requestsLock);
    return requests;
}

void LocalHttpServer::serve()
{
    while (! stopping)
    {
        if (listener.waitUntilReady (true, pollMs) != 1)
            continue;

        if (std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
            handle (*connection);
    }
}

void LocalHttpServer::handle (juce::StreamingSocket& connection)
{
    const std::string head = readRequestHead (connection);
    {
        const std::lock_guard<std::mutex> lock (requestsLock);
        requests.push_back (head.substr (0, head.find ("\r\n")));
    }

    if (! answer.silent)
    {
        const std::string response = "HTTP/1.1 " + std::to_string (answer.status) + " " + reasonPhrase (answer.status) + "\r\n"
                                     "Content-Type: application/xml\r\n"
                                     "Content-Length: " + std::to_string (answer.body.size()) + "\r\n"
                                     "Connection: close\r\n\r\n"
                                     + answer.body;
        connection.write (response.data(), (int) response.size());
    }

    // Closing first could reset the connection before the client has read
    // the answer; a silent server holds it open until the client gives up.
    waitForPeerToClose (connection);
}

std::string LocalHttpServer::readRequestHead (juce::StreamingSocket& connection) const
{
    std::string head;

    while (! stopping && head.find ("\r\n\r\n") == std::string::npos && head.size() < maxRequestHeadBytes)
        if (receiveSome (connection, head) < 0)
            break;

    return head;
}

void LocalHttpServer::waitForPeerToClose (juce::StreamingSocket& connection) const
{
    std::string ignored;

    for (int held = 0; ! stopping && held < maxHoldMs; held += pollMs)
    {
        if (receiveSome (connection, ignored) < 0)
            return;
        ignored.clear();
    }
}
} // namespace BrastowORQ::test
