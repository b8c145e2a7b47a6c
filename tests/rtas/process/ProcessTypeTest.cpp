// The process type's page tables: the cache of ten kinds, the lookup by
// name in the module's resource file, and tables that do not hold together.

#include "formats/rtas/base/TextNumbers.h"
#include "formats/rtas/process/PageTable.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

using namespace rtas;
using namespace rtas_test;

namespace
{
// An eleventh kind, stored under the same name as the ten cached kinds, so asking for it while the
// cache is full forces one kind out.
constexpr uint32_t kExtraKind = orq::fourCC ("Xtra");

class ProcessType : public WithProcessModel
{
protected:
    void SetUp() override
    {
        WithProcessModel::SetUp();
        // Every page-table kind gets a one-entry table named after the stereo type id; the extra
        // kind gets the same table, so loading any of them succeeds.
        for (auto kind : kPageTableKinds)
            toolbox().addResource (kResourceFile, kind, 1000, "Tst2", words ({ 1, 1, 1, 7, 0 }));
        toolbox().addResource (kResourceFile, kExtraKind, 1000, "Tst2", words ({ 1, 1, 1, 7, 0 }));
    }

    // Counts the recorded GetNamedResource calls whose text is the kind's four characters, a space
    // and "Tst2": each time the stereo type fetched that kind by name.
    size_t loadsOf (uint32_t kind)
    {
        size_t loads = 0;
        for (const auto& call : toolbox().recorder.callsTo ("GetNamedResource"))
            loads += call.text == rtas_host::fourCCText (kind) + " Tst2" ? 1 : 0;
        return loads;
    }

    TestType& stereo() { return group().type (kStereoTypeId); }
};
} // namespace

TEST_F (ProcessType, CachesTenKindsAndDropsTheLeastRecentlyUsed)
{
    struct Case
    {
        const char* what;
        uint32_t firstTick, ticksPerCall;
        bool touchFirstKind; // ask for 'PgTL' again, a tick later, before the eleventh kind
        uint32_t dropped;
    };
    const std::vector<Case> cases {
        { "oldest first", 1000, 1, false, kPageTableKinds[0] },
        { "ties drop the first entry", 500, 0, true, kPageTableKinds[1] },
        { "ticks that wrapped", 0xFFFFFFFEu, 1, false, kPageTableKinds[0] },
    };
    for (const auto& c : cases)
    {
        engine().reset();
        toolbox().reset();
        SetUp();
        // With 0 ticks per call every entry gets the same age, so the tie rule decides; touching
        // 'PgTL' one tick later then makes the second kind the one dropped. Starting at 0xFFFFFFFE
        // with 1 tick per call, the counter passes zero while the kinds load, and the first kind
        // must still count as oldest.
        toolbox().setTicks (c.firstTick, c.ticksPerCall);
        makeGroup();
        // Creating an instance is what fills the cache with all ten kinds, each loaded exactly
        // once.
        create();
        for (auto kind : kPageTableKinds)
            EXPECT_EQ (loadsOf (kind), 1u) << c.what << ": a new instance has every kind cached";

        if (c.touchFirstKind)
        {
            toolbox().advanceTicks (1);
            EXPECT_NE (stereo().GetPageTable (kPageTableKinds[0]), nullptr);
        }
        EXPECT_NE (stereo().GetPageTable (kExtraKind), nullptr) << c.what;
        EXPECT_TRUE (stereo().IsPageTableCached (kExtraKind)) << c.what;
        for (auto kind : kPageTableKinds)
            EXPECT_EQ (stereo().IsPageTableCached (kind), kind != c.dropped) << c.what << ": " << rtas_host::fourCCText (kind);

        // Asked again, the dropped kind is loaded again.
        EXPECT_NE (stereo().GetPageTable (c.dropped), nullptr) << c.what;
        // One load when the instance was created and one after the kind was dropped.
        EXPECT_EQ (loadsOf (c.dropped), 2u) << c.what;
        // No resource stays held once its table has been read.
        EXPECT_EQ (toolbox().liveResourceCount(), 0u) << c.what;
        TearDown();
    }
}

TEST_F (ProcessType, UsesOnlyAResourceNamedExactlyAfterTheTypeId)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> names; // resources of kind 'DgEQ', in file order
        int32_t hasTable;
    };
    const std::vector<Case> cases {
        { "none", {}, 0 },
        { "exact", { "Tst2" }, 1 },
        { "only a name that differs in case", { "tst2" }, 0 },
        { "the exact one after one that differs", { "tst2", "Tst2" }, 1 },
        { "the exact one before others", { "Tst2", "Tst1", "Other" }, 1 },
        { "longer name", { "Tst2 " }, 0 },
    };
    const auto kind = orq::fourCC ("DgEQ");
    for (const auto& c : cases)
    {
        engine().reset();
        toolbox().reset();
        // Only the fixture base is set up here, so the file holds no 'DgEQ' table except those the
        // case adds.
        WithProcessModel::SetUp();
        for (const auto& name : c.names)
            toolbox().addResource (kResourceFile, kind, 2000, name, words ({ 4, 1, 4, 1, 2, 3, 4, 0 }));
        makeGroup();
        create();
        // The name must match exactly: a case difference or a trailing space makes the resource
        // count as absent, and an exact match is found wherever it sits in file order.
        EXPECT_EQ (group().HasPageTable (kStereoTypeId, 1, kind, -1), c.hasTable) << c.what;
        EXPECT_EQ (toolbox().liveResourceCount(), 0u) << c.what << ": every resource looked at is given back";
        // The lookup must switch back to the host's resource file when it is done.
        EXPECT_EQ (toolbox().currentResourceFile(), rtas_host::DigiExtStandIn::kHostResourceFile) << c.what;
        TearDown();
    }
}

TEST_F (ProcessType, PageTableNameIsTheTypeIdAndTypeIndexIsAnsweredTwice)
{
    makeGroup();
    uint8_t name[8] = {};
    EXPECT_EQ (stereo().GetPageTableName (name), 0);
    EXPECT_EQ (characters (name), "Tst2");
    int16_t index = 0;
    // The mono type was added second, so its index is 2; the routine answers the index both as its
    // result and through the pointer.
    EXPECT_EQ (group().type (kMonoTypeId).GetTypeIndex (&index), 2);
    EXPECT_EQ (index, 2);
}

TEST (PageTableData, RefusesTablesThatRunPastTheirData)
{
    struct Case
    {
        const char* what;
        std::vector<int16_t> values;
        bool accepted;
        size_t entries;
    };
    const std::vector<Case> cases {
        { "empty table", {}, true, 0 },
        { "one entry", { 2, 1, 2, 5, 6 }, true, 1 },
        { "two entries and the end mark", { 2, 1, 2, 5, 6, 1, 2, 2, 7, 8, 0 }, true, 2 },
        { "count past the data", { 2, 1, 9, 5, 6 }, false, 0 },
        { "header cut short", { 2, 1 }, false, 0 },
        { "second entry cut short", { 1, 1, 1, 5, 3, 4, 12, 1 }, false, 0 },
        { "negative width", { -2, 1, 0 }, false, 0 },
        { "negative pages", { 2, -1, 0 }, false, 0 },
        { "negative count", { 2, 1, -3 }, false, 0 },
    };
    for (const auto& c : cases)
    {
        // As loaded: the resource's words and two zero bytes.
        std::vector<uint8_t> bytes (c.values.size() * 2 + 2, 0);
        if (! c.values.empty())
            std::memcpy (bytes.data(), c.values.data(), c.values.size() * 2);
        // The trailing two zero bytes mimic how a table is loaded, so an empty resource still
        // parses as an empty table.
        auto table = PageTableData::parse (bytes.data(), bytes.size());
        EXPECT_EQ (table != nullptr, c.accepted) << c.what;
        EXPECT_EQ (table != nullptr ? table->entries().size() : 0u, c.entries) << c.what;
    }

    // A byte too few for the last word: that word is not there.
    const auto odd = words ({ 1, 1, 1, 9 });
    // Dropping the last byte leaves the count-1 entry without its value word, and the table is
    // refused.
    EXPECT_EQ (PageTableData::parse (odd.data(), odd.size() - 1), nullptr);
}

// Helpers beside the type's slots: any count operation's failure thrown,
// and a short text numbered.
TEST_F (ProcessType, HelpersThrowACountsFailureAndNumberAShortText)
{
    makeGroup();
    // Only GetNumOutputs fails, so one type shows AskOrThrow returning the answered count and
    // throwing the failing result code.
    struct FailingType : TestType
    {
        FailingType() : TestType (orq::fourCC ("Fail"), 2) {}
        int32_t GetNumOutputs (int32_t, int16_t*) override { return -7110; }
    };
    FailingType type;
    EXPECT_EQ (type.AskOrThrow (&CProcessType::GetNumInputs), 2);
    EXPECT_EQ (thrownCode ([&] { type.AskOrThrow (&CProcessType::GetNumOutputs); }), -7110);
    EXPECT_EQ (thrownCode ([&] { type.GetNumOutputsOrThrow(); }), -7110);

    struct Case
    {
        std::string text;
        int32_t number;
        std::string numbered;
    };
    // Text over ten characters is cut to ten, 1234 keeps only 234, and a negative number is
    // written without its sign.
    const Case cases[] = {
        { "Node", 7, "Node 7" },
        { "Channel", 123, "Channel 123" },
        { "Ten chars!", 999, "Ten chars! 999" },
        { "Eleven char", 5, "Eleven cha 5" },
        { "", 0, " 0" },
        { "Wrap", 1234, "Wrap 234" },
        { "Minus", -42, "Minus 42" },
    };
    for (const auto& c : cases)
    {
        auto buffer = text (c.text);
        uint8_t* storage = buffer.data();
        AppendSpaceAndNumber (TextBuffer (storage, buffer.size()), c.number);
        // The buffer is length-prefixed: storage[0] holds the count and the characters follow.
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (storage + 1), storage[0]), c.numbered) << c.text;
    }
}
