#pragma once

#include "formats/aax/IACFUnknown.h"

// What an effect description hands the host besides texts and numbers: the
// creation procedures, the processing callback, the property identifiers of
// a component's property map and the stem-format codes.  The plug-in's
// description entry and the host both read these.

// A creation procedure registered with AddProcPtr: a new object with no
// reference taken yet (the host takes the first), or null.
using AAX_CCreateObjectProc = IACFUnknown* (*) ();

// AddProcPtr's kind of procedure.
enum : AAX_CTypeID
{
    kAAXProcPtr_CreateEffectParameters = 0,
    kAAXProcPtr_CreateEffectGUI = 1,
};

// The processing callback registered with AddProcessProcNative.  The host
// calls it with one context per instance, from instancesBegin up to
// instancesEnd; a context is an array of pointers with one entry per field
// index that the component described (audio channels, buffer length, data
// ports, private data).
//
// 64-bit: every field is a pointer, so the context has pointer-width entries.
using AAX_CProcessProc = void (*) (void* const instancesBegin[], const void* instancesEnd);

// Property identifiers of a component's property map.
enum : AAX_CPropertyID
{
    kAAXProperty_ManufacturerID = 11,
    kAAXProperty_ProductID = 12,
    kAAXProperty_PlugInID_Native = 13,
    kAAXProperty_PlugInID_AudioSuite = 14,
    kAAXProperty_InputStemFormat = 51,
    kAAXProperty_OutputStemFormat = 52,
    kAAXProperty_CanBypass = 60,
    kAAXProperty_MultiMonoSupport = 304,
};

// A stem format: the format's index in the upper 16 bits, its channel count
// in the lower 16.
constexpr int32_t AAX_StemFormat (uint16_t index, uint16_t channels) noexcept
{
    return static_cast<int32_t> ((uint32_t (index) << 16) | channels);
}

constexpr int32_t kAAXStemFormat_Mono = AAX_StemFormat (0, 1);
constexpr int32_t kAAXStemFormat_Stereo = AAX_StemFormat (1, 2);

constexpr int32_t AAX_StemFormatChannelCount (int32_t stemFormat) noexcept
{
    return static_cast<int32_t> (uint32_t (stemFormat) & 0xFFFFu);
}

// The stem format for one or two channels; 0 (no format) for any other count.
constexpr int32_t AAX_StemFormatForChannels (int channels) noexcept
{
    return channels == 1 ? kAAXStemFormat_Mono : channels == 2 ? kAAXStemFormat_Stereo : 0;
}
