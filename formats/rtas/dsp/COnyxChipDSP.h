#pragma once

// An Onyx chip: the host port is a record of 32-bit registers (control,
// status, command, transmit, receive) whose addresses are the window's first
// five words (the data-list commands and the shell start commands reach
// this port through its own command and word operations).  Waits run on the host's tick counter and give up after 30
// ticks.

#include "formats/rtas/dsp/CGenericDSP.h"

#include <cstddef>

namespace rtas
{
// Thrown by the register waits, caught by the transfer operations.
class CTimedOutException
{
};

namespace onyx
{
    enum Register : size_t { kControl, kStatus, kCommand, kTransmit, kReceive, kNumRegisters };

    inline constexpr uint32_t kTransmitReady = 1, kMayWrite = 2, kReceiveReady = 4, kFurtherFlag = 64;
    inline constexpr uint32_t kCommandPending = 1;
    inline constexpr uint32_t kWaitTicks = 30;
    inline constexpr uint64_t kPollCounterUnits = 2;
    // The same time-out on the platform's clock (a host tick is 1/60 s), which
    // ends a wait whose host counters have stalled.
    inline constexpr uint32_t kWaitMilliseconds = kWaitTicks * 1000 / 60;
} // namespace onyx

class COnyxChipDSP : public CGenericDSP
{
public:
    COnyxChipDSP();

    int16_t HostCommand (int32_t command) override;                                     // 8
    int16_t HostCommandOnEmptyPort (int32_t command) override;                          // 9
    int32_t ReceiveWord() override;                                                     // 14
    int16_t SendWord (int32_t word) override;                                           // 15
    int16_t SendWords (const int32_t* words, int32_t count) override;                   // 16
    int16_t ReceiveWords (int32_t* words, int32_t count) override;                      // 17
    int16_t SSetLeftRightBit (int32_t value) override;                                  // 32
    void SetHostPortWindow (uint8_t* window) override;                                  // 47
    bool SendWordIfReady (int32_t word) override;                                       // 73
    bool ReceiveWordIfReady (int32_t* word) override;                                   // 74
    bool CanSendWord() override;                                                        // 75
    bool CanReceiveWord() override;                                                     // 76

    bool TestHostBitA() override;                   // 79: control mask 8 set
    bool TestHostBitB() override;                   // 80: control mask 16 set
    void SetHostBitA() override;                    // 81: set control mask 8
    void ClearHostBitA() override;                  // 82: clear control mask 8
    virtual int16_t WaitForStatusMask (uint32_t mask);                                  // 83
    virtual void SetControlMask16();                                                    // 84
    virtual void ClearControlMask16();                                                  // 85
    virtual bool TestControlMask32();                                                   // 86
    virtual void SetControlMask32();                                                    // 87
    virtual void ClearControlMask32();                                                  // 88
    virtual bool GetStatusFlag8();                                                      // 89
    virtual bool GetStatusFlag16();                                                     // 90
    virtual int32_t Routine91();                                                        // 91
    virtual int32_t Routine92();                                                        // 92
    virtual int32_t Routine93();                                                        // 93
    virtual void Routine94();                                                           // 94
    virtual void Routine95();                                                           // 95
    virtual void Routine96();                                                           // 96
    virtual void SetControlMask (uint32_t mask);                                        // 97
    virtual void ClearControlMask (uint32_t mask);                                      // 98
    virtual bool AllControlMaskBitsSet (uint32_t mask);                                 // 99
    virtual void DropReceivedWord();                                                    // 100
    virtual int16_t SetMemoryBits (int32_t kind, int32_t address, int32_t value);       // 101
    virtual int16_t ChangeMemoryBits (int32_t kind, int32_t address, int32_t value);    // 102
    virtual int16_t ClearMemoryBits (int32_t kind, int32_t address, int32_t value);     // 103
    virtual bool GetStatusFlag64();                                                     // 104
    virtual bool GetStatusFlag32();                                                     // 105

protected:
    int32_t onyxHostCommandBase = 58;

private:
    uint32_t* RegisterAddress (onyx::Register which) const;
    uint32_t ReadRegister (onyx::Register which);
    void WriteRegister (onyx::Register which, uint32_t value);

    // Waits until any bit of the mask is set (or, with `clear`, until all are
    // clear); throws CTimedOutException after 30 ticks.
    void Wait (onyx::Register which, uint32_t mask, bool clear = false);

    int16_t DirectHostCommand (int32_t command);
    int16_t DirectSendWord (int32_t word, bool waitBefore);
    bool StatusFlag (uint32_t mask, int16_t boundBit);
    int16_t ChangeBits (int32_t kind, int32_t address, int32_t first, int32_t second);
};
} // namespace rtas
