/*
 * Keeps the text a plug-in reads or writes through the AAX string interface in a std::string,
 * which the host reads back with str().
 */
#pragma once

#include "formats/aax/AAX_IString.h"

#include <string>

namespace orq::aaxhost
{
// The host's own text object, handed to the plug-in to fill.
class AaxHostString final : public AAX_IString
{
public:
    AaxHostString() = default;
    explicit AaxHostString (std::string initial) : text (std::move (initial)) {}

    uint32_t Length() const override                    { return static_cast<uint32_t> (text.size()); }
    uint32_t MaxLength() const override                 { return 0xFFFFFFFEu; }
    const char* Get() const override                    { return text.c_str(); }
    // A null pointer stores empty text. Assign copies another string's contents through its Get().
    void Set (const char* newText) override             { text = newText != nullptr ? newText : ""; }
    AaxHostString& AssignText (const char* newText) override { Set (newText); return *this; }
    AaxHostString& Assign (const AAX_IString& other) override { Set (other.Get()); return *this; }

    const std::string& str() const noexcept { return text; }

private:
    std::string text;
};
} // namespace orq::aaxhost
