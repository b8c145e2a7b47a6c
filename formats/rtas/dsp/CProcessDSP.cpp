/*
 * Extends the base chip with a host lock, created when the chip is initialised and held around
 * each host-port exchange. Messages to the chip's code are built as word lists: the message number
 * first, then parameter words, with kNone (-1) filling unused slots. Send issues each list with
 * the message host command and collects the reply words. Replies wider than 24 bits are joined
 * from two words by Combined. The host-port hooks here are defaults that answer ready and send or
 * receive unconditionally; chip subclasses replace them.
 */
#include "formats/rtas/dsp/CProcessDSP.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/HostLockService.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/base/ToolboxHolders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace rtas
{
namespace
{
constexpr int32_t kNone = -1;
constexpr size_t kMaxLockNameCharacters = 127;
// The high word's weight in Combined, 2^24. For example, high 2 and low 0x1000005 give 2 *
// 16777216 + 5 = 33554437, because only the low 24 bits of the low word are kept.
constexpr int64_t kHighWordScale = int64_t (1) << 24;

void DebugMessage (const char* text)
{
    // Builds a length-prefixed message capped at 255 characters, so a 300-character text sends its
    // first 255 characters.
    uint8_t message[256] = {};
    const auto length = std::min<size_t> (std::strlen (text), 255);
    message[0] = uint8_t (length);
    std::memcpy (message + 1, text, length);
    toolbox::DebugMessage (message);
}

// Two reply words as one value: the high word's 24 bits above the low
// word's, in 64 bits so that no value wraps.
int64_t Combined (int32_t high, int32_t low) { return int64_t (high) * kHighWordScale + int64_t (uint32_t (low) & 0xffffffu); }

// A block's words while it stays locked; null when it does not hold `count`.
class LockedWords
{
public:
    LockedWords (HostHandle block, int32_t count) : block (block)
    {
        // Locks only when the handle and its master pointer are non-null, the count is
        // non-negative and the block holds count * 4 bytes. The 64-bit product cannot overflow.
        // For example, count 100 needs 400 bytes, so a 399-byte block leaves words() null.
        if (block != nullptr && *block != nullptr && count >= 0
            && int64_t (toolbox::BlockSize (block)) >= int64_t (count) * 4)
            lock.emplace (block);
    }

    const int32_t* words() const { return valid() ? reinterpret_cast<const int32_t*> (*block) : nullptr; }
    bool valid() const noexcept { return lock.has_value(); }

private:
    HostHandle block;
    std::optional<HostBlockLockHolder> lock;
};
} // namespace

CProcessDSP::~CProcessDSP()
{
    auto* service = GetHostLockService();
    // The lock is destroyed only while the service is still usable.
    if (hostLock != nullptr && IsHostLockServiceUsable (service))
        service->DestroyLock (hostLock);
}

void CProcessDSP::Initialize (DSPRecord* record)
{
    CDSP::Initialize (record);

    auto* service = GetHostLockService();
    if (service == nullptr)
        return;
    const auto version = service->GetVersion();
    // Version 1 gets an unnamed lock, and version 2 or above a named one. Lower versions get no
    // lock, so Enter and Leave only keep their counters.
    if (version == 1)
        hostLock = service->CreateLock();
    if (version < 2)
        return;

    uint8_t dspName[256] = {};
    char name[sizeof "CProcessDSP<> cr" + kMaxLockNameCharacters] = {};
    if (SGetDSPCodeInfo (1, dspName) == 0)
    {
        // The code name comes with a leading length byte and is capped at 127 characters, which
        // the buffer's size allows for. A code named "Verb" gives "CProcessDSP<Verb> cr".
        const int length = int (std::min<size_t> (dspName[0], kMaxLockNameCharacters));
        std::snprintf (name, sizeof name, "CProcessDSP<%.*s> cr", length, reinterpret_cast<const char*> (dspName + 1));
    }
    else
    {
        std::snprintf (name, sizeof name, "CProcessDSP <unknown> cr");
    }
    hostLock = service->CreateNamedLock (name);
}

bool CProcessDSP::Enter()
{
    auto* service = GetHostLockService();
    if (hostLock != nullptr && IsHostLockServiceUsable (service))
        service->Lock (hostLock);
    // Answers true only when no Enter was outstanding; a nested Enter answers false. Leave clears
    // entered at every call, so after any Leave the next Enter reports first again.
    ++lockNesting;
    const bool first = entered == 0;
    entered = 1;
    return first;
}

void CProcessDSP::Leave()
{
    entered = 0;
    --lockNesting;
    auto* service = GetHostLockService();
    if (hostLock != nullptr && IsHostLockServiceUsable (service))
        service->Unlock (hostLock);
}

int16_t CProcessDSP::SInitShell()
{
    EnteredScope scope (*this);
    return HostCommand (shellInitHostCommand);
}

int16_t CProcessDSP::SStartShell()
{
    EnteredScope scope (*this);
    return HostCommand (shellStartHostCommand);
}

int16_t CProcessDSP::SGetDSPCodeInfo (int16_t index, void* info)
{
    // The chip-state hook is asked first, then the plug-in group. Any answer other than
    // kErrNoHostService is final and is cut to 16 bits; only that answer falls through to the base
    // CDSP lookup.
    auto ask = TheChipDSPState().groupDSPCodeInfo;
    auto* group = TheLibraryState().values.plugInGroupInstance;
    int32_t answer = kErrNoHostService;
    if (ask != nullptr)
        answer = ask (dspRecord, index, info);
    else if (group != nullptr)
        answer = group->GroupHook110 (reinterpret_cast<uintptr_t> (dspRecord), index, info);
    if (answer != kErrNoHostService)
        return int16_t (ErrorCodeIn16Bits (answer));
    return CDSP::SGetDSPCodeInfo (index, info);
}

//==============================================================================
int16_t CProcessDSP::Send (std::initializer_list<int32_t> words, int32_t replyCount, int32_t* replies)
{
    EnteredScope scope (*this);
    // The words go out as the data array of the message host command, and replyCount reply words
    // are read into replies.
    return HostCommandWithDataArray (messageHostCommand, replyCount, replies, int32_t (words.size()), words.begin());
}

int32_t CProcessDSP::SendForReply (std::initializer_list<int32_t> words)
{
    int32_t reply = 0;
    const auto result = Send (words, 1, &reply);
    // A nonzero send result is returned in place of the reply.
    return result != 0 ? result : reply;
}

int32_t CProcessDSP::Message0()
{
    const auto reply = SendForReply ({ 0, kNone, kNone });
    Send ({ 0, kNone, kNone });
    return reply;
}

int16_t CProcessDSP::Message1 (int16_t a, int16_t b, int32_t c, int32_t d) { return Send ({ 1, a, b, c, Offset (d) }); }
int16_t CProcessDSP::Message2 (int16_t a, int16_t b, int32_t c, int32_t d) { return Send ({ 2, a, b, c, Offset (d) }); }
int16_t CProcessDSP::Message1WithFirstMask (int16_t a, int16_t b, int32_t c) { return Message1 (a, b, c, firstChannelMask); }
int16_t CProcessDSP::Message2WithSecondMask (int16_t a, int16_t b, int32_t c) { return Message2 (a, b, c, secondChannelMask); }
int16_t CProcessDSP::Message3 (int32_t a, int32_t b, int32_t c) { return Send ({ 3, a, b, c }); }
int16_t CProcessDSP::Message4 (int32_t a, int32_t b, int32_t c) { return Send ({ 4, a, b, c }); }
int16_t CProcessDSP::Message6 (int32_t a, int32_t b, bool flag) { return Send ({ 6, a, b, flag ? 0xffffff : 0 }); }
int16_t CProcessDSP::Message7 (int32_t a, int32_t b, bool flag) { return Send ({ 7, a, b, flag ? 0xffffff : 0 }); }

int16_t CProcessDSP::SetAddress (int32_t a)
{
    // The selector is stored cut to 16 bits even when the send fails.
    lastStoredSelector = int16_t (a);
    return Send ({ 7, kNone, kNone, Offset (a) });
}

int16_t CProcessDSP::SetInputAndOutput (int16_t input, int16_t output)
{
    inputSelector = input;
    outputSelector = output;
    return Send ({ 8, kNone, kNone, Offset (input), Offset (output) });
}

void CProcessDSP::GetInputAndOutput (int16_t* input, int16_t* output)
{
    if (input != nullptr)
        *input = inputSelector;
    if (output != nullptr)
        *output = outputSelector;
}

int16_t CProcessDSP::SetStateData (HostHandle stateBlock, int32_t stateWordCount, HostHandle secondBlock,
                                   int32_t secondWordCount, int32_t furtherCount, int32_t a, int32_t b, int32_t c,
                                   int32_t d)
{
    // A missing block or master pointer is refused before any lock is taken.
    if (stateBlock == nullptr || *stateBlock == nullptr)
    {
        DebugMessage ("CProcessDSP::SetStateData anXStateMem == NULL.");
        return kStateMemoryError;
    }

    EnteredScope scope (*this);
    LockedWords state (stateBlock, stateWordCount);
    if (! state.valid())
    {
        DebugMessage ("CProcessDSP::SetStateData anXStateMem valid, but too small!");
        return kStateMemoryError;
    }
    // The second block's count is checked the same way before its words are read.
    LockedWords second (secondBlock, secondWordCount);
    // The second block is required only when secondWordCount is positive.
    if (secondWordCount > 0 && ! second.valid())
        return kStateMemoryError;

    // The order is: the six-word header through the host command, then the state words, the second
    // count, furtherCount, and finally the second block's words. The first error stops the rest.
    const int32_t header[] = { 9, a, b, c, d, stateWordCount };
    int16_t result = HostCommandWithDataArray (messageHostCommand, 0, nullptr, int32_t (std::size (header)), header);
    if (result == 0)
        result = SendWords (state.words(), stateWordCount);
    if (result == 0)
        result = SendWord (secondWordCount);
    if (result == 0)
        result = SendWord (furtherCount);
    if (result == 0 && secondWordCount > 0)
        result = SendWords (second.words(), secondWordCount);
    return result;
}

int16_t CProcessDSP::Message11 (int32_t a, int32_t b, int32_t c)
{
    // A reply or error of -1 from message 12 is taken to mean there is no code on the chip.
    if (Message12() == -1)
        return int16_t (kErrNoDSPCode);
    // Splits a into its top 8 bits and low 24 bits, so 0x12345678 is sent as 0x12 and 0x345678.
    return Send ({ 11, kNone, kNone, c, b, int32_t (uint32_t (a) >> 24), int32_t (uint32_t (a) & 0xffffffu) });
}

int32_t CProcessDSP::Message13 (int32_t a, int32_t b) { return SendForReply ({ 13, a, b }); }
int32_t CProcessDSP::Message12() { return SendForReply ({ 12, kNone, kNone }); }
int16_t CProcessDSP::Message14() { return Send ({ 14, kNone, kNone }); }

int16_t CProcessDSP::Message15 (int32_t flag, int32_t* replies)
{
    int32_t words[2] = {};
    const auto result = Send ({ 15, kNone, kNone, flag }, 2, words);
    if (replies != nullptr)
        std::copy (words, words + 2, replies);
    return result;
}

int16_t CProcessDSP::Message15For (int32_t a, int32_t b, int32_t flag, int64_t* value)
{
    // With b equal to kNone, nothing is sent and value is left unchanged.
    if (b == kNone)
        return 0;
    int32_t words[2] = {};
    // Message 15 is sent first without the flag and then with it; only the second send reads the
    // two reply words.
    auto result = Send ({ 15, a, b });
    if (result == 0)
        result = Send ({ 15, a, b, flag }, 2, words);
    if (result == 0 && value != nullptr)
        *value = Combined (words[0], words[1]);
    return result;
}

int16_t CProcessDSP::GetCurrentTimeOfDay (int64_t* timeOfDay)
{
    int32_t words[2] = {};
    const auto result = Send ({ 16, kNone, kNone }, 2, words);
    if (result != 0)
        return result;
    // A negative high word is only logged; the value is still combined and returned.
    if (words[0] < 0)
        DebugMessage ("CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g");
    if (timeOfDay != nullptr)
        *timeOfDay = Combined (words[0], words[1]);
    return 0;
}

void CProcessDSP::LockOnce()
{
    // Enter followed by Leave returns only after the host lock has been taken, so it waits out any
    // current holder.
    Enter();
    Leave();
}

int32_t CProcessDSP::GetAddressOffset() { return addressOffset; }
void CProcessDSP::SetMessageHostCommand (int16_t command) { messageHostCommand = command; }
void CProcessDSP::SetShellInitHostCommand (int16_t command) { shellInitHostCommand = command; }
void CProcessDSP::SetShellStartHostCommand (int16_t command) { shellStartHostCommand = command; }

bool CProcessDSP::SendWordIfReady (int32_t word)
{
    // The base version sends unconditionally and answers true whatever SendWord returns.
    SendWord (word);
    return true;
}

bool CProcessDSP::ReceiveWordIfReady (int32_t* word)
{
    const auto received = ReceiveWord();
    if (word != nullptr)
        *word = received;
    return true;
}

bool CProcessDSP::CanSendWord() { return true; }
bool CProcessDSP::CanReceiveWord() { return true; }
} // namespace rtas
