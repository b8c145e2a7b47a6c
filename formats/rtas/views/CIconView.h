#pragma once

// Draws one 'ICON' resource of the plug-in's resource file.

#include "formats/rtas/views/CCustomView.h"

namespace rtas
{
class CIconView : public CCustomView
{
public:
    CIconView() = default;
    ~CIconView() override;

    // -1 for none; an id beyond 16 bits is kErrCheckFailed.
    void SetIconID (int32_t id);
    int32_t GetIconID() const { return iconId; }

    void DrawContent (const Rect* rect) override;

private:
    int32_t iconId = -1;
    HostHandle icon = nullptr;
};
} // namespace rtas
