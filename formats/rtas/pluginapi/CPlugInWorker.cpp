/*
 * Keeps each worker registered in its owning plug-in's workers for its lifetime, and describes the
 * worker's callback, sets, name and reserved word to the host.
 */
#include "formats/rtas/pluginapi/CPlugInWorker.h"

#include "formats/rtas/pluginapi/CPlugIn.h"
#include "formats/rtas/pluginapi/HostObjectService.h"

namespace rtas
{
// The owner is dereferenced at once, so it must not be null and must outlive the worker, whose
// destructor removes the worker from the same set.
CPlugInWorker::CPlugInWorker (CPlugIn* owner, PlugInRenderCallback callback, const char* workerName)
    : plugIn (owner), renderCallback (callback), name (workerName)
{
    plugIn->Workers().Add (this);
    AnnounceObjectCreated (this, HostObjectKind::worker);
}

CPlugInWorker::~CPlugInWorker()
{
    plugIn->Workers().Remove (this);
    AnnounceObjectDestroyed (this);
}

void CPlugInWorker::Describe()
{
    WordStream description;
    description.PushWord (1);
    // The callback is converted to a data pointer so PushPointer can take it.
    description.PushPointer (reinterpret_cast<const void*> (renderCallback));
    description.PushWord (4);
    description.PushSet (dataStructures);
    description.PushSet (inputs);
    description.PushSet (outputs);
    description.PushSet (extraSet);
    description.PushPointer (name);
    // reserved keeps its initial 0, since nothing shown assigns it, so this word is built from 0.
    description.PushWord (DescriptionWord (uint32_t (reserved)));
    PublishObjectDescription (this, description);
}
} // namespace rtas
