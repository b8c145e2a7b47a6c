#pragma once

// Records the library exchanges with the RTAS host's libraries.  Data-only
// records keep their host layout exactly; records holding a pointer keep
// their fields in order with the pointer widened (see HostABI.h for the list).

#include "platform/FourCC.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// Whether pointers have the host's own 32-bit width, so that records holding
// one keep the host's offsets.
inline constexpr bool kHostLayout = sizeof (void*) == 4;

//==============================================================================
// Length-prefixed texts: byte 0 the length, then that many characters.
using Str31  = uint8_t[32];
using Str63  = uint8_t[64];
using Str255 = uint8_t[256];

//==============================================================================
// Toolbox geometry: points are (vertical, horizontal); passed by value in one
// 32-bit slot, the vertical coordinate is the low half.
struct Point
{
    int16_t v;
    int16_t h;
};

struct Rect
{
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

static_assert (sizeof (Point) == 4 && offsetof (Point, v) == 0 && offsetof (Point, h) == 2);
static_assert (sizeof (Rect) == 8 && offsetof (Rect, left) == 2 && offsetof (Rect, right) == 6);

// A toolbox event as the host hands it to views: the modifier word carries
// the keyboard modifiers of a click or key.
#pragma pack(push, 2)
struct EventRecord
{
    uint16_t what;
    uint32_t message;
    uint32_t when;
    Point    where;
    uint16_t modifiers;
};
#pragma pack(pop)
static_assert (sizeof (EventRecord) == 16 && offsetof (EventRecord, where) == 10
               && offsetof (EventRecord, modifiers) == 14);

// The host's 16-byte keyboard state (DigiExt ordinal 305).
using KeyMap = uint8_t[16];

// Interface and class identifiers in the COM layout.
struct HostGUID
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t  data4[8];
};
static_assert (sizeof (HostGUID) == 16);

constexpr bool operator== (const HostGUID& a, const HostGUID& b) noexcept
{
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i])
            return false;
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3;
}

//==============================================================================
// How the host audio engine names one plug-in instance: a 52-byte record the
// host allocates, so nothing may read or write past instanceWord.  The library
// writes the three identifiers and the instance word; FicCreatePlugInSpec
// fills the rest, which belongs to the host.
struct SFicPlugInSpec
{
    uint8_t  hostHeader[32];
    uint32_t manufacturerId;
    uint32_t productId;
    uint32_t typeId;
    uint8_t  hostWord44[4];
    uint32_t instanceWord;
};
static_assert (offsetof (SFicPlugInSpec, manufacturerId) == 32);
static_assert (offsetof (SFicPlugInSpec, productId) == 36);
static_assert (offsetof (SFicPlugInSpec, typeId) == 40);
static_assert (offsetof (SFicPlugInSpec, instanceWord) == 48);
static_assert (sizeof (SFicPlugInSpec) == 52);

// A control-surface token: a packed little-endian header and its payload.
// Four-character codes are stored as their 32-bit values.
struct SDSControlToken
{
    uint32_t destinationNameId;
    uint32_t type;
    uint32_t subtype;
    uint32_t manufacturer;
    uint32_t protocol;
    uint32_t sourceNameId;
    uint32_t reserved24;
    uint32_t reserved28;
    uint32_t hostWord32;
    uint16_t size;
    uint8_t  payload[26];
};
static_assert (offsetof (SDSControlToken, sourceNameId) == 20);
static_assert (offsetof (SDSControlToken, hostWord32) == 32);
static_assert (offsetof (SDSControlToken, size) == 36);
static_assert (offsetof (SDSControlToken, payload) == 38);
static_assert (sizeof (SDSControlToken) == 64);

inline constexpr size_t kControlTokenHeaderSize = 38;

// Token types, subtypes and the sender's identity.
namespace token
{
    inline constexpr uint32_t kCurrentValue  = orq::fourCC ("CURV");
    inline constexpr uint32_t kSetValue      = orq::fourCC ("SETV");
    inline constexpr uint32_t kGetValue      = orq::fourCC ("GETV");
    inline constexpr uint32_t kControlValue  = orq::fourCC ("CAVL");
    inline constexpr uint32_t kControlTouch  = orq::fourCC ("CTCH");
    inline constexpr uint32_t kTouchNotice   = orq::fourCC ("GIAC"); // to the root name as a touch begins
    inline constexpr uint32_t kHighlight     = orq::fourCC ("CHIL");
    inline constexpr uint32_t kManufacturer  = orq::fourCC ("DGDN");
    inline constexpr uint32_t kProtocol      = orq::fourCC ("Ctrl");
} // namespace token

// What a listener hands back with each token: the instance and its control.
struct SDSTaskValue
{
    void*   instance; // widened
    int32_t controlIndex;
};

// Settings chunk as the host hands it over: a 56-byte header, then the data.
struct SFicPlugInChunk
{
    int32_t  size;         // data bytes + the header
    int32_t  version;
    uint32_t manufacturerId;
    uint32_t productId;
    uint32_t typeId;
    uint32_t chunkId;
    uint8_t  name[32];
};
static_assert (offsetof (SFicPlugInChunk, chunkId) == 20);
static_assert (offsetof (SFicPlugInChunk, name) == 24);
static_assert (sizeof (SFicPlugInChunk) == 56);

inline constexpr size_t kChunkHeaderSize = sizeof (SFicPlugInChunk);

struct SFicTimeCodeInfo
{
    int32_t word1;
    int32_t word2;
};
static_assert (sizeof (SFicTimeCodeInfo) == 8);

// Keeps both words of a time code (nothing for a null record).
inline void StoreTimeCodeWords (const SFicTimeCodeInfo* info, int32_t& word1, int32_t& word2) noexcept
{
    if (info != nullptr)
    {
        word1 = info->word1;
        word2 = info->word2;
    }
}

struct SFicPlugInStemFormats
{
    int32_t formats[3];
};
static_assert (sizeof (SFicPlugInStemFormats) == 12);

struct SFicPlugInStemInfo
{
    uint32_t presence;
    int32_t  firstChannel;
    int32_t  stemFormat;
    char     name[256];
};
static_assert (offsetof (SFicPlugInStemInfo, name) == 12 && sizeof (SFicPlugInStemInfo) == 268);

// Records of the host that the library only passes on.
struct ComponentRecord;
struct OpaqueGrafPtr;
struct SFicAutoTimeRampData;
struct SFicTDMAutoElem;
struct SASPRegion;
struct SFileList;
struct IACFUnknown;

// The host's meter enumerations, 32 bits wide; their values are the host's.
enum class EMeterType : int32_t {};
enum class EMeterOrientation : int32_t {};
static_assert (sizeof (EMeterType) == 4 && sizeof (EMeterOrientation) == 4);

//==============================================================================
// Parameter blocks of the group's host services: the block is a host memory
// block handed to the host callback.  Their 32-bit layouts are the host's;
// the words that carry a pointer are widened in place.
namespace hostservice
{
    // AllocateHostDSP: where the host writes the DSP and its handle, the
    // host context, and (only when the host asks for them) four 16-bit values.
    struct DSPAllocation
    {
        uintptr_t* dsp;         // widened
        uintptr_t* handle;      // widened
        uintptr_t  hostContext; // widened
        int16_t    d, c, b, a;
    };

    // ReleaseHostDSP.
    struct DSPRelease
    {
        uintptr_t dsp;          // widened
        uintptr_t handle;       // widened
        uintptr_t hostContext;  // widened
    };

    // HostCall12, HostCall14, HostCall19, HostCall20: unused words are 0.
    // HostCall19's third word is the address of the 16-bit value it asks
    // the host for.
    struct Words
    {
        uintptr_t dsp;          // widened
        uintptr_t handle;       // widened
        uintptr_t c;            // widened
        void*     p;            // widened
    };

    // HostCall15.
    struct FunctionCall
    {
        void* function;         // widened
        void* data;             // widened
    };

    static_assert (! kHostLayout || (sizeof (DSPAllocation) == 20 && offsetof (DSPAllocation, d) == 12
                                          && offsetof (DSPAllocation, a) == 18));
    static_assert (! kHostLayout || sizeof (DSPRelease) == 12);
    static_assert (! kHostLayout || (sizeof (Words) == 16 && offsetof (Words, c) == 8 && offsetof (Words, p) == 12));
    static_assert (! kHostLayout || sizeof (FunctionCall) == 8);
} // namespace hostservice

//==============================================================================
// DSI driver records as the direct path reads them.  Their 32-bit layout is
// the driver's; on 64-bit builds the pointer fields are widened in place and
// the offsets after them move.
namespace dsi
{

    struct CardRecord
    {
        CardRecord* next;            // widened
        uint8_t     hostBytes4[8];
        int32_t     cardType;
        uint8_t     hostBytes16[20];
        uint32_t    synchronisation; // read around every direct host-port access
    };

    struct ShellRecord;

    struct DSPRecord
    {
        DSPRecord*   next;            // widened
        void*        client;          // widened
        uintptr_t    clientValue;     // widened: holds the chip object
        CardRecord*  card;            // widened
        int32_t      indexOnCard;
        uint8_t      hostBytes20[24];
        ShellRecord* shell;           // widened
        uint8_t      hostBytes48[8];
        uint8_t      information[80]; // copied whole
        uint8_t      hostBytes136[4];
        uint32_t     coreType;        // bit 9: DSP321 chip
    };

#pragma pack(push, 1)
    struct ShellRecord
    {
        uint8_t   hostBytes0[12];
        uint32_t  shellId;
        uint8_t   hostBytes16[256];
        uint8_t   isStandard;
        uint8_t   hostByte273;
        void*     dspCode;            // widened
        void*     hostCodeHandler;    // widened
        int32_t   maximumLocation;
    };
#pragma pack(pop)

    static_assert (! kHostLayout || offsetof (DSPRecord, card) == 12);
    static_assert (! kHostLayout || offsetof (DSPRecord, indexOnCard) == 16);
    static_assert (! kHostLayout || offsetof (DSPRecord, shell) == 44);
    static_assert (! kHostLayout || offsetof (DSPRecord, information) == 56);
    static_assert (! kHostLayout || offsetof (DSPRecord, coreType) == 140);
    static_assert (! kHostLayout || offsetof (CardRecord, cardType) == 12);
    static_assert (! kHostLayout || offsetof (CardRecord, synchronisation) == 36);
    static_assert (offsetof (ShellRecord, shellId) == 12 && offsetof (ShellRecord, isStandard) == 272
                   && offsetof (ShellRecord, dspCode) == 274);
    static_assert (! kHostLayout || (offsetof (ShellRecord, hostCodeHandler) == 278
                                     && offsetof (ShellRecord, maximumLocation) == 282
                                     && sizeof (ShellRecord) == 286));

    inline constexpr size_t kInformationBlockSize = 80;
} // namespace dsi
} // namespace rtas
