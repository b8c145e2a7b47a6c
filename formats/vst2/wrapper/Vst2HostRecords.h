#pragma once

// Records that a VST 2 host owns and hands the wrapper by pointer, and the
// record flag bits and answers the wrapper sets itself.  Their layouts are the
// host's; the effect base interprets none of them.  Data-only records keep
// their exact layout; none carries a pointer.

#include "formats/vst2/VstPluginRecord.h"
#include "formats/vst2/VstHeaderCheck.h"

#include <cstddef>
#include <cstdint>

namespace orq::vst2wrap
{
// Record flag bits the wrapper writes directly (offset 56).
inline constexpr int32_t hasEditorFlag      = 0x1;
inline constexpr int32_t canReplacingFlag   = vstFlagBit4;
inline constexpr int32_t programChunksFlag  = vstFlagBit5;
inline constexpr int32_t isSynthFlag        = vstFlagBit8;
inline constexpr int32_t noSoundInStopFlag  = vstFlagBit9;
inline constexpr int32_t canDoubleFlag      = vstFlagBit12;

// Plug-in category answered for opcode 35: an effect.
inline constexpr int32_t effectCategory = 1;

// The host's processing-mode answer for offline rendering.
inline constexpr intptr_t offlineProcessingMode = 4;

// Capability answers: yes, no, don't know.
inline constexpr int32_t capabilityYes = 1;
inline constexpr int32_t capabilityNo = -1;
inline constexpr int32_t capabilityUnknown = 0;

// Speaker-layout type of a layout the host has not named.
inline constexpr int32_t emptySpeakerLayoutType = -1;

// The editor rectangle whose address opcode 13 hands back (16-bit edges).
struct EditorRect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert (sizeof (EditorRect) == 8);

// One input or output pin as opcodes 33 and 34 describe it.
struct PinProperties
{
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    uint8_t reserved[48];
};
static_assert (sizeof (PinProperties) == 128);
static_assert (offsetof (PinProperties, flags) == 64);
static_assert (offsetof (PinProperties, arrangementType) == 68);
static_assert (offsetof (PinProperties, shortLabel) == 72);

enum PinFlag : int32_t
{
    pinIsActive   = 0x1,
    pinIsStereo   = 0x2,
    pinUseSpeaker = 0x4
};

// The host's time record, answered to host opcode 7.
struct HostTimeInfo
{
    double samplePosition;
    double sampleRate;
    double nanoseconds;
    double ppqPosition;
    double tempo;
    double barStartPosition;
    double cycleStartPosition;
    double cycleEndPosition;
    int32_t timeSignatureNumerator;
    int32_t timeSignatureDenominator;
    int32_t smpteOffset;
    int32_t smpteFrameRate;
    int32_t samplesToNextClock;
    int32_t flags;
};
static_assert (sizeof (HostTimeInfo) == 88);
static_assert (offsetof (HostTimeInfo, timeSignatureNumerator) == 64);
static_assert (offsetof (HostTimeInfo, flags) == 84);

enum HostTimeFlag : int32_t
{
    timeTransportPlaying   = 0x2,
    timeCycleActive        = 0x4,
    timeRecording          = 0x8,
    timeNanosecondsValid   = 0x100,
    timePpqPositionValid   = 0x200,
    timeTempoValid         = 0x400,
    timeBarsValid          = 0x800,
    timeCyclePositionValid = 0x1000,
    timeSignatureValid     = 0x2000,
    timeSmpteValid         = 0x4000,
    timeClockValid         = 0x8000
};

// What the wrapper asks the host's time record for.
inline constexpr int32_t hostTimeRequest = 0xFE00;
} // namespace orq::vst2wrap
