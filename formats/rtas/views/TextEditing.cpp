/*
 * Wraps the host toolbox's text-edit record for the views: making one, loading a length-prefixed
 * text with all of it selected, copying the text into a bounded zero-terminated buffer, and
 * disposing of it. Two scope guards put a port's colours or text settings back when they end.
 */
#include "formats/rtas/views/TextEditing.h"

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/HostToolbox.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rtas
{
namespace textedit
{
    HostTextEdit Make (const Rect& frame, int16_t justification)
    {
        // The frame serves as both the destination and the view rectangle.
        auto record = toolbox::TextEditNew (&frame, &frame);
        if (record == nullptr)
            throw CDAEError (kErrNullPointer);
        toolbox::TextEditSetAlignment (justification, record);
        return record;
    }

    void SelectAll (HostTextEdit record)
    {
        // A null record or handle selects the empty range 0 to 0.
        const int32_t length = (record != nullptr && *record != nullptr) ? (*record)->length : 0;
        toolbox::TextEditSetSelect (0, length, record);
    }

    void Load (HostTextEdit record, const uint8_t* lengthPrefixed)
    {
        // The first byte is the count, so at most 255 characters load; a null text loads as empty.
        const auto length = lengthPrefixed != nullptr ? lengthPrefixed[0] : 0;
        toolbox::TextEditSetText (lengthPrefixed != nullptr ? reinterpret_cast<const char*> (lengthPrefixed + 1) : "",
                                  length, record);
        SelectAll (record);
    }

    size_t CopyOut (HostTextEdit record, char* out, size_t capacity)
    {
        // Written first so every early return still leaves an empty string.
        out[0] = '\0';
        if (record == nullptr || *record == nullptr)
            return 0;
        // The length is the host's: never trusted beyond what `out` holds.
        const auto length = size_t (std::max<int16_t> ((*record)->length, 0));
        auto text = toolbox::TextEditGetText (record);
        if (text == nullptr || *text == nullptr)
            return 0;
        // With a capacity of 10 and a host length of 14, ten bytes are copied and out[10] gets the
        // terminator.
        const auto count = std::min (length, capacity);
        std::memcpy (out, *text, count);
        out[count] = '\0';
        return count;
    }

    void Dispose (HostTextEdit& record)
    {
        if (record == nullptr)
            return;
        toolbox::TextEditDeactivate (record);
        // The caller's handle is cleared, so a second Dispose returns at once.
        toolbox::TextEditDispose (std::exchange (record, nullptr));
    }
} // namespace textedit

SavedColours::SavedColours()
{
    toolbox::GetForeColor (&fore);
    toolbox::GetBackColor (&back);
}

SavedColours::~SavedColours()
{
    toolbox::SetForeColor (&fore);
    toolbox::SetBackColor (&back);
}

SavedTextSettings::SavedTextSettings (HostPort port)
    : font (toolbox::GetPortTextFont (port)), size (toolbox::GetPortTextSize (port)),
      face (toolbox::GetPortTextFace (port)), mode (toolbox::GetPortTextMode (port))
{
}

// Restores through the current-port setters, so the port read at construction must be current when
// the scope ends.
SavedTextSettings::~SavedTextSettings()
{
    toolbox::SetTextFont (font);
    toolbox::SetTextSize (size);
    toolbox::SetTextFace (face);
    toolbox::SetTextMode (mode);
}
} // namespace rtas
