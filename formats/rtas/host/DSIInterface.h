/*
 * Lists the DSI entry points in two X-macro tables. Bound entries pair each name with its
 * decorated export string and all answer int16_t. Imported entries carry their own result types
 * and fallback results, with the shell operations kept in a macro of their own. Expanding the
 * tables yields the pointer types in dsi, an ImportedEntry index for every imported entry together
 * with their count, and DSIBoundFunctions. DSIBoundFunctions holds one nullable pointer per bound
 * entry beside the library handle and the boundAccess flag.
 */
#pragma once

// DSI.dll, the host's DSP-card interface.  Part of it is imported outright
// (the driver start, lists, shells and shell operations); the rest is bound
// by decorated name when the plug-in group starts.

#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostRecords.h"
#include "platform/Export.h"
#include "platform/Module.h"

#include <cstddef>
#include <cstdint>

namespace rtas
{
// The DSI module's name; both the decorated strings of the bound entries and the plain names of
// the imported entries are looked up in this module.
inline constexpr const char* kDSILibraryName = "DSI.dll";

namespace dsi
{
// Entries bound by name, in binding order; the last one decides whether the
// binding counts.  Every entry answers a 16-bit driver result.
// X (name, decorated name, parameters, arguments)
#define ORQ_RTAS_DSI_BOUND_ENTRIES(X)                                                                                   \
    X (DsiIsDSP321, "_DsiIsDSP321@8", (DSPRecord* dsp, uint8_t* answer), (dsp, answer))                                  \
    X (DsiGetDSPCardIndex, "_DsiGetDSPCardIndex@8", (DSPRecord* dsp, int32_t* answer), (dsp, answer))                    \
    X (DsiIsPresto, "_DsiIsPresto@8", (DSPRecord* dsp, uint8_t* answer), (dsp, answer))                                  \
    X (DsiIsTDM2, "_DsiIsTDM2@8", (DSPRecord* dsp, uint8_t* answer), (dsp, answer))                                      \
    X (DsiGetCardTypeFromDSP, "_DsiGetCardTypeFromDSP@8", (DSPRecord* dsp, int32_t* answer), (dsp, answer))              \
    X (DsiDSPToDriverType, "_DsiDSPToDriverType@8", (DSPRecord* dsp, int32_t* answer), (dsp, answer))                    \
    X (DsiGetNextDSP, "_DsiGetNextDSP@8", (DSPRecord* dsp, DSPRecord** answer), (dsp, answer))                           \
    X (DsiGetDSPClient, "_DsiGetDSPClient@8", (DSPRecord* dsp, void** answer), (dsp, answer))                            \
    X (DsiGetDSPClientVal, "_DsiGetDSPClientVal@8", (DSPRecord* dsp, uintptr_t* answer), (dsp, answer))                  \
    X (DsiSetDSPClientVal, "_DsiSetDSPClientVal@8", (DSPRecord* dsp, uintptr_t value), (dsp, value))                     \
    X (DsiGetDSPShell, "_DsiGetDSPShell@8", (DSPRecord* dsp, ShellRecord** answer), (dsp, answer))                       \
    X (DsiGetDSPInfoRecord, "_DsiGetDSPInfoRecord@8", (DSPRecord* dsp, uint8_t* information), (dsp, information))        \
    X (DsiGetDSPCoreType, "_DsiGetDSPCoreType@8", (DSPRecord* dsp, uint32_t* answer), (dsp, answer))                     \
    X (DsiGetNextCard, "_DsiGetNextCard@8", (CardRecord* card, CardRecord** answer), (card, answer))                     \
    X (DsiGetCardClient, "_DsiGetCardClient@8", (CardRecord* card, void** answer), (card, answer))                       \
    X (DsiSetCardClient, "_DsiSetCardClient@8", (CardRecord* card, void* value), (card, value))                          \
    X (DsiGetCardClientVal, "_DsiGetCardClientVal@8", (CardRecord* card, uintptr_t* answer), (card, answer))             \
    X (DsiSetCardClientVal, "_DsiSetCardClientVal@8", (CardRecord* card, uintptr_t value), (card, value))                \
    X (DsiGetCardType, "_DsiGetCardType@8", (CardRecord* card, int32_t* answer), (card, answer))                         \
    X (DsiGetFirstDSPOnCard, "_DsiGetFirstDSPOnCard@8", (CardRecord* card, DSPRecord** answer), (card, answer))          \
    X (DsiGetNumDSPsOnCard, "_DsiGetNumDSPsOnCard@8", (CardRecord* card, int32_t* answer), (card, answer))               \
    X (DsiIsCardTDM2, "_DsiIsCardTDM2@8", (CardRecord* card, uint8_t* answer), (card, answer))                           \
    X (DsiDoHostCommand, "_DsiDoHostCommand@12", (DSPRecord* dsp, int32_t command, int32_t timeout),                     \
       (dsp, command, timeout))                                                                                          \
    X (DsiDoHostCommandOnEmptyHostPort, "_DsiDoHostCommandOnEmptyHostPort@12",                                           \
       (DSPRecord* dsp, int32_t command, int32_t timeout), (dsp, command, timeout))                                      \
    X (DsiDoHostCommandWithDataList, "_DsiDoHostCommandWithDataList@28",                                                 \
       (DSPRecord* dsp, int32_t command, uint8_t dataFirst, int32_t replyCount, int32_t* replies,                        \
        int32_t argumentCount, const int32_t* arguments),                                                                \
       (dsp, command, dataFirst, replyCount, replies, argumentCount, arguments))                                         \
    X (DsiWaitHostBit, "_DsiWaitHostBit@16", (DSPRecord* dsp, int16_t bit, uint8_t state, int32_t timeout),              \
       (dsp, bit, state, timeout))                                                                                       \
    X (DsiSendLo24of32, "_DsiSendLo24of32@12", (DSPRecord* dsp, int32_t value, int32_t timeout), (dsp, value, timeout))  \
    X (DsiGetLo24ofS32, "_DsiGetLo24ofS32@12", (DSPRecord* dsp, int32_t* value, int32_t timeout),                        \
       (dsp, value, timeout))                                                                                            \
    X (DsiSendLo24of32Check, "_DsiSendLo24of32Check@16",                                                                 \
       (DSPRecord* dsp, int32_t value, int32_t timeout, int32_t check), (dsp, value, timeout, check))                    \
    X (DsiGetLo24ofS32Check, "_DsiGetLo24ofS32Check@16",                                                                 \
       (DSPRecord* dsp, int32_t* value, int32_t timeout, int32_t check), (dsp, value, timeout, check))                   \
    X (DsiSetHostBit, "_DsiSetHostBit@12", (DSPRecord* dsp, int16_t bit, uint8_t state), (dsp, bit, state))              \
    X (DsiGetHostBit, "_DsiGetHostBit@12", (DSPRecord* dsp, int16_t bit, uint8_t* state), (dsp, bit, state))             \
    X (DsiCreateShell, "_DsiCreateShell@4", (ShellRecord** shell), (shell))                                              \
    X (DsiDestroyShell, "_DsiDestroyShell@4", (ShellRecord* shell), (shell))                                             \
    X (DsiGetShellClient, "_DsiGetShellClient@8", (ShellRecord* shell, void** answer), (shell, answer))                  \
    X (DsiGetShellClientVal, "_DsiGetShellClientVal@8", (ShellRecord* shell, uintptr_t* answer), (shell, answer))        \
    X (DsiSetShellID, "_DsiSetShellID@8", (ShellRecord* shell, uint32_t id), (shell, id))                                \
    X (DsiGetShellID, "_DsiGetShellID@8", (ShellRecord* shell, uint32_t* id), (shell, id))                               \
    X (DsiSetShellIsStandard, "_DsiSetShellIsStandard@8", (ShellRecord* shell, uint8_t standard), (shell, standard))     \
    X (DsiSetShellMaxLocation, "_DsiSetShellMaxLocation@8", (ShellRecord* shell, int32_t location), (shell, location))   \
    X (DsiSetShellDSPCode, "_DsiSetShellDSPCode@8", (ShellRecord* shell, void* code), (shell, code))                     \
    X (DsiShellDSPCodeIsNULL, "_DsiShellDSPCodeIsNULL@8", (ShellRecord* shell, uint8_t* answer), (shell, answer))        \
    X (DsiSetShellHostCodeHandler, "_DsiSetShellHostCodeHandler@8", (ShellRecord* shell, void* handler),                 \
       (shell, handler))

// Entries imported outright (delay-loaded on Windows, looked up by name
// here), with their types: the driver start, the lists, shell loading, DSP
// reset and the shell operations on a DSP.
// X (name, result, parameters, arguments, result when DSI.dll or the entry is missing)
#define ORQ_RTAS_DSI_IMPORTED_ENTRIES(X)                                                                          \
    X (InitSADriver, int16_t, (), (), int16_t (0)) /* nothing to start */                                        \
    X (GetDSPList, DSPRecord*, (), (), nullptr)                                                                   \
    X (GetCardList, CardRecord*, (), (), nullptr)                                                                 \
    ORQ_RTAS_DSI_SHELL_ENTRIES (X)

// The fallback for every shell entry that answers int16_t is kErrNullPointer narrowed to 16 bits,
// the same value the DAE rows use. GetShellList answers a pointer and falls back to nullptr
// instead.
#define ORQ_RTAS_DSI_MISSING int16_t (kErrNullPointer)
// This macro and ORQ_RTAS_DSI_MISSING are defined after ORQ_RTAS_DSI_IMPORTED_ENTRIES names them.
// That works because a macro body is only expanded where the macro is used. Both must still be
// defined before the imported types and the ImportedEntry enum expand the table below.
#define ORQ_RTAS_DSI_SHELL_ENTRIES(X)                                                                             \
    X (GetShellList, ShellRecord*, (), (), nullptr)                                                               \
    X (DsiLoadShell, int16_t, (DSPRecord* dsp, ShellRecord* shell, void* client), (dsp, shell, client),           \
       ORQ_RTAS_DSI_MISSING)                                                                                      \
    X (ResetDSP, int16_t, (DSPRecord* dsp), (dsp), ORQ_RTAS_DSI_MISSING)                                          \
    X (SGetXWord, int16_t, (DSPRecord* dsp, int32_t address, int32_t* word), (dsp, address, word),                \
       ORQ_RTAS_DSI_MISSING)                                                                                      \
    X (SGetYWord, int16_t, (DSPRecord* dsp, int32_t address, int32_t* word), (dsp, address, word),                \
       ORQ_RTAS_DSI_MISSING)                                                                                      \
    X (SGetPWord, int16_t, (DSPRecord* dsp, int32_t address, int32_t* word), (dsp, address, word),                \
       ORQ_RTAS_DSI_MISSING)                                                                                      \
    X (SChangeXBits, int16_t, (DSPRecord* dsp, int32_t address, int32_t first, int32_t second),                   \
       (dsp, address, first, second), ORQ_RTAS_DSI_MISSING)                                                       \
    X (SChangeYBits, int16_t, (DSPRecord* dsp, int32_t address, int32_t first, int32_t second),                   \
       (dsp, address, first, second), ORQ_RTAS_DSI_MISSING)                                                       \
    X (SChangePBits, int16_t, (DSPRecord* dsp, int32_t address, int32_t first, int32_t second),                   \
       (dsp, address, first, second), ORQ_RTAS_DSI_MISSING)                                                       \
    X (SExecute, int16_t, (DSPRecord* dsp, int16_t address), (dsp, address), ORQ_RTAS_DSI_MISSING)                \
    X (SSetLeftRightBit, int16_t, (DSPRecord* dsp, int32_t value), (dsp, value), ORQ_RTAS_DSI_MISSING)            \
    X (SGetControlLatch, int16_t, (DSPRecord* dsp, int32_t* value), (dsp, value), ORQ_RTAS_DSI_MISSING)           \
    X (SSetControlLatch, int16_t, (DSPRecord* dsp, int32_t value), (dsp, value), ORQ_RTAS_DSI_MISSING)            \
    X (SInitShell, int16_t, (DSPRecord* dsp), (dsp), ORQ_RTAS_DSI_MISSING)                                        \
    X (SStartShell, int16_t, (DSPRecord* dsp), (dsp), ORQ_RTAS_DSI_MISSING)                                       \
    X (SPauseShell, int16_t, (DSPRecord* dsp), (dsp), ORQ_RTAS_DSI_MISSING)                                       \
    X (SResumeShell, int16_t, (DSPRecord* dsp), (dsp), ORQ_RTAS_DSI_MISSING)                                      \
    X (SSetInputDelay, int16_t, (DSPRecord* dsp, int32_t delay), (dsp, delay), ORQ_RTAS_DSI_MISSING)              \
    X (SSetOutputDelay, int16_t, (DSPRecord* dsp, int32_t delay), (dsp, delay), ORQ_RTAS_DSI_MISSING)             \
    X (SUpdateDSPPeripheral, int16_t, (DSPRecord* dsp, int32_t value), (dsp, value), ORQ_RTAS_DSI_MISSING)        \
    X (SGetDSPCodeInfo, int16_t, (DSPRecord* dsp, int16_t index, void* info), (dsp, index, info),                 \
       ORQ_RTAS_DSI_MISSING)

// Entry types: dsi::DsiIsDSP321Proc, dsi::InitSADriverProc and so on.
#define ORQ_RTAS_DSI_BOUND_TYPE(name, decorated, parameters, arguments) \
    using name##Proc = int16_t (ORQ_STDCALL*) parameters;
// Every bound entry shares the int16_t result, e.g. using DsiIsDSP321Proc = int16_t (ORQ_STDCALL*)
// (DSPRecord* dsp, uint8_t* answer);. In a 32-bit stdcall name, the number after @ is the argument
// byte count. DsiWaitHostBit's four parameters, whose int16_t and uint8_t arguments still take
// 4-byte slots, give @16. DsiDoHostCommandWithDataList's seven give @28. A changed parameter list
// needs its decorated string changed to match.
ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_BOUND_TYPE)
#undef ORQ_RTAS_DSI_BOUND_TYPE

#define ORQ_RTAS_DSI_IMPORTED_TYPE(name, result, parameters, arguments, missing) \
    using name##Proc = result (ORQ_STDCALL*) parameters;
ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_IMPORTED_TYPE)
#undef ORQ_RTAS_DSI_IMPORTED_TYPE

// The imported entries in their table order.
enum class ImportedEntry : size_t
{
// Each row contributes only its name, so the enumerators follow the table and number from 0
// upward.
#define ORQ_RTAS_DSI_IMPORTED_ENUM(name, result, parameters, arguments, missing) name,
    // InitSADriver is 0, GetDSPList 1, GetCardList 2, GetShellList 3 and SGetDSPCodeInfo 23.
    // Inserting a row shifts every later index, so anything indexed by ImportedEntry must be built
    // from the same table.
    ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_IMPORTED_ENUM)
#undef ORQ_RTAS_DSI_IMPORTED_ENUM
    count
};
// The three list entries plus the 21 shell entries give 24.
inline constexpr size_t kNumImportedEntries = size_t (ImportedEntry::count);

// Card types the library tells apart.
inline constexpr int32_t kCardTypeAnyTDM2DSP = 29; // in a card-type query: any TDM2 DSP
// A single-bit mask: bit 9, value 0x200 (512).
inline constexpr uint32_t kCoreTypeDSP321Bit = 1u << 9;
} // namespace dsi

// The entries bound by name: the library handle, one pointer per name (null
// when not found) and whether record access goes through them.
struct DSIBoundFunctions
{
    // Handle of the DSI module the bound pointers were looked up in; starts null.
    orq::ModuleHandle library = nullptr;
// The table expands to 43 pointers, one per bound entry, each left null when its decorated name is
// not found.
#define ORQ_RTAS_DSI_BOUND_POINTER(name, decorated, parameters, arguments) dsi::name##Proc name = nullptr;
    ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_BOUND_POINTER)
#undef ORQ_RTAS_DSI_BOUND_POINTER
    bool boundAccess = false;
};
} // namespace rtas
