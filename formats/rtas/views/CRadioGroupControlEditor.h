#pragma once

// A group of buttons (its children) standing for the control's steps:
// child i for step i.  Optionally frames itself in the control surface's
// highlight colour.

#include "formats/rtas/views/CControlEditor.h"

namespace rtas
{
class CRadioGroupControlEditor : public CControlEditor
{
public:
    CRadioGroupControlEditor() = default;

    bool TrackMouse (const EventRecord* event, bool noTracking) override;
    void ValueChanged() override;
    void InvalidateValue() override { ValueChanged(); }
    void GetHotSpot (Point* out) override;
    void DrawContent (const Rect* rect) override;
    void ApplyDescription (ViewDescription& description) override;

    CPlugInView* GetCurrentButton() const { return currentButton; }
    bool HighlightEnabled() const { return enableHighlight != 0; }

private:
    CPlugInView* ChildAt (int32_t number) const;

    CPlugInView* currentButton = nullptr;
    uint8_t enableHighlight = 0;
    uint8_t frameDrawn = 0;
};
} // namespace rtas
