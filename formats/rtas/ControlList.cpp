/*
 * Owns raw CPluginControl pointers: Add takes ownership and the destructor deletes each one. Get
 * subtracts 1 from the index, so indices start at 1, and it throws CDAEError when Contains rejects
 * the index.
 */
#include "formats/rtas/ControlList.h"

#include "formats/rtas/CDAEError.h"
#include "formats/rtas/CPluginControl.h"
#include "formats/rtas/ErrorCodes.h"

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
    // The unique_ptr deletes the control if push_back throws; ownership is released only once the
    // vector holds the pointer.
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
    return *controls[size_t (index - 1)];
}
} // namespace rtas
