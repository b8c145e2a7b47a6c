#include "hosts/rtas/HostPortSimulator.h"

#include "formats/rtas/dsp/CDSP.h"
#include "formats/rtas/dsp/COnyxChipDSP.h"

#include <cstring>

namespace rtas_host
{
namespace port = rtas::hostport;
namespace onyx = rtas::onyx;

void HostPortSimulator::queueReplies (const std::vector<int32_t>& words)
{
    std::lock_guard<std::mutex> guard (state);
    replies.insert (replies.end(), words.begin(), words.end());
}

void HostPortSimulator::setStalled (bool isStalled)
{
    std::lock_guard<std::mutex> guard (state);
    stalled = isStalled;
}

void HostPortSimulator::attachRegisters (rtas::dsi::DSPRecord& dsp)
{
    std::lock_guard<std::mutex> guard (state);
    for (size_t i = 0; i < registers.size(); ++i)
    {
        uint32_t* address = &registers[i];
        // Each register's address is stored as raw pointer bytes at offset i times the pointer
        // size, so with 8-byte pointers register 2 lands at byte 16. These addresses are valid
        // only while this simulator lives; reset zeroes the values but keeps the addresses.
        std::memcpy (dsp.information + i * sizeof (address), &address, sizeof (address));
    }
}

std::vector<HostPortSimulator::Received> HostPortSimulator::received() const
{
    std::lock_guard<std::mutex> guard (state);
    return log;
}

std::vector<uint32_t> HostPortSimulator::wordsReceived() const
{
    std::lock_guard<std::mutex> guard (state);
    std::vector<uint32_t> words;
    for (auto& entry : log)
        if (entry.kind == Received::word)
            words.push_back (entry.value);
    return words;
}

uint8_t HostPortSimulator::controlByte() const
{
    std::lock_guard<std::mutex> guard (state);
    return control;
}

uint32_t HostPortSimulator::controlRegister() const
{
    std::lock_guard<std::mutex> guard (state);
    return registers[onyx::kControl];
}

void HostPortSimulator::setStatusRegisterBits (uint32_t bits)
{
    std::lock_guard<std::mutex> guard (state);
    extraStatus = bits;
}

void HostPortSimulator::reset()
{
    std::lock_guard<std::mutex> guard (state);
    stalled = false;
    replies.clear();
    log.clear();
    control = 0;
    partialWord = 0;
    partialBytes = 0;
    replyWord = 0;
    registers = {};
    extraStatus = 0;
}

//==============================================================================
int32_t HostPortSimulator::nextReply()
{
    // An empty queue gives 0, which the window and register reads pass on as an all-zero word
    // rather than an error.
    if (replies.empty())
        return 0;
    const auto word = replies.front();
    replies.pop_front();
    return word;
}

int16_t HostPortSimulator::boundCommand (int32_t command)
{
    std::lock_guard<std::mutex> guard (state);
    // A stalled port logs nothing, because the check comes before the log entry.
    if (stalled)
        return int16_t (rtas::kErrHostPortTimeout);
    log.push_back ({ Received::command, uint32_t (command) });
    return 0;
}

int16_t HostPortSimulator::boundSend (int32_t word)
{
    std::lock_guard<std::mutex> guard (state);
    if (stalled)
        return int16_t (rtas::kErrHostPortTimeout);
    takeWord (uint32_t (word));
    return 0;
}

int16_t HostPortSimulator::boundReceive (int32_t* word)
{
    std::lock_guard<std::mutex> guard (state);
    // Unlike the window and register reads, an empty queue here is a time-out.
    if (stalled || replies.empty())
        return int16_t (rtas::kErrHostPortTimeout);
    if (word != nullptr)
        *word = rtas::hostport::SignExtend24 (uint32_t (nextReply()));
    return 0;
}

int16_t HostPortSimulator::boundDataList (int32_t command, int32_t replyCount, int32_t* replies,
                                          int32_t argumentCount, const int32_t* arguments)
{
    // No lock is held across the steps; each call takes the mutex itself, since std::mutex is not
    // recursive. The first failing step stops the rest and its code is returned: a stalled port
    // fails at the command, and no arguments are sent.
    int16_t result = boundCommand (command);
    for (int32_t i = 0; result == 0 && arguments != nullptr && i < argumentCount; ++i)
        result = boundSend (arguments[i]);
    for (int32_t i = 0; result == 0 && replies != nullptr && i < replyCount; ++i)
        result = boundReceive (&replies[i]);
    return result;
}

uint8_t HostPortSimulator::statusByte() const
{
    // A stalled port shows no readable, writable or empty-port bit.
    if (stalled)
        return 0;
    // The readable bit is set only while a reply is queued; the writable and empty-port bits are
    // always set.
    return uint8_t ((replies.empty() ? 0 : 1u << port::kStatusReadable) | 1u << port::kStatusWritable
                    | 1u << port::kStatusEmptyPort);
}

uint32_t HostPortSimulator::statusRegister() const
{
    // When stalled, only the bits the test added are visible.
    if (stalled)
        return extraStatus;
    return onyx::kTransmitReady | onyx::kMayWrite | (replies.empty() ? 0 : onyx::kReceiveReady) | extraStatus;
}

// Only 24 bits are kept: 0x12345678 is logged as 0x345678.
void HostPortSimulator::takeWord (uint32_t value) { log.push_back ({ Received::word, value & 0xffffffu }); }

uint8_t HostPortSimulator::ReadByte (uint8_t*, size_t offset)
{
    std::lock_guard<std::mutex> guard (state);
    switch (offset)
    {
        case port::kControl: return control;
        // A stalled port shows the command as pending for good.
        case port::kCommand: return stalled ? port::kCommandPending : 0;
        case port::kStatus: return statusByte();
        case port::kDataHigh:
            // Reading the high byte pops the next reply and latches it, and the middle and low
            // bytes read from that latch. The high byte must therefore come first: reply 0xABCDEF
            // reads as 0xAB, 0xCD, 0xEF.
            replyWord = uint32_t (nextReply());
            return uint8_t (replyWord >> 16);
        case port::kDataMiddle: return uint8_t (replyWord >> 8);
        case port::kDataLow: return uint8_t (replyWord);
        default: return 0;
    }
}

void HostPortSimulator::WriteByte (uint8_t*, size_t offset, uint8_t value)
{
    std::lock_guard<std::mutex> guard (state);
    switch (offset)
    {
        case port::kControl: control = value; break;
        // Commands written through the byte window are logged even while stalled, unlike
        // boundCommand.
        case port::kCommand: log.push_back ({ Received::command, value }); break;
        // A high byte starts a new word and discards any half-built one.
        case port::kDataHigh: partialWord = uint32_t (value) << 16; partialBytes = 1; break;
        case port::kDataMiddle: partialWord |= uint32_t (value) << 8; ++partialBytes; break;
        case port::kDataLow:
            partialWord |= value;
            // A word is taken only after high, middle and low bytes in turn; otherwise the bytes
            // are dropped. The counter restarts either way.
            if (++partialBytes == 3)
                takeWord (partialWord);
            partialBytes = 0;
            break;
        default: break;
    }
}

uint32_t HostPortSimulator::ReadRegister (uint32_t* reg)
{
    std::lock_guard<std::mutex> guard (state);
    // Registers are known by address, so only pointers into this simulator's array match; any
    // other address reads 0, and writes to it are ignored.
    if (reg == &registers[onyx::kStatus])
        return statusRegister();
    if (reg == &registers[onyx::kCommand])
        return stalled ? onyx::kCommandPending : 0;
    if (reg == &registers[onyx::kReceive])
        return uint32_t (nextReply()) & 0xffffffu;
    if (reg == &registers[onyx::kControl])
        return registers[onyx::kControl];
    return 0;
}

void HostPortSimulator::WriteRegister (uint32_t* reg, uint32_t value)
{
    std::lock_guard<std::mutex> guard (state);
    // A write to the command register is logged even while stalled; writes to the status or
    // receive register are ignored.
    if (reg == &registers[onyx::kCommand])
        log.push_back ({ Received::command, value });
    else if (reg == &registers[onyx::kTransmit])
        takeWord (value);
    else if (reg == &registers[onyx::kControl])
        registers[onyx::kControl] = value;
}
} // namespace rtas_host
