#pragma once

#include <cstddef>
#include <cstdint>

// Basic types and result codes shared by the AAX support library and the
// host interfaces it calls.

using AAX_Result = int32_t;           // 0 success, negative failure
using AAX_CParamID = const char*;     // parameter identifier text
using AAX_CTypeID = uint32_t;         // four-character codes (orq::fourCC)
using AAX_CPropertyID = int32_t;      // property map key
using AAX_CPropertyValue = int32_t;   // property map value
using AAX_CFieldIndex = int32_t;      // field of a component's processing context
using AAX_CBoolean = uint8_t;         // a yes/no answer the host reads as one byte

enum : AAX_Result
{
    AAX_SUCCESS = 0,
    kAAXErrUnknownParameter = -20001,
    kAAXErrConversion = -20002,
    kAAXErrNullObject = -20004,
    kAAXErrChunkIndex = -20006,
    kAAXErrChunkID = -20007,
    kAAXErrChunkSize = -20008,
    kAAXErrUnimplemented = -20009,
    kAAXErrNoController = -20011,
    kAAXErrChunkWrite = -333,
};

// COM-style results (the bit patterns of the Win32 values, as signed words).
constexpr AAX_Result kACFErrNoInterface = static_cast<AAX_Result> (0x80000004u);
constexpr AAX_Result kACFErrNullPointer = static_cast<AAX_Result> (0x80000005u);
constexpr AAX_Result kACFErrUnexpected = static_cast<AAX_Result> (0x8000FFFFu);   // E_UNEXPECTED

// Interface and class identifier in the COM layout.
struct acfIID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};
using acfCLSID = acfIID;

static_assert (sizeof (acfIID) == 16, "identifiers are 16-byte records");
static_assert (offsetof (acfIID, data1) == 0 && offsetof (acfIID, data2) == 4
                   && offsetof (acfIID, data3) == 6 && offsetof (acfIID, data4) == 8,
               "identifiers keep the COM layout");

constexpr bool operator== (const acfIID& a, const acfIID& b) noexcept
{
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i])
            return false;
    return true;
}

constexpr bool operator!= (const acfIID& a, const acfIID& b) noexcept { return ! (a == b); }

// Orders identifiers field by field, so they can key ordered maps.
constexpr bool operator< (const acfIID& a, const acfIID& b) noexcept
{
    if (a.data1 != b.data1) return a.data1 < b.data1;
    if (a.data2 != b.data2) return a.data2 < b.data2;
    if (a.data3 != b.data3) return a.data3 < b.data3;
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i])
            return a.data4[i] < b.data4[i];
    return false;
}
