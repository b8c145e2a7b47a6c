/*
 * Turns a parameter's real value into text through AAX_CString::AppendNumber and back through
 * AAX_CString::ParseNumber, and cuts the text to a host's length limit; the static_assert admits
 * only the one layout of the template arguments.
 */
#pragma once

#include "formats/aax/AAX_IDisplayDelegate.h"
#include "formats/aax/AAX_Numbers.h"

// A number with three decimals ("0.500").
template <typename T, int32_t Precision = 3, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
    static_assert (Precision == 3 && SpaceAfter == 0, "only three decimals without a unit space are offered");

public:
    AAX_CNumberDisplayDelegate* Duplicate() const override { return new AAX_CNumberDisplayDelegate (*this); }

    // Cut to maxLength characters; a point left at the end of a cut text goes too.
    bool ValueToTextLimited (T value, int32_t maxLength, AAX_CString& outText) const override
    {
        // A zero or negative limit gives empty text and still answers true.
        if (maxLength <= 0)
        {
            outText.Set ("");
            return true;
        }
        ValueToText (value, outText);
        auto& text = outText.StdString();
        const auto limit = static_cast<size_t> (maxLength);
        if (text.size() > limit)
            text.resize (limit);
        // Example: 0.500 cut to 2 gives "0.", the trailing point is dropped and "0" is left.
        if (text.size() == limit && text.back() == '.')
            text.pop_back();
        return true;
    }

    bool ValueToText (T value, AAX_CString& outText) const override
    {
        outText.Set ("");
        outText.AppendNumber (static_cast<double> (value));
        return true;
    }

    // Stores 0 when the text holds no number.
    bool TextToValue (const AAX_CString& text, T& outValue) const override
    {
        double number = 0.0;
        const bool parsed = AAX_CString::ParseNumber (text.Get(), number);
        // The parsed number is narrowed to float before the cast to T, so for a bool any non-zero
        // number gives true.
        outValue = static_cast<T> (AAX_NarrowToFloat (number));
        return parsed;
    }
};
