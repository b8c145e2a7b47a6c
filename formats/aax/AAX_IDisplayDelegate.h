#pragma once

#include "formats/aax/AAX_CString.h"

#include <cstdint>

// Turns a parameter's real values into text and back.
class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() = default;
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    // A new copy, owned by the caller.
    virtual AAX_IDisplayDelegate* Duplicate() const = 0;
    // Text of at most maxLength characters.
    virtual bool ValueToTextLimited (T value, int32_t maxLength, AAX_CString& outText) const = 0;
    virtual bool ValueToText (T value, AAX_CString& outText) const = 0;
    virtual bool TextToValue (const AAX_CString& text, T& outValue) const = 0;
};
