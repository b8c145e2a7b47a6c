/*
 * Keeps each control registered in its owning plug-in's controls for its lifetime. Defines the
 * table-driven operations and the helpers they share for names, texts and out values.
 */
#include "formats/rtas/pluginapi/CSNPlugInControl.h"

#include "formats/rtas/pluginapi/CPlugIn.h"
#include "formats/rtas/pluginapi/HostObjectService.h"

#include <cstring>

namespace rtas
{
// The owner is dereferenced here and again in the destructor, so it must outlive the control.
CSNPlugInControl::CSNPlugInControl (CPlugIn* owner) : plugIn (owner)
{
    plugIn->Controls().Add (this);
    AnnounceObjectCreated (this, HostObjectKind::control);
}

CSNPlugInControl::~CSNPlugInControl()
{
    plugIn->Controls().Remove (this);
    AnnounceObjectDestroyed (this);
    // Names are freed only after the control has left its plug-in's set.
    controlNames.FreeAll();
}

#define ORQ_RTAS_DEFINE_SN_CONTROL_OPERATION(slot, result, name, parameters, answer) \
    result CSNPlugInControl::name parameters answer
ORQ_RTAS_SN_CONTROL_OPERATIONS (ORQ_RTAS_DEFINE_SN_CONTROL_OPERATION)
#undef ORQ_RTAS_DEFINE_SN_CONTROL_OPERATION

int32_t CSNPlugInControl::ChooseName (NameBuffer& buffer, uint8_t* out) const noexcept
{
    // Fills the buffer from the owned names. When a flag out is given it is set to 0, and the
    // answer is always 0.
    ChooseFittingName (controlNames, buffer);
    if (out != nullptr)
        *out = 0;
    return 0;
}

// The older API's texts are short C texts; the host's buffers hold these.
int32_t CSNPlugInControl::WriteText (char* text, const char* value) noexcept
{
    // Copies the value together with its terminator, strlen plus one bytes: 2 bytes for "0" and 1
    // byte for an empty text. A null destination is skipped.
    if (text != nullptr)
        std::memcpy (text, value, std::strlen (value) + 1);
    return 0;
}

// Each non-null out is set to 0 and the answer is 0.
int32_t CSNPlugInControl::ClearOuts (int32_t* first, int32_t* second) noexcept
{
    if (first != nullptr)
        *first = 0;
    if (second != nullptr)
        *second = 0;
    return 0;
}
} // namespace rtas
