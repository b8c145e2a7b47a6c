/*
 * Drives an Onyx chip's host port in one of two ways. With bound access, each command, word
 * transfer and status wait goes to a dsi library call. With a direct port, the chip's registers
 * are read and written through the current host-port access. Register waits poll until a mask
 * condition holds and throw CTimedOutException once the tick deadline or the platform clock bound
 * passes; UnlessTimedOut turns that into the port time-out code. The transfer operations return
 * the no-host-port error when there is no record, or when the record offers neither bound access
 * nor a direct port.
 */
#include "formats/rtas/dsp/COnyxChipDSP.h"

#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/HostToolbox.h"
#include "platform/Clock.h"

#include <cstring>

namespace rtas
{
namespace
{
// Bit numbers that GetBoundHostBit reads for status flags 8, 16 and 32 under bound access. The
// control masks are the bits that the host-bit operations set, clear and test.
constexpr int16_t kBoundStatusBit8 = 7, kBoundStatusBit16 = 8, kBoundStatusBit32 = 9;
constexpr uint32_t kControlMask8 = 8, kControlMask16 = 16, kControlMask32 = 32;

// Joins the counter's two words with the first one low, so words {5, 1} give 0x100000005.
uint64_t HostCounter()
{
    uint32_t words[2] = {};
    toolbox::ReadCounter64 (words);
    return uint64_t (words[0]) | uint64_t (words[1]) << 32;
}

// What a wait that gives up makes of the operation.
template <typename Operation>
int16_t UnlessTimedOut (Operation&& operation)
{
    // Only CTimedOutException is caught; any other exception from the operation passes on to the
    // caller.
    try
    {
        operation();
        return 0;
    }
    catch (const CTimedOutException&)
    {
        return int16_t (kErrHostPortTimeout);
    }
}

// Words sent without waiting, but for these positions (2, 8, 14, ...).
bool SentWithWaiting (int32_t position) { return position % 6 == 2; }
} // namespace

// commandBase points at the onyxHostCommandBase member instead of copying it. A subclass
// constructor that assigns that member afterwards, as the Presto chip does with 74, therefore
// changes what the pointer reads.
COnyxChipDSP::COnyxChipDSP()
{
    addressOffset = 0x8001c0;
    commandBase = &onyxHostCommandBase;
    commandScale = 2;
}

//==============================================================================
uint32_t* COnyxChipDSP::RegisterAddress (onyx::Register which) const
{
    // The window holds one pointer per register in Register order, read with memcpy so the bytes
    // need no alignment. For example, kStatus (1) reads the pointer that starts sizeof(pointer)
    // bytes in, which is 8 bytes on a 64-bit build.
    uint32_t* address = nullptr;
    std::memcpy (&address, PortWindow() + size_t (which) * sizeof (address), sizeof (address));
    return address;
}

uint32_t COnyxChipDSP::ReadRegister (onyx::Register which)
{
    // Every register read and write is bracketed by the same pair of synchronisation reads, in
    // this order.
    SynchronisationRead();
    const auto value = CurrentHostPortAccess().ReadRegister (RegisterAddress (which));
    SynchronisationRead();
    return value;
}

void COnyxChipDSP::WriteRegister (onyx::Register which, uint32_t value)
{
    SynchronisationRead();
    CurrentHostPortAccess().WriteRegister (RegisterAddress (which), value);
    SynchronisationRead();
}

void COnyxChipDSP::Wait (onyx::Register which, uint32_t mask, bool clear)
{
    // The deadline may wrap past zero; the signed difference at the deadline check keeps the
    // comparison correct. For example, with a deadline of 10 and a tick count of 0xFFFFFFF8, the
    // difference is negative, so the wait continues.
    const uint32_t deadline = toolbox::TickCount() + onyx::kWaitTicks;
    // Both host counters can stall (a toolbox without the 64-bit counter
    // answers 0 for ever), so the platform's clock bounds the wait as well.
    auto& clock = orq::currentClock();
    const auto started = clock.milliseconds();
    const auto timeOut = [&] {
        if (clock.milliseconds() - started > onyx::kWaitMilliseconds)
            throw CTimedOutException {};
    };
    for (;;)
    {
        // Lets the 64-bit counter advance by kPollCounterUnits (2) between register reads. timeOut
        // runs inside the loop so that a stalled counter cannot spin forever.
        for (const auto start = HostCounter(); HostCounter() - start < onyx::kPollCounterUnits;)
            timeOut();
        const auto value = ReadRegister (which) & mask;
        // With clear, the wait ends once no bit of the mask is set; otherwise it ends once any bit
        // is set. For example, with mask 4 and a register value of 6, the set-wait returns and the
        // clear-wait keeps polling.
        if (clear ? value == 0 : value != 0)
            return;
        if (int32_t (toolbox::TickCount() - deadline) > 0)
            throw CTimedOutException {};
        timeOut();
    }
}

//==============================================================================
int16_t COnyxChipDSP::DirectHostCommand (int32_t command)
{
    // The first wait makes sure no earlier command is pending. The second holds the call until the
    // chip drops the pending bit for this one. The value written is IssuedCommand's result plus
    // one.
    return UnlessTimedOut ([&] {
        Wait (onyx::kCommand, onyx::kCommandPending, true);
        WriteRegister (onyx::kCommand, uint32_t (IssuedCommand (command)) + 1u);
        Wait (onyx::kCommand, onyx::kCommandPending, true);
    });
}

int16_t COnyxChipDSP::HostCommand (int32_t command)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    // Bound access hands the command to dsi with kHostPortTimeout. A record without bound access
    // or a direct port gets the no-host-port error.
    if (IsBoundAccess())
        return dsi::bound::DsiDoHostCommand (dspRecord, IssuedCommand (command), dsi::kHostPortTimeout);
    return HasDirectPort() ? DirectHostCommand (command) : int16_t (kErrNoHostPort);
}

int16_t COnyxChipDSP::HostCommandOnEmptyPort (int32_t command)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    if (IsBoundAccess())
        return dsi::DoHostCommandOnEmptyHostPort (dspRecord, IssuedCommand (command), dsi::kHostPortTimeout);
    if (! HasDirectPort())
        return int16_t (kErrNoHostPort);
    // The command goes out only once the status shows kMayWrite. A nonzero wait result, such as
    // the time-out code, is returned and the command is not sent.
    if (auto result = WaitForStatusMask (onyx::kMayWrite))
        return result;
    return DirectHostCommand (command);
}

int16_t COnyxChipDSP::DirectSendWord (int32_t word, bool waitBefore)
{
    return UnlessTimedOut ([&] {
        // With waitBefore, the write is surrounded by transmit-ready waits; without it, the word
        // is written at once.
        if (waitBefore)
            Wait (onyx::kStatus, onyx::kTransmitReady);
        WriteRegister (onyx::kTransmit, uint32_t (word));
        if (waitBefore)
            Wait (onyx::kStatus, onyx::kTransmitReady);
    });
}

int16_t COnyxChipDSP::SendWord (int32_t word)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    if (IsBoundAccess())
        return dsi::bound::DsiSendLo24of32 (dspRecord, word, dsi::kHostPortTimeout);
    return HasDirectPort() ? DirectSendWord (word, true) : int16_t (kErrNoHostPort);
}

int16_t COnyxChipDSP::SendWords (const int32_t* words, int32_t count)
{
    // A negative count, or null words with a positive count, is rejected before the record is
    // checked. A count of 0 with null words returns 0 when there is a record.
    if (count < 0 || (count > 0 && words == nullptr))
        return int16_t (kErrNullPointer);
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    // The access mode is checked again for each word. The loop stops at the first nonzero result,
    // and the words before it stay sent.
    for (int32_t i = 0; i < count; ++i)
    {
        int16_t result;
        if (IsBoundAccess())
            result = dsi::bound::DsiSendLo24of32 (dspRecord, words[i], hostport::kArrayTimeout);
        else if (! HasDirectPort())
            result = int16_t (kErrNoHostPort);
        else
            result = DirectSendWord (words[i], i == count - 1 || SentWithWaiting (i));
        if (result != 0)
            return result;
    }
    return 0;
}

int32_t COnyxChipDSP::ReceiveWord()
{
    int32_t word = -1;
    // Returns the word, or -1 whenever ReceiveWords reports an error.
    return ReceiveWords (&word, 1) == 0 ? word : -1;
}

int16_t COnyxChipDSP::ReceiveWords (int32_t* words, int32_t count)
{
    if (count < 0 || (count > 0 && words == nullptr))
        return int16_t (kErrNullPointer);
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    for (int32_t i = 0; i < count; ++i)
    {
        if (IsBoundAccess())
        {
            // Under bound access, each word is read by dsi with the array timeout. The direct path
            // below waits for receive-ready before each register read.
            if (auto result = dsi::bound::DsiGetLo24ofS32 (dspRecord, &words[i], hostport::kArrayTimeout))
                return result;
            continue;
        }
        if (! HasDirectPort())
            return int16_t (kErrNoHostPort);
        if (auto result = WaitForStatusMask (onyx::kReceiveReady))
            return result;
        words[i] = hostport::SignExtend24 (ReadRegister (onyx::kReceive));
    }
    return 0;
}

// Accepts any value and reports success without touching the port.
int16_t COnyxChipDSP::SSetLeftRightBit (int32_t) { return 0; }

void COnyxChipDSP::SetHostPortWindow (uint8_t* window) { StoreHostPortWindow (window); }

//==============================================================================
bool COnyxChipDSP::SendWordIfReady (int32_t word)
{
    if (! HasDirectPort())
        return CProcessDSP::SendWordIfReady (word);
    // Checks the status once and does not wait. A false answer leaves the word unsent, so the
    // caller can try again.
    if ((ReadRegister (onyx::kStatus) & onyx::kMayWrite) == 0)
        return false;
    WriteRegister (onyx::kTransmit, uint32_t (word));
    return true;
}

bool COnyxChipDSP::ReceiveWordIfReady (int32_t* word)
{
    if (! HasDirectPort())
        return CProcessDSP::ReceiveWordIfReady (word);
    if ((ReadRegister (onyx::kStatus) & onyx::kReceiveReady) == 0)
        return false;
    const auto received = hostport::SignExtend24 (ReadRegister (onyx::kReceive));
    // A null word still consumes the received value from the port.
    if (word != nullptr)
        *word = received;
    return true;
}

bool COnyxChipDSP::CanSendWord()
{
    // Without a direct port the base answer is always true.
    return HasDirectPort() ? (ReadRegister (onyx::kStatus) & onyx::kMayWrite) != 0 : CProcessDSP::CanSendWord();
}

bool COnyxChipDSP::CanReceiveWord()
{
    return HasDirectPort() ? (ReadRegister (onyx::kStatus) & onyx::kReceiveReady) != 0 : CProcessDSP::CanReceiveWord();
}

//==============================================================================
int16_t COnyxChipDSP::WaitForStatusMask (uint32_t mask)
{
    if (dspRecord == nullptr)
        return int16_t (kErrNoHostPort);
    if (IsBoundAccess())
        return dsi::WaitHostBitsByMask (dspRecord, int32_t (mask));
    if (! HasDirectPort())
        return int16_t (kErrNoHostPort);
    return UnlessTimedOut ([&] { Wait (onyx::kStatus, mask); });
}

void COnyxChipDSP::SetControlMask (uint32_t mask)
{
    if (HasDirectPort())
        WriteRegister (onyx::kControl, ReadRegister (onyx::kControl) | mask);
}

void COnyxChipDSP::ClearControlMask (uint32_t mask)
{
    if (HasDirectPort())
        WriteRegister (onyx::kControl, ReadRegister (onyx::kControl) & ~mask);
}

bool COnyxChipDSP::AllControlMaskBitsSet (uint32_t mask)
{
    // Every bit of the mask must be set; without a direct port the answer is false.
    return HasDirectPort() && (ReadRegister (onyx::kControl) & mask) == mask;
}

// The qualified calls bypass any subclass override of AllControlMaskBitsSet, while the set and
// clear calls below still dispatch virtually.
bool COnyxChipDSP::TestHostBitA() { return COnyxChipDSP::AllControlMaskBitsSet (kControlMask8); }
bool COnyxChipDSP::TestHostBitB() { return COnyxChipDSP::AllControlMaskBitsSet (kControlMask16); }
void COnyxChipDSP::SetHostBitA() { SetControlMask (kControlMask8); }
void COnyxChipDSP::ClearHostBitA() { ClearControlMask (kControlMask8); }
void COnyxChipDSP::SetControlMask16() { SetControlMask (kControlMask16); }
void COnyxChipDSP::ClearControlMask16() { ClearControlMask (kControlMask16); }
bool COnyxChipDSP::TestControlMask32() { return COnyxChipDSP::AllControlMaskBitsSet (kControlMask32); }
void COnyxChipDSP::SetControlMask32() { SetControlMask (kControlMask32); }
void COnyxChipDSP::ClearControlMask32() { ClearControlMask (kControlMask32); }

bool COnyxChipDSP::StatusFlag (uint32_t mask, int16_t boundBit)
{
    // Bound access asks for the bound bit and counts only 1 as set. A direct port tests any bit of
    // the mask in the status register. Otherwise the answer is false.
    if (IsBoundAccess())
        return GetBoundHostBit (boundBit) == 1;
    return HasDirectPort() && (ReadRegister (onyx::kStatus) & mask) != 0;
}

bool COnyxChipDSP::GetStatusFlag8() { return StatusFlag (8, kBoundStatusBit8); }
bool COnyxChipDSP::GetStatusFlag16() { return StatusFlag (16, kBoundStatusBit16); }
bool COnyxChipDSP::GetStatusFlag32() { return StatusFlag (32, kBoundStatusBit32); }
// There is no bound-access branch here; the flag is read only through a direct port.
bool COnyxChipDSP::GetStatusFlag64() { return HasDirectPort() && (ReadRegister (onyx::kStatus) & onyx::kFurtherFlag) != 0; }

// These slots answer 0 or do nothing on this chip.
int32_t COnyxChipDSP::Routine91() { return 0; }
int32_t COnyxChipDSP::Routine92() { return 0; }
int32_t COnyxChipDSP::Routine93() { return 0; }
void COnyxChipDSP::Routine94() {}
void COnyxChipDSP::Routine95() {}
void COnyxChipDSP::Routine96() {}

// Receives a word and discards both the word and any error.
void COnyxChipDSP::DropReceivedWord() { ReceiveWord(); }

int16_t COnyxChipDSP::ChangeBits (int32_t kind, int32_t address, int32_t first, int32_t second)
{
    // Kinds 0, 1 and 2 select the X, Y and P bit changers; any other kind gives kErrCheckFailed.
    switch (kind)
    {
        case 0: return SChangeXBits (address, first, second);
        case 1: return SChangeYBits (address, first, second);
        case 2: return SChangePBits (address, first, second);
        default: return int16_t (kErrCheckFailed);
    }
}

// The three operations differ only in the two arguments passed on: Set passes (0, value), Change
// passes (-1, value) and Clear passes (value, 0).
int16_t COnyxChipDSP::SetMemoryBits (int32_t kind, int32_t address, int32_t value) { return ChangeBits (kind, address, 0, value); }
int16_t COnyxChipDSP::ChangeMemoryBits (int32_t kind, int32_t address, int32_t value) { return ChangeBits (kind, address, -1, value); }
int16_t COnyxChipDSP::ClearMemoryBits (int32_t kind, int32_t address, int32_t value) { return ChangeBits (kind, address, value, 0); }
} // namespace rtas
