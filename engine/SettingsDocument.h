#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace BrastowORQ
{
/** The settings document a host saves with its project: an element
    "MTZORQ310SETTINGS" with a "Version" attribute and one attribute per
    parameter id, in the framework's binary XML envelope. */
namespace SettingsDocument
{
    inline constexpr const char* tagName = "MTZORQ310SETTINGS";

    /** Builds the document from the processor's normalised parameter values. */
    std::unique_ptr<juce::XmlElement> create (juce::AudioProcessor& processor);

    /** Sets every parameter whose id has a numeric attribute in the document.
        Returns false (changing nothing) when the bytes are not such a document. */
    bool apply (juce::AudioProcessor& processor, const void* data, int sizeInBytes);
}
} // namespace BrastowORQ
