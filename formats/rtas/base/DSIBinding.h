#pragma once

// The DSP-card interface (DSI.dll) as the library reaches it: the imported
// driver entries, the entries bound by decorated name when the group
// starts, and the accessors of the driver's records, which go through the
// bound entries once the binding counts and read the records directly
// otherwise.

#include "formats/rtas/host/DSIInterface.h"
#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// Loads DSI.dll and looks up every bound name.  kErrNullPointer when the
// library cannot be loaded or the last name is missing (the others are not
// tested).  With the last name present, access goes through the bound
// entries unless a card of type 18 is present.
int16_t BindDSIFunctions();

// Frees the library BindDSIFunctions loaded and forgets every entry.
void FreeDSIFunctions();

namespace dsi
{
// The imported entries: each answers its missing result without DSI.dll.
#define ORQ_RTAS_DSI_DECLARE_IMPORTED(name, result, parameters, arguments, missing) result name parameters;
ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_DECLARE_IMPORTED)
#undef ORQ_RTAS_DSI_DECLARE_IMPORTED

// The bound entries: each calls its entry, or answers -1 when it is missing.
namespace bound
{
#define ORQ_RTAS_DSI_DECLARE_BOUND(name, decorated, parameters, arguments) int16_t name parameters;
ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_DECLARE_BOUND)
#undef ORQ_RTAS_DSI_DECLARE_BOUND
} // namespace bound

inline constexpr int16_t kMissingEntry = -1;
inline constexpr int32_t kHostPortTimeout = 1000000000;

bool IsBoundAccess();

// Record accessors: the bound entry's result, or 0 after reading or writing
// the record itself.
int16_t GetNextDSP (DSPRecord* dsp, DSPRecord** next);
int16_t GetDSPClient (DSPRecord* dsp, void** client);
int16_t GetDSPClientValue (DSPRecord* dsp, uintptr_t* value);
int16_t SetDSPClientValue (DSPRecord* dsp, uintptr_t value);
int16_t GetDSPShell (DSPRecord* dsp, ShellRecord** shell);
int16_t GetDSPInformation (DSPRecord* dsp, uint8_t (&information)[kInformationBlockSize]);
int16_t GetDSPCoreType (DSPRecord* dsp, uint32_t* coreType);
int16_t GetCardTypeOfDSP (DSPRecord* dsp, int32_t* cardType);
int16_t GetDSPIndexOnCard (DSPRecord* dsp, int32_t* index);
int16_t DSPToDriverType (DSPRecord* dsp, int32_t* driverType);
int16_t IsTDM2 (DSPRecord* dsp, bool* tdm2);
int16_t IsDSP321 (DSPRecord* dsp, bool* dsp321);
int16_t IsPresto (DSPRecord* dsp, bool* presto);
int16_t CreateShell (ShellRecord** shell);
int16_t DestroyShell (ShellRecord* shell);
int16_t SetShellID (ShellRecord* shell, uint32_t id);
int16_t SetShellIsStandard (ShellRecord* shell, bool standard);
int16_t SetShellMaxLocation (ShellRecord* shell, int32_t location);
int16_t SetShellDSPCode (ShellRecord* shell, void* code);
int16_t SetShellHostCodeHandler (ShellRecord* shell, void* handler);
int16_t ShellDSPCodeIsNull (ShellRecord* shell, bool* isNull);

// The read of the card's synchronisation word around a direct host-port
// access (nothing is read once the binding counts).
int16_t SynchronisationRead (DSPRecord* dsp);

// Card type to driver type: -1 for a type without a driver.
int32_t DriverTypeForCardType (int32_t cardType) noexcept;
bool IsTDM2CardType (int32_t cardType) noexcept;

// Host-port operations beyond the plain bound calls.
int16_t DoHostCommandOnEmptyHostPort (DSPRecord* dsp, int32_t command, int32_t timeout);
int16_t DoHostCommandWithDataList (DSPRecord* dsp, int32_t command, bool dataFirst, int32_t replyCount,
                                   int32_t* replies, int32_t argumentCount, const int32_t* arguments);
int16_t WaitHostBitsByMask (DSPRecord* dsp, int32_t mask);

// Whether any DSP of the driver's list is a DSP321 chip, or a TDM2 DSP.
bool IsAnyDSP321Present();
bool IsAnyTDM2DSPPresent();

// The driver's DSP whose record a DSP handle is, or null when the handle is
// none of the driver's DSPs: a handle is only read as a record once found.
DSPRecord* FindDSPRecord (uintptr_t handle);
} // namespace dsi

// Host DSP calls through the host callback (the group's host services use
// the same blocks): kErrNoHostCallback or kErrHostBlock when they cannot be
// made, else the callback's 16-bit answer.
namespace dsi
{
namespace hostservice
{
    struct Call13
    {
        uintptr_t dsp;     // widened
        uintptr_t handle;  // widened
        uintptr_t c;       // widened: a chip's shell record
    };

    struct DriverQuery
    {
        int32_t  driverType;
        int32_t* result;   // widened
    };

    static_assert (! kHostLayout || (sizeof (Call13) == 12 && sizeof (DriverQuery) == 8));
} // namespace hostservice

int32_t HostDSPCall19 (uintptr_t dsp, uintptr_t handle, uintptr_t c);
int32_t HostDSPCall20 (uintptr_t dsp, uintptr_t handle);
int32_t HostDSPCall13 (uintptr_t dsp, uintptr_t handle, uintptr_t c);

// The host's answer for the driver of a DSP (selector 15); a failure is
// thrown as a CDAEError.
int32_t QueryDSPDriver (DSPRecord* dsp);
} // namespace dsi

// Starts the driver (a failure is thrown as a CDAEError) and answers whether
// a card of the type is present; kCardTypeAnyTDM2DSP asks for any TDM2 DSP.
bool IsCardTypePresent (int32_t cardType);
} // namespace rtas
