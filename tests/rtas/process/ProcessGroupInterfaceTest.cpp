// The answers CProcessGroupInterface gives where a group does not override.

#include "formats/rtas/process/CProcessGroupInterface.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/host/LibraryState.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cstring>

using namespace rtas;

namespace
{
// A concrete group that overrides only GetTypeIdentity, so every other answer tested here comes
// from CProcessGroupInterface itself.
class PlainGroup : public CProcessGroupInterface
{
public:
    // Never throws, so a fixture can hold one by value.
    ~PlainGroup() noexcept override {}

    int32_t GetTypeIdentity (int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
};

// A group whose lock counts its nesting.
class CountingLockGroup : public PlainGroup
{
public:
    // Lock and Unlock log "L" or "U" and return the nesting depth after the change, so the order
    // of calls YieldLock makes can be checked.
    int32_t Lock() override { log += "L"; return ++depth; }
    int32_t Unlock() override { log += "U"; return --depth; }

    int32_t depth = 0;
    std::string log;
};

class ProcessGroupInterface : public rtas_test::WithHost
{
protected:
    PlainGroup group;
};

// What the host callback received.
struct CallbackCall
{
    int16_t selector;
    std::vector<uint8_t> block;
};
// These are globals because the callback is a plain function pointer with no place for test state.
// The test that uses them clears them first.
std::vector<CallbackCall> callbackCalls;
int16_t callbackResult = 0;

int16_t ORQ_STDCALL RecordingHostCallback (int16_t selector, ComponentRecord* component, HostHandle block)
{
    // The block's bytes are copied out at call time, because the block is gone afterwards, as the
    // final live-block count of 0 confirms.
    const auto size = rtas_host::TheDigiExt().BlockSize (block);
    callbackCalls.push_back ({ selector, std::vector<uint8_t> (*block, *block + size) });
    return callbackResult;
}

// Decodes a copied block as Record. The size expectation flags a mismatch, while copying the
// smaller size keeps memcpy inside both buffers.
template <typename Record>
Record RecordOf (const CallbackCall& call)
{
    Record record {};
    EXPECT_EQ (call.block.size(), sizeof (Record));
    std::memcpy (&record, call.block.data(), std::min (sizeof (Record), call.block.size()));
    return record;
}
} // namespace

TEST_F (ProcessGroupInterface, ConstructionSetsTheBracketLevelTo99)
{
    // Cleared first, so a level of 99 can only come from constructing another group.
    TheLibraryState().values.routineBracketLevel = 0;
    PlainGroup another;
    EXPECT_EQ (TheLibraryState().values.routineBracketLevel, 99);
    EXPECT_EQ (another.SetRoutineBracketLevel (7), 0);
    EXPECT_EQ (TheLibraryState().values.routineBracketLevel, 7);
}

TEST_F (ProcessGroupInterface, SupportsSelectors0To173AndMinus6ToMinus1ByTheirLow16Bits)
{
    struct Case { int32_t selector; bool supported; };
    // Only the low 16 bits, read as signed, decide. 65536 + 5 is selector 5, 0x7FFF0000 + 174 is
    // selector 174, and 0xFFFFFFFF is selector -1.
    const Case cases[] = { { 0, true }, { 173, true }, { 174, false }, { -1, true }, { -6, true }, { -7, false },
                           { 65536 + 5, true }, { 0x7FFF0000 + 174, false }, { int32_t (0xFFFF0000u | 0xFFFF), true } };
    for (const auto& c : cases)
        EXPECT_EQ (group.IsSelectorSupported (c.selector), c.supported) << c.selector;
}

TEST_F (ProcessGroupInterface, AnswersOtherAsManufacturerCutToTheLengthAsked)
{
    struct Case { int32_t length; const char* name; };
    // "Other" is cut to the length. A zero or negative length leaves an empty string in a buffer
    // that held "previous".
    const Case cases[] = { { 31, "Other" }, { 3, "Oth" }, { 0, "" }, { -5, "" } };
    for (const auto& c : cases)
    {
        auto buffer = rtas_test::text ("previous");
        EXPECT_EQ (group.GetManufacturerName (c.length, buffer.data()), 0);
        EXPECT_EQ (rtas_test::characters (buffer.data()), c.name) << c.length;
    }
    // A null buffer is accepted and still answers 0.
    EXPECT_EQ (group.GetManufacturerName (31, nullptr), 0);
}

TEST_F (ProcessGroupInterface, FillsTheHostsOutWordsWithItsDefaults)
{
    int32_t first = 5;
    uint32_t second = 5;
    // With 1 as the third argument, both outs are written: first as 1 and second as 27. With 0,
    // first becomes 0 and second keeps its 5.
    EXPECT_EQ (group.Routine136 (21, &first, 1, &second), 0);
    EXPECT_EQ (first, 1);
    EXPECT_EQ (second, 27u);
    second = 5;
    EXPECT_EQ (group.Routine136 (21, &first, 0, &second), 0);
    EXPECT_EQ (first, 0);
    EXPECT_EQ (second, 5u);

    uint8_t free = 0, same = 9;
    int32_t continuous = 0;
    EXPECT_EQ (group.IsOutputFree (1, 1, 1, &free), 0);
    EXPECT_EQ (free, 1);
    EXPECT_EQ (group.IsControlContinuous (1, 1, 1, &continuous), 0);
    EXPECT_EQ (continuous, 1);
    // CompareChunk is unsupported, yet it still writes 0 to its out byte.
    EXPECT_EQ (group.CompareChunk (1, 1, nullptr, &same), kErrUnsupported);
    EXPECT_EQ (same, 0);

    SFicPlugInStemFormats formats {};
    // The error comes back with the formats filled in, entries 0 and 2 at -100.
    EXPECT_EQ (group.GetStemFormats (1, 1, &formats), kErrNoStemFormats);
    EXPECT_EQ (formats.formats[0], -100);
    EXPECT_EQ (formats.formats[2], -100);

    auto name = rtas_test::text ("Stereo");
    // The default type name is empty: the first byte becomes the terminator.
    EXPECT_EQ (group.GetTypeName (1, 31, name.data()), 0);
    EXPECT_EQ (name[0], 0);

    // Out pointers the host leaves null are not written.
    EXPECT_EQ (group.GetNumInputs (1, 1, nullptr), 0);
    EXPECT_EQ (group.GetDSPAssignment (nullptr, nullptr, 1, 1, 1), 0);
    EXPECT_EQ (group.GetStemFormats (1, 1, nullptr), kErrNoStemFormats);
}

TEST_F (ProcessGroupInterface, KeepsTheGroupWideValues)
{
    // The defaults before anything is set: 44100, and time-code words 5 and 0.
    EXPECT_EQ (group.GetSampleRate(), 44100);
    EXPECT_EQ (group.GetTimeCodeWord1(), 5);
    EXPECT_EQ (group.GetTimeCodeWord2(), 0);

    group.SetSampleRate (96000);
    SFicTimeCodeInfo timeCode { 30, 4 };
    group.SetTimeCodeInfo (&timeCode);
    // A null time-code record is ignored, leaving the 30 and 4 from the record before it.
    group.SetTimeCodeInfo (nullptr);
    group.SetSharedValue (1, 17);
    int context = 0;
    group.SetHostContext (&context);

    EXPECT_EQ (group.GetSampleRate(), 96000);
    EXPECT_EQ (group.GetTimeCodeWord1(), 30);
    EXPECT_EQ (group.GetTimeCodeWord2(), 4);
    EXPECT_EQ (group.GetSharedValue(), 17);
    // The context is kept as its address.
    EXPECT_EQ (group.GetHostContext(), uintptr_t (&context));
}

TEST_F (ProcessGroupInterface, YieldingTheLockGivesUpEveryLevelAndTakesThemBack)
{
    CountingLockGroup counting;
    // Trace from depth 3: one Lock makes 4, four Unlocks reach 0, the toolbox yield runs once, and
    // three Locks restore 3. That gives "LUUUULLL".
    counting.depth = 3;
    counting.YieldLock();
    EXPECT_EQ (counting.log, "LUUUULLL");
    EXPECT_EQ (counting.depth, 3);
    EXPECT_EQ (toolbox().yieldCount(), 1u);

    // The base lock does nothing: Lock and Unlock answer 0, and TryLock fails.
    EXPECT_EQ (group.Lock(), 0);
    EXPECT_FALSE (group.TryLock());
    EXPECT_EQ (group.Unlock(), 0);
    EXPECT_EQ (group.YieldLock(), 0);
}

TEST_F (ProcessGroupInterface, HostServicesNeedTheHostCallbackAndABlock)
{
    uintptr_t dsp = 7, handle = 8;
    EXPECT_EQ (group.AllocateHostDSP (&dsp, &handle, 1, 2, 3, 4), kErrNoHostCallback);
    EXPECT_EQ (dsp, 0u) << "the outs are cleared first";
    EXPECT_EQ (handle, 0u);
    EXPECT_EQ (group.HostCall15 (nullptr, nullptr), kErrNoHostCallback);

    group.SetHostCallback (&RecordingHostCallback);
    // With NewBlock refused by the toolbox, the service reports kErrHostBlock and leaves no block
    // allocated.
    toolbox().recorder.failCall ("NewBlock");
    EXPECT_EQ (group.ReleaseHostDSP (1, 2), kErrHostBlock);
    EXPECT_EQ (toolbox().liveBlockCount(), 0u);
}

TEST_F (ProcessGroupInterface, HostServicesHandTheirBlockToTheHostCallback)
{
    callbackCalls.clear();
    // Whatever the callback returns is the service's result, so -3 tells it apart from success.
    callbackResult = -3;
    group.SetHostCallback (&RecordingHostCallback);
    int context = 0;
    group.SetHostContext (&context);

    uintptr_t dsp = 0, handle = 0;
    EXPECT_EQ (group.AllocateHostDSP (&dsp, &handle, 1, 2, 3, 4), -3);
    // Once the host sets this gestalt flag, allocation switches from selector 10 to 17 and carries
    // the four values a to d.
    engine().setGestalt (kGestaltHostCallbackFlag, 0, 1);
    EXPECT_EQ (group.AllocateHostDSP (&dsp, &handle, 1, 2, 3, 4), -3);
    EXPECT_EQ (group.ReleaseHostDSP (11, 12), -3);
    EXPECT_EQ (group.HostCall12 (21, 22, 23, &context), -3);
    EXPECT_EQ (group.HostCall14 (31, 32), -3);
    EXPECT_EQ (group.HostCall19 (41, 42, 43), -3);
    EXPECT_EQ (group.HostCall20 (51, 52), -3);
    // -3 seen as 16 bits is 0xFFFD.
    EXPECT_EQ (group.HostCall15 (&context, &dsp), 0xFFFD) << "only the low 16 bits carry the answer";

    ASSERT_EQ (callbackCalls.size(), 8u);
    // One selector for each call above, in call order.
    const int16_t selectors[] = { 10, 17, 11, 12, 14, 19, 20, 15 };
    for (size_t i = 0; i < callbackCalls.size(); ++i)
        EXPECT_EQ (callbackCalls[i].selector, selectors[i]) << i;

    const auto plain = RecordOf<hostservice::DSPAllocation> (callbackCalls[0]);
    EXPECT_EQ (plain.dsp, &dsp);
    EXPECT_EQ (plain.handle, &handle);
    EXPECT_EQ (plain.hostContext, uintptr_t (&context));
    EXPECT_EQ (plain.a, 0) << "the four values only when the host asks for them";

    const auto withArea = RecordOf<hostservice::DSPAllocation> (callbackCalls[1]);
    EXPECT_EQ (withArea.a, 1);
    EXPECT_EQ (withArea.b, 2);
    EXPECT_EQ (withArea.c, 3);
    EXPECT_EQ (withArea.d, 4);

    const auto release = RecordOf<hostservice::DSPRelease> (callbackCalls[2]);
    EXPECT_EQ (release.dsp, 11u);
    EXPECT_EQ (release.handle, 12u);
    EXPECT_EQ (release.hostContext, uintptr_t (&context));

    const auto words = RecordOf<hostservice::Words> (callbackCalls[3]);
    EXPECT_EQ (words.dsp, 21u);
    EXPECT_EQ (words.c, 23);
    // HostCall12's pointer argument travels in the record. HostCall19 takes none, so p stays null.
    EXPECT_EQ (words.p, &context);
    const auto call19 = RecordOf<hostservice::Words> (callbackCalls[5]);
    EXPECT_EQ (call19.c, 43);
    EXPECT_EQ (call19.p, nullptr);

    const auto function = RecordOf<hostservice::FunctionCall> (callbackCalls[7]);
    EXPECT_EQ (function.function, &context);
    EXPECT_EQ (function.data, &dsp);

    EXPECT_EQ (toolbox().recorder.countOf ("PrepareBlock"), 3u) << "the allocation and the function call";
    // Every block made for these calls has been freed again.
    EXPECT_EQ (toolbox().liveBlockCount(), 0u);
}
