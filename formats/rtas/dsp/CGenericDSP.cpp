/*
 * Keeps one stored value and supplies host-bit defaults: both tests answer false, and setting or
 * clearing a bit does nothing.
 */
#include "formats/rtas/dsp/CGenericDSP.h"

namespace rtas
{
void CGenericDSP::SetGenericValue (int32_t value) { genericValue = value; }
int32_t CGenericDSP::GetGenericValue() { return genericValue; }
bool CGenericDSP::TestHostBitA() { return false; }
bool CGenericDSP::TestHostBitB() { return false; }
void CGenericDSP::SetHostBitA() {}
void CGenericDSP::ClearHostBitA() {}
} // namespace rtas
