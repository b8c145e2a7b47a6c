/*
 * Describes a port to the host and defines the input and output constructors, which number each
 * port and keep it registered in its owning plug-in's inputs or outputs for its lifetime.
 */
#include "formats/rtas/pluginapi/CPlugInPort.h"

#include "formats/rtas/pluginapi/CPlugIn.h"
#include "formats/rtas/pluginapi/HostObjectService.h"

namespace rtas
{
void CPlugInPort::Describe()
{
    WordStream description;
    description.PushWord (1);
    description.PushPointer (plugIn);
    description.PushWord (DescriptionWord (uint32_t (number)));
    PublishObjectDescription (this, description);
}

CPlugInInput::CPlugInInput (CPlugIn* owner, int32_t portNumber)
    : CPlugInPort (owner, NextNumberIfZero (portNumber, owner->Inputs().GetCount()))
{
    owner->Inputs().Add (this);
    AnnounceObjectCreated (this, HostObjectKind::input);
}

CPlugInInput::~CPlugInInput()
{
    // The port leaves its owner's set before the destroyed announcement, the reverse of the order
    // used in the constructor.
    GetPlugIn()->Inputs().Remove (this);
    AnnounceObjectDestroyed (this);
}

CPlugInOutput::CPlugInOutput (CPlugIn* owner, int32_t portNumber)
    : CPlugInPort (owner, NextNumberIfZero (portNumber, owner->Outputs().GetCount()))
{
    owner->Outputs().Add (this);
    AnnounceObjectCreated (this, HostObjectKind::output);
}

CPlugInOutput::~CPlugInOutput()
{
    GetPlugIn()->Outputs().Remove (this);
    AnnounceObjectDestroyed (this);
}
} // namespace rtas
