/*
 * Names what the plug-in takes from the DSP-card library: the library name, two X-macro lists of
 * entries, and the driver-start function type. A caller expands ORQ_RTAS_DSI_BOUND_NAMES with a
 * macro taking an identifier and an exported symbol name. It expands ORQ_RTAS_DSI_IMPORTED_NAMES
 * with a macro taking only the identifier. The bound rows sit two to a line with no separators, so
 * each expansion of X must be complete in itself, such as a declaration ending in a semicolon or a
 * list element ending in a comma.
 */
#pragma once

// DSI.dll, the host's DSP-card interface.  Part of it is imported outright
// (the driver start, lists, shells and shell operations); the rest is bound
// by decorated name when the plug-in group starts.

#include "formats/rtas/HostRecords.h"
#include "platform/Export.h"

#include <cstdint>

namespace rtas
{
// Both lists name exports of this module. The bound names carry the standard stdcall decoration: a
// leading underscore, then @ and the number of argument bytes. So
// "_DsiDoHostCommandWithDataList@28" takes 28 bytes of arguments, while most entries take 8. A
// symbol must match that spelling exactly to be found by name, which is why the decorated form is
// kept beside each identifier rather than derived from it.
inline constexpr const char* kDSILibraryName = "DSI.dll";

namespace dsi
{
// Entries bound by name, in binding order; the last one decides whether the binding counts.
#define ORQ_RTAS_DSI_BOUND_NAMES(X)                                                                        \
    X (DsiIsDSP321, "_DsiIsDSP321@8") X (DsiGetDSPCardIndex, "_DsiGetDSPCardIndex@8")                      \
    X (DsiIsPresto, "_DsiIsPresto@8") X (DsiIsTDM2, "_DsiIsTDM2@8")                                        \
    X (DsiGetCardTypeFromDSP, "_DsiGetCardTypeFromDSP@8") X (DsiDSPToDriverType, "_DsiDSPToDriverType@8")  \
    X (DsiGetNextDSP, "_DsiGetNextDSP@8") X (DsiGetDSPClient, "_DsiGetDSPClient@8")                        \
    X (DsiGetDSPClientVal, "_DsiGetDSPClientVal@8") X (DsiSetDSPClientVal, "_DsiSetDSPClientVal@8")        \
    X (DsiGetDSPShell, "_DsiGetDSPShell@8") X (DsiGetDSPInfoRecord, "_DsiGetDSPInfoRecord@8")              \
    X (DsiGetDSPCoreType, "_DsiGetDSPCoreType@8") X (DsiGetNextCard, "_DsiGetNextCard@8")                  \
    X (DsiGetCardClient, "_DsiGetCardClient@8") X (DsiSetCardClient, "_DsiSetCardClient@8")                \
    X (DsiGetCardClientVal, "_DsiGetCardClientVal@8") X (DsiSetCardClientVal, "_DsiSetCardClientVal@8")    \
    X (DsiGetCardType, "_DsiGetCardType@8") X (DsiGetFirstDSPOnCard, "_DsiGetFirstDSPOnCard@8")            \
    X (DsiGetNumDSPsOnCard, "_DsiGetNumDSPsOnCard@8") X (DsiIsCardTDM2, "_DsiIsCardTDM2@8")                \
    X (DsiDoHostCommand, "_DsiDoHostCommand@12")                                                           \
    X (DsiDoHostCommandOnEmptyHostPort, "_DsiDoHostCommandOnEmptyHostPort@12")                             \
    X (DsiDoHostCommandWithDataList, "_DsiDoHostCommandWithDataList@28")                                   \
    X (DsiWaitHostBit, "_DsiWaitHostBit@16") X (DsiSendLo24of32, "_DsiSendLo24of32@12")                    \
    X (DsiGetLo24ofS32, "_DsiGetLo24ofS32@12") X (DsiSendLo24of32Check, "_DsiSendLo24of32Check@16")        \
    X (DsiGetLo24ofS32Check, "_DsiGetLo24ofS32Check@16") X (DsiSetHostBit, "_DsiSetHostBit@12")            \
    X (DsiGetHostBit, "_DsiGetHostBit@12") X (DsiCreateShell, "_DsiCreateShell@4")                         \
    X (DsiDestroyShell, "_DsiDestroyShell@4") X (DsiGetShellClient, "_DsiGetShellClient@8")                \
    X (DsiGetShellClientVal, "_DsiGetShellClientVal@8") X (DsiSetShellID, "_DsiSetShellID@8")              \
    X (DsiGetShellID, "_DsiGetShellID@8") X (DsiSetShellIsStandard, "_DsiSetShellIsStandard@8")            \
    X (DsiSetShellMaxLocation, "_DsiSetShellMaxLocation@8") X (DsiSetShellDSPCode, "_DsiSetShellDSPCode@8")\
    X (DsiShellDSPCodeIsNULL, "_DsiShellDSPCodeIsNULL@8")                                                  \
    X (DsiSetShellHostCodeHandler, "_DsiSetShellHostCodeHandler@8")

// Entries imported outright (delay-loaded on Windows, looked up by name here).
#define ORQ_RTAS_DSI_IMPORTED_NAMES(X)                                                                    \
    X (InitSADriver) X (GetDSPList) X (GetCardList) X (GetShellList) X (DsiLoadShell) X (ResetDSP)         \
    X (SGetXWord) X (SGetYWord) X (SGetPWord) X (SChangeXBits) X (SChangeYBits) X (SChangePBits)           \
    X (SExecute) X (SSetLeftRightBit) X (SGetControlLatch) X (SSetControlLatch) X (SInitShell)             \
    X (SStartShell) X (SPauseShell) X (SResumeShell) X (SSetInputDelay) X (SSetOutputDelay)                \
    X (SUpdateDSPPeripheral) X (SGetDSPCodeInfo)

// Starts the DSI driver: 0 or a 16-bit driver error.
using InitSADriverProc = int16_t (ORQ_STDCALL*) ();
} // namespace dsi
} // namespace rtas
