#pragma once

#include "formats/vst2/VstPluginRecord.h"

// The six functions whose addresses the record holds.  Each finds the
// owning effect through the record and forwards its arguments unchanged.
namespace VstEntryPoints
{
intptr_t ORQ_CDECL dispatcher (VstPluginRecord* record, int32_t opcode, int32_t index,
                               intptr_t value, void* ptr, float opt);
void ORQ_CDECL processAccumulating (VstPluginRecord* record, float** inputs, float** outputs, int32_t frames);
void ORQ_CDECL setParameter (VstPluginRecord* record, int32_t index, float value);
float ORQ_CDECL getParameter (VstPluginRecord* record, int32_t index);
void ORQ_CDECL processFloat (VstPluginRecord* record, float** inputs, float** outputs, int32_t frames);
void ORQ_CDECL processDouble (VstPluginRecord* record, double** inputs, double** outputs, int32_t frames);
} // namespace VstEntryPoints
