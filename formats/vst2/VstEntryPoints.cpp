/*
 * Bridges the host's calls on the shared record to the AudioEffect that owns it: each entry reads
 * record->owner and forwards its arguments. The dispatcher alone does more: it lets the effect
 * handle every opcode, close included, and on close deletes the effect afterwards. After that, no
 * entry may be called with that record.
 */
#include "formats/vst2/VstEntryPoints.h"

#include "formats/vst2/AudioEffect.h"

namespace VstEntryPoints
{
intptr_t ORQ_CDECL dispatcher (VstPluginRecord* record, int32_t opcode, int32_t index,
                               intptr_t value, void* ptr, float opt)
{
    AudioEffect* effect = record->owner;
    // Dispatch comes first so the effect handles close while it still exists; for close this
    // result is dropped and 1 is answered.
    const intptr_t result = effect->dispatchOpcode (opcode, index, value, ptr, opt);

    // Closing ends the effect, and its record with it.
    if (opcode == effectClose)
    {
        delete effect;
        return 1;
    }
    return result;
}

void ORQ_CDECL processAccumulating (VstPluginRecord* record, float** inputs, float** outputs, int32_t frames)
{
    record->owner->processAccumulate (inputs, outputs, frames);
}

void ORQ_CDECL setParameter (VstPluginRecord* record, int32_t index, float value)
{
    record->owner->setParameterValue (index, value);
}

float ORQ_CDECL getParameter (VstPluginRecord* record, int32_t index)
{
    return record->owner->getParameterValue (index);
}

void ORQ_CDECL processFloat (VstPluginRecord* record, float** inputs, float** outputs, int32_t frames)
{
    record->owner->processFloatBlock (inputs, outputs, frames);
}

void ORQ_CDECL processDouble (VstPluginRecord* record, double** inputs, double** outputs, int32_t frames)
{
    record->owner->processDoubleBlock (inputs, outputs, frames);
}
} // namespace VstEntryPoints
