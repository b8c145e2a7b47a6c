#pragma once

// An instance's editor view: a view tree the instance owns through the
// process model's view seam.  Control views in the tree are those that are
// also control bindings; other views are not offered as controls.

#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/views/CPlugInView.h"

#include <memory>

namespace rtas
{
class ProcessView final : public IProcessView
{
public:
    // Takes the view (null: kErrNullPointer).
    explicit ProcessView (CPlugInView* view);
    ~ProcessView() override;

    CPlugInView& View() const { return *view; }

    void Initialize() override;
    void Update (Rect* area) override;
    void DispatchClick (EventRecord* event) override;
    void DispatchKey (EventRecord* event, uint8_t* handled) override;
    void GetBounds (Rect* bounds) override;
    void SetPort (OpaqueGrafPtr* port) override;
    void OffsetInvalidating (int16_t horizontal, int16_t vertical) override;
    void Activate() override;
    void Deactivate() override;

    IControlBinding* FindViewByKey (uint32_t key) override;
    IControlBinding* FindSubviewAt (Point where) override;
    int32_t CountChildren() override;
    IControlBinding* GetChild (int32_t index) override;

private:
    std::unique_ptr<CPlugInView> view;
};
} // namespace rtas
