#pragma once

#include "platform/FourCC.h"

#include <cstdint>

// The plug-in's identity.  Every wrapper reads these values; nothing changes
// them at run time.
namespace BrastowORQ::Identity
{
inline constexpr const char* pluginName       = "ORQ-310";
inline constexpr const char* fullName         = "Brastow ORQ-310";
inline constexpr const char* manufacturer     = "Brastow";
inline constexpr uint32_t    manufacturerCode = orq::fourCC ("Zrbq");
inline constexpr uint32_t    productCode      = orq::fourCC ("Tkw4");
inline constexpr const char* versionString    = "1.0.2";
inline constexpr int32_t     versionNumber    = 0x00010002;

// Channel layouts offered to hosts, in this order.
struct ChannelLayout { int inputs; int outputs; };
inline constexpr ChannelLayout channelLayouts[] = { { 2, 2 }, { 1, 1 } };
inline constexpr int numChannelLayouts = 2;

inline constexpr bool acceptsMidi = false;
inline constexpr bool producesMidi = false;

inline constexpr int32_t  aaxCategory          = 513;
inline constexpr uint32_t aaxNativeTypeIdBase  = orq::fourCC ("jcaa"); // + layout index
inline constexpr uint32_t aaxAudioSuiteIdBase  = orq::fourCC ("jyaa"); // + layout index
inline constexpr const char* aaxPluginIdentifier = "com.brastow.example.ORQ-310";
inline constexpr const char* vst3Category      = "Fx";

// The maker's web server: the new-version list and the account page.
inline constexpr const char* makerServer = "https://brastow.example.com";
inline constexpr const char* versionListPath = "/versions.xml";
inline constexpr const char* accountPagePath = "/account/";
} // namespace BrastowORQ::Identity
