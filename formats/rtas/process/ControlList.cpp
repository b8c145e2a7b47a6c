/*
 * Owns the controls of one instance in a vector of raw pointers. It takes ownership of each
 * control as it is added and deletes all of them when the list is destroyed.
 */
#include "formats/rtas/process/ControlList.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CPluginControl.h"
#include "formats/rtas/host/ErrorCodes.h"

#include <memory>

namespace rtas
{
ControlList::~ControlList()
{
    for (auto* control : controls)
        delete control;
}

void ControlList::Add (CPluginControl* control)
{
    // The control is held by unique_ptr until push_back succeeds, so a throwing push_back still
    // deletes it.
    std::unique_ptr<CPluginControl> owned (control);
    if (owned == nullptr)
        throw CDAEError (kErrNullPointer);

    controls.push_back (owned.get());
    owned.release();
}

CPluginControl& ControlList::Get (int32_t index) const
{
    if (! Contains (index))
        throw CDAEError (kErrNoView);
    // Indices are 1-based, so index 1 reads element 0.
    return *controls[size_t (index - 1)];
}
} // namespace rtas
