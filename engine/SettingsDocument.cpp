#include "SettingsDocument.h"

#include "XmlSafety.h"
#include "config/PluginIdentity.h"

#include <charconv>
#include <cmath>
#include <optional>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace BrastowORQ::SettingsDocument
{
namespace
{
    // The whole text must be one finite number: a damaged value ("+", ".",
    // "0.5.5", "1e999") is refused rather than read as part of itself.
    std::optional<double> parseNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        if (! trimmed.containsOnly ("0123456789+-.eE"))
            return std::nullopt;

        const char* first = trimmed.toRawUTF8();
        const char* const last = first + trimmed.getNumBytesAsUTF8();
        if (*first == '+' && first + 1 < last && first[1] != '-')
            ++first;   // from_chars takes no plus sign

        double value = 0.0;
        const auto [end, error] = std::from_chars (first, last, value);
        if (error != std::errc() || end != last || ! std::isfinite (value))
            return std::nullopt;
        return value;
    }

    // The framework's envelope: a magic number, the text's length, the text
    // and a terminating zero.
    constexpr int envelopeHeaderSize = 8;

    const char* textOf (const void* data) noexcept { return static_cast<const char*> (data) + envelopeHeaderSize; }

    std::size_t textLengthOf (const void* data) noexcept
    {
        return (std::size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (data) + 4);
    }

    // Its reader reads on to a zero, so the text must end with one within
    // the data.
    bool hasTerminatedText (const void* data, int sizeInBytes) noexcept
    {
        if (sizeInBytes <= envelopeHeaderSize)
            return false;

        const auto textLength = textLengthOf (data);
        return textLength < (std::size_t) (sizeInBytes - envelopeHeaderSize) && textOf (data)[textLength] == 0;
    }
}

std::unique_ptr<juce::XmlElement> create (juce::AudioProcessor& processor)
{
    auto xml = std::make_unique<juce::XmlElement> (tagName);
    xml->setAttribute ("Version", Identity::versionString);

    for (int i = 0; i < processor.getNumParameters(); ++i)
        xml->setAttribute (processor.getParameterID (i), (double) processor.getParameter (i));

    return xml;
}

bool apply (juce::AudioProcessor& processor, const void* data, int sizeInBytes)
{
    // Only a whole document in the plain grammar reaches the framework's reader.
    if (data == nullptr || ! hasTerminatedText (data, sizeInBytes)
        || ! isPlainXml (textOf (data), textLengthOf (data), settingsGrammar))
        return false;

    // The element's name must match exactly, as it is written.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || xml->getTagName() != tagName)
        return false;

    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        const auto id = processor.getParameterID (i);
        if (! xml->hasAttribute (id))
            continue;

        if (const auto value = parseNumber (xml->getStringAttribute (id)))
            processor.setParameter (i, (float) *value);
    }

    return true;
}
} // namespace BrastowORQ::SettingsDocument

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
