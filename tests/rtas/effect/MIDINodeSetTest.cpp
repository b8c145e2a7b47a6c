// MIDI node numbers shared by the instances of one plug-in.
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/effect/MIDINodeSet.h"
#include "tests/rtas/RtasTestSupport.h"

#include <gtest/gtest.h>

using rtas::MIDINodeSet;

TEST (MIDINodes, AllocationTakesTheLowestFreeNumberFromWhereItStarts)
{
    MIDINodeSet nodes;
    struct Step
    {
        int32_t asked, given;
    };
    // Traced: 0 is given 1; 3 asked while 3 and 4 are held moves up to 5; 0 then finds the gap at
    // 2; 1 passes 2 to 5 and gets 6; -4 asked twice gives -4, then -3.
    for (auto step : { Step { 0, 1 }, Step { 3, 3 }, Step { 4, 4 }, Step { 3, 5 }, Step { 0, 2 }, Step { 1, 6 },
                       Step { -4, -4 }, Step { -4, -3 } })
    {
        int32_t node = step.asked;
        nodes.Allocate (node);
        EXPECT_EQ (node, step.given) << "asked " << step.asked;
    }

    // Releasing 3 twice, or 99 never held, changes nothing more, so 3 comes back and eight numbers
    // are held.
    nodes.Release (3);
    nodes.Release (3);   // not taken any more: nothing
    nodes.Release (99);
    int32_t node = 3;
    nodes.Allocate (node);
    EXPECT_EQ (node, 3);
    EXPECT_EQ (nodes.Count(), 8u);
}

TEST (MIDINodes, NoNumberPastTheLargestIsHandedOut)
{
    MIDINodeSet nodes;
    int32_t node = INT32_MAX;
    nodes.Allocate (node);
    EXPECT_EQ (node, INT32_MAX);
    node = INT32_MAX;
    // With INT32_MAX held there is no larger number, so the call throws kErrNotAvailable and
    // leaves node unchanged.
    EXPECT_EQ (rtas_test::thrownCode ([&] { nodes.Allocate (node); }), rtas::kErrNotAvailable);
    EXPECT_EQ (node, INT32_MAX);
    EXPECT_EQ (nodes.Count(), 1u);
}
