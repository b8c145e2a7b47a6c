#pragma once

// A chip owned by processes: serialises its shell operations and messages
// with a host lock of its own, and exchanges numbered messages with the DSP
// code through the message host command.

#include "formats/rtas/dsp/CDSP.h"
#include "formats/rtas/host/DigiExtInterface.h"

#include <initializer_list>

namespace rtas
{
class CProcessDSP : public CDSP
{
public:
    CProcessDSP() = default;
    ~CProcessDSP() override;                                                            // 0

    void Initialize (DSPRecord* record) override;                                       // 1
    bool Enter() override;                                                              // 3
    void Leave() override;                                                              // 4
    int16_t SInitShell() override;                                                      // 35
    int16_t SStartShell() override;                                                     // 36
    int16_t SGetDSPCodeInfo (int16_t index, void* info) override;                       // 42

    // Messages: the message number first, selectors as 16-bit values (-1 for
    // none), addresses moved by the address offset.
    virtual int32_t Message0();                                                         // 48
    virtual int16_t Message1 (int16_t a, int16_t b, int32_t c, int32_t d);              // 49
    virtual int16_t Message2 (int16_t a, int16_t b, int32_t c, int32_t d);              // 50
    virtual int16_t Message1WithFirstMask (int16_t a, int16_t b, int32_t c);            // 51
    virtual int16_t Message2WithSecondMask (int16_t a, int16_t b, int32_t c);           // 52
    virtual int16_t Message3 (int32_t a, int32_t b, int32_t c);                         // 53
    virtual int16_t Message4 (int32_t a, int32_t b, int32_t c);                         // 54
    virtual int16_t Message6 (int32_t a, int32_t b, bool flag);                         // 55
    virtual int16_t Message7 (int32_t a, int32_t b, bool flag);                         // 56
    virtual int16_t SetAddress (int32_t a);                                             // 57
    virtual int16_t SetInputAndOutput (int16_t input, int16_t output);                  // 58
    virtual void GetInputAndOutput (int16_t* input, int16_t* output);                   // 59

    // Sends the state: message 9 with the four values and the state word
    // count, then the state words, the second block's word count and the
    // further count as single words, then the second block's words.  -108
    // when a block is missing or smaller than its words.
    virtual int16_t SetStateData (HostHandle stateBlock, int32_t stateWordCount, HostHandle secondBlock,
                                  int32_t secondWordCount, int32_t furtherCount, int32_t a, int32_t b, int32_t c,
                                  int32_t d);                                           // 60
    virtual int16_t Message11 (int32_t a, int32_t b, int32_t c);                        // 61
    virtual int32_t Message13 (int32_t a, int32_t b);                                   // 62
    virtual int32_t Message12();                                                        // 63
    virtual int16_t Message14();                                                        // 64
    virtual int16_t Message15 (int32_t flag, int32_t* replies);                         // 65
    virtual int16_t Message15For (int32_t a, int32_t b, int32_t flag, int64_t* value);  // 66
    virtual int16_t GetCurrentTimeOfDay (int64_t* timeOfDay);                           // 67
    virtual void LockOnce();                                                            // 68
    virtual int32_t GetAddressOffset();                                                 // 69
    virtual void SetMessageHostCommand (int16_t command);                               // 70
    virtual void SetShellInitHostCommand (int16_t command);                             // 71
    virtual void SetShellStartHostCommand (int16_t command);                            // 72
    virtual bool SendWordIfReady (int32_t word);                                        // 73
    virtual bool ReceiveWordIfReady (int32_t* word);                                    // 74
    virtual bool CanSendWord();                                                         // 75
    virtual bool CanReceiveWord();                                                      // 76

    int32_t GetLockNesting() const noexcept { return lockNesting; }
    int16_t GetLastStoredSelector() const noexcept { return lastStoredSelector; }

    static constexpr int16_t kStateMemoryError = -108;

protected:
    int32_t addressOffset = 0xffc0;
    int32_t firstChannelMask = 0x3f;
    int32_t secondChannelMask = 0x3f;

private:
    // One message with its replies, between Enter and Leave.
    int16_t Send (std::initializer_list<int32_t> words, int32_t replyCount = 0, int32_t* replies = nullptr);
    int32_t SendForReply (std::initializer_list<int32_t> words);
    int32_t Offset (int32_t address) const noexcept { return int32_t (uint32_t (address) + uint32_t (addressOffset)); }

    int16_t inputSelector = -1;
    int16_t outputSelector = -1;
    int16_t lastStoredSelector = 0;
    int16_t messageHostCommand = 13;
    int16_t shellInitHostCommand = 0;
    int16_t shellStartHostCommand = 1;
    void* hostLock = nullptr;
    int32_t lockNesting = 0;
    uint8_t entered = 0;
};
} // namespace rtas
