// Every slot of the nine host-interface wrappers against the host's record:
// which host slot it reaches, with which arguments, and what it answers when
// the host object or its second version is missing.
#include "formats/aax/AAX_Identifiers.h"
#include "hosts/aax/AaxHost.h"
#include "tests/aax/WrapperInvokers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace orq::aaxhost;

namespace
{
// Which path a row checks: forward rows expect one call on the named host slot, create rows expect
// the component factory to make an object, and the single copy row expects a property map to be
// filled property by property.
enum class Kind
{
    forward,   // one call on one host slot
    create,    // a new wrapper over a host object the factory creates
    copy,      // CopyPropertyMap
};

// One wrapper operation and what the host record should show for it; wrapper and slot together
// identify a row, and the table test checks that no pair appears twice.
struct SlotRow
{
    const char* wrapper;
    int slot;
    Kind kind;
    const char* hostObject = nullptr;   // forward: the host object's kind
    int hostSlot = 0;
    int version = 1;                    // host interface version the slot needs
    const char* missing = "-20004";     // answer without that host interface
    acfCLSID createdClass {};
    const char* forwarded = "17";       // answer when forwarded (the host answers 17)

    // Copy of the row with a different expected forwarded answer, for slots whose result is not
    // the host's 17 passed straight through, such as the view container's first slot, which
    // answers 3.
    SlotRow answering (const char* answer) const
    {
        auto row = *this;
        row.forwarded = answer;
        return row;
    }
};

// A forward row needing only the first host interface version; unless given, the answer without a
// host object is the default -20004.
SlotRow first (const char* wrapper, int slot, const char* host, int hostSlot, const char* missing = "-20004")
{
    return { wrapper, slot, Kind::forward, host, hostSlot, 1, missing };
}

// A forward row on a slot that exists only in the host interface's second version, so the caller
// must state what the wrapper answers when that version is absent.
SlotRow second (const char* wrapper, int slot, const char* host, int hostSlot, const char* missing)
{
    return { wrapper, slot, Kind::forward, host, hostSlot, 2, missing };
}

// A create row: host object and host slot stay unset, since what is checked is the factory call
// that makes the given class.
SlotRow creates (const char* wrapper, int slot, const acfCLSID& created)
{
    SlotRow row { wrapper, slot, Kind::create };
    row.createdClass = created;
    return row;
}

// Host object kinds as they appear before the '#' in recorded call objects, and also the wrapper
// names the invokers carry.
const char* const kHS = "HostServices";
const char* const kAD = "AutomationDelegate";
const char* const kCT = "Controller";
const char* const kTR = "Transport";
const char* const kVC = "ViewContainer";
const char* const kPM = "PropertyMap";
const char* const kCO = "Collection";
const char* const kED = "EffectDescriptor";
const char* const kCD = "ComponentDescriptor";

// One row per wrapper slot, grouped by wrapper and listed in slot order, built once on first use.
// Wrapper slots and host slots need not match, e.g. component descriptor slot 15 reaches host slot
// 4.
const std::vector<SlotRow>& slotTable()
{
    static const std::vector<SlotRow> rows {
        first (kHS, 1, kHS, 3), first (kHS, 2, kHS, 4),

        first (kAD, 1, kAD, 3), first (kAD, 2, kAD, 4), first (kAD, 3, kAD, 5), first (kAD, 4, kAD, 6),
        first (kAD, 5, kAD, 7), first (kAD, 6, kAD, 8), first (kAD, 7, kAD, 9),

        first (kCT, 1, kCT, 3), first (kCT, 2, kCT, 4), first (kCT, 3, kCT, 5), first (kCT, 4, kCT, 6),
        first (kCT, 5, kCT, 7), first (kCT, 6, kCT, 8), first (kCT, 7, kCT, 9), first (kCT, 8, kCT, 10),
        first (kCT, 9, kCT, 11), first (kCT, 10, kCT, 12), second (kCT, 11, kCT, 20, "-20009"),
        first (kCT, 12, kCT, 13), first (kCT, 13, kCT, 14), first (kCT, 14, kCT, 15), first (kCT, 15, kCT, 18),
        first (kCT, 16, kCT, 16), first (kCT, 17, kCT, 17), first (kCT, 18, kCT, 19),
        second (kCT, 19, kCT, 21, "-20009"), second (kCT, 20, kCT, 22, "-20009"), second (kCT, 21, kCT, 23, "-20009"),

        first (kTR, 1, kTR, 3), first (kTR, 2, kTR, 4), first (kTR, 3, kTR, 5), first (kTR, 4, kTR, 6),
        first (kTR, 5, kTR, 7), first (kTR, 6, kTR, 8), first (kTR, 7, kTR, 9), first (kTR, 8, kTR, 10),
        first (kTR, 9, kTR, 11), first (kTR, 10, kTR, 12), second (kTR, 11, kTR, 13, "-20004"),
        second (kTR, 12, kTR, 14, "-20004"), second (kTR, 13, kTR, 15, "-20004"),

        first (kVC, 1, kVC, 3, "0").answering ("3"), first (kVC, 2, kVC, 4, "null").answering ("object"), first (kVC, 3, kVC, 5, "-20009"),
        first (kVC, 4, kVC, 6, "0"), first (kVC, 5, kVC, 7, "-20009"), first (kVC, 6, kVC, 8, "-20009"),
        first (kVC, 7, kVC, 9, "-20009"),

        first (kPM, 1, kPM, 3, "false").answering ("false"),   // the host's map is empty
        first (kPM, 2, kPM, 4), first (kPM, 3, kPM, 5),
        second (kPM, 4, kPM, 6, "-20009"), second (kPM, 5, kPM, 7, "false").answering ("true"),

        creates (kCO, 1, kAAXCLSID_EffectDescriptor), first (kCO, 2, kCO, 7), first (kCO, 3, kCO, 8),
        first (kCO, 4, kCO, 9), first (kCO, 5, kCO, 10), creates (kCO, 6, kAAXCLSID_PropertyMap),
        first (kCO, 7, kCO, 11),

        creates (kED, 1, kAAXCLSID_ComponentDescriptor), first (kED, 2, kED, 3), first (kED, 3, kED, 4),
        first (kED, 4, kED, 5), first (kED, 5, kED, 6), first (kED, 6, kED, 7),
        creates (kED, 7, kAAXCLSID_PropertyMap), first (kED, 8, kED, 8), first (kED, 9, kED, 9),
        first (kED, 10, kED, 10), second (kED, 11, kED, 11, "-20009"),

        first (kCD, 1, kCD, 3), first (kCD, 2, kCD, 5), first (kCD, 3, kCD, 6), first (kCD, 4, kCD, 7),
        first (kCD, 5, kCD, 8), first (kCD, 6, kCD, 9), first (kCD, 7, kCD, 10), first (kCD, 8, kCD, 11),
        first (kCD, 9, kCD, 12), first (kCD, 10, kCD, 13), second (kCD, 11, kCD, 19, "-20009"),
        first (kCD, 12, kCD, 14), first (kCD, 13, kCD, 18), first (kCD, 14, kCD, 15), first (kCD, 15, kCD, 4),
        creates (kCD, 16, kAAXCLSID_PropertyMap), SlotRow { kCD, 17, Kind::copy }, first (kCD, 18, kCD, 16),
        first (kCD, 19, kCD, 17),
    };
    return rows;
}

// Only forward rows, because the without-host and first-versions suites check a single forwarded
// call; create and copy rows stay in the main suite.
std::vector<SlotRow> forwardRows()
{
    std::vector<SlotRow> rows;
    std::copy_if (slotTable().begin(), slotTable().end(), std::back_inserter (rows),
                  [] (const SlotRow& row) { return row.kind == Kind::forward; });
    return rows;
}

// Finds the invoker by wrapper name and slot in a list built once. A row with no invoker throws,
// which fails that test instead of letting it pass.
const Invoker& invokerFor (const SlotRow& row)
{
    static const auto invokers = allInvokers();
    const auto found = std::find_if (invokers.begin(), invokers.end(), [&] (const Invoker& invoker) {
        return invoker.wrapper == row.wrapper && invoker.slot == row.slot;
    });
    if (found == invokers.end())
        throw std::logic_error ("no such wrapper slot");
    return *found;
}

// Host object kind of a recorded call, the text before the first '#': "Controller#2" gives
// "Controller", and an object with no '#' is kept whole because find returns npos.
std::string kindOf (const HostCall& call)
{
    return call.object.substr (0, call.object.find ('#'));
}

// Test name from wrapper and slot, e.g. Controller slot 11 becomes ControllerSlot11; unique
// because the table holds each pair once.
std::string rowName (const ::testing::TestParamInfo<SlotRow>& info)
{
    return std::string (info.param.wrapper) + "Slot" + std::to_string (info.param.slot);
}

constexpr AAX_Result kHostAnswer = 17;   // what the rows' "forwarded" answers assume

class WrapperSlots : public ::testing::TestWithParam<SlotRow>
{
protected:
    AaxHost host;
};
} // namespace

// The table and the invokers must describe the same operations: per wrapper the invoker slots run
// 1, 2, 3 ... in declaration order, the table holds no duplicate pair, there are nine wrappers,
// and both sides hold exactly the same pairs.
TEST (WrapperSlotTable, HasOneRowForEveryWrapperOperationInSlotOrder)
{
    std::map<std::string, std::vector<int>> slotsByWrapper;
    for (auto& invoker : allInvokers())
        slotsByWrapper[invoker.wrapper].push_back (invoker.slot);

    std::set<std::pair<std::string, int>> fromInvokers, fromTable;
    for (auto& [wrapper, slots] : slotsByWrapper)
        for (size_t i = 0; i < slots.size(); ++i)
        {
            EXPECT_EQ (slots[i], int (i + 1)) << wrapper;   // operations are declared in slot order
            fromInvokers.insert ({ wrapper, slots[i] });
        }
    for (auto& row : slotTable())
        EXPECT_TRUE (fromTable.insert ({ row.wrapper, row.slot }).second) << row.wrapper << " " << row.slot;

    EXPECT_EQ (slotsByWrapper.size(), 9u);
    EXPECT_EQ (fromInvokers, fromTable);
}

TEST_P (WrapperSlots, ReachTheHostSlotWithTheArguments)
{
    const auto& row = GetParam();
    // The answer is set before the wrappers are built and the record cleared after, so only the
    // operation's own calls are checked and a plain forward reads back 17.
    host.setAnswer (kHostAnswer);
    Wrappers wrappers (host.root(), host.viewObject());
    host.clearCalls();

    const auto outcome = invokerFor (row).call (wrappers, wrappers, host.state());
    const auto calls = host.operationCalls();
    ASSERT_FALSE (calls.empty());

    switch (row.kind)
    {
        case Kind::forward:
        {
            // A forward makes exactly one host call, on the row's object kind and slot, with the
            // arguments the invoker reports having passed, and hands back the answer the row
            // expects.
            ASSERT_EQ (calls.size(), 1u);
            EXPECT_EQ (kindOf (calls[0]), row.hostObject);
            EXPECT_EQ (calls[0].slot, row.hostSlot) << calls[0].operation;
            EXPECT_EQ (calls[0].arguments, outcome.expectedArguments);
            EXPECT_EQ (outcome.result, row.forwarded);
            break;
        }
        // Creation goes to the component factory first, naming the row's class and no outer
        // object; the wrapper answers with the new object.
        case Kind::create:
        {
            EXPECT_EQ (kindOf (calls[0]), "ComponentFactory");
            EXPECT_EQ (calls[0].operation, "CreateInstance");
            EXPECT_EQ (calls[0].arguments.at (0), AaxHostState::describeIdentifier (row.createdClass));
            EXPECT_EQ (calls[0].arguments.at (1), "null");   // no outer object
            EXPECT_EQ (outcome.result, "object");
            break;
        }
        // Copying creates a property map and then asks for properties one at a time; 298 is the
        // size of the inclusive range 10 to 307 (307 − 10 + 1), and the first and last asks must
        // be those two ends.
        case Kind::copy:
        {
            EXPECT_EQ (calls[0].arguments.at (0), AaxHostState::describeIdentifier (kAAXCLSID_PropertyMap));
            std::vector<std::string> asked;
            for (auto& call : calls)
                if (call.operation == "GetProperty")
                    asked.push_back (call.arguments.at (0));
            ASSERT_EQ (asked.size(), 298u);
            EXPECT_EQ (asked.front(), "10");
            EXPECT_EQ (asked.back(), "307");
            EXPECT_EQ (outcome.result, "object");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (AllSlots, WrapperSlots, ::testing::ValuesIn (slotTable()), rowName);

class WrapperSlotsWithoutHost : public WrapperSlots
{
};

// With wrappers built over null host objects passed first, a forward must answer the row's missing
// value and reach the host not at all, even though hosted wrappers exist alongside.
TEST_P (WrapperSlotsWithoutHost, AnswerWithoutCalling)
{
    const auto& row = GetParam();
    host.setAnswer (kHostAnswer);
    Wrappers real (host.root(), host.viewObject());
    Wrappers unhosted (nullptr, nullptr);
    host.clearCalls();

    const auto outcome = invokerFor (row).call (unhosted, real, host.state());
    EXPECT_EQ (outcome.result, row.missing);
    EXPECT_TRUE (host.operationCalls().empty());
}

INSTANTIATE_TEST_SUITE_P (ForwardingSlots, WrapperSlotsWithoutHost, ::testing::ValuesIn (forwardRows()), rowName);

class WrapperSlotsWithFirstVersionsOnly : public WrapperSlots
{
};

// With the second versions of controller, transport, property map, effect descriptor and component
// descriptor marked absent before the wrappers are built, version 2 rows answer their missing
// value without any call, while version 1 rows still forward once to the same host slot.
TEST_P (WrapperSlotsWithFirstVersionsOnly, ForwardOnlyWhatTheFirstVersionHas)
{
    const auto& row = GetParam();
    for (auto& id : { kAAXIID_ControllerV2, kAAXIID_TransportV2, kAAXIID_PropertyMapV2,
                      kAAXIID_EffectDescriptorV2, kAAXIID_ComponentDescriptorV2 })
        host.setAvailability (id, Availability::absent);
    host.setAnswer (kHostAnswer);
    Wrappers wrappers (host.root(), host.viewObject());
    host.clearCalls();

    const auto outcome = invokerFor (row).call (wrappers, wrappers, host.state());
    if (row.version == 2)
    {
        EXPECT_EQ (outcome.result, row.missing);
        EXPECT_TRUE (host.operationCalls().empty());
    }
    else
    {
        const auto calls = host.operationCalls();
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_EQ (calls[0].slot, row.hostSlot);
    }
}

INSTANTIATE_TEST_SUITE_P (ForwardingSlots, WrapperSlotsWithFirstVersionsOnly, ::testing::ValuesIn (forwardRows()),
                          rowName);
