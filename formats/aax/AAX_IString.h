#pragma once

#include <cstdint>

// Text that crosses the AAX interfaces: 8-bit text, no code page conversion.
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;

    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    // The NUL-terminated text.
    virtual const char* Get() const = 0;
    virtual void Set (const char* text) = 0;
    virtual AAX_IString& AssignText (const char* text) = 0;
    virtual AAX_IString& Assign (const AAX_IString& other) = 0;
};
