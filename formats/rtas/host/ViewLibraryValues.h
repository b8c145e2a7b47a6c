#pragma once

// The view toolkit's library-wide values, kept with the rest of the
// library's state (LibraryState.h) so one reset puts them back.

#include "formats/rtas/host/DigiExtInterface.h"

#include <cstdint>
#include <map>
#include <string>

namespace rtas
{
class CPlugInView;
class CCachedPictureManager;

// Redraws deferred while a pop-up holds the screen.
struct PendingViewTable
{
    static constexpr int16_t kCapacity = 128;

    struct Entry
    {
        CPlugInView* view;
        Rect rect;
    };

    Entry entries[kCapacity] {};
    int16_t count = 0;
    HostPort port = nullptr;  // null while no deferral is in force
    Rect rect {};             // in global coordinates
};

// Makes a new view of one registered kind (null when it cannot).
class CCustomView;
using ViewFactory = CCustomView* (*) ();

// A word of the view description language.
struct ViewKeyword
{
    int16_t kind = 0;
    int32_t value = 0;            // style words and text sources
    ViewFactory factory = nullptr; // view kinds (widened: a 32-bit word in the host's layout)
};

// The description language's words as they stand at load.
std::map<std::string, ViewKeyword> ViewKeywordsAtLoad();

struct ViewLibraryValues
{
    PendingViewTable pending;

    // The custom views' shared back patterns ('ppat' 1001 and 1002) and how
    // many views use them.
    HostPattern sharedPattern1001 = nullptr;
    HostPattern sharedPattern1002 = nullptr;
    int32_t sharedPatternUses = 0;

    // The port's back pattern while a view draws its background.
    HostPattern savedBackPattern = nullptr;

    // The longest mouse tracking or drag the views follow, in button polls:
    // a host whose button never comes up cannot hold a view in its loop.
    int32_t trackingStepLimit = 1 << 20;

    std::map<std::string, ViewKeyword> keywords = ViewKeywordsAtLoad();

    // Views switched off for the whole module (see ViewsDisabled).
    uint8_t viewsOff = 0;

    // The plug-in's resource file as a host file record, built on first use.
    HostFileRecord resourceFileSpec {};
    int32_t resourceFileSpecCompanion = 0;
    uint8_t resourceFileSpecBuilt = 0;

    // The picture views' shared cache (owned), kept while any picture view lives.
    CCachedPictureManager* pictureManager = nullptr;
    int32_t livePictureViews = 0;
};

// Deletes what the values own (the picture cache) and puts them back as at load.
void ResetViewLibraryValues (ViewLibraryValues& values);
} // namespace rtas
