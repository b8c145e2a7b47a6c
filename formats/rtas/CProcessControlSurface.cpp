// The control-surface names, listeners and tokens of an instance.  Until the
// engine connection supplies them, an instance reserves no names, registers
// no listeners and sends no tokens.

#include "formats/rtas/CProcess.h"

namespace rtas
{
void CProcess::DoIdle() {}

int32_t CProcess::ReserveInstanceName (uint32_t) { return 0; }
int32_t CProcess::ReserveControlNames() { return 0; }
int32_t CProcess::RegisterControlListeners() { return 0; }
int32_t CProcess::FreeInstanceName() { return 0; }
int32_t CProcess::FreeControlNames() { return 0; }
int32_t CProcess::DeleteControlListeners() { return 0; }
int32_t CProcess::BeginControlTouch (int32_t) { return 0; }
int32_t CProcess::EndControlTouch (int32_t) { return 0; }
int32_t CProcess::HandleUnknownToken (SDSControlToken*) { return 0; }

int32_t CProcess::DispatchValueToken (int32_t, uint32_t, int32_t) { return 0; }
} // namespace rtas
