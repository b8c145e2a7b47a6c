#pragma once

#include "engine/XmlSafety.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace BrastowORQ::VersionList
{
/** The request runs on the message thread, so it is bounded: a server that
    cannot be reached or stops answering gives up after this long... */
inline constexpr int connectionTimeoutMs = 3000;

/** ...and an answer longer than this is not a version list. */
inline constexpr int maxAnswerBytes = 64 * 1024;

/** The whole answer to a GET of `address`, or nothing when the server cannot
    be reached, answers with an error status or sends more than
    maxAnswerBytes. */
std::optional<juce::String> fetch (const juce::URL& address);

/** A version list is a root whose children hold text, and may name its
    root in a DOCTYPE; the answer's size is its only other bound. */
inline constexpr BrastowORQ::PlainXmlGrammar versionListGrammar { 2, true, maxAnswerBytes, maxAnswerBytes, maxAnswerBytes };

/** All the text inside the first child of the answer's root element whose
    tag is `product` (ignoring case), or nothing when the answer is not a
    document or lists no such child. */
std::optional<juce::String> listedVersion (const juce::String& answer, const juce::String& product);
} // namespace BrastowORQ::VersionList
