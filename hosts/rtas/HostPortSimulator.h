#pragma once

// A DSP card's host port as the chip objects reach it directly: the generic
// byte window (control, command, status and data bytes) and the Onyx
// register record, with a scripted DSP side behind them.  Installed as the
// library's host-port access, it sees every direct access: the DSP side
// takes each command and word as it is written and has replies ready to be
// read, or stalls so that waits time out.

#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/host/HostRecords.h"

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace rtas_host
{
class HostPortSimulator final : public rtas::IHostPortAccess
{
public:
    // What the DSP side took from the host, in order: commands as the byte
    // or register value written, words as 24-bit values.
    struct Received
    {
        enum Kind { command, word } kind;
        uint32_t value;
        bool operator== (const Received& other) const { return kind == other.kind && value == other.value; }
    };

    // The DSP side answers with these words, in order, whenever the host reads.
    void queueReplies (const std::vector<int32_t>& words);

    // A stalled side never acknowledges: commands stay pending, nothing can
    // be written and nothing is ever readable.
    void setStalled (bool stalled);

    // Fills the DSP's information block so that a chip object finds this
    // port's registers through its window (the Onyx layout); the generic
    // window needs nothing there.
    void attachRegisters (rtas::dsi::DSPRecord& dsp);

    std::vector<Received> received() const;
    std::vector<uint32_t> wordsReceived() const;
    uint8_t controlByte() const;
    uint32_t controlRegister() const;
    void setStatusRegisterBits (uint32_t bits);    // extra Onyx status bits (host flags)

    void reset();

    // The DSI stand-in's host-port entries on this port: a command or a word
    // taken, a reply read, or the time-out of a stalled side.
    int16_t boundCommand (int32_t command);
    int16_t boundSend (int32_t word);
    int16_t boundReceive (int32_t* word);
    int16_t boundDataList (int32_t command, int32_t replyCount, int32_t* replies, int32_t argumentCount,
                           const int32_t* arguments);

    uint8_t ReadByte (uint8_t* window, size_t offset) override;
    void WriteByte (uint8_t* window, size_t offset, uint8_t value) override;
    uint32_t ReadRegister (uint32_t* reg) override;
    void WriteRegister (uint32_t* reg, uint32_t value) override;

private:
    int32_t nextReply();
    uint8_t statusByte() const;
    uint32_t statusRegister() const;
    void takeWord (uint32_t value);

    mutable std::mutex state;
    bool stalled = false;
    std::deque<int32_t> replies;
    std::vector<Received> log;

    // The generic window's control byte and the word being assembled.
    uint8_t control = 0;
    uint32_t partialWord = 0;
    int partialBytes = 0;
    uint32_t replyWord = 0;

    // The register record the Onyx window points at.
    std::array<uint32_t, 5> registers {};
    uint32_t extraStatus = 0;
};
} // namespace rtas_host
