/*
 * Tests the scoped holders that pair a toolbox acquire with its release: a block, a lock on a
 * block, the clip region, the port values and the host state. toolboxCalls lists the recorded
 * DigiExt calls in order, so each case compares the exact sequence one scope makes. Each case then
 * checks that no block or region is left live and that none was disposed wrongly. Further tests
 * cover saved state being restored, holders that fail to acquire, the host object area copy and
 * the shortcut-modifier key test.
 */
#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/HostToolbox.h"
#include "formats/rtas/base/ToolboxHelpers.h"
#include "formats/rtas/base/ToolboxHolders.h"
#include "tests/rtas/RtasTestSupport.h"

#include <functional>

using namespace rtas;
using rtas_test::thrownCode;

namespace
{
class ToolboxHolders : public rtas_test::WithHost
{
protected:
    std::vector<std::string> toolboxCalls() const
    {
        std::vector<std::string> names;
        for (const auto& call : rtas_host::TheDigiExt().recorder.calls())
            names.push_back (call.function);
        return names;
    }
};
} // namespace

TEST_F (ToolboxHolders, EachHolderPairsItsCallsAroundTheScope)
{
    struct Case { const char* what; std::function<void()> scope; std::vector<std::string> calls; };
    // A null block makes no calls at all. In the locked case UnlockBlock comes before DisposeBlock
    // because the lock holder is declared after the block holder and is destroyed first.
    const std::vector<Case> cases = {
        { "block", [] { HostBlockHolder holder (toolbox::NewBlock (8)); },
          { "NewBlock", "DisposeBlock" } },
        { "null block", [] { HostBlockHolder holder (nullptr); }, {} },
        { "locked block", [] { HostBlockHolder block (toolbox::NewBlock (8)); HostBlockLockHolder lock (block.get()); },
          { "NewBlock", "LockBlock", "UnlockBlock", "DisposeBlock" } },
        { "clip", [] { ClipRegionHolder clip; }, { "NewRegion", "CopyClipToRegion", "SetClipFromRegion", "DisposeRegion" } },
        { "port values", [] { PortValuesHolder values; }, { "SavePortValues", "RestorePortValues" } },
        { "host state", [] { HostStateHolder state; }, { "EnterHostState", "LeaveHostState" } },
    };
    for (const auto& c : cases)
    {
        // Resetting before each scope keeps the recorded calls and the live counts to that one
        // scope.
        rtas_host::ResetStandIns();
        c.scope();
        EXPECT_EQ (toolboxCalls(), c.calls) << c.what;
        EXPECT_EQ (toolbox().liveBlockCount() + toolbox().liveRegionCount(), 0u) << c.what;
        EXPECT_EQ (toolbox().badDisposalCount(), 0u) << c.what;
    }
}

TEST_F (ToolboxHolders, StateSavedIsStateRestored)
{
    // Values set inside the scope must not survive it: on leaving, clip 11 and port values 1, 2
    // are expected back.
    toolbox().setClip (11);
    toolbox().setPortValues (1, 2);
    {
        ClipRegionHolder clip;
        PortValuesHolder values;
        toolbox().setClip (99);
        toolbox().setPortValues (7, 8);
    }
    EXPECT_EQ (toolbox().currentClip(), 11);
    EXPECT_EQ (toolbox().portValues(), std::make_pair (1, 2));
}

TEST_F (ToolboxHolders, HoldersThatCannotAcquireThrowAndReleaseNothing)
{
    // A failed NewRegion and a refused EnterHostState both throw kErrUnexpected. The matching
    // releases are never called, and the host-state depth stays 0.
    toolbox().recorder.failCall ("NewRegion");
    EXPECT_EQ (thrownCode ([] { ClipRegionHolder clip; }), kErrUnexpected);

    toolbox().setEnterHostStateResult (false);
    EXPECT_EQ (thrownCode ([] { HostStateHolder state; }), kErrUnexpected);

    EXPECT_EQ (toolbox().recorder.countOf ("DisposeRegion"), 0u);
    EXPECT_EQ (toolbox().recorder.countOf ("LeaveHostState"), 0u);
    EXPECT_EQ (toolbox().hostStateDepth(), 0);
}

TEST_F (ToolboxHolders, WithoutAToolboxTheCheckedHoldersThrow)
{
    removeHostLibraries();
    EXPECT_EQ (thrownCode ([] { ClipRegionHolder clip; }), kErrUnexpected);
    EXPECT_EQ (thrownCode ([] { HostStateHolder state; }), kErrUnexpected);
    // PortValuesHolder and a null HostBlockHolder are expected to throw nothing even without a
    // toolbox.
    EXPECT_EQ (thrownCode ([] { PortValuesHolder values; HostBlockHolder block (nullptr); }), 0);
}

TEST_F (ToolboxHolders, HostObjectAreasCopyThirtyTwoBytes)
{
    int hostObject = 0;
    uint8_t written[kHostObjectAreaSize];
    // Byte i holds i * 3, so the last of the 32 bytes, index 31, is 93.
    for (size_t i = 0; i < kHostObjectAreaSize; ++i)
        written[i] = uint8_t (i * 3);

    CopyToHostObjectArea (&hostObject, written);
    EXPECT_EQ (toolbox().hostObjectArea (&hostObject)[31], uint8_t (93));

    uint8_t read[kHostObjectAreaSize] = {};
    CopyFromHostObjectArea (&hostObject, read);
    EXPECT_EQ (std::vector<uint8_t> (read, read + 32), std::vector<uint8_t> (written, written + 32));

    // A null object throws kErrNullPointer instead of copying.
    EXPECT_EQ (thrownCode ([&] { CopyFromHostObjectArea (nullptr, read); }), kErrNullPointer);
}

TEST_F (ToolboxHolders, ShortcutModifierIsBitTwoOfByteSeven)
{
    struct Case { size_t byte; uint8_t bits; bool down; };
    // Only bit 0x04 of byte 7 counts. 0xFB clears exactly that bit and reads as up, and the same
    // bit in byte 6 or byte 8 is ignored.
    const Case cases[] = {
        { 7, 0x04, true },
        { 7, 0xFF, true },
        { 7, 0xFB, false },
        { 6, 0x04, false },
        { 8, 0x04, false },
    };
    for (const auto& c : cases)
    {
        KeyMap keys {};
        keys[c.byte] = c.bits;
        toolbox().setKeyState (keys);
        EXPECT_EQ (IsShortcutModifierDown(), c.down) << c.byte << " " << int (c.bits);
    }

    // Without the toolbox the key test answers false rather than throwing.
    removeHostLibraries();
    ResetLibraryState();
    EXPECT_FALSE (IsShortcutModifierDown());
}
