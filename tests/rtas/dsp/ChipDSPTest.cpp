/*
 * Tests the DSP chip classes that drive a card's processor through the host port. The areas
 * covered are the factory choosing a class by card type, initialisation and the shell record, and
 * the shell host-code handler's callbacks. They also include DSP code loading and code blocks, the
 * message protocol, state data, flags, the bound driver path, lock naming and the DSP manager. The
 * ChipDSP fixture points the chip state's host-port access at a HostPortSimulator, so each command
 * and word a chip writes is recorded and replies can be queued. chipOnCard adds a card, attaches
 * the simulator's registers to its DSP record and initialises a chip on it.
 */
#include "formats/rtas/dsp/C321ChipDSP.h"
#include "formats/rtas/dsp/ChipDSPFactory.h"
#include "formats/rtas/host/ChipDSPState.h"
#include "formats/rtas/dsp/COnyxChipDSP.h"
#include "formats/rtas/dsp/CPrestoChipDSP.h"
#include "formats/rtas/dsp/DSPCodeResource.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/dsp/ProcessDSP.h"
#include "formats/rtas/module/LibraryReset.h"
#include "formats/rtas/process/ProcessModelSeams.h"
#include "formats/rtas/dsp/ShellHostCodeHandler.h"
#include "hosts/rtas/DSIStandIn.h"
#include "hosts/rtas/DSPManagerStandIn.h"
#include "hosts/rtas/HostPortSimulator.h"
#include "tests/rtas/process/RecordingGroup.h"
#include "tests/rtas/RtasTestSupport.h"
#include "platform/Clock.h"
#include "platform/FourCC.h"
#include "platform/ReplaceableSeam.h"
#include "tests/support/ThreadDeadline.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <typeinfo>

using namespace rtas;
using Received = rtas_host::HostPortSimulator::Received;

namespace
{
// The resource file path that is written into the library state and registered with the toolbox,
// so resource lookups made by the chips find this file.
constexpr const char* kResourceFile = "/plug-ins/ORQ-310.rsr";
constexpr uint32_t kPen = orq::fourCC ("PEN ");
constexpr uint32_t kSACD = orq::fourCC ("SACD");

// Chips on stand-in cards, talking to a simulated host port.
class ChipDSP : public rtas_test::WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        prepareLibrary();
    }

    // Returns the port and the DSP count to their start and points the chip state and library
    // state at the simulator and the resource file. Tests that reset the library state call it
    // again to restore these.
    void prepareLibrary()
    {
        port.reset();
        dspCount = 0;
        TheChipDSPState().hostPortAccess = &port;
        // snprintf with the buffer size keeps the path within kResourceFilePathSize and always
        // terminated.
        std::snprintf (TheLibraryState().values.resourceFilePath, kResourceFilePathSize, "%s", kResourceFile);
        toolbox().addResourceFile (kResourceFile);
        // Onyx waits: the tick counter and the host counter move on with every read.
        toolbox().setTicks (0, 1);
        toolbox().setCounter64 (0, 1);
    }

    rtas_host::DSIStandIn& dsi() { return rtas_host::TheDSI(); }

    // A chip of the class on a new card of the type, initialised.
    template <typename Chip>
    std::unique_ptr<Chip> chipOnCard (int32_t cardType)
    {
        // dspCount is the index of the next DSP, so chipOnCard relies on each card added here
        // contributing one DSP, and on cards being added in the same order.
        const auto index = dspCount++;
        dsi().addCard (cardType);
        auto* record = dsi().dsp (index);
        port.attachRegisters (*record);
        auto chip = std::make_unique<Chip>();
        chip->Initialize (record);
        return chip;
    }

    // Only the host commands, in order, with the data words left out.
    std::vector<uint32_t> commands() const
    {
        std::vector<uint32_t> values;
        for (auto& entry : port.received())
            if (entry.kind == Received::command)
                values.push_back (entry.value);
        return values;
    }

    rtas_host::HostPortSimulator port;
    size_t dspCount = 0;
};

// Words travel as 24 bits, so a negative word arrives as its low 24 bits: -1 becomes 0xffffff and
// -2 becomes 0xfffffe.
uint32_t wire (int32_t word) { return uint32_t (word) & 0xffffffu; }

// A pointer field of the packed shell record.
void* shellPointer (const uint8_t* field)
{
    // The shell record is packed, so a pointer field may be unaligned. memcpy reads it without an
    // unaligned access.
    void* value = nullptr;
    std::memcpy (&value, field, sizeof value);
    return value;
}
// Reads the named pointer field at its offsetof position within ShellRecord.
#define ORQ_SHELL_FIELD(shell, field) shellPointer (reinterpret_cast<const uint8_t*> (shell) + offsetof (ShellRecord, field))
} // namespace

// The factory picks the class from the card type, in its order of tests.
TEST_F (ChipDSP, FactoryPicksTheClassByCardType)
{
    // made is the class GetNewCProcessDSP must return for that DSP of the card.
    struct Case
    {
        int32_t cardType;
        int dspOnCard;        // which DSP of the card
        uint32_t coreType;
        const std::type_info* made; // null: refused
    };
    // Card 28 gives Presto for DSP 2 but C321 for DSP 3, whose core type is kCoreTypeDSP321Bit.
    // Card 25 gives C321 only with that core type. Card 25 without it and card 10 are refused.
    const Case cases[] = {
        { 18, 0, 0, &typeid (CProcessDSP) },
        { 21, 0, rtas::dsi::kCoreTypeDSP321Bit, &typeid (COnyxChipDSP) },
        { 26, 0, 0, &typeid (CPrestoChipDSP) },
        { 28, 2, 0, &typeid (CPrestoChipDSP) },
        { 28, 3, rtas::dsi::kCoreTypeDSP321Bit, &typeid (C321ChipDSP) },
        { 31, 3, 0, &typeid (CPrestoChipDSP) },
        { 25, 0, rtas::dsi::kCoreTypeDSP321Bit, &typeid (C321ChipDSP) },
        { 25, 0, 0, nullptr },
        { 10, 0, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cardType);
        const auto first = dspCount;
        // Four DSPs per card, so any dspOnCard from 0 to 3 exists, and adding 4 to dspCount keeps
        // later indexes right.
        dsi().addCard (c.cardType, 4);
        dspCount += 4;
        auto* record = dsi().dsp (first + size_t (c.dspOnCard));
        record->coreType = c.coreType;

        if (c.made == nullptr)
        {
            try
            {
                // A refused type throws std::runtime_error. If a chip comes back instead, it is
                // deleted before the failure is reported.
                delete GetNewCProcessDSP (record);
                ADD_FAILURE() << "made a chip";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ (error.what(), "unrecognized card type in GetNewCProcessDSP()");
            }
            continue;
        }
        std::unique_ptr<CProcessDSP> chip (GetNewCProcessDSP (record));
        EXPECT_EQ (typeid (*chip), *c.made);
    }

    // A factory installed in its place makes the chips instead.
    SetChipDSPFactory ([] (DSPRecord*) -> CProcessDSP* { return nullptr; });
    // Once SetChipDSPFactory has installed a factory, its answer, here null, is what
    // GetNewCProcessDSP returns.
    EXPECT_EQ (GetNewCProcessDSP (dsi().dsp (0)), nullptr);
}

// Initialising copies the information block, creates the shell and opens
// the direct window; the chip classes carry their own numbers.
TEST_F (ChipDSP, InitialisationAndClassConstants)
{
    dsi().addCard (18);
    auto* record = dsi().dsp (0);
    // Word n of the information block is set to n, so a copied word reads back as its position.
    for (uint32_t word = 0; word < 20; ++word)
        std::memcpy (record->information + word * 4, &word, 4);

    CProcessDSP chip;
    chip.Initialize (record);
    // The chip copies words 8 and 11 of the information block, which hold 8 and 11 here.
    EXPECT_EQ (chip.GetFirstCopiedWord(), 8u);
    EXPECT_EQ (chip.GetSecondCopiedWord(), 11u);
    EXPECT_NE (chip.GetHostPortWindow(), nullptr);
    EXPECT_EQ (chip.GetUseCount(), 0);
    EXPECT_EQ (chip.GetKind(), 2);
    EXPECT_EQ (chip.GetCardType(), 18);

    auto* shell = chip.GetShellRecord();
    ASSERT_NE (shell, nullptr);
    EXPECT_EQ (shell->shellId, orq::fourCC ("Digi"));
    EXPECT_EQ (shell->isStandard, 1);
    EXPECT_EQ (ORQ_SHELL_FIELD (shell, dspCode), nullptr);
    EXPECT_EQ (ORQ_SHELL_FIELD (shell, hostCodeHandler), reinterpret_cast<void*> (&ShellHostCodeHandler));

    // Each class has a fixed address offset, 0xffc0 for the base class, which later shows up added
    // to address words in its messages.
    EXPECT_EQ (CProcessDSP().GetAddressOffset(), 0xffc0);
    EXPECT_EQ (C321ChipDSP().GetAddressOffset(), 0x801800);
    EXPECT_EQ (COnyxChipDSP().GetAddressOffset(), 0x8001c0);
    EXPECT_EQ (CPrestoChipDSP().GetAddressOffset(), 0x801800);
}

// Selectors 256 to 273 reach the chip object that is the DSP's client value.
TEST_F (ChipDSP, ShellHostCodeHandlerRoutesToTheChip)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    auto* record = chip->GetDSPRecord();
    // The handler's callbacks find the chip through the record's clientValue, so it must hold the
    // chip's address.
    record->clientValue = reinterpret_cast<uintptr_t> (chip.get());

    // Selectors just outside 256 to 273 give no callback.
    EXPECT_EQ (ShellHostCodeHandler (255), nullptr);
    EXPECT_EQ (ShellHostCodeHandler (274), nullptr);

    using WordRead = int16_t (ORQ_STDCALL*) (DSPRecord*, int32_t, int32_t*);
    using NoArguments = int16_t (ORQ_STDCALL*) (DSPRecord*);
    struct Case
    {
        int32_t selector;
        const char* dsiFunction;
        int32_t word;       // what a word read answers
    };
    // Each read selector answers its own word for address 40 and makes exactly one matching DSI
    // call.
    const Case reads[] = { { 256, "SGetXWord", 41 }, { 257, "SGetYWord", 42 }, { 258, "SGetPWord", 43 } };
    for (const auto& c : reads)
    {
        SCOPED_TRACE (c.selector);
        auto callback = reinterpret_cast<WordRead> (ShellHostCodeHandler (c.selector));
        ASSERT_NE (callback, nullptr);
        int32_t word = 0;
        EXPECT_EQ (callback (record, 40, &word), 0);
        EXPECT_EQ (word, c.word);
        EXPECT_EQ (dsi().recorder.countOf (c.dsiFunction), 1u);
    }

    // Selectors 266, 268 and 269 take only the record and answer 0.
    const Case plain[] = { { 266, "SInitShell", 0 }, { 268, "SPauseShell", 0 }, { 269, "SResumeShell", 0 } };
    for (const auto& c : plain)
    {
        SCOPED_TRACE (c.selector);
        auto callback = reinterpret_cast<NoArguments> (ShellHostCodeHandler (c.selector));
        ASSERT_NE (callback, nullptr);
        EXPECT_EQ (callback (record), 0);
    }
    EXPECT_EQ (dsi().recorder.countOf ("SPauseShell"), 1u);
    // The chip replaces the shell's own start-up with its host command.
    EXPECT_EQ (dsi().recorder.countOf ("SInitShell"), 0u);
    // The one command written is (0 + 18 + 128) & 0xff = 146.
    EXPECT_EQ (commands(), (std::vector<uint32_t> { (0 + 18 + 128) & 0xff }));

    // No chip on the DSP: the client-value query's answer, nothing called.
    record->clientValue = 0;
    // With clientValue 0 the callback still returns 0 but leaves the out word at -5.
    auto read = reinterpret_cast<WordRead> (ShellHostCodeHandler (256));
    int32_t word = -5;
    EXPECT_EQ (read (record, 1, &word), 0);
    EXPECT_EQ (word, -5);

    // Plug-in resources of type 'PEN ' switch every callback off.
    toolbox().addResource (kResourceFile, kPen, 1, "", { 0 });
    EXPECT_EQ (ShellHostCodeHandler (256), nullptr);
}

// Loading DSP code: where the code comes from and how each failure is reported.
TEST_F (ChipDSP, LoadCodeErrors)
{
    static const uint8_t moduleCode[] = { 1, 2, 3, 4, 5, 6 };
    // The module resource lookup the chips use: only type DSPCODE with id 7 exists, six bytes
    // long, and any other request answers null.
    auto moduleResource = [] (orq::ModuleHandle, const char* type, uint16_t id, uint32_t* size) -> const void* {
        if (std::string (type) != "DSPCODE" || id != 7)
            return nullptr;
        *size = sizeof moduleCode;
        return moduleCode;
    };

    struct Case
    {
        const char* what;
        int32_t cardType;
        int16_t codeId;
        bool penResources;
        bool sacdResource;
        int32_t code;
    };
    // Without 'PEN ' resources the code comes from the module lookup, so id 7 loads and id 8 fails
    // with kErrShellLoad. With them the code comes from the 'SACD' resource, and its absence fails
    // the same way. Card 25 with both resources is expected to throw kErrShellState.
    const Case cases[] = {
        { "module code", 18, 7, false, false, 0 },
        { "no module code", 18, 8, false, false, kErrShellLoad },
        { "packed code", 18, 8, true, true, 0 },
        { "packed code missing", 18, 8, true, false, kErrShellLoad },
        { "TDM2 shell already holding code", 25, 7, true, true, kErrShellState },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case starts from a fresh library state and its own in-process host. prepareLibrary
        // then puts back the port, path and counters that the reset cleared.
        ResetLibraryState();
        rtas_host::ScopedInProcessHost local;
        prepareLibrary();
        TheChipDSPState().loadModuleResource = moduleResource;
        if (c.penResources)
            toolbox().addResource (kResourceFile, kPen, 1, "", { 0 });
        if (c.sacdResource)
            toolbox().addResource (kResourceFile, kSACD, 3, "", { 1, 2, 3, 4, 5, 6 });
        dsi().addCard (c.cardType);
        auto* record = dsi().dsp (0);

        {
            COnyxChipDSP chip;
            chip.Initialize (record);
            EXPECT_EQ (rtas_test::thrownCode ([&] { chip.LoadDSPCode (c.codeId, 3); }), c.code);
            // On success the last DsiLoadShell received the chip's shell record and the chip, and
            // the record's clientValue now points at the chip.
            if (c.code == 0)
            {
                auto loads = dsi().recorder.callsTo ("DsiLoadShell");
                ASSERT_FALSE (loads.empty());
                EXPECT_EQ (loads.back().arguments[1], rtas_test::address (chip.GetShellRecord()));
                EXPECT_EQ (loads.back().arguments[2], rtas_test::address (&chip));
                EXPECT_EQ (record->clientValue, reinterpret_cast<uintptr_t> (&chip));
            }
            // The code block never outlives the load, and the shell never points at a freed one.
            EXPECT_EQ (ORQ_SHELL_FIELD (chip.GetShellRecord(), dspCode), nullptr);
        }
        // Once the chip is gone, no pointer block or resource may remain allocated, whether the
        // load succeeded or failed.
        EXPECT_EQ (toolbox().livePointerBlockCount(), 0u);
        EXPECT_EQ (toolbox().liveResourceCount(), 0u);
        ResetLibraryState();
    }
    // The loop's final reset cleared the fixture setup, so it is restored for the check that
    // follows.
    prepareLibrary();

    CProcessDSP withoutRecord;
    // A chip that was never initialised has no DSP record and throws kErrShellNoDSP.
    EXPECT_EQ (rtas_test::thrownCode ([&] { withoutRecord.LoadDSPCode (7, 3); }), kErrShellNoDSP);
}

// DSP code blocks: the unpacked count and bytes, or packed 24-bit words.
TEST_F (ChipDSP, CodeBlockLayouts)
{
    const uint8_t bytes[] = { 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77 };
    struct Case
    {
        uint32_t type;
        bool packed;
        std::vector<uint32_t> words;
    };
    // Packed blocks start with the word count and a 0, then take three bytes per word. Seven bytes
    // make a count of 2, since 7 / 3 rounds down. 'SACD' takes the bytes low first (0x332211), and
    // 'DSPC' takes them high first (0x112233).
    const Case cases[] = {
        { kSACD, true, { 2, 0, 0x332211, 0x665544 } },
        { orq::fourCC ("DSPC"), true, { 2, 0, 0x112233, 0x445566 } },
    };
    for (const auto& c : cases)
    {
        auto* block = static_cast<uint32_t*> (MakeDSPCodeBlock (bytes, sizeof bytes, c.type, c.packed));
        ASSERT_NE (block, nullptr);
        EXPECT_EQ (std::vector<uint32_t> (block, block + c.words.size()), c.words);
        FreeDSPCode (block);
    }

    // Unpacked, the block is a 32-bit byte count followed by the bytes themselves.
    auto* unpacked = static_cast<uint8_t*> (MakeDSPCodeBlock (bytes, sizeof bytes, 0, false));
    ASSERT_NE (unpacked, nullptr);
    uint32_t count = 0;
    std::memcpy (&count, unpacked, 4);
    EXPECT_EQ (count, sizeof bytes);
    EXPECT_EQ (std::memcmp (unpacked + 4, bytes, sizeof bytes), 0);
    FreeDSPCode (unpacked);

    // A size whose block would not fit 32 bits is refused, not wrapped.
    EXPECT_EQ (MakeDSPCodeBlock (bytes, 0xfffffffdu, 0, false), nullptr);
    EXPECT_EQ (toolbox().livePointerBlockCount(), 0u);
}

// Every message of a process chip: the message host command, then the words
// the DSP side receives (message number first), then the replies it reads.
TEST_F (ChipDSP, MessagesCarryTheirArgumentWords)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    // Every message from this chip goes out under one host command: (13 + 18 + 128) & 0xff = 159.
    const uint32_t message = (13 + 18 + 128) & 0xff;
    // The generic chip's address offset, which is added to address words below.
    const int32_t off = 0xffc0;
    int32_t replies[2] = {};
    int64_t value = 0;
    int16_t input = 0, output = 0;

    struct Case
    {
        const char* slot;
        std::vector<int32_t> repliesQueued;
        std::function<int64_t()> call;
        std::vector<std::vector<int32_t>> messages; // each message's words
        int64_t result;
    };
    // A -1 in the expected words travels as 0xffffff. Message0 sends its message twice and answers
    // the reply 77. Message11 first sends message 12 and goes on only if that reply is not -1; a
    // -1 reply ends it with kErrNoDSPCode. Its 32-bit value 0x12345678 goes out as the two words
    // 0x12 and 0x345678. Message15For with -1 as its second argument sends nothing. Otherwise its
    // replies -1 and 5 form -(1 << 24) + 5, with the high word signed.
    const Case cases[] = {
        { "Message0", { 77 }, [&] { return chip->Message0(); }, { { 0, -1, -1 }, { 0, -1, -1 } }, 77 },
        { "Message1", {}, [&] { return chip->Message1 (2, -1, 9, 5); }, { { 1, 2, -1, 9, 5 + off } }, 0 },
        { "Message2", {}, [&] { return chip->Message2 (3, 4, 9, 5); }, { { 2, 3, 4, 9, 5 + off } }, 0 },
        { "Message1WithFirstMask", {}, [&] { return chip->Message1WithFirstMask (1, 2, 3); }, { { 1, 1, 2, 3, 0x3f + off } }, 0 },
        { "Message2WithSecondMask", {}, [&] { return chip->Message2WithSecondMask (1, 2, 3); }, { { 2, 1, 2, 3, 0x3f + off } }, 0 },
        { "Message3", {}, [&] { return chip->Message3 (4, 5, 6); }, { { 3, 4, 5, 6 } }, 0 },
        { "Message4", {}, [&] { return chip->Message4 (4, 5, 6); }, { { 4, 4, 5, 6 } }, 0 },
        { "Message6", {}, [&] { return chip->Message6 (1, 2, true); }, { { 6, 1, 2, 0xffffff } }, 0 },
        { "Message7", {}, [&] { return chip->Message7 (1, 2, false); }, { { 7, 1, 2, 0 } }, 0 },
        { "SetAddress", {}, [&] { return chip->SetAddress (0x20); }, { { 7, -1, -1, 0x20 + off } }, 0 },
        { "SetInputAndOutput", {}, [&] { return chip->SetInputAndOutput (3, 4); }, { { 8, -1, -1, 3 + off, 4 + off } }, 0 },
        { "Message11", { 1 }, [&] { return chip->Message11 (0x12345678, 2, 3); },
          { { 12, -1, -1 }, { 11, -1, -1, 3, 2, 0x12, 0x345678 } }, 0 },
        { "Message11 without code", { -1 }, [&] { return chip->Message11 (1, 2, 3); }, { { 12, -1, -1 } }, kErrNoDSPCode },
        { "Message13", { 5 }, [&] { return chip->Message13 (8, 9); }, { { 13, 8, 9 } }, 5 },
        { "Message12", { 6 }, [&] { return chip->Message12(); }, { { 12, -1, -1 } }, 6 },
        { "Message14", {}, [&] { return chip->Message14(); }, { { 14, -1, -1 } }, 0 },
        { "Message15", { 1, 2 }, [&] { chip->Message15 (1, replies); return replies[0] * 10 + replies[1]; },
          { { 15, -1, -1, 1 } }, 12 },
        { "Message15For", { -1, 5 }, [&] { chip->Message15For (3, 4, 1, &value); return value; },
          { { 15, 3, 4 }, { 15, 3, 4, 1 } }, -(int64_t (1) << 24) + 5 },
        { "Message15For without b", {}, [&] { return chip->Message15For (3, -1, 1, &value); }, {}, 0 },
        { "GetCurrentTimeOfDay", { 0x7fffff, 0xffffff }, [&] { chip->GetCurrentTimeOfDay (&value); return value; },
          { { 16, -1, -1 } }, int64_t (0x7fffff) * (int64_t (1) << 24) + 0xffffff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slot);
        port.reset();
        port.queueReplies (c.repliesQueued);
        EXPECT_EQ (c.call(), c.result);

        // Each expected message is the message command followed by its words reduced to 24 bits.
        std::vector<Received> expected;
        for (auto& words : c.messages)
        {
            expected.push_back ({ Received::command, message });
            for (auto word : words)
                expected.push_back ({ Received::word, wire (word) });
        }
        EXPECT_EQ (port.received(), expected);
        // Every message must leave the chip's lock released, with the nesting back at 0.
        EXPECT_EQ (chip->GetLockNesting(), 0);
    }

    // GetInputAndOutput gives back the values last passed to SetInputAndOutput, 3 and 4.
    chip->GetInputAndOutput (&input, &output);
    EXPECT_EQ (input, 3);
    EXPECT_EQ (output, 4);
}

// State data: the header, the state words, two counts and the second block;
// a missing or short block is refused with -108 and a debug message, sizes
// counted in 64 bits so that a huge count cannot pass as a small one.
TEST_F (ChipDSP, StateDataChecksItsBlocks)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    auto stateBlock = toolbox().NewBlock (8);
    auto secondBlock = toolbox().NewBlock (4);
    const int32_t stateWords[] = { 0x111111, 0x222222 };
    std::memcpy (*stateBlock, stateWords, 8);
    const int32_t secondWord = 0x333333;
    std::memcpy (*secondBlock, &secondWord, 4);

    // The expected words are the last five arguments 9, 1, 2, 3, 4, then the state count 2 and its
    // two words, then 1 and 9, then the second block's word.
    EXPECT_EQ (chip->SetStateData (stateBlock, 2, secondBlock, 1, 9, 1, 2, 3, 4), 0);
    EXPECT_EQ (port.wordsReceived(),
               (std::vector<uint32_t> { 9, 1, 2, 3, 4, 2, 0x111111, 0x222222, 1, 9, 0x333333 }));

    struct Case
    {
        const char* what;
        HostHandle state;
        int32_t stateCount;
        int32_t secondCount;
        const char* debugMessage;
    };
    // The state block holds 8 bytes, which is two words, so a count of 3 is too small. 0x40000001
    // words times 4 is 0x100000004, whose low 32 bits are only 4. The second block's failure is
    // refused without any debug message.
    const Case refused[] = {
        { "no block", nullptr, 1, 0, "CProcessDSP::SetStateData anXStateMem == NULL." },
        { "too small", stateBlock, 3, 0, "CProcessDSP::SetStateData anXStateMem valid, but too small!" },
        { "count wrapping 32 bits", stateBlock, 0x40000001, 0, "CProcessDSP::SetStateData anXStateMem valid, but too small!" },
        { "negative count", stateBlock, -1, 0, "CProcessDSP::SetStateData anXStateMem valid, but too small!" },
        { "second block too small", stateBlock, 2, 0x40000001, nullptr },
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        port.reset();
        const auto messages = toolbox().debugMessages().size();
        EXPECT_EQ (chip->SetStateData (c.state, c.stateCount, secondBlock, c.secondCount, 0, 1, 2, 3, 4),
                   CProcessDSP::kStateMemoryError);
        // A refused call writes nothing to the port.
        EXPECT_TRUE (port.received().empty());
        const auto debug = toolbox().debugMessages();
        if (c.debugMessage != nullptr)
        {
            ASSERT_EQ (debug.size(), messages + 1);
            EXPECT_EQ (debug.back(), c.debugMessage);
        }
        else
        {
            EXPECT_EQ (debug.size(), messages);
        }
    }
    // The refusals must not leave the state block locked.
    EXPECT_FALSE (toolbox().isBlockLocked (stateBlock));
    toolbox().DisposeBlock (stateBlock);
    toolbox().DisposeBlock (secondBlock);

    // A negative high word of the time of day is reported.
    port.reset();
    // High word -2 and low word 0 give -2 × 2^24 as the time of day.
    port.queueReplies ({ -2, 0 });
    int64_t timeOfDay = 0;
    EXPECT_EQ (chip->GetCurrentTimeOfDay (&timeOfDay), 0);
    EXPECT_EQ (timeOfDay, -2 * (int64_t (1) << 24));
    EXPECT_EQ (toolbox().debugMessages().back(), "CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g");
}

// Commands, words and arrays over the generic window and the Onyx registers,
// and the time-out of a port whose DSP side never answers.
TEST_F (ChipDSP, HostPortProtocols)
{
    auto generic = chipOnCard<CProcessDSP> (18);
    auto onyx = chipOnCard<COnyxChipDSP> (21);
    auto presto = chipOnCard<CPrestoChipDSP> (26);

    struct Case
    {
        const char* what;
        CProcessDSP* chip;
        uint32_t commandWritten; // for command 3
    };
    // The command written for command 3 differs by chip. The generic window writes (3 + 18 + 128)
    // & 0xff = 149, Onyx writes (3 + 58) * 2 + 1 = 123, and Presto writes (3 + 74) * 2 + 1 = 155.
    const Case cases[] = {
        { "generic", generic.get(), (3 + 18 + 128) & 0xff },
        { "Onyx", onyx.get(), (3 + 58) * 2 + 1 },
        { "Presto", presto.get(), (3 + 74) * 2 + 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        port.reset();
        EXPECT_EQ (c.chip->HostCommand (3), 0);
        EXPECT_EQ (c.chip->HostCommandOnEmptyPort (3), 0);
        EXPECT_EQ (c.chip->SendWord (-2), 0);
        const int32_t words[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        EXPECT_EQ (c.chip->SendWords (words, 9), 0);
        // Two commands, one word and nine words make the 12 entries received.
        EXPECT_EQ (port.received().size(), 12u);
        EXPECT_EQ (commands(), (std::vector<uint32_t> { c.commandWritten, c.commandWritten }));
        EXPECT_EQ (port.wordsReceived().front(), 0xfffffeu);

        port.queueReplies ({ 0x800000, 0x7fffff, 12, 13 });
        // Replies are 24-bit signed values: 0x800000 reads as -0x800000, while 0x7fffff stays
        // positive.
        EXPECT_EQ (c.chip->ReceiveWord(), -0x800000);
        EXPECT_EQ (c.chip->ReceiveWord(), 0x7fffff);
        int32_t replies[2] = {};
        EXPECT_EQ (c.chip->ReceiveWords (replies, 2), 0);
        EXPECT_EQ (replies[1], 13);
        // The last word received is 22, the final argument of HostCommandWithData.
        EXPECT_EQ (c.chip->HostCommandWithData (3, 0, nullptr, 2, 21, 22), 0);
        EXPECT_EQ (port.wordsReceived().back(), 22u);

        // A stalled side: every operation reports the time-out and nothing is written.
        port.reset();
        port.setStalled (true);
        EXPECT_EQ (c.chip->HostCommand (3), kErrHostPortTimeout);
        EXPECT_EQ (c.chip->SendWord (1), kErrHostPortTimeout);
        // A stalled ReceiveWord answers -1 instead of the time-out code.
        EXPECT_EQ (c.chip->ReceiveWord(), -1);
        EXPECT_EQ (c.chip->HostCommandWithDataArray (3, 0, nullptr, 0, nullptr), kErrHostPortTimeout);
        EXPECT_TRUE (port.received().empty());
    }

    // The Onyx status wait.
    port.reset();
    // With the port answering, the kMayWrite wait returns 0. Once stalled, it times out and
    // SendWordIfReady declines to write.
    EXPECT_EQ (onyx->WaitForStatusMask (onyx::kMayWrite), 0);
    port.setStalled (true);
    EXPECT_EQ (onyx->WaitForStatusMask (onyx::kMayWrite), kErrHostPortTimeout);
    EXPECT_FALSE (onyx->SendWordIfReady (5));
    EXPECT_TRUE (port.received().empty());
    COnyxChipDSP withoutRecord;
    // A chip without a record has no port and gets kErrNoHostPort.
    EXPECT_EQ (withoutRecord.WaitForStatusMask (1), kErrNoHostPort);
}

namespace
{
// A platform clock that moves on by a tenth of a second at every reading.
class SteppingClock final : public orq::Clock
{
public:
    // Each reading is 100 ms later than the last, so a time-out measured on this clock comes after
    // a bounded number of readings even while the host counters stand still.
    uint32_t milliseconds() override { return now += 100; }

private:
    // Atomic because the clock is read from the watched thread.
    std::atomic<uint32_t> now { 0 };
};
} // namespace

// The host's counters stalled: the Onyx waits still give up with the
// time-out (before, such a wait never ended; the watched thread fails the
// run at its deadline instead of hanging it).
TEST_F (ChipDSP, OnyxWaitsEndWhenTheHostCountersStall)
{
    SteppingClock clock;
    // ScopedSeam installs this clock through replaceClock for the length of the scope.
    orq::ScopedSeam<orq::Clock, &orq::replaceClock> replaced (clock);
    auto onyx = chipOnCard<COnyxChipDSP> (21);
    auto presto = chipOnCard<CPrestoChipDSP> (26);

    struct Case
    {
        const char* what;
        uint64_t counterStep;
        uint32_t tickStep;
    };
    const Case cases[] = {
        { "the 64-bit counter stalled", 0, 1 },
        { "the tick count stalled", 1, 0 },
        { "both stalled", 0, 0 },
    };
    // The Presto chip is used through its COnyxChipDSP base, and both chips must give up in every
    // stall case.
    for (const auto& c : cases)
        for (auto* chip : { static_cast<COnyxChipDSP*> (onyx.get()), static_cast<COnyxChipDSP*> (presto.get()) })
        {
            SCOPED_TRACE (c.what);
            port.reset();
            port.setStalled (true);
            toolbox().setTicks (0, c.tickStep);
            toolbox().setCounter64 (0, c.counterStep);
            int16_t status = 0, command = 0;
            {
                orq::test::WatchedThread waiting (std::string ("an Onyx wait with ") + c.what, [&] {
                    status = chip->WaitForStatusMask (onyx::kMayWrite);
                    command = chip->HostCommand (3);
                });
            }
            // The status wait and a later host command must both end with the time-out and write
            // nothing.
            EXPECT_EQ (status, kErrHostPortTimeout);
            EXPECT_EQ (command, kErrHostPortTimeout);
            EXPECT_TRUE (port.received().empty());
        }
}

// Host flags and control bits on the generic window and the Onyx control register.
TEST_F (ChipDSP, FlagsAndControlBits)
{
    auto generic = chipOnCard<CProcessDSP> (18);
    generic->SetHostFlag0();
    generic->SetHostFlag1To (true);
    generic->ClearHostFlag0();
    // Flag 0 set and then cleared, with flag 1 set, leaves 0x10 in the control byte. That is bit
    // 4, which GetControlBit (4) reads back as 1.
    EXPECT_EQ (port.controlByte(), 0x10);
    EXPECT_TRUE (generic->GetHostFlag1());
    EXPECT_FALSE (generic->GetHostFlag0());
    EXPECT_EQ (generic->GetControlBit (4), 1);
    EXPECT_EQ (generic->GetStatusBit (1), 1);

    auto onyx = chipOnCard<COnyxChipDSP> (21);
    onyx->SetHostBitA();
    onyx->SetControlMask32();
    // Host bit A and mask 32 together give 40 in the control register, so bit A accounts for 8.
    EXPECT_EQ (port.controlRegister(), 40u);
    EXPECT_TRUE (onyx->AllControlMaskBitsSet (40));
    onyx->ClearHostBitA();
    EXPECT_FALSE (onyx->TestHostBitA());
    EXPECT_TRUE (onyx->TestControlMask32());
    // With status bits 16 and 64 set, flags 16 and 64 read true and flag 8 reads false.
    port.setStatusRegisterBits (16 | 64);
    EXPECT_TRUE (onyx->GetStatusFlag16());
    EXPECT_FALSE (onyx->GetStatusFlag8());
    EXPECT_TRUE (onyx->GetStatusFlag64());

    CProcessDSP withoutRecord;
    // Without a record, the bit reads and ReceiveWord answer -1.
    EXPECT_EQ (withoutRecord.GetStatusBit (0), -1);
    EXPECT_EQ (withoutRecord.GetControlBit (0), -1);
    EXPECT_EQ (withoutRecord.ReceiveWord(), -1);
}

// Once the binding counts, messages go to the bound data-list entry with
// the command moved by the chip's base.
TEST_F (ChipDSP, BoundPathUsesTheDriverEntries)
{
    dsi().addCard (21);
    // Once BindDSIFunctions has succeeded, chips go through the driver entries, and Initialize
    // opens no host-port window.
    ASSERT_EQ (BindDSIFunctions(), 0);
    ASSERT_TRUE (dsi::IsBoundAccess());
    auto* record = dsi().dsp (0);

    struct Case
    {
        const char* what;
        std::unique_ptr<CProcessDSP> chip;
        int64_t command;   // message host command as the driver receives it
    };
    // The bound command for message 13 is (13 + 58) * 2 = 142 for Onyx and 13 + 58 = 71 for the
    // DSP321 class.
    Case cases[] = {
        { "Onyx", std::make_unique<COnyxChipDSP>(), (13 + 58) * 2 },
        { "DSP321", std::make_unique<C321ChipDSP>(), 13 + 58 },
    };
    dsi().attachHostPort (&port);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        port.reset();
        dsi().recorder.clear();
        c.chip->Initialize (record);
        EXPECT_EQ (c.chip->GetHostPortWindow(), nullptr);
        port.queueReplies ({ 0xfffffe });
        // The queued reply 0xfffffe comes back sign-extended from 24 bits as -2. The whole message
        // goes through a single DsiDoHostCommandWithDataList call.
        EXPECT_EQ (c.chip->Message13 (1, 2), -2);
        EXPECT_EQ (dsi().recorder.countOf ("DsiDoHostCommandWithDataList"), 1u);
        EXPECT_EQ (port.received(), (std::vector<Received> { { Received::command, uint32_t (c.command) },
                                                             { Received::word, 13 }, { Received::word, 1 },
                                                             { Received::word, 2 } }));
        EXPECT_EQ (c.chip->SendWord (5), 0);
        EXPECT_EQ (port.wordsReceived().back(), 5u);

        // The driver's time-out comes back as it is.
        port.setStalled (true);
        // When stalled, the driver's time-out is returned unchanged and ReceiveWord answers -1.
        EXPECT_EQ (c.chip->Message3 (1, 2, 3), kErrHostPortTimeout);
        EXPECT_EQ (c.chip->ReceiveWord(), -1);
    }
}

// The lock each process chip takes: named from the DSP code information
// within a bound, unnamed on a version 1 service, none without a version.
TEST_F (ChipDSP, HostLockNaming)
{
    static std::string groupName;
    // Answers the group name as a length-prefixed text, for index 1 only; any other index gets
    // kErrNoHostService.
    TheChipDSPState().groupDSPCodeInfo = [] (DSPRecord*, int16_t index, void* info) -> int32_t {
        if (index != 1)
            return kErrNoHostService;
        auto* text = static_cast<uint8_t*> (info);
        text[0] = uint8_t (groupName.size());
        std::memcpy (text + 1, groupName.data(), groupName.size());
        return 0;
    };
    auto& locks = engine().lockService();

    struct Case
    {
        int32_t version;
        std::string name;
        bool made;
        std::string lockName;
    };
    // A version 2 service names the lock after the group and keeps at most 127 characters of a
    // 200-character name. Version 1 makes an unnamed lock, and version 0 makes none.
    const Case cases[] = {
        { 2, "EQ", true, "CProcessDSP<EQ> cr" },
        { 2, std::string (200, 'x'), true, "CProcessDSP<" + std::string (127, 'x') + "> cr" },
        { 1, "EQ", true, "" },
        { 0, "EQ", false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version);
        locks.setVersion (c.version);
        groupName = c.name;
        {
            auto chip = chipOnCard<CProcessDSP> (18);
            EXPECT_EQ (locks.liveLockCount(), c.made ? 1u : 0u);
            auto created = locks.recorder.calls();
            if (c.made && c.version >= 2)
                EXPECT_EQ (created.back().text, c.lockName);
            // The first Enter answers true and a nested Enter answers false, yet both count and
            // give nesting 2. Each needs a matching Leave.
            EXPECT_TRUE (chip->Enter());
            EXPECT_FALSE (chip->Enter());
            EXPECT_EQ (chip->GetLockNesting(), 2);
            chip->Leave();
            chip->Leave();
        }
        // Destroying the chip releases its lock.
        EXPECT_EQ (locks.liveLockCount(), 0u);
        locks.recorder.clear();
    }

    // The chips ask for the service where the process model does: a library
    // that answers none there gets no lock, whatever the engine offers.
    locks.setVersion (2);
    // A process model seam that answers null leaves the chip without a lock even at version 2. The
    // seam is cleared afterwards so later tests do not see it.
    TheProcessModelSeams().getHostLockService = [] { return static_cast<IHostLockService*> (nullptr); };
    {
        auto chip = chipOnCard<CProcessDSP> (18);
        EXPECT_EQ (locks.liveLockCount(), 0u);
    }
    TheProcessModelSeams().getHostLockService = nullptr;
}

// The DSP manager is asked once and kept with a reference of its own, which
// is given back when the library lets it go.
TEST_F (ChipDSP, DSPManagerIsKeptWithAReference)
{
    auto& manager = rtas_host::TheDSPManager();
    // The first GetDSPManager asks the host once and takes one reference. The second returns the
    // same pointer without asking again.
    auto* kept = GetDSPManager();
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (GetDSPManager(), kept);
    EXPECT_EQ (manager.recorder.countOf ("GetDSPManager"), 1u);
    EXPECT_EQ (manager.references(), 1);

    EXPECT_EQ (kept->RegisterDSPProcess (nullptr), 0);
    EXPECT_EQ (manager.recorder.countOf ("RegisterDSPProcess"), 1u);

    // ResetChipDSPState gives that reference back.
    ResetChipDSPState();
    EXPECT_EQ (manager.references(), 0);

    // When the manager is unavailable, each call answers null.
    manager.setAvailable (false);
    EXPECT_EQ (GetDSPManager(), nullptr);
    EXPECT_EQ (GetDSPManager(), nullptr);
    EXPECT_EQ (manager.recorder.countOf ("GetDSPManager"), 2u);
}

// Word reads and bit changes from the shell run under the group lock while
// routines are bracketed; the other callbacks never take it.
TEST_F (ChipDSP, ShellCallbacksTakeTheGroupLock)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    auto* record = chip->GetDSPRecord();
    record->clientValue = reinterpret_cast<uintptr_t> (chip.get());
    rtas_test::RecordingGroup group;
    // The shell callbacks lock the group found in the library state. It is cleared at the end so
    // later tests have no group.
    TheLibraryState().values.plugInGroupInstance = &group;

    using BitChange = int16_t (ORQ_STDCALL*) (DSPRecord*, int32_t, int32_t, int32_t);
    using OneValue = int16_t (ORQ_STDCALL*) (DSPRecord*, int32_t);
    struct Case
    {
        int32_t bracketLevel;
        int32_t selector;
        bool locked;
    };
    // Selectors 259 and 261 lock at bracket level 99 but not at level 0, and selector 270 never
    // locks.
    const Case cases[] = { { 99, 259, true }, { 99, 261, true }, { 0, 259, false }, { 99, 270, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selector);
        TheLibraryState().values.routineBracketLevel = c.bracketLevel;
        group.calls.clear();
        auto* callback = ShellHostCodeHandler (c.selector);
        // Selectors up to 261 use the bit-change signature, and the others take a single value.
        if (c.selector <= 261)
            EXPECT_EQ (reinterpret_cast<BitChange> (callback) (record, 1, 2, 3), 0);
        else
            EXPECT_EQ (reinterpret_cast<OneValue> (callback) (record, 4), 0);
        EXPECT_EQ (group.operations(), c.locked ? (std::vector<std::string> { "Lock", "Unlock" }) : std::vector<std::string> {});
    }
    TheLibraryState().values.plugInGroupInstance = nullptr;
}

// Unloading puts the driver's standard shell back and frees the DSP; the
// first free DSP is the first without a client.
TEST_F (ChipDSP, UnloadAndFindFreeDSP)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    auto* record = chip->GetDSPRecord();
    record->clientValue = reinterpret_cast<uintptr_t> (chip.get());
    port.reset();
    // UnloadShell loads the driver's standard shell back with 0 as the third DsiLoadShell argument
    // and clears clientValue.
    chip->UnloadShell();
    EXPECT_EQ (record->shell, dsi().standardShell());
    EXPECT_EQ (record->clientValue, 0u);
    auto loads = dsi().recorder.callsTo ("DsiLoadShell");
    ASSERT_EQ (loads.size(), 1u);
    EXPECT_EQ (loads[0].arguments[2], 0);

    // Two more DSPs are added. With DSP 1 taken, DSP 0 is the first free one; once DSP 0 is taken
    // too, the search moves on to DSP 2.
    dsi().addCard (18, 2);
    int client = 0;
    dsi().dsp (1)->client = &client;
    EXPECT_EQ (chip->FindFreeDSP(), dsi().dsp (0));
    dsi().dsp (0)->client = &client;
    EXPECT_EQ (chip->FindFreeDSP(), dsi().dsp (2));
}

// The DSP code query goes to the plug-in group first; only without a group
// to answer it does the driver answer.
TEST_F (ChipDSP, CodeInfoAsksTheGroupFirst)
{
    auto chip = chipOnCard<CProcessDSP> (18);
    rtas_test::RecordingGroup group;
    struct Case
    {
        bool withGroup;
        int64_t groupAnswer;
        int16_t result;
        size_t driverQueries;
    };
    // A group answer of 0 or -1 is final and the driver is not asked. kErrNoHostService from the
    // group, or no group at all, passes the query to the driver, whose 0 is returned.
    const Case cases[] = {
        { true, 0, 0, 0 },
        { true, -1, -1, 0 },
        { true, kErrNoHostService, 0, 1 },
        { false, 0, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.groupAnswer);
        TheLibraryState().values.plugInGroupInstance = c.withGroup ? &group : nullptr;
        group.result = c.groupAnswer;
        group.calls.clear();
        dsi().recorder.clear();
        int32_t info = 0;
        EXPECT_EQ (chip->SGetDSPCodeInfo (4, &info), c.result);
        EXPECT_EQ (dsi().recorder.countOf ("SGetDSPCodeInfo"), c.driverQueries);
        if (c.withGroup)
        {
            ASSERT_EQ (group.operations(), (std::vector<std::string> { "GroupHook110" }));
            // The group hook receives the chip's record address and the info index 4.
            EXPECT_EQ (uintptr_t (group.calls[0].arguments[0]), reinterpret_cast<uintptr_t> (chip->GetDSPRecord()))
                << "the record's whole address";
            EXPECT_EQ (group.calls[0].arguments[1], 4);
        }
    }
    TheLibraryState().values.plugInGroupInstance = nullptr;
}
