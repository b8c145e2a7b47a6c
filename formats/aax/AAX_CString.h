#pragma once

#include "formats/aax/AAX_IString.h"

#include <string>

// AAX_IString over a standard byte string.  A null C text counts as empty.
class AAX_CString : public AAX_IString
{
public:
    AAX_CString() = default;
    AAX_CString (const char* text);   // implicit, like the C text it stands for
    AAX_CString (const AAX_CString&) = default;
    AAX_CString& operator= (const AAX_CString&) = default;

    uint32_t Length() const override;
    uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set (const char* text) override;
    AAX_CString& AssignText (const char* text) override;
    AAX_CString& Assign (const AAX_IString& other) override;

    // Appends the number in fixed-point notation with three decimals.
    void AppendNumber (double number);

    // Reads a decimal number from the start of text (what follows it is
    // ignored).  Writes 0 and answers false when there is none.
    static bool ParseNumber (const char* text, double& outNumber);

    const std::string& StdString() const noexcept { return text; }
    std::string& StdString() noexcept { return text; }

    friend bool operator== (const AAX_CString& a, const AAX_CString& b) { return a.text == b.text; }
    friend bool operator!= (const AAX_CString& a, const AAX_CString& b) { return a.text != b.text; }

private:
    std::string text;
};
