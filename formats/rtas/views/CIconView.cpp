/*
 * Loads one 'ICON' resource by id and detaches it so the view owns the handle. It plots the icon
 * into the bounds and frees it when the id changes or the view is destroyed.
 */
#include "formats/rtas/views/CIconView.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/process/PlugInResourceScope.h"
#include "platform/FourCC.h"

#include <utility>

namespace rtas
{
CIconView::~CIconView()
{
    if (icon != nullptr)
        toolbox::DisposeBlock (icon);
}

void CIconView::SetIconID (int32_t id)
{
    if (id == iconId)
        return;
    // The range check comes before any state changes, so a throw keeps the old icon.
    if (id != -1 && (id < INT16_MIN || id > INT16_MAX))
        throw CDAEError (kErrCheckFailed);

    iconId = id;
    if (icon != nullptr)
        toolbox::DisposeBlock (std::exchange (icon, nullptr));
    if (id == -1)
        return;

    PlugInResourceScope resources;
    // A missing resource leaves icon null while iconId keeps the new id, so nothing draws.
    if (auto found = toolbox::GetResource (orq::fourCC ("ICON"), int16_t (id)))
    {
        toolbox::DetachResource (found);
        icon = found;
    }
}

void CIconView::DrawContent (const Rect*)
{
    if (icon != nullptr)
    {
        const auto frame = bounds;
        toolbox::PlotIcon (&frame, icon);
    }
}
} // namespace rtas
