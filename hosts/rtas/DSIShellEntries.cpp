// The DSP-card interface stand-in's shell loading, DSP reset and shell
// operations.

#include "hosts/rtas/DSIStandIn.h"

namespace rtas_host
{
namespace
{
// The calls below answer 0 for success.
constexpr int16_t kNoErr = 0;

// Writes one word through the caller's pointer; a null pointer leaves nothing written and answers
// kParamErr.
template <typename T>
int16_t answerWord (T* out, T value)
{
    if (out == nullptr)
        return DSIStandIn::kParamErr;
    *out = value;
    return kNoErr;
}

// Records the call; a null DSP is refused, anything else runs the body.
template <typename Body>
int16_t onDSP (StandInRecorder& recorder, const char* function, DSPRecord* dsp, Body&& body, int64_t value = 0)
{
    // The recorder gets the function name, -1, the body, the DSP and one value to record. The body
    // runs only for a non-null DSP, and no state lock is taken, unlike DSIStandIn::onRecord.
    return recorder.call (function, {}, int16_t (-1), [&] { return dsp == nullptr ? DSIStandIn::kParamErr : body(); },
                          dsp, value);
}
} // namespace

ShellRecord* DSIStandIn::GetShellList()
{
    // Answers whatever standardShell gives, with no null check and no lock.
    return recorder.call ("GetShellList", {}, static_cast<ShellRecord*> (nullptr), [this] { return standardShell(); });
}

int16_t DSIStandIn::DsiLoadShell (DSPRecord* dsp, ShellRecord* shell, void* client)
{
    // Both the DSP and the shell must be non-null; the client is only recorded.
    return recorder.call ("DsiLoadShell", {}, int16_t (-1), [=] {
        if (dsp == nullptr || shell == nullptr)
            return kParamErr;
        // The lock is taken because DsiGetDSPShell reads dsp->shell under the same mutex.
        std::lock_guard<std::mutex> guard (state);
        dsp->shell = shell;
        return kNoErr;
    }, dsp, shell, client);
}

int16_t DSIStandIn::ResetDSP (DSPRecord* dsp)
{
    // Resetting a DSP changes nothing; it is recorded and then succeeds.
    return onDSP (recorder, "ResetDSP", dsp, [] { return kNoErr; });
}

int16_t DSIStandIn::SGetXWord (DSPRecord* dsp, int32_t address, int32_t* word)
{
    // The X, Y and P reads add 1, 2 and 3 to the address, so they answer differently for the same
    // address: address 16 reads 17, 18 and 19.
    return onDSP (recorder, "SGetXWord", dsp, [=] { return answerWord (word, address + 1); }, address);
}

int16_t DSIStandIn::SGetYWord (DSPRecord* dsp, int32_t address, int32_t* word)
{
    return onDSP (recorder, "SGetYWord", dsp, [=] { return answerWord (word, address + 2); }, address);
}

int16_t DSIStandIn::SGetPWord (DSPRecord* dsp, int32_t address, int32_t* word)
{
    return onDSP (recorder, "SGetPWord", dsp, [=] { return answerWord (word, address + 3); }, address);
}

// The operations that only take values: recorded with their first value.
#define ORQ_RTAS_DSI_STANDIN_RECORDING(name, value, ...)                                              \
    int16_t DSIStandIn::name (DSPRecord* dsp __VA_ARGS__)                                           \
    {                                                                                               \
        return onDSP (recorder, #name, dsp, [] { return kNoErr; }, int64_t (value));          \
    }

// The empty third argument lets __VA_ARGS__ begin with a comma, which joins the extra parameters
// after dsp. For SChangeXBits the list becomes (DSPRecord* dsp, int32_t address, int32_t,
// int32_t), and address is recorded. SInitShell passes nothing after the comma, so it takes only
// dsp and records 0.
ORQ_RTAS_DSI_STANDIN_RECORDING (SChangeXBits, address, , int32_t address, int32_t, int32_t)
ORQ_RTAS_DSI_STANDIN_RECORDING (SChangeYBits, address, , int32_t address, int32_t, int32_t)
ORQ_RTAS_DSI_STANDIN_RECORDING (SChangePBits, address, , int32_t address, int32_t, int32_t)
ORQ_RTAS_DSI_STANDIN_RECORDING (SExecute, address, , int16_t address)
ORQ_RTAS_DSI_STANDIN_RECORDING (SSetLeftRightBit, value, , int32_t value)
ORQ_RTAS_DSI_STANDIN_RECORDING (SSetControlLatch, value, , int32_t value)
ORQ_RTAS_DSI_STANDIN_RECORDING (SInitShell, 0, )
ORQ_RTAS_DSI_STANDIN_RECORDING (SStartShell, 0, )
ORQ_RTAS_DSI_STANDIN_RECORDING (SPauseShell, 0, )
ORQ_RTAS_DSI_STANDIN_RECORDING (SResumeShell, 0, )
ORQ_RTAS_DSI_STANDIN_RECORDING (SSetInputDelay, delay, , int32_t delay)
ORQ_RTAS_DSI_STANDIN_RECORDING (SSetOutputDelay, delay, , int32_t delay)
ORQ_RTAS_DSI_STANDIN_RECORDING (SUpdateDSPPeripheral, value, , int32_t value)
#undef ORQ_RTAS_DSI_STANDIN_RECORDING

int16_t DSIStandIn::SGetControlLatch (DSPRecord* dsp, int32_t* value)
{
    // The control latch always reads 7. SSetControlLatch stores nothing that would change it.
    return onDSP (recorder, "SGetControlLatch", dsp, [=] { return answerWord (value, int32_t (7)); });
}

int16_t DSIStandIn::SGetDSPCodeInfo (DSPRecord* dsp, int16_t index, void* info)
{
    // Treats info as an int32_t and writes the index there, so index 3 reads back 3. A null info
    // gives kParamErr.
    return onDSP (recorder, "SGetDSPCodeInfo", dsp, [=] {
        return answerWord (static_cast<int32_t*> (info), int32_t (index));
    }, index);
}
} // namespace rtas_host
