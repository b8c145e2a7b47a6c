#pragma once

#include "formats/aax/AAX_IDisplayDelegate.h"

#include <algorithm>
#include <vector>

// Two states shown as two texts, with shorter pairs for narrow displays.
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CBinaryDisplayDelegate (const char* falseText, const char* trueText)
        : falseText (falseText), trueText (trueText),
          fullLength (static_cast<int32_t> (std::max (this->falseText.Length(), this->trueText.Length())))
    {
    }

    // A pair to show where no more than maxLength characters fit.
    void AddShortenedStrings (int32_t maxLength, const char* shortFalseText, const char* shortTrueText)
    {
        shortenedPairs.push_back ({ maxLength, shortFalseText, shortTrueText });
    }

    AAX_CBinaryDisplayDelegate* Duplicate() const override { return new AAX_CBinaryDisplayDelegate (*this); }

    bool ValueToTextLimited (T value, int32_t maxLength, AAX_CString& outText) const override
    {
        if (shortenedPairs.empty() || maxLength >= fullLength)
            return ValueToText (value, outText);

        // The last pair that fits; the first pair when none does.
        const auto fits = std::find_if (shortenedPairs.rbegin(), shortenedPairs.rend(),
                                        [maxLength] (const ShortenedPair& pair) { return pair.maxLength <= maxLength; });
        const auto& pair = fits != shortenedPairs.rend() ? *fits : shortenedPairs.front();
        outText = value ? pair.trueText : pair.falseText;
        return true;
    }

    bool ValueToText (T value, AAX_CString& outText) const override
    {
        outText = value ? trueText : falseText;
        return true;
    }

    // Only the two texts exactly as they are.
    bool TextToValue (const AAX_CString& text, T& outValue) const override
    {
        outValue = T (false);
        if (text == trueText)
        {
            outValue = T (true);
            return true;
        }
        return text == falseText;
    }

private:
    struct ShortenedPair
    {
        int32_t maxLength;
        AAX_CString falseText;
        AAX_CString trueText;
    };

    AAX_CString falseText;
    AAX_CString trueText;
    int32_t fullLength;
    std::vector<ShortenedPair> shortenedPairs;
};
