#pragma once

// Where every child of the main panel sits, in panel pixels.  The panel and
// the artwork program both read this, so the engraving around each control
// always lines up with the control itself.
namespace BrastowORQ::PanelLayout
{
struct Bounds
{
    int x, y, width, height;

    constexpr float centreX() const noexcept   { return (float) x + (float) width * 0.5f; }
    constexpr float centreY() const noexcept   { return (float) y + (float) height * 0.5f; }
};

inline constexpr int panelWidth = 300;
inline constexpr int panelHeight = 525;

// The artwork is drawn at twice the panel's pixel size.
inline constexpr int artworkScale = 2;

inline constexpr Bounds msLegend            { 155,  41, 140, 95 };
inline constexpr Bounds hiAttenKnob         {  58,  63,  84, 84 };
inline constexpr Bounds hiBoostKnob         {   7, 150,  84, 84 };
inline constexpr Bounds hiQKnob             {  58, 236,  84, 84 };
inline constexpr Bounds loBoostKnob         {   8, 320,  84, 84 };
inline constexpr Bounds loAttenKnob         {  59, 407,  84, 84 };
inline constexpr Bounds hiAttenFreqSwitch   {  18,  80,  40, 47 };
inline constexpr Bounds loFreqSwitch        {  95, 340,  40, 47 };
inline constexpr Bounds lamp                {  22, 270,  17, 17 };
inline constexpr Bounds onButton            {   1, 432,  60, 60 };
inline constexpr Bounds hiFreqKnob          { 183, 181,  84, 84 };
inline constexpr Bounds padKnob             { 183, 320,  84, 84 };
inline constexpr Bounds analogButton        { 195, 432,  60, 60 };
inline constexpr Bounds versionLabel        { 160,  32, 128, 12 };
inline constexpr Bounds activeChannelSwitch { 205,  59,  40, 47 };
inline constexpr Bounds updateLink          { 150, 504, 150, 21 };

// Knob travel: +-0.825 pi about straight up, except the stepped frequency
// knob, which turns +-pi/2 (30 degrees a step).
inline constexpr float knobAngle = 2.5918140f;
inline constexpr float hiFreqKnobAngle = 1.5707964f;
} // namespace BrastowORQ::PanelLayout
