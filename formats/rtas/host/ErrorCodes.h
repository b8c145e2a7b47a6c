#pragma once

#include <cstdint>

namespace rtas
{
// Every error code the library produces.  kErrChunkSize is the code the AAX
// library gives a chunk that does not hold what was measured or is
// malformed; the effect layer answers such chunks with it too.  Codes are signed and fit in 16
// bits, so narrowing a code to a 16-bit host result and widening it back
// leaves it unchanged.  Host results passed on unchanged keep the host's own
// codes and are not listed here.
#define ORQ_RTAS_ERROR_CODES(X)          \
    X (kErrNotAnEffectType,       -77)   \
    X (kErrNotHandled,          -7000)   \
    X (kErrNotInList,           -7001)   \
    X (kErrNoPlugInGroup,       -7003)   \
    X (kErrNoHostService,       -7026)   \
    X (kErrNoDSPObject,         -7027)   \
    X (kErrNullPointer,         -7053)   \
    X (kErrShellNoDSP,          -7054)   \
    X (kErrNoMatchingType,      -7055)   \
    X (kErrShellState,          -7059)   \
    X (kErrLockServiceVersion,  -7060)   \
    X (kErrShellLoad,           -7061)   \
    X (kErrLockCreate,          -7075)   \
    X (kErrNoDSPAllocated,      -7077)   \
    X (kErrNoDSPManager,        -7080)   \
    X (kErrNoMIDIInstanceID,    -7082)   \
    X (kErrEmptyControlsChunk,  -7083)   \
    X (kErrInputConnected,      -7100)   \
    X (kErrOutputConnected,     -7101)   \
    X (kErrNotProvided,         -7102)   \
    X (kErrIndexOutOfList,      -7103)   \
    X (kErrAudioFormat,         -7104)   \
    X (kErrConnectionIndex,     -7106)   \
    X (kErrNotConnected,        -7107)   \
    X (kErrNoStemFormats,       -7110)   \
    X (kErrUnknownProcessType,  -7125)   \
    X (kErrUnknownInstance,     -7126)   \
    X (kErrDSPFailed,           -7150)   \
    X (kErrInputCountFixed,     -7152)   \
    X (kErrOutputCountFixed,    -7153)   \
    X (kErrWrongManufacturer,   -7157)   \
    X (kErrNoHostCallback,      -7175)   \
    X (kErrHostBlock,           -7176)   \
    X (kErrNoHostPort,          -7201)   \
    X (kErrHostPortTimeout,     -7218)   \
    X (kErrNoView,              -7300)   \
    X (kErrNotSupported,        -7304)   \
    X (kErrCheckFailed,         -7400)   \
    X (kErrUnexpected,          -7401)   \
    X (kErrNoDSPCode,           -7433)   \
    X (kErrOutOfMemory,         -9006)   \
    X (kErrUnsupported,         -9007)   \
    X (kErrNullArgument,        -9013)   \
    X (kErrNoDefaultObject,     -9060)   \
    X (kErrNotAvailable,        -9145)   \
    X (kErrChunkSize,          -20008)

#define ORQ_RTAS_DECLARE_ERROR(name, code) inline constexpr int32_t name = code;
ORQ_RTAS_ERROR_CODES (ORQ_RTAS_DECLARE_ERROR)
#undef ORQ_RTAS_DECLARE_ERROR

inline constexpr int32_t kNoErr = 0;

// The name of a code of the table ("kErrUnexpected"), or null for any other value.
constexpr const char* ErrorName (int32_t code) noexcept
{
#define ORQ_RTAS_ERROR_NAME(name, value) if (code == value) return #name;
    ORQ_RTAS_ERROR_CODES (ORQ_RTAS_ERROR_NAME)
#undef ORQ_RTAS_ERROR_NAME
    return nullptr;
}
} // namespace rtas
