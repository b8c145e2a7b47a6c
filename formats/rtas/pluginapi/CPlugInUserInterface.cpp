/*
 * Expands the operation table once more, defining each base CPlugInUserInterface operation with
 * the answer body the table lists.
 */
#include "formats/rtas/pluginapi/CPlugInUserInterface.h"

namespace rtas
{
#define ORQ_RTAS_DEFINE_USER_INTERFACE_OPERATION(slot, result, name, parameters, answer) \
    result CPlugInUserInterface::name parameters answer
ORQ_RTAS_PLUGIN_USER_INTERFACE_OPERATIONS (ORQ_RTAS_DEFINE_USER_INTERFACE_OPERATION)
#undef ORQ_RTAS_DEFINE_USER_INTERFACE_OPERATION
} // namespace rtas
