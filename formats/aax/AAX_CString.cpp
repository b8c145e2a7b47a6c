/*
 * Wraps a std::string behind AAX_IString and turns every null C text into an empty one. Numbers
 * are read and written in the classic locale, so the decimal separator is a dot whatever the
 * global locale is.
 */
#include "formats/aax/AAX_CString.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
const char* orEmpty (const char* text) noexcept
{
    return text != nullptr ? text : "";
}
} // namespace

AAX_CString::AAX_CString (const char* text) : text (orEmpty (text)) {}

uint32_t AAX_CString::Length() const
{
    return static_cast<uint32_t> (text.size());
}

uint32_t AAX_CString::MaxLength() const
{
    return 0xFFFFFFFEu;
}

const char* AAX_CString::Get() const
{
    return text.c_str();
}

void AAX_CString::Set (const char* newText)
{
    text = orEmpty (newText);
}

AAX_CString& AAX_CString::AssignText (const char* newText)
{
    Set (newText);
    return *this;
}

AAX_CString& AAX_CString::Assign (const AAX_IString& other)
{
    // Assigning a string to itself must keep its text.
    if (&other != this)
        Set (other.Get());
    return *this;
}

void AAX_CString::AppendNumber (double number)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    // For 2.5 this appends "2.500", and 1.23456 becomes "1.235".
    stream << std::fixed << std::setprecision (3) << number;
    text += stream.str();
}

bool AAX_CString::ParseNumber (const char* numberText, double& outNumber)
{
    std::istringstream stream (orEmpty (numberText));
    stream.imbue (std::locale::classic());
    double number = 0.0;
    // Leading spaces are skipped and only the number is read: "12.5 dB" gives 12.5 and true, while
    // "dB" gives 0 and false.
    if (! (stream >> number))
    {
        outNumber = 0.0;
        return false;
    }
    outNumber = number;
    return true;
}
