#include "SettingsDocument.h"

#include "XmlSafety.h"
#include "config/PluginIdentity.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace BrastowORQ::SettingsDocument
{
namespace
{
    bool isNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        return trimmed.isNotEmpty() && trimmed.containsOnly ("0123456789+-.eE");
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
    if (data == nullptr || sizeInBytes <= 0 || declaresXmlEntities (data, (std::size_t) sizeInBytes))
        return false;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->hasTagName (tagName))
        return false;

    for (int i = 0; i < processor.getNumParameters(); ++i)
    {
        const auto id = processor.getParameterID (i);
        const auto text = xml->getStringAttribute (id);

        if (xml->hasAttribute (id) && isNumber (text))
            processor.setParameter (i, (float) text.getDoubleValue());
    }

    return true;
}
} // namespace BrastowORQ::SettingsDocument

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
