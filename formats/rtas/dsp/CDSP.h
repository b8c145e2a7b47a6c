#pragma once

// One DSP chip on a host DSP card, seen through its DSI driver record: loads
// the plug-in's DSP code into a shell on the chip, talks to the chip through
// its host port and exposes the shell operations.  The host port is reached
// through the bound DSI entries once the binding counts, else directly
// through the window the information block gives.

#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/HostRecords.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace rtas
{
using dsi::DSPRecord;
using dsi::ShellRecord;

// The generic host-port window, byte offsets.
namespace hostport
{
    inline constexpr size_t kControl = 3;   // bit 3 host flag 0, bit 4 host flag 1
    inline constexpr size_t kCommand = 7;   // bit 7 set while a command is pending
    inline constexpr size_t kStatus  = 11;  // bit 0 readable, 1 writable, 2 empty port; 3, 4 host flags 2, 3
    inline constexpr size_t kDataHigh = 23, kDataMiddle = 27, kDataLow = 31;
    inline constexpr size_t kWindowSize = 32;

    inline constexpr uint8_t kCommandPending = 0x80;
    inline constexpr int kStatusReadable = 0, kStatusWritable = 1, kStatusEmptyPort = 2;

    // Polls of a direct wait before it gives up.
    inline constexpr int32_t kPollLimit = 1000000;
    // Time-outs handed to the bound entries for arrays.
    inline constexpr int32_t kArrayTimeout = 2000000000;

    // A 24-bit data word as a signed 32-bit value.
    constexpr int32_t SignExtend24 (uint32_t value) noexcept
    {
        value &= 0xffffffu;
        return value >= 0x800000u ? int32_t (value) - 0x1000000 : int32_t (value);
    }
} // namespace hostport

class CDSP
{
public:
    CDSP() = default;
    virtual ~CDSP();                                                                    // 0

    CDSP (const CDSP&) = delete;
    CDSP& operator= (const CDSP&) = delete;

    virtual void Initialize (DSPRecord* record);                                        // 1
    virtual void UnloadShell();                                                         // 2
    virtual bool Enter();                                                               // 3
    virtual void Leave();                                                               // 4
    virtual void Routine5();                                                            // 5
    virtual DSPRecord* FindFreeDSP();                                                   // 6
    virtual void LoadDSPCode (int16_t codeId, int16_t resourceId);                      // 7
    virtual int16_t HostCommand (int32_t command);                                      // 8
    virtual int16_t HostCommandOnEmptyPort (int32_t command);                           // 9
    virtual int16_t HostCommandWithData (int32_t command, int32_t replyCount, int32_t* replies,
                                         int32_t argumentCount, ...);                   // 10
    virtual int16_t HostCommandWithDataArray (int32_t command, int32_t replyCount, int32_t* replies,
                                              int32_t argumentCount, const int32_t* arguments); // 11
    virtual int16_t HostCommandAfterData (int32_t command, int32_t replyCount, int32_t* replies,
                                          int32_t argumentCount, ...);                  // 12
    virtual int16_t HostCommandAfterDataArray (int32_t command, int32_t replyCount, int32_t* replies,
                                               int32_t argumentCount, const int32_t* arguments); // 13
    virtual int32_t ReceiveWord();                                                      // 14
    virtual int16_t SendWord (int32_t word);                                            // 15
    virtual int16_t SendWords (const int32_t* words, int32_t count);                    // 16
    virtual int16_t ReceiveWords (int32_t* words, int32_t count);                       // 17
    virtual int32_t GetCardType();                                                      // 18
    virtual int32_t GetKind();                                                          // 19
    virtual DSPRecord* GetDSPRecord();                                                  // 20
    virtual void SetDSPRecord (DSPRecord* record);                                      // 21
    virtual ShellRecord* GetShellRecord();                                              // 22
    virtual int32_t GetShellClientValue();                                              // 23
    virtual void SetShellClientValue (int32_t value);                                   // 24

    // The DSI shell operations on the DSP record, each between Enter and Leave.
    virtual int16_t SGetXWord (int32_t address, int32_t* word);                         // 25
    virtual int16_t SGetYWord (int32_t address, int32_t* word);                         // 26
    virtual int16_t SGetPWord (int32_t address, int32_t* word);                         // 27
    virtual int16_t SChangeXBits (int32_t address, int32_t first, int32_t second);      // 28
    virtual int16_t SChangeYBits (int32_t address, int32_t first, int32_t second);      // 29
    virtual int16_t SChangePBits (int32_t address, int32_t first, int32_t second);      // 30
    virtual int16_t SExecute (int16_t address);                                         // 31
    virtual int16_t SSetLeftRightBit (int32_t value);                                   // 32
    virtual int16_t SGetControlLatch (int32_t* value);                                  // 33
    virtual int16_t SSetControlLatch (int32_t value);                                   // 34
    virtual int16_t SInitShell();                                                       // 35
    virtual int16_t SStartShell();                                                      // 36
    virtual int16_t SPauseShell();                                                      // 37
    virtual int16_t SResumeShell();                                                     // 38
    virtual int16_t SSetInputDelay (int32_t delay);                                     // 39
    virtual int16_t SSetOutputDelay (int32_t delay);                                    // 40
    virtual int16_t SUpdateDSPPeripheral (int32_t value);                               // 41
    virtual int16_t SGetDSPCodeInfo (int16_t index, void* info);                        // 42

    virtual uint8_t* GetHostPortWindow();                                               // 43
    virtual uint32_t GetFirstCopiedWord();                                              // 44
    virtual uint32_t GetSecondCopiedWord();                                             // 45
    virtual void SynchronisationRead();                                                 // 46
    virtual void SetHostPortWindow (uint8_t* window);                                   // 47

    // Host flags 0 and 1 (control bits 3 and 4), 2 and 3 (status bits 3 and 4).
    bool GetHostFlag0();
    void SetHostFlag0();
    void SetHostFlag0To (bool set);
    void ClearHostFlag0();
    bool GetHostFlag1();
    void SetHostFlag1();
    void SetHostFlag1To (bool set);
    void ClearHostFlag1();
    bool GetHostFlag2();
    bool GetHostFlag3();

    // Bit n of the status or control byte; -1 without a record.
    int32_t GetStatusBit (int16_t bit);
    int32_t GetControlBit (int16_t bit);
    void SetControlBit (int16_t bit);
    void ClearControlBit (int16_t bit);

    int16_t RaiseUseCount() noexcept { return ++useCount; }
    int16_t LowerUseCount() noexcept { return --useCount; }
    int16_t GetUseCount() const noexcept { return useCount; }

    bool IsBoundAccess() const noexcept { return boundAccess != 0; }

protected:
    // Entered (slot 3) for a scope's length and left (slot 4) however it ends.
    class EnteredScope
    {
    public:
        explicit EnteredScope (CDSP& chip) : chip (chip) { chip.Enter(); }
        ~EnteredScope() { chip.Leave(); }
        EnteredScope (const EnteredScope&) = delete;
        EnteredScope& operator= (const EnteredScope&) = delete;

    private:
        CDSP& chip;
    };

    // Host-command base: added to every command.
    int32_t hostCommandBase = 18;

    // The direct path: a window to talk through and no binding.
    bool HasDirectPort() const noexcept { return boundAccess == 0 && portWindow != nullptr; }
    uint8_t* PortWindow() const noexcept { return portWindow; }

    // Keeps the window for the register accessors and for slot 43 (none
    // once the binding counts).
    void StoreHostPortWindow (uint8_t* window) noexcept;

    // The command as the port receives it: moved by the command base, and
    // doubled on the ports whose command register takes it so.
    int32_t IssuedCommand (int32_t command) const noexcept
    {
        return int32_t ((uint32_t (command) + uint32_t (*commandBase)) * commandScale);
    }
    const int32_t* commandBase = &hostCommandBase;
    uint32_t commandScale = 1;

    // Commands, words and replies of a data-list command; the port
    // operations of the chip's class carry them.
    int16_t DataListExchange (int32_t command, bool dataFirst, int32_t replyCount, int32_t* replies,
                              int32_t argumentCount, const int32_t* arguments);

    uint8_t ReadPort (size_t offset);
    void WritePort (size_t offset, uint8_t value);

    // The received word's three data bytes, sign-extended (once the port
    // has said it is readable).
    int32_t ReadDataWord();

    // Polls the byte until (byte & mask) == expected, with the
    // synchronisation read each time; kErrHostPortTimeout at the poll limit.
    int16_t WaitForPort (size_t offset, uint8_t mask, uint8_t expected);

    // The host bit through the bound entry; -1 when the entry fails.
    int32_t GetBoundHostBit (int16_t bit);
    void SetBoundHostBit (int16_t bit, bool set);

    DSPRecord* dspRecord = nullptr;
    uint8_t information[dsi::kInformationBlockSize] = {};

private:
    int16_t ArgumentsInTheCall (bool dataFirst, int32_t command, int32_t replyCount, int32_t* replies,
                                int32_t argumentCount, va_list list);

    bool GetControlFlag (int16_t bit, int16_t boundBit);
    void SetControlFlagTo (int16_t bit, int16_t boundBit, bool set);
    bool GetStatusFlag (int16_t bit, int16_t boundBit);

    uint8_t* portWindow = nullptr;    // for the register accessors
    uint8_t* hostPortWindow = nullptr; // what slot 43 answers
    uint32_t copiedWords[3] = {};
    ShellRecord* shellRecord = nullptr;
    int16_t useCount = 0;
    uint8_t cardIsType18 = 0;
    uint8_t cardIsType18Or19 = 0;
    int32_t shellClientValue = 0;
    uint8_t boundAccess = 0;
};

// The most arguments one host command with data list carries in its call.
inline constexpr int32_t kMaxCallArguments = 32;
} // namespace rtas
