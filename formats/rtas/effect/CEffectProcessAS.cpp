/*
 * Implements the offline effect instance. Connection queries and changes go to an
 * EffectConnections view over two fixed tables of kConnections entries, each holding a host
 * offline buffer record pointer. Initialise runs the effect process's setup and then the
 * AfterInitialise hook. The master bypass control's value is mirrored into bypassState, which both
 * offline steps receive, and the frames each step reports are added to the host's running total
 * with saturation. Key 5 texts go to the KeyFiveText hook and every other key goes to the effect
 * process.
 */
#include "formats/rtas/effect/CEffectProcessAS.h"

#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "formats/rtas/host/HostToolbox.h"

#include <new>

namespace rtas
{
// Records reinterprets each table as an array of record pointers, so each entry must be exactly a
// pointer's size.
static_assert (sizeof (ConnectionEntry) == sizeof (OfflineBufferRecord*), "connections carry record pointers");

CEffectProcessAS::CEffectProcessAS() = default;

CEffectProcessAS::~CEffectProcessAS()
{
    // The adaptor is deleted only for processing category 3.
    if (GetProcessingCategory() == 3)
        delete adaptor;
}

// These are the defaults: no extra setup, a prepare step that adds no frames, and no key 5 text.
void CEffectProcessAS::AfterInitialise() {}
int32_t CEffectProcessAS::OfflinePrepareStep (uint8_t) { return 0; }
int32_t CEffectProcessAS::KeyFiveText (char*) { return kErrNotHandled; }

int32_t CEffectProcessAS::Initialise()
{
    // AfterInitialise runs whatever the base setup answered, and the base's result is what the
    // host sees.
    const int32_t result = CEffectProcess::Initialise();
    AfterInitialise();
    return result;
}

int32_t CEffectProcessAS::CreateAdaptor (const SPlugInSpecifier& specifier)
{
    // The adaptor is given the two tables' addresses as integers and no render callback.
    return CAdaptorPlugIn::CreateAndPublish (adaptor, specifier, this, reinterpret_cast<uintptr_t> (inputConnections),
                                             reinterpret_cast<uintptr_t> (outputConnections), nullptr);
}

// Each call builds a new view over the two tables with kConnections entries, so range checks live
// in EffectConnections.
int32_t CEffectProcessAS::IsInputConnected (int32_t input, uint8_t* connected) { return Connections().IsInputConnected (input, connected); }
int32_t CEffectProcessAS::IsOutputFree (int32_t output, uint8_t* free) { return Connections().IsOutputFree (output, free); }
int32_t CEffectProcessAS::IsOutputConnected (int32_t output, uint8_t* connected) { return Connections().IsOutputConnected (output, connected); }
int32_t CEffectProcessAS::ConnectInput (int32_t input, int32_t connection) { return Connections().ConnectInput (input, connection); }
int32_t CEffectProcessAS::ConnectOutput (int32_t output, int32_t connection) { return Connections().ConnectOutput (output, connection); }
int32_t CEffectProcessAS::DisconnectInput (int32_t input) { return Connections().DisconnectInput (input); }
int32_t CEffectProcessAS::DisconnectOutput (int32_t output) { return Connections().DisconnectOutput (output); }

int32_t CEffectProcessAS::GetShortLatency (int16_t* latency)
{
    return AnswerOut (latency, int16_t (0));
}

int32_t CEffectProcessAS::GetDefaultAudioFormat (int16_t a, int16_t b, uint8_t* format)
{
    return FillDefaultAudioFormat (a, b, reinterpret_cast<OfflineAudioFormat*> (format));
}

int32_t CEffectProcessAS::VerifyAudioFormat (int16_t a, int16_t b, uint8_t* format)
{
    return CheckAudioFormat (a, b, reinterpret_cast<const OfflineAudioFormat*> (format));
}

// Totals saturate rather than wrap.
static void AddFrames (int32_t* total, int32_t frames) noexcept
{
    // A null total is ignored. Example: 2147483000 plus 1000 is 2147484000 in 64 bits, which is
    // clamped to INT32_MAX.
    if (total == nullptr)
        return;
    const int64_t sum = int64_t (*total) + frames;
    *total = int32_t (sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
}

// Every output record takes the first input record's position.
int32_t CEffectProcessAS::Routine101()
{
    int16_t outputs = 0;
    // The result is ignored, so a failed query leaves the count at 0 and no positions are copied.
    GetNumOutputs (&outputs);
    // The count is clamped to 0..kConnections. For example, -1 copies to no outputs and 60 copies
    // to 48.
    CopyFirstOfflinePositionToAll (Records (inputConnections), Records (outputConnections),
                                   outputs < 0 ? 0 : (outputs > kConnections ? kConnections : outputs));
    return 0;
}

int32_t CEffectProcessAS::Routine104 (int32_t* total)
{
    // The step sees the bypass state last set through the master bypass control.
    AddFrames (total, OfflinePrepareStep (bypassState));
    return 0;
}

int32_t CEffectProcessAS::Routine105 (int32_t* total)
{
    AddFrames (total, OfflineRenderStep (bypassState));
    return 0;
}

int32_t CEffectProcessAS::SetControlValueInternal (int32_t control, int32_t value)
{
    // Any positive value means bypassed, and zero or negative clears it. The mirror is updated
    // before the value is stored.
    if (IsMasterBypassControl (control))
        bypassState = value > 0 ? 1 : 0;
    return CProcess::SetControlValueInternal (control, value);
}

int32_t CEffectProcessAS::GetStringForKey (int32_t key, uint8_t* text)
{
    if (key != kKeyFiveText)
        return CEffectProcess::GetStringForKey (key, text);
    // The text bytes are handed on as characters with no null check here.
    return KeyFiveText (reinterpret_cast<char*> (text));
}
} // namespace rtas
