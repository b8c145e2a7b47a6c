#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/base/DSIBinding.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "hosts/rtas/DSIStandIn.h"
#include "tests/rtas/RtasTestSupport.h"

using namespace rtas;

namespace
{
class DSIBinding : public rtas_test::WithHost
{
protected:
    rtas_host::DSIStandIn& dsi() { return rtas_host::TheDSI(); }
};
} // namespace

// What the binding makes of the DSP-card interface the host has.
TEST_F (DSIBinding, BindingMatrix)
{
    struct Case
    {
        const char* what;
        bool libraryPresent;
        const char* missingName;   // hidden from the library, or null
        int32_t cardType;          // a card present, or 0
        int16_t result;
        bool boundAccess;
    };
    // Hiding DsiSetShellHostCodeHandler makes binding fail with kErrNullPointer, but hiding
    // DsiIsTDM2 still binds. A type 18 card binds without error yet leaves access unbound.
    const Case cases[] = {
        { "no DSI library", false, nullptr, 0, int16_t (kErrNullPointer), false },
        { "every name", true, nullptr, 0, 0, true },
        { "the last name missing", true, "DsiSetShellHostCodeHandler", 0, int16_t (kErrNullPointer), false },
        { "another name missing", true, "DsiIsTDM2", 0, 0, true },
        { "a card driven through its records", true, nullptr, 18, 0, false },
        { "another card", true, nullptr, 21, 0, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A host scoped to the case, so library presence and removed entries do not carry into the
        // next case.
        rtas_host::ScopedInProcessHost local;
        local.libraries.setPresent (kDSILibraryName, c.libraryPresent);
        if (c.missingName != nullptr)
            local.libraries.removeEntry (kDSILibraryName, c.missingName);
        if (c.cardType != 0)
            dsi().addCard (c.cardType);

        EXPECT_EQ (BindDSIFunctions(), c.result);
        EXPECT_EQ (dsi::IsBoundAccess(), c.boundAccess);
        // Resetting frees the binding, so the case's host must have no library references
        // outstanding.
        ResetLibraryState();
        EXPECT_EQ (local.libraries.outstandingReferences(), 0);
    }
}

// A bound entry that is missing answers -1 from its accessor, while the
// others go through their entries.
TEST_F (DSIBinding, MissingBoundEntryAnswersMinusOne)
{
    // The binding succeeds without DsiIsTDM2, so that accessor alone answers -1 while
    // GetCardTypeOfDSP calls its bound entry exactly once.
    host.libraries.removeEntry (kDSILibraryName, "DsiIsTDM2");
    auto* card = dsi().addCard (25);
    ASSERT_EQ (BindDSIFunctions(), 0);
    ASSERT_TRUE (dsi::IsBoundAccess());

    auto* dsp = dsi().dsp (0);
    bool tdm2 = true;
    EXPECT_EQ (dsi::IsTDM2 (dsp, &tdm2), -1);
    int32_t type = 0;
    EXPECT_EQ (dsi::GetCardTypeOfDSP (dsp, &type), 0);
    EXPECT_EQ (type, card->cardType);
    EXPECT_EQ (dsi().recorder.countOf ("DsiGetCardTypeFromDSP"), 1u);
}

// Without the binding every accessor reads and writes the driver's records.
TEST_F (DSIBinding, DirectPathReadsTheRecords)
{
    // The failed binding is not retried after the library returns, so every accessor below goes to
    // the records and the recorder stays empty.
    host.libraries.setPresent (kDSILibraryName, false);
    EXPECT_EQ (BindDSIFunctions(), int16_t (kErrNullPointer));
    host.libraries.setPresent (kDSILibraryName, true);

    dsi::CardRecord card {};
    card.cardType = 28;
    dsi::DSPRecord second {}, first {};
    first.next = &second;
    first.card = second.card = &card;
    first.indexOnCard = 2;
    second.indexOnCard = 3;
    second.coreType = dsi::kCoreTypeDSP321Bit;
    first.information[68] = 0x44;

    dsi::DSPRecord* next = nullptr;
    EXPECT_EQ (dsi::GetNextDSP (&first, &next), 0);
    EXPECT_EQ (next, &second);
    ASSERT_EQ (dsi::SetDSPClientValue (&first, 0x1234), 0);
    uintptr_t value = 0;
    EXPECT_EQ (dsi::GetDSPClientValue (&first, &value), 0);
    EXPECT_EQ (value, 0x1234u);
    uint8_t information[dsi::kInformationBlockSize] = {};
    EXPECT_EQ (dsi::GetDSPInformation (&first, information), 0);
    EXPECT_EQ (information[68], 0x44);

    bool answer = true;
    EXPECT_EQ (dsi::IsDSP321 (&first, &answer), 0);
    EXPECT_FALSE (answer);
    EXPECT_EQ (dsi::IsDSP321 (&second, &answer), 0);
    EXPECT_TRUE (answer);
    EXPECT_EQ (dsi::IsTDM2 (&first, &answer), 0);
    EXPECT_TRUE (answer);
    EXPECT_EQ (dsi::IsPresto (&first, &answer), 0);
    // Card type 28 gives IsPresto true for indexOnCard 2 and false for 3, and DSPToDriverType
    // gives the 61120 listed for type 28 in the table.
    EXPECT_TRUE (answer) << "card type 28 counts up to DSP index 2";
    EXPECT_EQ (dsi::IsPresto (&second, &answer), 0);
    EXPECT_FALSE (answer);
    int32_t driver = 0;
    EXPECT_EQ (dsi::DSPToDriverType (&first, &driver), 0);
    EXPECT_EQ (driver, 61120);
    EXPECT_EQ (dsi().recorder.totalCalls(), 0u) << "no bound entry is called";
}

TEST_F (DSIBinding, DriverTypesAndTDM2Cards)
{
    struct Row
    {
        int32_t cardType, driverType;
        bool tdm2;
    };
    // Types with no driver type answer -1 (10 maps to 1072). TDM2 does not follow the driver type:
    // 30 is TDM2 with -1, and 29 has 61120 but is not TDM2.
    const Row rows[] = {
        { 10, 1072, false },   { 18, 60960, false }, { 20, 61056, false }, { 21, 61072, false },
        { 25, 61120, true },   { 26, 61120, true },  { 27, -1, false },    { 28, 61120, true },
        { 29, 61120, false },  { 30, -1, true },     { 31, 61120, true },  { 0, -1, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.cardType);
        EXPECT_EQ (dsi::DriverTypeForCardType (row.cardType), row.driverType);
        EXPECT_EQ (dsi::IsTDM2CardType (row.cardType), row.tdm2);
    }
}

// Shells the library makes itself start zeroed, whatever the host's
// allocator left in the block.
TEST_F (DSIBinding, DirectShellStartsZeroed)
{
    dsi::ShellRecord* shell = nullptr;
    ASSERT_EQ (dsi::CreateShell (&shell), 0);
    ASSERT_NE (shell, nullptr);
    bool isNull = false;
    EXPECT_EQ (dsi::ShellDSPCodeIsNull (shell, &isNull), 0);
    EXPECT_TRUE (isNull);
    // Packed fields are read into locals first.
    const void* handler = shell->hostCodeHandler;
    const int32_t location = shell->maximumLocation;
    const uint8_t standard = shell->isStandard;
    EXPECT_EQ (handler, nullptr);
    EXPECT_EQ (location, 0);
    EXPECT_EQ (standard, 0);
    EXPECT_EQ (dsi::SetShellID (shell, 0x53484C31), 0);
    const uint32_t id = shell->shellId;
    EXPECT_EQ (id, 0x53484C31u);
    EXPECT_EQ (dsi::DestroyShell (shell), 0);
    // Destroying the shell gives its block back, leaving no pointer block live in the host.
    EXPECT_EQ (toolbox().livePointerBlockCount(), 0u);
}

TEST_F (DSIBinding, CardTypePresence)
{
    dsi().addCard (21, 2);
    dsi().addCard (26, 1);
    EXPECT_TRUE (IsCardTypePresent (21));
    EXPECT_TRUE (IsCardTypePresent (26));
    EXPECT_FALSE (IsCardTypePresent (18));
    EXPECT_TRUE (IsCardTypePresent (dsi::kCardTypeAnyTDM2DSP)) << "the DSP on the type 26 card is TDM2";

    // A scripted InitSADriver failure makes IsCardTypePresent throw that code instead of
    // answering.
    dsi().recorder.scriptResult ("InitSADriver", -7432);
    EXPECT_EQ (rtas_test::thrownCode ([] { IsCardTypePresent (21); }), -7432);
}

TEST_F (DSIBinding, HostPortFallbacks)
{
    // With both combined entries hidden, the data-list command is built from simpler ones. After
    // the binding's InitSADriver and GetCardList, the two arguments are sent one call each. The
    // command is sent after a host-bit wait, and the single reply is read back.
    host.libraries.removeEntry (kDSILibraryName, "DsiDoHostCommandOnEmptyHostPort");
    host.libraries.removeEntry (kDSILibraryName, "DsiDoHostCommandWithDataList");
    dsi().addCard (21);
    ASSERT_EQ (BindDSIFunctions(), 0);
    auto* dsp = dsi().dsp (0);

    const int32_t arguments[] = { 7, 8 };
    int32_t replies[1] = { -1 };
    EXPECT_EQ (dsi::DoHostCommandWithDataList (dsp, 0x42, true, 1, replies, 2, arguments), 0);
    std::vector<std::string> order;
    for (const auto& call : dsi().recorder.calls())
        order.push_back (call.function);
    const std::vector<std::string> expected = { "InitSADriver", "GetCardList", "DsiSendLo24of32", "DsiSendLo24of32",
                                                "DsiWaitHostBit", "DsiDoHostCommand", "DsiGetLo24ofS32" };
    EXPECT_EQ (order, expected);
    EXPECT_EQ (replies[0], 0);

    EXPECT_EQ (dsi::WaitHostBitsByMask (dsp, 64), -1);
    EXPECT_EQ (dsi::WaitHostBitsByMask (dsp, 8), 0);
    EXPECT_EQ (dsi().recorder.callsTo ("DsiWaitHostBit").back().arguments.at (1), 7);
}

namespace
{
// One callback invocation: its selector, whether the block was prepared at the time, and a copy of
// the block's bytes made during the call.
struct DriverCall
{
    int16_t selector;
    bool prepared;
    std::vector<uint8_t> block;
};
// File-level state, since the callback is a plain function pointer with no context argument.
std::vector<DriverCall> driverCalls;
int16_t driverAnswer = 0;

// Records each call and returns driverAnswer as the result code. For selector 15 it reads a
// DriverQuery from the block and writes twice its driver type through the query's result pointer,
// so the test can see the value round-trip.
int16_t ORQ_STDCALL DriverHostCallback (int16_t selector, ComponentRecord*, HostHandle block)
{
    auto& toolbox = rtas_host::TheDigiExt();
    driverCalls.push_back ({ selector, toolbox.isBlockPrepared (block),
                             std::vector<uint8_t> (*block, *block + toolbox.BlockSize (block)) });
    if (selector == 15)
    {
        dsi::hostservice::DriverQuery query {};
        std::memcpy (&query, *block, sizeof (query));
        *query.result = query.driverType * 2;
    }
    return driverAnswer;
}
} // namespace

TEST_F (DSIBinding, HostDSPCallsGoThroughTheHostCallback)
{
    // With no host callback installed the call answers kErrNoHostCallback. A DSP record with no
    // card makes the driver query throw kErrNullPointer.
    EXPECT_EQ (dsi::HostDSPCall13 (1, 2, 3), kErrNoHostCallback);
    dsi::DSPRecord dsp {};
    EXPECT_EQ (rtas_test::thrownCode ([&] { dsi::QueryDSPDriver (&dsp); }), kErrNullPointer) << "a DSP without its card";

    driverCalls.clear();
    driverAnswer = 0;
    TheLibraryState().values.hostCallback = &DriverHostCallback;
    EXPECT_EQ (dsi::HostDSPCall13 (0x11, 0x22, 0x33), 0);
    EXPECT_EQ (dsi::HostDSPCall19 (0x11, 0x22, 0x33), 0);
    EXPECT_EQ (dsi::HostDSPCall20 (0x11, 0x22), 0);

    dsi::CardRecord card {};
    card.cardType = 21;
    dsp.card = &card;
    // Card type 21 maps to driver type 61072, which the callback doubles to 122144.
    EXPECT_EQ (dsi::QueryDSPDriver (&dsp), 61072 * 2);
    // A non-zero callback answer is thrown by QueryDSPDriver as its code.
    driverAnswer = -7431;
    EXPECT_EQ (rtas_test::thrownCode ([&] { dsi::QueryDSPDriver (&dsp); }), -7431);

    // Five calls: selectors 13, 19 and 20, then two driver queries, the second of which threw.
    ASSERT_EQ (driverCalls.size(), 5u);
    const int16_t selectors[] = { 13, 19, 20, 15, 15 };
    for (size_t i = 0; i < driverCalls.size(); ++i)
        EXPECT_EQ (driverCalls[i].selector, selectors[i]);
    dsi::hostservice::Call13 call13 {};
    ASSERT_EQ (driverCalls[0].block.size(), sizeof (call13));
    // The first block holds the three arguments of HostDSPCall13 in order, and it was not
    // prepared.
    std::memcpy (&call13, driverCalls[0].block.data(), sizeof (call13));
    EXPECT_EQ (call13.dsp, 0x11u);
    EXPECT_EQ (call13.handle, 0x22u);
    EXPECT_EQ (call13.c, 0x33);
    EXPECT_FALSE (driverCalls[0].prepared);
    EXPECT_TRUE (driverCalls[3].prepared) << "the driver query's block is prepared before it is locked";
    // Every block made for these calls has been freed.
    EXPECT_EQ (toolbox().liveBlockCount(), 0u);
}
