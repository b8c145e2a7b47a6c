/*
 * Drives one DSP through the dsi driver. Initialize reads the DSP's information and builds a shell
 * record; LoadDSPCode puts module or resource code into that shell and loads it onto the DSP; the
 * host-port methods send commands and 24-bit words. Each port operation takes one of two paths
 * chosen by boundAccess: the driver's bound entries, or byte reads and writes through portWindow,
 * which is null whenever bound access is on. Status and control flags follow the same split.
 * Initialize must run first; with no DSP record most methods answer kErrNoHostPort or -1.
 */
#include "formats/rtas/dsp/CDSP.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/dsp/DSPCodeResource.h"
#include "formats/rtas/dsp/ShellHostCodeHandler.h"
#include "formats/rtas/base/ThrowFunctions.h"
#include "platform/FourCC.h"

#include <cstdarg>
#include <cstring>
#include <memory>

namespace rtas
{
namespace
{
constexpr uint32_t kShellID = orq::fourCC ("Digi");
// On the direct path the control byte and the status byte both use bits 3 and 4. The bound entries
// number the four flags 4 to 7 instead.
constexpr int16_t kHostFlag0Bit = 3, kHostFlag1Bit = 4, kHostFlag2Bit = 3, kHostFlag3Bit = 4;
constexpr int16_t kBoundFlag0 = 4, kBoundFlag1 = 5, kBoundFlag2 = 6, kBoundFlag3 = 7;
// The direct path ignores a bit above 7, so this bit is acted on only through the bound entries.
constexpr int16_t kShellLoadedBit = 10;

// Reads the 32-bit word at index `word` of the information bytes; word 8, for example, starts at
// byte 32. memcpy is used because the byte array need not be aligned for a uint32_t.
uint32_t CopiedWord (const uint8_t* information, size_t word)
{
    uint32_t value = 0;
    std::memcpy (&value, information + word * 4, sizeof value);
    return value;
}

// The DSP code block the shell points at while it loads; freed, and the
// shell's pointer cleared, however the load ends.
class ShellCode
{
public:
    explicit ShellCode (ShellRecord* shell) : shell (shell) {}
    ~ShellCode() { release(); }

    // The old block is freed and the shell's pointer cleared before the new block is set; a null
    // replacement only clears it. If setting the new block throws, `code` already holds the
    // replacement, so the destructor still frees it.
    void reset (void* replacement)
    {
        release();
        code = replacement;
        ThrowIfError (dsi::SetShellDSPCode (shell, code));
    }

    void* get() const noexcept { return code; }

private:
    void release() noexcept
    {
        if (code == nullptr)
            return;
        dsi::SetShellDSPCode (shell, nullptr);
        FreeDSPCode (code);
        code = nullptr;
    }

    ShellRecord* shell;
    void* code = nullptr;
};

// Bits outside 0 to 7 read as clear instead of shifting out of range.
bool BitOf (uint8_t byte, int16_t bit) { return bit >= 0 && bit < 8 && (byte >> bit & 1) != 0; }

} // namespace

CDSP::~CDSP()
{
    // Only the shell made by Initialize is destroyed; the DSP record is left alone.
    if (shellRecord != nullptr)
        dsi::DestroyShell (shellRecord);
}

//==============================================================================
void CDSP::Initialize (DSPRecord* record)
{
    // useCount and the record are set even for a null record. In that case boundAccess, the window
    // and the shell are left as they were.
    useCount = 0;
    dspRecord = record;
    if (record == nullptr)
        return;

    // boundAccess must be set before SetHostPortWindow, because that method drops the window when
    // bound access is on.
    boundAccess = dsi::IsBoundAccess() ? 1 : 0;
    ThrowIfError (dsi::GetDSPInformation (record, information));
    SetHostPortWindow (information);
    // Words 8, 11 and 14 of the information are kept, in that order.
    copiedWords[0] = CopiedWord (information, 8);
    copiedWords[1] = CopiedWord (information, 11);
    copiedWords[2] = CopiedWord (information, 14);

    // Each step throws when the low 16 bits of the driver's result are not 0. A shell created
    // before a later step fails stays in shellRecord, where the destructor finds it.
    ThrowIfError (dsi::CreateShell (&shellRecord));
    ThrowIfError (dsi::SetShellID (shellRecord, kShellID));
    ThrowIfError (dsi::SetShellIsStandard (shellRecord, true));
    // The shell starts with no DSP code; LoadDSPCode sets it later.
    ThrowIfError (dsi::SetShellDSPCode (shellRecord, nullptr));
    ThrowIfError (dsi::SetShellHostCodeHandler (shellRecord, reinterpret_cast<void*> (&ShellHostCodeHandler)));
    ThrowIfError (dsi::SetShellMaxLocation (shellRecord, 0));
}

void CDSP::UnloadShell()
{
    // The loaded bit is cleared first. The standard shell from GetShellList is then loaded with a
    // null client, and the DSP's client value is set to 0.
    ClearControlBit (kShellLoadedBit);
    ThrowIfError (dsi::DsiLoadShell (dspRecord, dsi::GetShellList(), nullptr));
    dsi::SetDSPClientValue (dspRecord, 0);
}

bool CDSP::Enter() { return false; }
void CDSP::Leave() {}
void CDSP::Routine5() {}

DSPRecord* CDSP::FindFreeDSP()
{
    // Walks the driver's DSP list and answers the first DSP whose client is null, or null when
    // every DSP has a client. A driver error throws partway through the walk.
    for (auto* dsp = dsi::GetDSPList(); dsp != nullptr;)
    {
        void* client = nullptr;
        ThrowIfError (dsi::GetDSPClient (dsp, &client));
        if (client == nullptr)
            return dsp;
        DSPRecord* next = nullptr;
        ThrowIfError (dsi::GetNextDSP (dsp, &next));
        dsp = next;
    }
    return nullptr;
}

void CDSP::LoadDSPCode (int16_t codeId, int16_t resourceId)
{
    if (dspRecord == nullptr)
        throw CDAEError (kErrShellNoDSP);

    ShellCode code (shellRecord);
    // The module's code goes into the shell first. Even without it, the load can go on from the
    // plug-in's pen resources.
    code.reset (LoadModuleDSPCode (codeId));
    const bool penResources = PlugInHasPenResources();
    if (code.get() == nullptr && ! penResources)
        throw CDAEError (kErrShellLoad);

    if (penResources)
    {
        bool tdm2 = false, noCode = true;
        ThrowIfError (dsi::IsTDM2 (dspRecord, &tdm2));
        ThrowIfError (dsi::ShellDSPCodeIsNull (shellRecord, &noCode));
        // On a TDM2 DSP, having both module code (already set in the shell) and pen resources is
        // refused with kErrShellState.
        if (tdm2 && ! noCode)
            throw CDAEError (kErrShellState);

        // Clearing first frees the module block before the resource is loaded. Otherwise the
        // argument of the next reset would be loaded while the old block is still held.
        code.reset (nullptr);
        code.reset (LoadDSPCodeResource (kDSPCodeResourceType, resourceId, true));
        if (code.get() == nullptr)
            throw CDAEError (kErrShellLoad);
    }

    auto* standardShell = dsi::GetShellList();
    ShellRecord* current = nullptr;
    ThrowIfError (dsi::GetDSPShell (dspRecord, &current));
    // A DSP running some other shell has its client value zeroed and is reset. The standard shell
    // is loaded before this shell goes on top of it.
    if (current != standardShell)
    {
        dsi::SetDSPClientValue (dspRecord, 0);
        ThrowIfError (dsi::ResetDSP (dspRecord));
        ThrowIfError (dsi::DsiLoadShell (dspRecord, standardShell, nullptr));
    }

    // The DSP's client value carries this object's address, and this object is also the client
    // passed to the shell load.
    ThrowIfError (dsi::SetDSPClientValue (dspRecord, reinterpret_cast<uintptr_t> (this)));
    ThrowIfError (dsi::DsiLoadShell (dspRecord, shellRecord, this));
}

//==============================================================================
// The host port.
uint8_t CDSP::ReadPort (size_t offset)
{
    // Each direct port access is bracketed by synchronisation reads; in bound mode these do
    // nothing.
    SynchronisationRead();
    const auto value = CurrentHostPortAccess().ReadByte (portWindow, offset);
    SynchronisationRead();
    return value;
}

void CDSP::WritePort (size_t offset, uint8_t value)
{
    SynchronisationRead();
    CurrentHostPortAccess().WriteByte (portWindow, offset, value);
    SynchronisationRead();
}

int16_t CDSP::WaitForPort (size_t offset, uint8_t mask, uint8_t expected)
{
    // Polls up to hostport::kPollLimit times with no delay between reads. It answers 0 as soon as
    // the masked byte equals `expected`.
    for (int32_t poll = 0; poll < hostport::kPollLimit; ++poll)
        if ((ReadPort (offset) & mask) == expected)
            return 0;
    // A busy port is never written to: the caller gives up with the time-out.
    return int16_t (kErrHostPortTimeout);
}

int16_t CDSP::HostCommand (int32_t command)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    const int32_t issued = IssuedCommand (command);
    // In bound mode the driver sends the issued command itself, with dsi::kHostPortTimeout.
    if (boundAccess != 0)
        return dsi::bound::DsiDoHostCommand (dspRecord, issued, dsi::kHostPortTimeout);
    if (portWindow == nullptr)
        return int16_t (kErrNoHostPort);

    // The direct path waits for the command register's pending bit to clear before writing.
    if (auto result = WaitForPort (hostport::kCommand, hostport::kCommandPending, 0))
        return result;
    // Only the low byte of the issued value plus 128 is written. An issued value of 5 writes 133,
    // and one of 200 writes (200 + 128) & 0xff = 72.
    WritePort (hostport::kCommand, uint8_t ((uint32_t (issued) + 128u) & 0xffu));
    return 0;
}

int16_t CDSP::HostCommandOnEmptyPort (int32_t command)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    if (boundAccess != 0)
        return dsi::DoHostCommandOnEmptyHostPort (dspRecord, IssuedCommand (command), dsi::kHostPortTimeout);
    if (portWindow == nullptr)
        return int16_t (kErrNoHostPort);

    // Waits for the status byte's empty bit; HostCommand then waits again for no pending command.
    // `command` is passed through unissued, because HostCommand applies IssuedCommand itself.
    constexpr uint8_t empty = 1u << hostport::kStatusEmptyPort;
    if (auto result = WaitForPort (hostport::kStatus, empty, empty))
        return result;
    return HostCommand (command);
}

int16_t CDSP::DataListExchange (int32_t command, bool dataFirst, int32_t replyCount, int32_t* replies,
                                int32_t argumentCount, const int32_t* arguments)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    // Negative counts, or a count above 0 with a null array, are refused before anything is sent.
    if (argumentCount < 0 || replyCount < 0 || (argumentCount > 0 && arguments == nullptr)
        || (replyCount > 0 && replies == nullptr))
        return int16_t (kErrNullPointer);
    if (boundAccess != 0)
        return dsi::DoHostCommandWithDataList (dspRecord, IssuedCommand (command), dataFirst, replyCount, replies,
                                               argumentCount, arguments);

    // Through the chip's own port operations.
    int16_t result = dataFirst ? SendWords (arguments, argumentCount) : 0;
    // dataFirst decides whether the arguments go before or after the command. In both orders the
    // replies are read last, and the first failing step ends the exchange with its code.
    if (result == 0)
        result = HostCommandOnEmptyPort (command);
    if (result == 0 && ! dataFirst)
        result = SendWords (arguments, argumentCount);
    if (result == 0)
        result = ReceiveWords (replies, replyCount);
    return result;
}

int16_t CDSP::ArgumentsInTheCall (bool dataFirst, int32_t command, int32_t replyCount, int32_t* replies,
                                  int32_t argumentCount, va_list list)
{
    int32_t arguments[kMaxCallArguments];
    // The count is checked before any va_arg, so at most kMaxCallArguments values are read from
    // the list.
    if (argumentCount < 0 || argumentCount > kMaxCallArguments)
        return int16_t (kErrCheckFailed);
    for (int32_t i = 0; i < argumentCount; ++i)
        arguments[i] = va_arg (list, int32_t);
    // dataFirst selects the after-data or the with-data array form; both end in DataListExchange.
    return dataFirst ? HostCommandAfterDataArray (command, replyCount, replies, argumentCount, arguments)
                     : HostCommandWithDataArray (command, replyCount, replies, argumentCount, arguments);
}

int16_t CDSP::HostCommandWithData (int32_t command, int32_t replyCount, int32_t* replies, int32_t argumentCount, ...)
{
    va_list list;
    // va_arg reads argumentCount values, each as int32_t, so callers must pass that type.
    va_start (list, argumentCount);
    const auto result = ArgumentsInTheCall (false, command, replyCount, replies, argumentCount, list);
    va_end (list);
    return result;
}

int16_t CDSP::HostCommandWithDataArray (int32_t command, int32_t replyCount, int32_t* replies, int32_t argumentCount,
                                        const int32_t* arguments)
{
    return DataListExchange (command, false, replyCount, replies, argumentCount, arguments);
}

int16_t CDSP::HostCommandAfterData (int32_t command, int32_t replyCount, int32_t* replies, int32_t argumentCount, ...)
{
    va_list list;
    va_start (list, argumentCount);
    const auto result = ArgumentsInTheCall (true, command, replyCount, replies, argumentCount, list);
    va_end (list);
    return result;
}

int16_t CDSP::HostCommandAfterDataArray (int32_t command, int32_t replyCount, int32_t* replies, int32_t argumentCount,
                                         const int32_t* arguments)
{
    return DataListExchange (command, true, replyCount, replies, argumentCount, arguments);
}

int32_t CDSP::ReceiveWord()
{
    // Every failure answers -1: no record, a bound read error, no window, or a time-out.
    if (dspRecord == nullptr)
        return -1;
    if (boundAccess != 0)
    {
        int32_t word = 0;
        return dsi::bound::DsiGetLo24ofS32 (dspRecord, &word, dsi::kHostPortTimeout) == 0 ? word : -1;
    }
    constexpr uint8_t readable = 1u << hostport::kStatusReadable;
    if (portWindow == nullptr || WaitForPort (hostport::kStatus, readable, readable) != 0)
        return -1;
    return ReadDataWord();
}

int32_t CDSP::ReadDataWord()
{
    // The three bytes are read high to low and combined into one 24-bit value; 0x12, 0x34 and 0x56
    // give 0x123456. That value is then passed to hostport::SignExtend24.
    const uint32_t high = ReadPort (hostport::kDataHigh);
    const uint32_t middle = ReadPort (hostport::kDataMiddle);
    const uint32_t low = ReadPort (hostport::kDataLow);
    return hostport::SignExtend24 (high << 16 | middle << 8 | low);
}

int16_t CDSP::SendWord (int32_t word)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    if (boundAccess != 0)
        return dsi::bound::DsiSendLo24of32 (dspRecord, word, dsi::kHostPortTimeout);
    if (portWindow == nullptr)
        return int16_t (kErrNoHostPort);

    constexpr uint8_t writable = 1u << hostport::kStatusWritable;
    if (auto result = WaitForPort (hostport::kStatus, writable, writable))
        return result;
    // Only the low 24 bits are sent, high byte first. The top byte is dropped: 0x01ABCDEF sends
    // 0xAB, 0xCD and 0xEF.
    const auto bits = uint32_t (word);
    WritePort (hostport::kDataHigh, uint8_t (bits >> 16));
    WritePort (hostport::kDataMiddle, uint8_t (bits >> 8));
    WritePort (hostport::kDataLow, uint8_t (bits));
    return 0;
}

int16_t CDSP::SendWords (const int32_t* words, int32_t count)
{
    if (count < 0 || (count > 0 && words == nullptr))
        return int16_t (kErrNullPointer);
    for (int32_t i = 0; i < count; ++i)
    {
        // In bound mode each word uses hostport::kArrayTimeout instead of the single-word
        // time-out. Otherwise the qualified call reaches this class's SendWord, not a derived
        // chip's.
        const int16_t result = boundAccess != 0 && dspRecord != nullptr
                                 ? dsi::bound::DsiSendLo24of32 (dspRecord, words[i], hostport::kArrayTimeout)
                                 : CDSP::SendWord (words[i]);
        if (result != 0)
            return result;
    }
    return 0;
}

int16_t CDSP::ReceiveWords (int32_t* words, int32_t count)
{
    if (count < 0 || (count > 0 && words == nullptr))
        return int16_t (kErrNullPointer);
    // With no DSP record even a count of 0 fails here, where SendWords would answer 0.
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    // Words already read stay in the array when a later one fails.
    for (int32_t i = 0; i < count; ++i)
    {
        if (boundAccess != 0)
        {
            if (auto result = dsi::bound::DsiGetLo24ofS32 (dspRecord, &words[i], hostport::kArrayTimeout))
                return result;
            continue;
        }
        constexpr uint8_t readable = 1u << hostport::kStatusReadable;
        if (auto result = portWindow == nullptr ? int16_t (kErrNoHostPort)
                                                : WaitForPort (hostport::kStatus, readable, readable))
            return result;
        words[i] = ReadDataWord();
    }
    return 0;
}

//==============================================================================
int32_t CDSP::GetCardType()
{
    int32_t type = -1;
    // Both a missing record and a driver error give -1.
    return dspRecord != nullptr && dsi::GetCardTypeOfDSP (dspRecord, &type) == 0 ? type : -1;
}

int32_t CDSP::GetKind() { return 2; }
DSPRecord* CDSP::GetDSPRecord() { return dspRecord; }
void CDSP::SetDSPRecord (DSPRecord* record) { dspRecord = record; }
ShellRecord* CDSP::GetShellRecord() { return shellRecord; }
int32_t CDSP::GetShellClientValue() { return shellClientValue; }
void CDSP::SetShellClientValue (int32_t value) { shellClientValue = value; }

// Each shell operation runs inside an EnteredScope on this object. It forwards its arguments to
// the dsi function of the same name, with dspRecord first, and answers that function's result.
#define ORQ_RTAS_CDSP_SHELL_OPERATION(name, parameters, arguments) \
    int16_t CDSP::name parameters                                  \
    {                                                              \
        EnteredScope entered (*this);                              \
        return dsi::name arguments;                                \
    }
ORQ_RTAS_CDSP_SHELL_OPERATION (SGetXWord, (int32_t address, int32_t* word), (dspRecord, address, word))
ORQ_RTAS_CDSP_SHELL_OPERATION (SGetYWord, (int32_t address, int32_t* word), (dspRecord, address, word))
ORQ_RTAS_CDSP_SHELL_OPERATION (SGetPWord, (int32_t address, int32_t* word), (dspRecord, address, word))
ORQ_RTAS_CDSP_SHELL_OPERATION (SChangeXBits, (int32_t address, int32_t first, int32_t second), (dspRecord, address, first, second))
ORQ_RTAS_CDSP_SHELL_OPERATION (SChangeYBits, (int32_t address, int32_t first, int32_t second), (dspRecord, address, first, second))
ORQ_RTAS_CDSP_SHELL_OPERATION (SChangePBits, (int32_t address, int32_t first, int32_t second), (dspRecord, address, first, second))
ORQ_RTAS_CDSP_SHELL_OPERATION (SExecute, (int16_t address), (dspRecord, address))
ORQ_RTAS_CDSP_SHELL_OPERATION (SSetLeftRightBit, (int32_t value), (dspRecord, value))
ORQ_RTAS_CDSP_SHELL_OPERATION (SGetControlLatch, (int32_t* value), (dspRecord, value))
ORQ_RTAS_CDSP_SHELL_OPERATION (SSetControlLatch, (int32_t value), (dspRecord, value))
ORQ_RTAS_CDSP_SHELL_OPERATION (SInitShell, (), (dspRecord))
ORQ_RTAS_CDSP_SHELL_OPERATION (SStartShell, (), (dspRecord))
ORQ_RTAS_CDSP_SHELL_OPERATION (SPauseShell, (), (dspRecord))
ORQ_RTAS_CDSP_SHELL_OPERATION (SResumeShell, (), (dspRecord))
ORQ_RTAS_CDSP_SHELL_OPERATION (SSetInputDelay, (int32_t delay), (dspRecord, delay))
ORQ_RTAS_CDSP_SHELL_OPERATION (SSetOutputDelay, (int32_t delay), (dspRecord, delay))
ORQ_RTAS_CDSP_SHELL_OPERATION (SUpdateDSPPeripheral, (int32_t value), (dspRecord, value))
ORQ_RTAS_CDSP_SHELL_OPERATION (SGetDSPCodeInfo, (int16_t index, void* info), (dspRecord, index, info))
#undef ORQ_RTAS_CDSP_SHELL_OPERATION

uint8_t* CDSP::GetHostPortWindow() { return hostPortWindow; }
// These are words 8 and 11 of the DSP information, as Initialize copied them.
uint32_t CDSP::GetFirstCopiedWord() { return copiedWords[0]; }
uint32_t CDSP::GetSecondCopiedWord() { return copiedWords[1]; }

void CDSP::SynchronisationRead()
{
    // Bound access skips the driver's synchronisation read.
    if (boundAccess == 0)
        dsi::SynchronisationRead (dspRecord);
}

void CDSP::StoreHostPortWindow (uint8_t* window) noexcept
{
    // In bound mode no window is kept, so every direct path sees null and answers kErrNoHostPort
    // or a clear bit. Both members always hold the same pointer.
    portWindow = boundAccess != 0 ? nullptr : window;
    hostPortWindow = portWindow;
}

void CDSP::SetHostPortWindow (uint8_t* window)
{
    StoreHostPortWindow (window);
    const auto type = GetCardType();
    // The card type is asked for after the window is stored. Type 18 sets both flags, 19 sets only
    // the second, and -1 from a failure sets neither.
    cardIsType18 = type == 18 ? 1 : 0;
    cardIsType18Or19 = type == 18 || type == 19 ? 1 : 0;
    // Control bit 0 is cleared only when HasDirectPort holds, after the card flags are set.
    if (HasDirectPort())
        ClearControlBit (0);
}

//==============================================================================
// Host flags and bits.
int32_t CDSP::GetBoundHostBit (int16_t bit)
{
    uint8_t state = 0;
    // Answers 1 for set, 0 for clear and -1 when the driver reports an error, in every access
    // mode.
    return dsi::bound::DsiGetHostBit (dspRecord, bit, &state) == 0 ? (state != 0 ? 1 : 0) : -1;
}

void CDSP::SetBoundHostBit (int16_t bit, bool set) { dsi::bound::DsiSetHostBit (dspRecord, bit, uint8_t (set ? 1 : 0)); }

bool CDSP::GetControlFlag (int16_t bit, int16_t boundBit)
{
    // Bound mode reads the bound bit, and a -1 counts as clear. The direct path reads the control
    // byte and reads clear when there is no window.
    if (boundAccess != 0)
        return GetBoundHostBit (boundBit) == 1;
    return portWindow != nullptr && BitOf (ReadPort (hostport::kControl), bit);
}

void CDSP::SetControlFlagTo (int16_t bit, int16_t boundBit, bool set)
{
    if (boundAccess != 0)
        return SetBoundHostBit (boundBit, set);
    if (set)
        SetControlBit (bit);
    else
        ClearControlBit (bit);
}

bool CDSP::GetStatusFlag (int16_t bit, int16_t boundBit)
{
    if (boundAccess != 0)
    {
        // A bound read that fails (-1) falls back to the status byte. In bound mode there is no
        // window, so that fallback reads clear.
        const auto state = GetBoundHostBit (boundBit);
        if (state >= 0)
            return state == 1;
    }
    return portWindow != nullptr && BitOf (ReadPort (hostport::kStatus), bit);
}

bool CDSP::GetHostFlag0() { return GetControlFlag (kHostFlag0Bit, kBoundFlag0); }
void CDSP::SetHostFlag0() { SetControlFlagTo (kHostFlag0Bit, kBoundFlag0, true); }
void CDSP::SetHostFlag0To (bool set) { SetControlFlagTo (kHostFlag0Bit, kBoundFlag0, set); }
void CDSP::ClearHostFlag0() { SetControlFlagTo (kHostFlag0Bit, kBoundFlag0, false); }
bool CDSP::GetHostFlag1() { return GetControlFlag (kHostFlag1Bit, kBoundFlag1); }
void CDSP::SetHostFlag1() { SetControlFlagTo (kHostFlag1Bit, kBoundFlag1, true); }
void CDSP::SetHostFlag1To (bool set) { SetControlFlagTo (kHostFlag1Bit, kBoundFlag1, set); }
void CDSP::ClearHostFlag1() { SetControlFlagTo (kHostFlag1Bit, kBoundFlag1, false); }
bool CDSP::GetHostFlag2() { return GetStatusFlag (kHostFlag2Bit, kBoundFlag2); }
bool CDSP::GetHostFlag3() { return GetStatusFlag (kHostFlag3Bit, kBoundFlag3); }

int32_t CDSP::GetStatusBit (int16_t bit)
{
    // Answers -1 without a record. Unlike the host flags, the same bit number goes to the bound
    // entries.
    if (dspRecord == nullptr)
        return -1;
    if (boundAccess != 0)
        return GetBoundHostBit (bit);
    return portWindow != nullptr && BitOf (ReadPort (hostport::kStatus), bit) ? 1 : 0;
}

int32_t CDSP::GetControlBit (int16_t bit)
{
    if (dspRecord == nullptr)
        return -1;
    if (boundAccess != 0)
        return GetBoundHostBit (bit);
    return portWindow != nullptr && BitOf (ReadPort (hostport::kControl), bit) ? 1 : 0;
}

void CDSP::SetControlBit (int16_t bit)
{
    // Bound mode passes any bit number to the driver. On the direct path the control byte is read,
    // the bit ORed in and the byte written back, so the other bits keep their read values.
    if (boundAccess != 0)
        return SetBoundHostBit (bit, true);
    // The window's control byte holds bits 0 to 7; others are the driver's.
    if (portWindow != nullptr && bit >= 0 && bit < 8)
        WritePort (hostport::kControl, uint8_t (ReadPort (hostport::kControl) | (1u << bit)));
}

void CDSP::ClearControlBit (int16_t bit)
{
    if (boundAccess != 0)
        return SetBoundHostBit (bit, false);
    // The same read-modify-write with the bit masked out; bits outside 0 to 7 are ignored.
    if (portWindow != nullptr && bit >= 0 && bit < 8)
        WritePort (hostport::kControl, uint8_t (ReadPort (hostport::kControl) & ~(1u << bit)));
}
} // namespace rtas
