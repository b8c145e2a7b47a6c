/*
 * Maps each image id to its embedded PNG bytes and decodes them through the framework's image
 * cache. The cache keys on the data's address, so while an image stays cached, later requests for
 * the same id return the already decoded image. drawInto stretches a whole image over any
 * rectangle.
 */
#include "EditorImages.h"

#include "BrastowEditorImageData.h"

namespace BrastowORQ::EditorImages
{
namespace
{
    struct Embedded { const char* data; int size; };

    // Every enumerator has a case, so the empty result after the switch is reached only for a
    // value outside the enumeration.
    Embedded embedded (Id id) noexcept
    {
        using namespace BrastowEditorImageData;

        switch (id)
        {
            case Id::knobBackground:    return { knob_background_png,     knob_background_pngSize };
            case Id::knobPointer:       return { knob_pointer_png,        knob_pointer_pngSize };
            case Id::knobOverlay:       return { knob_overlay_png,        knob_overlay_pngSize };
            case Id::switchBackground:  return { switch_background_png,   switch_background_pngSize };
            case Id::switchLeverLow:    return { switch_lever_low_png,    switch_lever_low_pngSize };
            case Id::switchLeverHigh:   return { switch_lever_high_png,   switch_lever_high_pngSize };
            case Id::switchLeverMiddle: return { switch_lever_middle_png, switch_lever_middle_pngSize };
            case Id::greenButtonOff:    return { green_button_off_png,    green_button_off_pngSize };
            case Id::greenButtonOn:     return { green_button_on_png,     green_button_on_pngSize };
            case Id::redButtonOff:      return { red_button_off_png,      red_button_off_pngSize };
            case Id::redButtonOn:       return { red_button_on_png,       red_button_on_pngSize };
            case Id::msLegend:          return { ms_legend_png,           ms_legend_pngSize };
            case Id::lamp:              return { lamp_png,                lamp_pngSize };
            case Id::panelLeft:         return { panel_left_png,          panel_left_pngSize };
            case Id::panelRight:        return { panel_right_png,         panel_right_pngSize };
        }

        return { nullptr, 0 };
    }
}

juce::Image get (Id id)
{
    const auto image = embedded (id);
    return juce::ImageCache::getFromMemory (image.data, image.size);
}

void drawInto (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    // Black at full alpha draws the image at full opacity. The source is the entire image, scaled
    // to the area without keeping its proportions, so a 2:1 image in a square area is squeezed.
    g.setColour (juce::Colours::black);
    g.drawImage (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                 0, 0, image.getWidth(), image.getHeight());
}
} // namespace BrastowORQ::EditorImages
