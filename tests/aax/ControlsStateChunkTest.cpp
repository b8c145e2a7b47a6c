// The 'elck' controls-state chunk of the effect-parameters base: its exact
// bytes, the measure-then-fill rule, the round trip through the host's
// request-and-apply path, the comparison, and malformed chunks.
#include "tests/aax/ChunkRecords.h"
#include "tests/aax/EffectTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cs = orq::controlsstate;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The case matters: the fill test below uses "elcK", one letter changed in case, and that
// identifier is refused with kAAXErrChunkID.
constexpr AAX_CTypeID kElck = orq::fourCC ("elck");
} // namespace

// Every test in this file hosts the effect with withPreview off, so the sizes below count only the
// thirty float parameters and the bypass.
class AaxControlsStateChunk : public HostedEffectTest
{
protected:
    AaxControlsStateChunk() { withPreview = false; }
};

// Thirty float parameters (one- and two-digit identifiers) and the excluded bypass.
TEST_F (AaxControlsStateChunk, IsByteExactToTheLayout)
{
    int32_t size = 0;
    EXPECT_EQ (effect->MeasureChunk (kElck, &size), AAX_SUCCESS);
    // Each entry is a name field padded to a multiple of 4 bytes, then an 8-byte value. "d_7" with
    // its NUL takes 4 bytes, so the entry is 12. "d_12" with its NUL takes 5 bytes, padded to 8,
    // so the entry is 16. Adding the 4-byte layout header to ten short and twenty long entries
    // gives 444. The bypass adds nothing because it is excluded.
    EXPECT_EQ (size, 4 + 10 * 12 + 20 * 16);   // 444

    std::vector<uint8_t> record;
    ASSERT_EQ (host.saveChunk (kElck, record), AAX_SUCCESS);
    // The saved record is the fixed chunk header followed by exactly the measured data, with
    // nothing extra.
    ASSERT_EQ (record.size(), size_t (kAAXChunkHeaderSize + 444));
    const auto* chunk = asChunk (record);
    EXPECT_EQ (chunk->fSize, 444);
    EXPECT_EQ (chunk->fVersion, -1);
    EXPECT_STREQ (chunk->fName, "Complete Controls State");

    const auto data = dataOf (record);
    // The data opens with the 4-byte layout header, which the malformed cases below break.
    EXPECT_THAT (std::vector<uint8_t> (data.begin(), data.begin() + 4), ElementsAre (1, 1, 1, 1));
    // Entries 0 to 6 have one-digit names and take 12 bytes each, so entry 7 starts at 4 + 84 =
    // 88. Its 4-byte name field is followed by the value's 8 bytes.
    const size_t entry7 = 4 + 7 * 12;
    EXPECT_THAT (std::vector<uint8_t> (data.begin() + entry7, data.begin() + entry7 + 12),
                 ElementsAre (0x64, 0x5F, 0x37, 0x00, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0));
    // Ten 12-byte entries and two 16-byte ones (10 and 11) come first, so entry 12 starts at 4 +
    // 120 + 32 = 156. Only its padded 8-byte name field is checked.
    const size_t entry12 = 4 + 10 * 12 + 2 * 16;
    EXPECT_THAT (std::vector<uint8_t> (data.begin() + entry12, data.begin() + entry12 + 8),
                 ElementsAre ('d', '_', '1', '2', 0, 0, 0, 0));
}

// A fill must follow a measure. Without one, the fill is refused and the buffer, pre-filled with
// 0xAB, stays untouched byte for byte.
TEST_F (AaxControlsStateChunk, FillsOnlyWhatWasMeasured)
{
    std::vector<uint8_t> record (kAAXChunkHeaderSize + 444, 0xAB);
    auto* chunk = reinterpret_cast<AAX_SChunkBuffer*> (record.data());
    EXPECT_EQ (effect->FillChunk (kElck, chunk), kAAXErrChunkSize);
    EXPECT_EQ (record, std::vector<uint8_t> (kAAXChunkHeaderSize + 444, 0xAB));

    int32_t size = 0;
    // This measure records the size that the next fill expects.
    effect->MeasureChunk (kElck, &size);
    EXPECT_EQ (effect->FillChunk (kElck, chunk), AAX_SUCCESS);
    EXPECT_EQ (chunk->fVersion, -1);
    // Identifiers match exactly, so a difference in case alone makes the identifier unknown.
    EXPECT_EQ (effect->FillChunk (orq::fourCC ("elcK"), chunk), kAAXErrChunkID);
}

// What the chunk holds may change between the host's measure and its fill
// (a parameter joining or leaving the stored set).  The host's record was
// sized by the measure: the fill is refused and writes nothing, least of all
// past the record's end; measured again, the chunk fills its new size.
TEST_F (AaxControlsStateChunk, AChunkWhoseSizeChangedSinceItsMeasureIsNotFilled)
{
    // apply alters the stored set between a measure and its fill. undo puts it back, so each
    // change starts from the same 444-byte state.
    struct Change
    {
        const char* name;
        std::function<void()> apply, undo;
    };
    // Names in excludedIdentifiers are left out of the chunk. Erasing the bypass from the set adds
    // an entry, and inserting "29" drops a 16-byte entry.
    auto& stored = processor->excludedIdentifiers;
    const Change changes[] = {
        { "grown: the bypass joins", [&] { stored.erase ("MasterBypassID"); }, [&] { stored.insert ("MasterBypassID"); } },
        { "shrunk: parameter 29 leaves", [&] { stored.insert ("29"); }, [&] { stored.erase ("29"); } },
    };
    // Bytes after the host's record that are not the chunk's to write.
    constexpr size_t guard = 64;
    // The record is the header, the measured data and the guard, all set to 0xAB. Comparing it
    // with a fresh one shows any byte the fill wrote, inside the record or past it.
    const auto hostRecord = [] (int32_t size) { return std::vector<uint8_t> (kAAXChunkHeaderSize + size_t (size) + guard, 0xAB); };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.name);
        int32_t measured = 0;
        ASSERT_EQ (effect->MeasureChunk (kElck, &measured), AAX_SUCCESS);
        // The change comes after the measure, so the stored size no longer matches the chunk's
        // contents.
        change.apply();

        auto record = hostRecord (measured);
        EXPECT_EQ (effect->FillChunk (kElck, reinterpret_cast<AAX_SChunkBuffer*> (record.data())), kAAXErrChunkSize);
        EXPECT_TRUE (record == hostRecord (measured)) << "written into the host's record or past it";

        int32_t remeasured = 0;
        ASSERT_EQ (effect->MeasureChunk (kElck, &remeasured), AAX_SUCCESS);
        // Dropping "29" gives 444 - 16 = 428, and adding the bypass gives more than 444, so in
        // both cases the new measure differs from the old one.
        EXPECT_NE (remeasured, measured);
        auto refilled = hostRecord (remeasured);
        EXPECT_EQ (effect->FillChunk (kElck, reinterpret_cast<AAX_SChunkBuffer*> (refilled.data())), AAX_SUCCESS);
        EXPECT_EQ (asChunk (refilled)->fSize, remeasured);
        // Only the guard is checked here, since a successful fill is expected to write the header
        // and the data.
        EXPECT_TRUE (std::all_of (refilled.end() - guard, refilled.end(), [] (uint8_t b) { return b == 0xAB; }))
            << "written past the host's record";
        // Undoing the change restores the stored set for the next change and for later tests on
        // this fixture.
        change.undo();
    }
}

// These calls are qualified to the base class, which skips the wrapper's overrides; the wrapper
// reports a second chunk, as a later test shows.
TEST_F (AaxControlsStateChunk, KnowsOnlyItsOwnChunk)
{
    int32_t count = 0, size = 5;
    AAX_CTypeID id = 1;
    EXPECT_EQ (processor->AAX_CEffectParameters::GetChunkCount (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 1);
    EXPECT_EQ (processor->AAX_CEffectParameters::GetChunkIdentifier (0, &id), AAX_SUCCESS);
    EXPECT_EQ (id, kElck);
    EXPECT_EQ (processor->AAX_CEffectParameters::GetChunkIdentifier (1, &id), kAAXErrChunkIndex);
    // An index out of range also clears the identifier that was passed in.
    EXPECT_EQ (id, 0u);
    EXPECT_EQ (processor->AAX_CEffectParameters::MeasureChunk (orq::fourCC ("juce"), &size), kAAXErrChunkID);
    // size starts at 5, so this check shows that an unknown identifier sets it to 0.
    EXPECT_EQ (size, 0);
    const auto record = entriesRecord ({});
    // The record is well formed, so the refusal comes from the identifier alone.
    EXPECT_EQ (processor->AAX_CEffectParameters::ApplyChunk (orq::fourCC ("juce"), asChunk (record)), kAAXErrChunkID);
}

// Values set on one effect come back on a fresh one, each through the
// host's request-and-apply path; the bypass stays out.
TEST_F (AaxControlsStateChunk, RoundTripsEveryValueButTheBypass)
{
    // Each value differs from the others and lies inside (0, 1): 1/31 for parameter 0, up to 30/31
    // for parameter 29.
    for (int i = 0; i < kParameters; ++i)
        ASSERT_EQ (effect->AssignParameterNormalized (std::to_string (i).c_str(), (i + 1) / 31.0), AAX_SUCCESS);
    // The bypass is set to 1 here, so that the fresh effect keeping its default shows it was not
    // stored.
    ASSERT_EQ (effect->AssignParameterNormalized ("MasterBypassID", 1.0), AAX_SUCCESS);
    const auto saved = parameterValues();

    std::vector<uint8_t> record;
    ASSERT_EQ (host.saveChunk (kElck, record), AAX_SUCCESS);

    // A second host and a fresh effect with the same parameters start from default values.
    orq::aaxhost::AaxHost otherHost;
    auto* fresh = new WrapperEffect (makeProcessorParameters (kParameters));
    ASSERT_EQ (otherHost.hostEffect (fresh->unknown()), AAX_SUCCESS);
    // The calls are cleared after hosting, so only the restore's requests are counted below.
    otherHost.clearCalls();
    ASSERT_EQ (otherHost.restoreChunk (kElck, record), AAX_SUCCESS);

    for (int i = 0; i < kParameters; ++i)
    {
        const auto id = std::to_string (i);
        EXPECT_EQ (fresh->normalized (id.c_str()), saved[size_t (i)]) << id;
        // The value is checked on the processor too, as a float, to show that the apply reached
        // it.
        EXPECT_EQ (fresh->processorValues[size_t (i)], static_cast<float> (saved[size_t (i)])) << id;
    }
    EXPECT_EQ (fresh->normalized ("MasterBypassID"), 0.0);
    size_t requests = 0;
    for (auto& call : otherHost.operationCalls())
        requests += call.operation == "PostValueRequest";
    // The restore posts one value request per stored parameter, 30 in all, and none for the
    // bypass.
    EXPECT_EQ (requests, size_t (kParameters));

    bool equal = false;
    EXPECT_EQ (otherHost.compareChunk (record, equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);
    // finishAndAudit returns a list of the host's findings, and an empty list is expected.
    EXPECT_THAT (otherHost.finishAndAudit(), ::testing::IsEmpty());
}

TEST_F (AaxControlsStateChunk, ComparesEachStoredValue)
{
    std::vector<uint8_t> record;
    ASSERT_EQ (host.saveChunk (kElck, record), AAX_SUCCESS);
    bool equal = false;
    EXPECT_EQ (effect->CompareChunk (asChunk (record), &equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);

    // The bypass is not in the chunk, so changing it leaves the comparison equal.
    effect->AssignParameterNormalized ("MasterBypassID", 1.0);   // not stored: still equal
    EXPECT_EQ (effect->CompareChunk (asChunk (record), &equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);

    effect->AssignParameterNormalized ("29", 0.125);
    EXPECT_EQ (effect->CompareChunk (asChunk (record), &equal), AAX_SUCCESS);
    EXPECT_FALSE (equal);

    auto other = record;
    // The comparison is given only the record, and it still answers equal after the record's
    // fChunkID is changed.
    reinterpret_cast<AAX_SChunkBuffer*> (other.data())->fChunkID = orq::fourCC ("juce");
    EXPECT_EQ (effect->CompareChunk (asChunk (other), &equal), AAX_SUCCESS);
    EXPECT_TRUE (equal);
}

// Of these five entries only "6" is applied. A float32, an int32 or a text entry under a float
// parameter's name is skipped, and so is an unknown name. None of them makes the apply fail.
TEST_F (AaxControlsStateChunk, FloatParametersTakeOnlyDoubleEntries)
{
    const auto before = parameterValues();
    auto f = cs::Entry::Float64 ("3", 0.0);
    f.type = cs::EntryType::float32;
    const auto record = entriesRecord ({ f, cs::Entry::Int32 ("4", 0), cs::Entry::Text ("5", "0.1"),
                                         cs::Entry::Float64 ("6", 0.25), cs::Entry::Float64 ("unknown", 0.75) });
    EXPECT_EQ (effect->ApplyChunk (kElck, asChunk (record)), AAX_SUCCESS);
    auto expected = before;
    expected[6] = 0.25;
    EXPECT_EQ (parameterValues(), expected);
}

// Values are clamped into [0, 1]: 7.5 becomes 1, -1e300 becomes 0, NaN becomes 0 and +infinity
// becomes 1.
TEST_F (AaxControlsStateChunk, OutOfRangeAndNaNValuesArriveClamped)
{
    const auto record = entriesRecord ({ cs::Entry::Float64 ("0", 7.5), cs::Entry::Float64 ("1", -1e300),
                                         cs::Entry::Float64 ("2", std::nan ("")),
                                         cs::Entry::Float64 ("3", std::numeric_limits<double>::infinity()) });
    EXPECT_EQ (effect->ApplyChunk (kElck, asChunk (record)), AAX_SUCCESS);
    EXPECT_EQ (processor->normalized ("0"), 1.0);
    EXPECT_EQ (processor->normalized ("1"), 0.0);
    EXPECT_EQ (processor->normalized ("2"), 0.0);
    EXPECT_EQ (processor->normalized ("3"), 1.0);
}

struct MalformedCase
{
    const char* name;
    std::vector<uint8_t> data;
    // Because -1 marks "keep the size field", a size field of exactly -1 is never tried through
    // this table.
    int32_t sizeField;   // -1: the data's own size
};

class AaxMalformedControlsState : public AaxControlsStateChunk, public ::testing::WithParamInterface<MalformedCase>
{
};

// A chunk that breaks its own layout changes nothing and says so.
TEST_P (AaxMalformedControlsState, AppliesNothingAndAnswersAnError)
{
    // rawRecord sets fSize to the data's length. Only a case with its own sizeField overwrites it.
    auto record = rawRecord (GetParam().data);
    if (GetParam().sizeField != -1)
        reinterpret_cast<AAX_SChunkBuffer*> (record.data())->fSize = GetParam().sizeField;
    const auto before = parameterValues();

    EXPECT_EQ (effect->ApplyChunk (kElck, asChunk (record)), kAAXErrChunkSize);
    EXPECT_EQ (parameterValues(), before);
    // equal starts as true, so the check below shows that a refused comparison writes false.
    bool equal = true;
    EXPECT_EQ (effect->CompareChunk (asChunk (record), &equal), kAAXErrChunkSize);
    EXPECT_FALSE (equal);
}

namespace
{
// "d_0", NUL, then a value of 8 bytes (0.0) for parameter 0.
std::vector<uint8_t> oneEntry()
{
    // The 16 bytes are a 4-byte layout header, a 4-byte name field and an 8-byte value.
    return { 1, 1, 1, 1, 'd', '_', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0 };
}

std::vector<uint8_t> cut (std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize (size);
    return bytes;
}
} // namespace

// shortHeader stops inside the layout header, and wrongHeader changes its last byte. valueCutShort
// leaves 7 of the 8 value bytes. sizeFieldCutsTheValue keeps all 16 bytes but declares 12, so the
// reader must stop at the size field and not at the buffer's end. The last two cases run a name or
// a text to the end of the data with no NUL.
INSTANTIATE_TEST_SUITE_P (Table, AaxMalformedControlsState, ::testing::Values (
    MalformedCase { "emptyData", {}, -1 },
    MalformedCase { "shortHeader", { 1, 1, 1 }, -1 },
    MalformedCase { "wrongHeader", { 1, 1, 1, 2, 'd', '_', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0 }, -1 },
    MalformedCase { "negativeSize", oneEntry(), -16 },
    MalformedCase { "valueCutShort", cut (oneEntry(), 15), -1 },
    MalformedCase { "sizeFieldCutsTheValue", oneEntry(), 12 },
    MalformedCase { "nameWithoutNul", { 1, 1, 1, 1, 'd', '_', '0', '1' }, -1 },
    MalformedCase { "textWithoutNul", { 1, 1, 1, 1, 'r', '_', '0', 0, 'a', 'b', 'c', 'd' }, -1 }),
    [] (const auto& info) { return std::string (info.param.name); });

// entriesRecord with no entries still writes the 4-byte layout header, so this chunk is valid. The
// apply succeeds, yet the comparison reports unequal.
TEST_F (AaxControlsStateChunk, AnEmptyChunkAppliesNothingAndComparesUnequal)
{
    const auto record = entriesRecord ({});
    const auto before = parameterValues();
    EXPECT_EQ (effect->ApplyChunk (kElck, asChunk (record)), AAX_SUCCESS);
    EXPECT_EQ (parameterValues(), before);
    bool equal = true;
    EXPECT_EQ (effect->CompareChunk (asChunk (record), &equal), AAX_SUCCESS);
    EXPECT_FALSE (equal);
}

// The wrapper's own chunk rides beside 'elck' through the overridden slots.
TEST_F (AaxControlsStateChunk, AWrapperMayAddAChunkOfItsOwn)
{
    int32_t count = 0;
    AAX_CTypeID id = 0;
    EXPECT_EQ (effect->GetChunkCount (&count), AAX_SUCCESS);
    // The wrapper's chunk sits at index 1, after 'elck'.
    EXPECT_EQ (count, 2);
    EXPECT_EQ (effect->GetChunkIdentifier (1, &id), AAX_SUCCESS);
    EXPECT_EQ (id, WrapperEffect::kProcessorStateChunkID);

    processor->processorValues[3] = 0.75f;
    std::vector<uint8_t> record;
    ASSERT_EQ (host.saveChunk (WrapperEffect::kProcessorStateChunkID, record), AAX_SUCCESS);
    // The value is cleared between save and restore, so the check below proves that the restore
    // set it.
    processor->processorValues[3] = 0.0f;
    EXPECT_EQ (host.restoreChunk (WrapperEffect::kProcessorStateChunkID, record), AAX_SUCCESS);
    EXPECT_EQ (processor->processorValues[3], 0.75f);
}

// The parser by itself: texts, the lookup order and the version.
TEST (AaxChunkDataParser, ReadsTextsAndFindsByExactNameAndType)
{
    const auto record = entriesRecord ({ cs::Entry::Text ("name", "Vocal"), cs::Entry::Int32 ("mode", -3),
                                         cs::Entry::Float64 ("gain", 0.5) });
    // The 5-byte text is followed by 2 zero bytes, then the next entry.
    const auto data = dataOf (record);
    // Offset 12 is the 4-byte layout header plus the 8-byte field for "name", which is four
    // letters, a NUL and padding.
    EXPECT_THAT (std::vector<uint8_t> (data.begin() + 12, data.begin() + 20),
                 ElementsAre ('V', 'o', 'c', 'a', 'l', 0, 0, 0));

    AAX_CChunkDataParser parser;
    ASSERT_TRUE (parser.LoadChunk (asChunk (record)));
    // The version comes from fVersion, which entriesRecord sets to -1.
    EXPECT_EQ (parser.GetVersion(), -1);
    ASSERT_EQ (parser.GetEntries().size(), 3u);

    AAX_CString text;
    int32_t number = 0;
    double value = 0.0;
    EXPECT_TRUE (parser.FindText ("name", text));
    EXPECT_STREQ (text.Get(), "Vocal");
    EXPECT_TRUE (parser.FindInt32 ("mode", number));
    EXPECT_EQ (number, -3);
    EXPECT_FALSE (parser.FindDouble ("mode", value));   // exists, other type
    EXPECT_FALSE (parser.FindDouble ("Gain", value));   // names match exactly
    // The failed lookups leave value untouched.
    EXPECT_EQ (value, 0.0);
    EXPECT_TRUE (parser.FindDouble ("gain", value));
    EXPECT_EQ (value, 0.5);
    // A null name finds nothing and does not fail in any other way.
    EXPECT_FALSE (parser.FindDouble (nullptr, value));

    parser.Clear();
    parser.AddText ("t", "abc");
    // The data size excludes the chunk header. It is 4 for the layout header, 4 for "t" with its
    // NUL and padding, and 4 for "abc" with its NUL.
    EXPECT_EQ (parser.GetChunkDataSize(), 4 + 4 + 4);
}
