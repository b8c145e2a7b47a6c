#pragma once

// What the two pop-up editors share: the host menu (id 1000) drawn by the
// editor's own definition procedure with the region it scrolls through,
// the list / visible / frame rectangles with their scroll-arrow strips,
// and the modal selection bracket.

#include "formats/rtas/host/DigiExtInterface.h"

namespace rtas
{
class CControlEditor;

namespace popup
{
    inline constexpr int16_t kMenuId = 1000;
    inline constexpr int16_t kMenuFont = 3, kMenuSize = 9;
    inline constexpr int16_t kArrowStrip = 12;
    inline constexpr int16_t kMoreBelow = 1, kMoreAbove = 2, kMoreRight = 4, kMoreLeft = 8;
    inline constexpr int16_t kThemeAnswer = 29811;

    // The pop-up's region and menu; kErrNullPointer when either cannot be made.
    struct HostMenuParts
    {
        HostRegion region = nullptr;
        HostMenu menu = nullptr;

        void Make (MenuDefinitionProc definition, CControlEditor* editor);
        void Dispose();
    };

    // The editor a definition procedure was called for (null when the
    // menu carries none).
    CControlEditor* EditorOf (HostMenu menu);

    // The menu definition procedure of one kind of pop-up editor: the host's
    // modal selection is outside, so nothing may be thrown into it.
    template <typename Editor>
    void ORQ_STDCALL Definition (int16_t message, HostMenu menu, Rect* rect, Point point, MenuTrackingData* data)
    {
        try
        {
            if (auto* editor = dynamic_cast<Editor*> (EditorOf (menu)))
                editor->HandleMenuMessage (message, rect, point, data);
        }
        catch (...)
        {
        }
    }

    // The size message: the pop-up's size as the editor measures it.
    void AnswerSize (HostMenu menu, int16_t width, int16_t height);

    struct Layout
    {
        Rect list {};    // every item, on the screen (it may reach beyond the frame)
        Rect visible {}; // the frame less its arrow strips
        Rect frame {};   // the pop-up on the screen
        int16_t arrows = 0;

        // Arrow flags and the visible rectangle from the list and the frame.
        void UpdateArrows();

        // How far to scroll for a point beyond the visible rectangle (at
        // most 16 pixels, never past the list's ends).
        void ScrollDistance (Point point, int16_t& dh, int16_t& dv) const;

        static Rect Grown (const Rect& frame) { return { int16_t (frame.top - 1), int16_t (frame.left - 1), int16_t (frame.bottom + 2), int16_t (frame.right + 2) }; }
    };

    // Draws the arrows of the set flags in their strips of the frame that meet `update`.
    void DrawArrows (const Rect& frame, int16_t arrows, const Rect* update);

    // A rectangle of `inner`'s size moved inside `outer` as far as it fits.
    Rect MovedInside (const Rect& inner, const Rect& outer);

    // The menu font and size set for the selection and put back after it,
    // and the menu taken out of the menu bar again.
    class SelectionScope
    {
    public:
        explicit SelectionScope (HostMenu menu);
        ~SelectionScope();
        SelectionScope (const SelectionScope&) = delete;
        SelectionScope& operator= (const SelectionScope&) = delete;

    private:
        int16_t savedFont, savedSize;
        bool changed;
    };
} // namespace popup
} // namespace rtas
