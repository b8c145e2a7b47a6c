#pragma once

// The toolkit's drawable view: colour schemes, a bevelled plate with
// optional grip ridges, the shared back patterns, and its description
// attributes.  The plug-in's editor view derives from it.

#include "formats/rtas/views/CPlugInView.h"

namespace rtas
{
struct ViewDescription;

class CCustomView : public CPlugInView
{
public:
    static constexpr int16_t kNumColorSchemes = 7;
    static constexpr int16_t kHorizontalGrips = 1, kVerticalGrips = 2;
    static constexpr int16_t kPatternPlain = 1001, kPatternColoured = 1002;

    CCustomView();
    ~CCustomView() override;

    // Slots 47 to 50.
    virtual void ApplyDescription (ViewDescription& description);
    virtual void SetPlate (bool plate, int16_t scheme, int16_t grips);
    virtual int16_t GetColorScheme();
    virtual void DrawPlate (const Rect* rect);

    void SetPort (HostPort newPort) override;
    void SetHilited (bool flag) override;
    void GetForeColor (RGBColor* out) override;
    void GetBackColor (RGBColor* out) override;
    HostPattern GetBackPattern() override;
    void DrawBackground (const Rect* rect) override;

    // Six colours, light to dark; kErrCheckFailed for a scheme outside 0 to 6.
    static const RGBColor* SchemeColours (int16_t scheme);

    // The colour scheme a control-surface highlight colour shows in (-1 for none).
    static int16_t SchemeForHighlight (int16_t highlight);

protected:
    int16_t colorScheme = 0;
    uint8_t plate = 0;
    uint8_t inversePlate = 0;
    int16_t grips = 0;

private:
    void UseSharedPatterns();
    void DrawRidges (int set);

    int32_t sharedPatternUses = 0; // how often this view counts in the shared patterns' use count
};
} // namespace rtas
