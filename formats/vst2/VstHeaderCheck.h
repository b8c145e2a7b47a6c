#pragma once

// Included after VstPluginRecord.h by everything that depends on the record
// layout: fails the build when another header stood in for ours.
#if defined(ORQ_VST2_OWN_RECORD_HEADER)
 #define ORQ_VST2_RECORD_SENTINEL ORQ_VST2_OWN_RECORD_HEADER
#else
 #define ORQ_VST2_RECORD_SENTINEL 0
#endif
static_assert (ORQ_VST2_RECORD_SENTINEL == 0x56737450,
               "formats/vst2/VstPluginRecord.h must be the project's own record header");
