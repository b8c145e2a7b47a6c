// The direct-MIDI node objects against a recording host client: their
// tables, the host operations each one asks for and the versions and states
// that gate them, and the host's events reaching the nodes' owners.

#include "formats/rtas/effect/DirectMIDINode.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "hosts/rtas/DirectMIDIClientStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rtas;
using rtas_host::DirectMIDIClientStandIn;
using Table = DirectMIDINodeTable;

namespace
{
// Channel-mode nodes take one of a table's sixteen channel entries. All-channels nodes take the
// table's single all-channels entry, where the table has one.
constexpr int32_t kChannel = DirectMIDINode::kChannelMode;
constexpr int32_t kAll = DirectMIDINode::kAllChannelsMode;

class DirectMIDINodes : public ::testing::Test
{
protected:
    DirectMIDINodes() { connection.client = reinterpret_cast<intptr_t> (static_cast<IHostDirectMIDI*> (&host)); }

    // The fixture's list owns the node, so the node outlives the statement that made it and keeps
    // one address while the connection's tables point at it. It comes back neither registered nor
    // known to the host.
    DirectMIDINode& node (Table table, int32_t mode, const char* name = "Node")
    {
        nodes.push_back (std::make_unique<DirectMIDINode> (connection, table, mode, name));
        return *nodes.back();
    }

    // A node registered and made at the host, so the host knows it.
    DirectMIDINode& madeNode (Table table, int32_t mode, const char* name = "Node")
    {
        auto& made = node (table, mode, name);
        EXPECT_EQ (made.Register(), 0);
        EXPECT_EQ (made.CreateAtHost (0, false), 0);
        // After clearing, the test sees only the calls made after creation.
        host.recorder.clear();
        return made;
    }

    std::vector<std::string> hostCalls() const
    {
        std::vector<std::string> names;
        // GetVersion calls are skipped so the list holds only the operations the nodes asked of
        // the host.
        for (const auto& call : host.recorder.calls())
            if (call.function != "GetVersion")
                names.push_back (call.function);
        return names;
    }

    // 7 is the version each case restores with setVersion (7) after lowering it.
    DirectMIDIClientStandIn host { 7 };
    DirectMIDIConnection connection {};
    std::vector<std::unique_ptr<DirectMIDINode>> nodes;
};

TEST_F (DirectMIDINodes, EachTableHoldsSixteenChannelNodesAndOneAllChannelsNode)
{
    for (auto table : { Table::a, Table::b, Table::c })
    {
        SCOPED_TRACE (int (table));
        for (int32_t channel = 0; channel < 16; ++channel)
        {
            auto& channelNode = node (table, kChannel);
            ASSERT_EQ (channelNode.Register(), 0);
            EXPECT_EQ (channelNode.GetIndex(), channel);
            // Registration fills channel entries in order, so the nth node gets index n and entry
            // n points at it.
            EXPECT_EQ (connection.Entries (table)[channel], &channelNode);
        }
        EXPECT_EQ (node (table, kChannel).Register(), kErrNotAvailable) << "all sixteen taken";
        // A node of mode 2 is refused by the full table as well.
        EXPECT_EQ (node (table, 2).Register(), kErrNotAvailable);
    }

    // A and B have an all-channels entry; C's nodes are channel nodes whatever their mode.
    for (auto [table, entry] : { std::pair { Table::a, &connection.allChannelsA }, { Table::b, &connection.allChannelsB } })
    {
        auto& all = node (table, kAll);
        EXPECT_EQ (all.Register(), 0);
        EXPECT_EQ (*entry, &all);
        EXPECT_EQ (node (table, kAll).Register(), kErrNotAvailable) << "taken";
    }
    EXPECT_EQ (node (Table::c, kAll).Register(), kErrNotAvailable) << "C is full";

    // Leaving frees the entry for the next node.
    ASSERT_EQ (connection.tableB[4]->Unregister(), 0);
    auto& next = node (Table::b, kChannel);
    EXPECT_EQ (next.Register(), 0);
    // Only entry 4 was emptied and the next node takes it, so registration fills the lowest free
    // entry.
    EXPECT_EQ (next.GetIndex(), 4);
}

TEST_F (DirectMIDINodes, LeavingATableTellsTheHostsThatKnowAboutIt)
{
    struct Case
    {
        const char* name;
        Table table;
        int32_t mode, version;
        bool hostRefuses;
        bool removedAtHost;
        int32_t result;
    };
    // Whether RemoveNode is sent depends on table, mode and version. A's channel nodes send it at
    // version 1, C's nodes from version 7, and B sends it in neither case shown. A refusal from
    // the host is returned in table A but not in table C.
    const Case cases[] = {
        { "A channel node", Table::a, kChannel, 1, false, true, 0 },
        { "A channel node, host refuses", Table::a, kChannel, 1, true, true, DirectMIDIClientStandIn::kRefused },
        { "B channel node, version 0", Table::b, kChannel, 0, false, false, 0 },
        { "B all-channels node", Table::b, kAll, 7, false, false, 0 },
        { "C node, version 6", Table::c, kChannel, 6, false, false, 0 },
        { "C node, version 7", Table::c, kChannel, 7, false, true, 0 },
        { "C node, host refuses", Table::c, kChannel, 7, true, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& left = madeNode (c.table, c.mode);
        // The node is made at version 7 and the case's version is set only afterwards, so the
        // version gates only the removal.
        host.setVersion (c.version);
        if (c.hostRefuses)
            host.recorder.failCall ("RemoveNode");
        EXPECT_EQ (left.Unregister(), c.result);
        EXPECT_EQ (host.recorder.countOf ("RemoveNode"), c.removedAtHost ? 1u : 0u);
        // Whatever the host answers, the node leaves use and its entry is emptied.
        EXPECT_EQ (left.GetInUse(), 0);
        for (auto* entry : connection.tableA)
            EXPECT_EQ (entry, nullptr);
        EXPECT_EQ (connection.allChannelsB, nullptr);
        // Each case's node took entry 0 because the previous case's node had left it.
        EXPECT_EQ (connection.Entries (c.table)[0], nullptr);
        host.setVersion (7);
    }
    // A node of mode 2 that never registered has no entry to leave and is refused.
    EXPECT_EQ (node (Table::a, 2).Unregister(), kErrNotAvailable);
}

TEST_F (DirectMIDINodes, CreationAtTheHostFollowsTheNodesMode)
{
    auto& channelNode = node (Table::a, kChannel, "Out");
    ASSERT_EQ (channelNode.Register(), 0);
    EXPECT_EQ (channelNode.GetInUse(), 0);
    // Being made at the host is what marks the node in use; registering alone left it at 0.
    EXPECT_EQ (channelNode.CreateAtHost (42, false), 0);
    EXPECT_EQ (channelNode.GetInUse(), 1);

    auto& receiver = node (Table::b, kChannel, "In");
    ASSERT_EQ (receiver.Register(), 0);
    EXPECT_EQ (receiver.CreateAtHost (7, true), 0);

    auto& all = node (Table::b, kAll, "All");
    ASSERT_EQ (all.Register(), 0);
    EXPECT_EQ (all.CreateAtHost (9, true), 0);

    auto& third = node (Table::c, kAll, "C");   // C creates by index whatever the mode
    ASSERT_EQ (third.Register(), 0);
    EXPECT_EQ (third.CreateAtHost (3, false), 0);

    // A node created to receive (second argument true) passes DispatchEvent's address and the
    // connection's address as its last two arguments. A node that only sends passes zeros in those
    // places.
    const auto events = int64_t (reinterpret_cast<intptr_t> (&DirectMIDINode::DispatchEvent));
    const auto record = int64_t (reinterpret_cast<intptr_t> (&connection));
    const auto calls = host.recorder.calls();
    std::vector<std::pair<std::string, std::vector<int64_t>>> made;
    for (const auto& call : calls)
        if (call.function != "GetVersion")
            made.push_back ({ call.function + " " + call.text, call.arguments });
    // The first argument is the table's number, 0 to 2 for A to C. The value given to CreateAtHost
    // sits second in the all-channels call and third in CreateNode. C's kAll node goes through
    // CreateNode like a channel node.
    EXPECT_THAT (made, ::testing::ElementsAre (
        std::pair { std::string ("CreateNode Out"), std::vector<int64_t> { 0, 0, 42, 0, 0, 0 } },
        std::pair { std::string ("CreateNode In"), std::vector<int64_t> { 1, 0, 7, 0, events, record } },
        std::pair { std::string ("CreateAllChannelsNode All"), std::vector<int64_t> { 1, 9, 0, events, record } },
        std::pair { std::string ("CreateNode C"), std::vector<int64_t> { 2, 0, 3, 0, 0, 0 } }));

    auto& other = node (Table::a, 2);
    // A node of mode 2 that was never registered cannot be made at the host.
    EXPECT_EQ (other.CreateAtHost (0, false), kErrNotAvailable);
    host.recorder.failCall ("CreateNode");
    auto& refused = node (Table::a, kChannel);
    ASSERT_EQ (refused.Register(), 0);
    // The host's refusal is passed back, and the node stays out of use.
    EXPECT_EQ (refused.CreateAtHost (0, false), DirectMIDIClientStandIn::kRefused);
    EXPECT_EQ (refused.GetInUse(), 0);
}

TEST_F (DirectMIDINodes, StateAndNamesReachTheHostOnlyWhenItsVersionAndTheNodeAllowIt)
{
    // The node number is appended to the name the host receives: 'Synth In' is sent as 'Synth In
    // 5'.
    connection.nodeNumber = 5;
    struct Case
    {
        const char* name;
        Table table;
        int32_t mode, version;
        bool made;
        bool renamed;
    };
    // Renaming needs version 2 in A, 6 in B and 7 in C, a node the host
    // knows, and (in A and B) a channel node.
    const Case renames[] = {
        { "A at 2", Table::a, kChannel, 2, true, true },   { "A at 1", Table::a, kChannel, 1, true, false },
        { "B at 6", Table::b, kChannel, 6, true, true },   { "B at 5", Table::b, kChannel, 5, true, false },
        { "C at 7", Table::c, kChannel, 7, true, true },   { "C at 6", Table::c, kChannel, 6, true, false },
        { "A unknown", Table::a, kChannel, 7, false, false }, { "A all", Table::a, kAll, 7, true, false },
        { "B all", Table::b, kAll, 7, true, false },       { "C all", Table::c, kAll, 7, true, true },
    };
    for (const auto& c : renames)
    {
        SCOPED_TRACE (c.name);
        // When c.made is false the node is neither registered nor made, so the host does not know
        // it.
        auto& renamed = c.made ? madeNode (c.table, c.mode, "Old") : node (c.table, c.mode, "Old");
        host.setVersion (c.version);
        host.recorder.clear();
        EXPECT_EQ (renamed.Rename ("Synth In"), c.renamed ? 0 : kErrNotAvailable);
        // A refused rename leaves the node's old name in place.
        EXPECT_STREQ (renamed.GetName(), c.renamed ? "Synth In" : "Old");
        const auto calls = host.recorder.callsTo ("RenameNode");
        ASSERT_EQ (calls.size(), c.renamed ? 1u : 0u);
        if (c.renamed)
        {
            EXPECT_EQ (calls[0].text, "Synth In 5");
        }
        host.setVersion (7);
        // Unregistering frees the entry, so the next case's node lands in the same place.
        renamed.Unregister();
    }

    // A state needs version 3, a node in use and a channel node; the same state asks nothing.
    auto& channelNode = madeNode (Table::b, kChannel);
    auto& all = madeNode (Table::b, kAll);
    auto& unknown = node (Table::a, kChannel);
    ASSERT_EQ (unknown.Register(), 0);
    // A node's state starts at 0, so setting 0 again answers 0 without asking the host.
    EXPECT_EQ (channelNode.SetState (0), 0);
    EXPECT_EQ (all.SetState (1), kErrNotAvailable);
    EXPECT_EQ (unknown.SetState (1), kErrNotAvailable);
    host.setVersion (2);
    EXPECT_EQ (channelNode.SetState (1), kErrNotAvailable);
    // None of the refused or unchanged requests above reached the host.
    EXPECT_TRUE (hostCalls().empty());
    host.setVersion (3);
    EXPECT_EQ (channelNode.SetState (1), 0);
    EXPECT_EQ (channelNode.GetState(), 1);
    // Setting the same state again sends nothing, so exactly one SetNodeState call is recorded.
    EXPECT_EQ (channelNode.SetState (1), 0);
    const auto states = host.recorder.callsTo ("SetNodeState");
    ASSERT_EQ (states.size(), 1u);
    // The arguments are B's table number 1, the node's index and the new state.
    EXPECT_EQ (states[0].arguments, (std::vector<int64_t> { 1, channelNode.GetIndex(), 1 }));
}

TEST_F (DirectMIDINodes, TheSixSingleCallsNeedTheirVersion)
{
    using Call = int32_t (DirectMIDINode::*)();
    struct Case
    {
        const char* name;
        Call call;
        int32_t firstVersion;
    };
    // ActivateNode, DeactivateNode and ResetNode need version 2; FlushNode, SuspendNode and
    // ResumeNode need version 7.
    const Case cases[] = {
        { "ActivateNode", &DirectMIDINode::ActivateNode, 2 }, { "DeactivateNode", &DirectMIDINode::DeactivateNode, 2 },
        { "ResetNode", &DirectMIDINode::ResetNode, 2 },       { "FlushNode", &DirectMIDINode::FlushNode, 7 },
        { "SuspendNode", &DirectMIDINode::SuspendNode, 7 },   { "ResumeNode", &DirectMIDINode::ResumeNode, 7 },
    };
    auto& called = madeNode (Table::a, kChannel);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        host.setVersion (c.firstVersion - 1);
        host.recorder.clear();
        // One below the needed version, the call is refused. The recorder was just cleared, so the
        // later check on hostCalls also shows this refused attempt sent nothing.
        EXPECT_EQ ((called.*c.call)(), kErrNotAvailable);
        host.setVersion (c.firstVersion);
        host.recorder.failCall (c.name);   // the host's answer is not passed on
        EXPECT_EQ ((called.*c.call)(), 0);
        // At the needed version exactly one host call is made, and it is named after the method.
        EXPECT_EQ (hostCalls(), std::vector<std::string> { c.name });
    }
}

// Each owner records (its node's tag, kind, event).
std::vector<std::string> delivered;
// Owner callback for the event tests: it treats the event as a zero-terminated string, as every
// event sent in this file is.
int32_t Receive (int32_t kind, const void* event, intptr_t tag)
{
    delivered.push_back (std::to_string (tag) + ":" + std::to_string (kind) + ":" + static_cast<const char*> (event));
    return 0;
}

TEST_F (DirectMIDINodes, TheHostsEventsReachTableBsNodes)
{
    // B's channel nodes 0 to 2 get owners tagged with their channel number.
    for (int32_t channel = 0; channel < 3; ++channel)
    {
        auto& receiver = madeNode (Table::b, kChannel);
        receiver.SetCallback (&Receive, channel);
    }
    madeNode (Table::b, kChannel);   // channel 3: no owner to call
    auto& all = node (Table::b, kAll);
    ASSERT_EQ (all.Register(), 0);
    ASSERT_EQ (all.CreateAtHost (0, true), 0);
    // B's all-channels node was made to receive and gets tag 255.
    all.SetCallback (&Receive, 255);
    madeNode (Table::a, kChannel).SetCallback (&Receive, 100);   // table A's nodes send, never receive
    // Table A's all-channels node sits right after table B's channels: an
    // event for one channel past them must not reach it.
    auto& allA = node (Table::a, kAll);
    ASSERT_EQ (allA.Register(), 0);
    allA.SetCallback (&Receive, 101);

    struct Case
    {
        int32_t kind, channel;
        std::vector<std::string> reached;
    };
    // A kind-0 event reaches only the owned node on its channel, or B's all-channels node for
    // channel 255; channels 16 and -1 reach nothing. A kind-1 event goes to every owned node of B,
    // in channel order and then the all-channels node, whatever channel it names. Kind 2 reaches
    // nothing.
    const Case cases[] = {
        { 0, 1, { "1:0:e" } },
        { 0, 3, {} },
        { 0, 255, { "255:0:e" } },
        { 0, 16, {} },
        { 0, -1, {} },
        { 1, 2, { "0:1:e", "1:1:e", "2:1:e", "255:1:e" } },
        { 2, 0, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "kind " << c.kind << ", channel " << c.channel);
        delivered.clear();
        // sendEvent answers 0 whether or not any owner was called.
        EXPECT_EQ (host.sendEvent (c.kind, "e", c.channel), 0);
        EXPECT_EQ (delivered, c.reached);
    }
    // Given a null connection, DispatchEvent still answers 0.
    EXPECT_EQ (DirectMIDINode::DispatchEvent (0, "e", nullptr, 0), 0);
}
} // namespace
