/*
 * Connects the library to the DSP-card driver DSI.dll and to the driver's DSP and shell records.
 * BindDSIFunctions loads the library into one library-wide binding and fills each bound entry by
 * its decorated name; FreeDSIFunctions frees it and nulls every entry. Each record accessor first
 * asks IsBoundAccess: if it is set, the call goes to the bound entry; if not, the accessor reads
 * or writes the record's fields itself and answers kErrNullPointer for a null record. The
 * host-port helpers build their work from simpler bound calls when DSI.dll lacks the combined
 * entry, and host DSP calls send parameter blocks through the host callback.
 */
#include "formats/rtas/base/DSIBinding.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/base/HostServiceBlock.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "platform/DynamicLibrary.h"

#include <cstring>

namespace rtas
{
namespace
{
// Every bound entry, the library handle and the access flag come from this one binding in the
// library-wide state.
DSIBoundFunctions& Bound() { return TheLibraryState().dsiBinding; }

// Card types whose DSPs the host-port code treats as TDM2, and the driver
// behind each card type.
constexpr int32_t kTDM2CardTypes[] = { 25, 26, 28, 30, 31 };

struct DriverTypeRow
{
    int32_t cardType;
    int32_t driverType;
};
// Several card types share one driver type, and any type not listed here (27, for example) makes
// DriverTypeForCardType answer -1.
constexpr DriverTypeRow kDriverTypes[] = {
    { 10, 1072 },  { 18, 60960 }, { 20, 61056 }, { 21, 61072 }, { 25, 61120 },
    { 26, 61120 }, { 28, 61120 }, { 29, 61120 }, { 31, 61120 },
};

// BindDSIFunctions checks for this card type, and if one is present it turns bound access off.
constexpr int32_t kCardTypeDirectOnly = 18;

// Host bit to wait for, by mask.
struct HostBitRow
{
    int32_t mask;
    int16_t bit;
};
// WaitHostBitsByMask reads this table: a mask of 8 waits on host bit 7. Only single-bit masks
// appear, so a combined mask such as 3 finds no row.
constexpr HostBitRow kHostBitsByMask[] = { { 1, 2 }, { 2, 1 }, { 4, 0 }, { 8, 7 }, { 16, 8 }, { 32, 9 } };

// Answers kErrNullPointer instead of writing through a null destination, so a record accessor
// reports a null out pointer as a failure (AnswerOut answers 0 in that case).
template <typename T>
int16_t Write (T* out, T value)
{
    if (out == nullptr)
        return int16_t (kErrNullPointer);
    *out = value;
    return 0;
}

// A bound entry that answers a flag byte, for an accessor that answers a bool.
template <typename Record>
int16_t BoundFlag (int16_t (*entry) (Record*, uint8_t*), Record* record, bool* out)
{
    // The flag is copied out only when the entry answers 0. Otherwise the entry's failure code is
    // passed on and *out is left alone.
    uint8_t flag = 0;
    const auto result = entry (record, &flag);
    return result == 0 ? Write (out, flag != 0) : result;
}
} // namespace

//==============================================================================
int16_t BindDSIFunctions()
{
    // Frees any earlier binding first, so a second call neither keeps the old library loaded nor
    // keeps entries from it.
    FreeDSIFunctions();

    auto& libraries = orq::currentDynamicLibraries();
    auto& binding = Bound();
    // The handle is stored before any lookup, so FreeDSIFunctions can still free the library when
    // a later step returns early with a failure.
    binding.library = libraries.loadLibrary (kDSILibraryName);
    if (binding.library == nullptr)
        return int16_t (kErrNullPointer);

// A name that cannot be found leaves its entry null, and its bound wrapper then answers
// kMissingEntry.
#define ORQ_RTAS_DSI_LOOK_UP(name, decorated, parameters, arguments) \
    binding.name = reinterpret_cast<dsi::name##Proc> (libraries.findFunction (binding.library, decorated));
    ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_LOOK_UP)
#undef ORQ_RTAS_DSI_LOOK_UP

    if (binding.DsiSetShellHostCodeHandler == nullptr)
        return int16_t (kErrNullPointer);

    // A card of type 18 is only ever driven through its records.
    binding.boundAccess = ! IsCardTypePresent (kCardTypeDirectOnly);
    // This line is reached only when the library loaded and its last entry resolved.
    // IsCardTypePresent, called just before it, starts the driver and may throw a CDAEError out of
    // this function.
    return 0;
}

void FreeDSIFunctions()
{
    // Frees the library only when one is loaded, then value-initialises the whole binding so that
    // every entry is null again.
    auto& binding = Bound();
    if (binding.library != nullptr)
        orq::currentDynamicLibraries().freeLibrary (binding.library);
    binding = DSIBoundFunctions {};
}

namespace dsi
{
// Each imported entry looks up its function in the import table by index and name on every call,
// and answers its own missing result when the function is absent.
#define ORQ_RTAS_DSI_DEFINE_IMPORTED(name, result, parameters, arguments, missing)                         \
    result name parameters                                                                                \
    {                                                                                                     \
        auto entry = reinterpret_cast<name##Proc> (                                                       \
            TheLibraryState().dsiImports.entryByName (size_t (ImportedEntry::name), #name));              \
        return entry != nullptr ? entry arguments : missing;                                              \
    }
ORQ_RTAS_DSI_IMPORTED_ENTRIES (ORQ_RTAS_DSI_DEFINE_IMPORTED)
#undef ORQ_RTAS_DSI_DEFINE_IMPORTED

namespace bound
{
// The entry is read at call time, so a call made before BindDSIFunctions, or after
// FreeDSIFunctions, answers kMissingEntry (-1) and calls nothing.
#define ORQ_RTAS_DSI_DEFINE_BOUND(name, decorated, parameters, arguments) \
    int16_t name parameters                                              \
    {                                                                    \
        auto entry = Bound().name;                                       \
        return entry != nullptr ? entry arguments : kMissingEntry;       \
    }
ORQ_RTAS_DSI_BOUND_ENTRIES (ORQ_RTAS_DSI_DEFINE_BOUND)
#undef ORQ_RTAS_DSI_DEFINE_BOUND
} // namespace bound

bool IsBoundAccess() { return Bound().boundAccess; }

//==============================================================================
int32_t DriverTypeForCardType (int32_t cardType) noexcept
{
    // A linear scan: card type 21 gives 61072, and a type with no row gives -1.
    for (const auto& row : kDriverTypes)
        if (row.cardType == cardType)
            return row.driverType;
    return -1;
}

// Types 25, 26, 28, 30 and 31 count as TDM2. Type 29 has a driver type but is not TDM2, and type
// 30 is TDM2 without a driver type.
bool IsTDM2CardType (int32_t cardType) noexcept
{
    for (auto type : kTDM2CardTypes)
        if (type == cardType)
            return true;
    return false;
}

// Each accessor: the bound entry once the binding counts, else the record.
#define ORQ_RTAS_DSI_ACCESS(boundCall, direct) \
    if (IsBoundAccess())                       \
        return boundCall;                      \
    if (dsp == nullptr)                        \
        return int16_t (kErrNullPointer);      \
    direct

// On the bound path the null check is left to the bound entry. Only the direct path tests dsp, and
// Write then tests next.
int16_t GetNextDSP (DSPRecord* dsp, DSPRecord** next)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetNextDSP (dsp, next), return Write (next, dsp->next);)
}

int16_t GetDSPClient (DSPRecord* dsp, void** client)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPClient (dsp, client), return Write (client, dsp->client);)
}

int16_t GetDSPClientValue (DSPRecord* dsp, uintptr_t* value)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPClientVal (dsp, value), return Write (value, dsp->clientValue);)
}

int16_t SetDSPClientValue (DSPRecord* dsp, uintptr_t value)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiSetDSPClientVal (dsp, value), dsp->clientValue = value; return 0;)
}

int16_t GetDSPShell (DSPRecord* dsp, ShellRecord** shell)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPShell (dsp, shell), return Write (shell, dsp->shell);)
}

// The direct path copies exactly kInformationBlockSize bytes, and the array reference makes the
// caller supply a block of that size.
int16_t GetDSPInformation (DSPRecord* dsp, uint8_t (&information)[kInformationBlockSize])
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPInfoRecord (dsp, information),
                         std::memcpy (information, dsp->information, kInformationBlockSize); return 0;)
}

int16_t GetDSPCoreType (DSPRecord* dsp, uint32_t* coreType)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPCoreType (dsp, coreType), return Write (coreType, dsp->coreType);)
}

int16_t GetDSPIndexOnCard (DSPRecord* dsp, int32_t* index)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetDSPCardIndex (dsp, index), return Write (index, dsp->indexOnCard);)
}

// On the direct path a record with no card answers kErrNullPointer instead of being followed.
int16_t GetCardTypeOfDSP (DSPRecord* dsp, int32_t* cardType)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiGetCardTypeFromDSP (dsp, cardType),
                         if (dsp->card == nullptr) return int16_t (kErrNullPointer);
                         return Write (cardType, dsp->card->cardType);)
}

// Direct path example: a DSP on a type-26 card gives 61120. A card type missing from the table
// still answers 0 and writes -1.
int16_t DSPToDriverType (DSPRecord* dsp, int32_t* driverType)
{
    ORQ_RTAS_DSI_ACCESS (bound::DsiDSPToDriverType (dsp, driverType), int32_t cardType = 0;
                         if (auto result = GetCardTypeOfDSP (dsp, &cardType)) return result;
                         return Write (driverType, DriverTypeForCardType (cardType));)
}

// A failure reading the card type is passed on, and *tdm2 is left unwritten.
int16_t IsTDM2 (DSPRecord* dsp, bool* tdm2)
{
    ORQ_RTAS_DSI_ACCESS (BoundFlag (bound::DsiIsTDM2, dsp, tdm2),
                         int32_t cardType = 0;
                         if (auto result = GetCardTypeOfDSP (dsp, &cardType)) return result;
                         return Write (tdm2, IsTDM2CardType (cardType));)
}

// The direct path tests a single bit of the core type and ignores every other bit.
int16_t IsDSP321 (DSPRecord* dsp, bool* dsp321)
{
    ORQ_RTAS_DSI_ACCESS (BoundFlag (bound::DsiIsDSP321, dsp, dsp321),
                         return Write (dsp321, (dsp->coreType & kCoreTypeDSP321Bit) != 0);)
}

// Direct path: every DSP on a type-26 card counts, DSPs up to index 2 on a type-28 card count, and
// DSPs up to index 3 on a type-31 card count. For example, index 3 on a type-28 card answers
// false.
int16_t IsPresto (DSPRecord* dsp, bool* presto)
{
    ORQ_RTAS_DSI_ACCESS (BoundFlag (bound::DsiIsPresto, dsp, presto),
                         int32_t cardType = 0;
                         if (auto result = GetCardTypeOfDSP (dsp, &cardType)) return result;
                         const auto index = dsp->indexOnCard;
                         return Write (presto, cardType == 26 || (cardType == 28 && index <= 2)
                                                   || (cardType == 31 && index <= 3));)
}
#undef ORQ_RTAS_DSI_ACCESS

// The same for shell records.
#define ORQ_RTAS_DSI_SHELL_ACCESS(boundCall, direct) \
    if (IsBoundAccess())                             \
        return boundCall;                            \
    if (shell == nullptr)                            \
        return int16_t (kErrNullPointer);            \
    direct

// The shell macro is not used here because the null test applies to the out pointer, not to a
// record.
int16_t CreateShell (ShellRecord** shell)
{
    if (IsBoundAccess())
        return bound::DsiCreateShell (shell);
    if (shell == nullptr)
        return int16_t (kErrNullPointer);

    // Zeroed, so a shell never starts with stale code or handler pointers.
    *shell = static_cast<ShellRecord*> (toolbox::NewPointerBlock (int32_t (sizeof (ShellRecord))));
    // A failed allocation answers kErrNullPointer and leaves *shell null.
    if (*shell == nullptr)
        return int16_t (kErrNullPointer);
    std::memset (*shell, 0, sizeof (ShellRecord));
    return 0;
}

// The direct path frees the block that CreateShell allocated, so the shell pointer is dangling
// after this call.
int16_t DestroyShell (ShellRecord* shell)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiDestroyShell (shell), toolbox::DisposePointerBlock (shell); return 0;)
}

int16_t SetShellID (ShellRecord* shell, uint32_t id)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiSetShellID (shell, id), shell->shellId = id; return 0;)
}

// Both paths store the bool as a byte holding 1 or 0.
int16_t SetShellIsStandard (ShellRecord* shell, bool standard)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiSetShellIsStandard (shell, uint8_t (standard ? 1 : 0)),
                               shell->isStandard = uint8_t (standard ? 1 : 0); return 0;)
}

int16_t SetShellMaxLocation (ShellRecord* shell, int32_t location)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiSetShellMaxLocation (shell, location), shell->maximumLocation = location; return 0;)
}

int16_t SetShellDSPCode (ShellRecord* shell, void* code)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiSetShellDSPCode (shell, code), shell->dspCode = code; return 0;)
}

int16_t SetShellHostCodeHandler (ShellRecord* shell, void* handler)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (bound::DsiSetShellHostCodeHandler (shell, handler), shell->hostCodeHandler = handler; return 0;)
}

// On the direct path, a shell fresh from CreateShell answers true because its code pointer was
// zeroed.
int16_t ShellDSPCodeIsNull (ShellRecord* shell, bool* isNull)
{
    ORQ_RTAS_DSI_SHELL_ACCESS (BoundFlag (bound::DsiShellDSPCodeIsNULL, shell, isNull),
                               return Write (isNull, shell->dspCode == nullptr);)
}
#undef ORQ_RTAS_DSI_SHELL_ACCESS

// With bound access nothing is read and 0 is answered. On the direct path the volatile qualifier
// keeps the compiler from dropping the otherwise unused read.
int16_t SynchronisationRead (DSPRecord* dsp)
{
    if (IsBoundAccess())
        return 0;
    if (dsp == nullptr || dsp->card == nullptr)
        return int16_t (kErrNullPointer);
    // The read itself is what the card needs; its value is of no interest.
    [[maybe_unused]] volatile uint32_t word = dsp->card->synchronisation;
    return 0;
}

//==============================================================================
int16_t DoHostCommandOnEmptyHostPort (DSPRecord* dsp, int32_t command, int32_t timeout)
{
    // The combined bound entry is used when DSI.dll has it. Otherwise the code waits on host bit 2
    // and then sends the command, using the same timeout for both steps and answering the first
    // failure.
    if (Bound().DsiDoHostCommandOnEmptyHostPort != nullptr)
        return bound::DsiDoHostCommandOnEmptyHostPort (dsp, command, timeout);

    if (auto result = bound::DsiWaitHostBit (dsp, 2, 1, timeout))
        return result;
    return bound::DsiDoHostCommand (dsp, command, timeout);
}

int16_t DoHostCommandWithDataList (DSPRecord* dsp, int32_t command, bool dataFirst, int32_t replyCount,
                                   int32_t* replies, int32_t argumentCount, const int32_t* arguments)
{
    // As with the single command, the combined entry is preferred and the sequence below is built
    // only when it is missing.
    if (Bound().DsiDoHostCommandWithDataList != nullptr)
        return bound::DsiDoHostCommandWithDataList (dsp, command, uint8_t (dataFirst ? 1 : 0), replyCount, replies,
                                                    argumentCount, arguments);

    // Stops at the first failing send. A null argument list sends nothing, even when argumentCount
    // is positive.
    auto sendArguments = [&]() -> int16_t {
        for (int32_t i = 0; i < argumentCount && arguments != nullptr; ++i)
            if (auto result = bound::DsiSendLo24of32 (dsp, arguments[i], kHostPortTimeout))
                return result;
        return 0;
    };

    // dataFirst picks the order. For example, with dataFirst false, two arguments and one reply,
    // the code sends the command, then arguments[0] and arguments[1], then reads replies[0].
    int16_t result = dataFirst ? sendArguments() : 0;
    if (result == 0)
        result = DoHostCommandOnEmptyHostPort (dsp, command, kHostPortTimeout);
    if (result == 0 && ! dataFirst)
        result = sendArguments();
    // Replies are read only after the command and every argument succeeded. Each goes into its own
    // slot until a read fails, and a null replies array reads none.
    for (int32_t i = 0; result == 0 && i < replyCount && replies != nullptr; ++i)
        result = bound::DsiGetLo24ofS32 (dsp, &replies[i], kHostPortTimeout);
    return result;
}

// Only an exact mask from the table waits. Any other mask answers kMissingEntry and never touches
// the port.
int16_t WaitHostBitsByMask (DSPRecord* dsp, int32_t mask)
{
    for (const auto& row : kHostBitsByMask)
        if (row.mask == mask)
            return bound::DsiWaitHostBit (dsp, row.bit, 1, kHostPortTimeout);
    return kMissingEntry;
}

//==============================================================================
namespace
{
// Walks the driver's DSP list until a DSP passes the test.
template <typename Test>
bool AnyDSP (Test&& test)
{
    // A failing test counts as "not passing" and the walk goes on, but a failure to get the next
    // DSP ends the walk with false.
    for (auto* dsp = GetDSPList(); dsp != nullptr;)
    {
        bool passes = false;
        if (test (dsp, &passes) == 0 && passes)
            return true;
        DSPRecord* next = nullptr;
        if (GetNextDSP (dsp, &next) != 0)
            break;
        dsp = next;
    }
    return false;
}
} // namespace

bool IsAnyDSP321Present() { return AnyDSP (IsDSP321); }
bool IsAnyTDM2DSPPresent() { return AnyDSP (IsTDM2); }

// Handles are compared as addresses and never dereferenced, so a value that is none of the
// driver's DSPs is never read as a record. The walk stops at the first match.
DSPRecord* FindDSPRecord (uintptr_t handle)
{
    DSPRecord* found = nullptr;
    AnyDSP ([&] (DSPRecord* dsp, bool* passes) {
        *passes = reinterpret_cast<uintptr_t> (dsp) == handle;
        if (*passes)
            found = dsp;
        return int16_t (0);
    });
    return found;
}
//==============================================================================
namespace
{
// A failure to make the callback is answered as it is. Otherwise the answer is the callback's
// 16-bit result widened to 32 bits.
template <typename Record>
int32_t HostDSPCall (int16_t selector, const Record& record, bool prepareBlock = false)
{
    int16_t result = 0;
    if (auto failure = CallHostWithBlock (selector, record, prepareBlock, result))
        return failure;
    return result;
}
} // namespace

int32_t HostDSPCall19 (uintptr_t dsp, uintptr_t handle, uintptr_t c)
{
    // The fourth word is null for calls 19 and 20, and call 20 also passes 0 as its third word.
    return HostDSPCall (hostcallback::kCall19, ::rtas::hostservice::Words { dsp, handle, c, nullptr });
}

int32_t HostDSPCall20 (uintptr_t dsp, uintptr_t handle)
{
    return HostDSPCall (hostcallback::kCall20, ::rtas::hostservice::Words { dsp, handle, 0, nullptr });
}

int32_t HostDSPCall13 (uintptr_t dsp, uintptr_t handle, uintptr_t c)
{
    return HostDSPCall (hostcallback::kCall13, hostservice::Call13 { dsp, handle, c });
}

// Both kinds of failure are thrown rather than answered. A card type without a driver still
// reaches the host, carrying driver type -1.
int32_t QueryDSPDriver (DSPRecord* dsp)
{
    int32_t driverType = 0;
    if (auto failure = DSPToDriverType (dsp, &driverType))
        throw CDAEError (failure);

    // The host writes through the pointer held in the block, so answer stays 0 if the host writes
    // nothing.
    int32_t answer = 0;
    if (auto failure = HostDSPCall (hostcallback::kCall15, hostservice::DriverQuery { driverType, &answer }, true))
        throw CDAEError (failure);
    return answer;
}
} // namespace dsi

// The driver is started on every call, and a start failure is thrown before any list is read.
bool IsCardTypePresent (int32_t cardType)
{
    if (auto result = dsi::InitSADriver())
        throw CDAEError (result);

    // The card list is fetched before the any-TDM2 test, but that test walks the DSP list instead
    // and does not use the card list.
    auto* card = dsi::GetCardList();
    if (cardType == dsi::kCardTypeAnyTDM2DSP)
        return dsi::IsAnyTDM2DSPPresent();

    // Follows the next links: the first card of the type answers true, and an empty list answers
    // false.
    for (; card != nullptr; card = card->next)
        if (card->cardType == cardType)
            return true;
    return false;
}
} // namespace rtas
