#pragma once

// What the text views and editors share around the host's text-edit
// record: making, filling and reading it back, and keeping the port's
// colours and text settings across a step that changes them.

#include "formats/rtas/host/DigiExtInterface.h"

#include <cstddef>

namespace rtas
{
namespace textedit
{
    // The colour codes editing draws in: black on white.
    inline constexpr int32_t kBlack = 33, kWhite = 30;

    // kErrNullPointer when the toolbox makes no record.
    HostTextEdit Make (const Rect& frame, int16_t justification);

    // Replaces the record's text and selects all of it.
    void Load (HostTextEdit record, const uint8_t* lengthPrefixed);
    void SelectAll (HostTextEdit record);

    // The record's text, at most `capacity` characters of it, zero-terminated
    // (`out` holds capacity + 1 bytes); answers the count copied.
    size_t CopyOut (HostTextEdit record, char* out, size_t capacity);

    // Deactivates and disposes of the record, and forgets it.
    void Dispose (HostTextEdit& record);
} // namespace textedit

// The port's pen colours, put back when the scope ends.
class SavedColours
{
public:
    SavedColours();
    ~SavedColours();
    SavedColours (const SavedColours&) = delete;
    SavedColours& operator= (const SavedColours&) = delete;

private:
    RGBColor fore {}, back {};
};

// The port's text font, size, face and mode, put back when the scope ends.
class SavedTextSettings
{
public:
    explicit SavedTextSettings (HostPort port);
    ~SavedTextSettings();
    SavedTextSettings (const SavedTextSettings&) = delete;
    SavedTextSettings& operator= (const SavedTextSettings&) = delete;

private:
    int16_t font, size, face, mode;
};
} // namespace rtas
