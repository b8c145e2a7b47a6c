#include "VersionList.h"

namespace BrastowORQ::VersionList
{
namespace
{
    bool isSuccess (int httpStatus) noexcept
    {
        return httpStatus >= 200 && httpStatus < 300;
    }
}

std::optional<juce::String> fetch (const juce::URL& address)
{
    int status = 0;
    const auto stream = address.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                       .withConnectionTimeoutMs (connectionTimeoutMs)
                                                       // A redirect could leave https for plain http.
                                                       .withNumRedirectsToFollow (0)
                                                       .withStatusCode (&status));

    // An error page is not a version list, whatever it holds.
    if (stream == nullptr || ! isSuccess (status))
        return std::nullopt;

    // One byte beyond the limit tells an answer that fits from one that doesn't.
    juce::MemoryBlock answer;
    if (stream->readIntoMemoryBlock (answer, maxAnswerBytes + 1) > (size_t) maxAnswerBytes)
        return std::nullopt;

    return juce::String::createStringFromData (answer.getData(), (int) answer.getSize());
}

std::optional<juce::String> listedVersion (const juce::String& answer, const juce::String& product)
{
    // Only plain XML reaches the framework's reader, which recurses per level
    // of nesting: on Windows this runs on the host's message thread.
    if (! isPlainXml (answer.toRawUTF8(), answer.getNumBytesAsUTF8(), versionListGrammar))
        return std::nullopt;

    const auto document = juce::parseXML (answer);
    if (document == nullptr)
        return std::nullopt;

    // Tags compare ignoring case, as the framework's own lookup does; that
    // lookup also asserts on a match in another case, which lists may send.
    for (const auto* entry : document->getChildIterator())
        if (entry->getTagName().equalsIgnoreCase (product))
            return entry->getAllSubText();

    return std::nullopt;
}
} // namespace BrastowORQ::VersionList
