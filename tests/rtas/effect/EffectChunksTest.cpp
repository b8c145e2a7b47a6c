// Settings chunks of an effect instance through the routine selectors: the
// controls-state chunk 'elck' and the direct-MIDI chunk 'midi' measured,
// filled, applied and compared byte for byte, records that are refused, and
// the direct-MIDI connection with its node numbers.

#include "tests/rtas/effect/EffectTestSupport.h"
#include "formats/rtas/effect/DirectMIDINode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rtas;
using namespace rtas_test;
using ::testing::ElementsAreArray;

namespace
{
// The helpers reach the instance through HostCall with the stereo type: 65 measures, 66 fills, 67
// applies, 128 compares and 99 sets a control. Elsewhere in the file, 62 counts chunks, 63 gives a
// chunk's id by position, 64 its name, 132 the bypass index, 144 closes and 20 deletes an
// instance.
class EffectChunks : public WithEffectPlugIn
{
protected:
    int32_t measure (int32_t index, uint32_t chunkId)
    {
        // The size stays -1 if the selector writes none.
        int32_t size = -1;
        EXPECT_EQ (HostCall (65, kStereoEffect, index, chunkId, &size), 0);
        return size;
    }

    // The chunk filled into a record of exactly the measured size.
    ChunkRecord fill (int32_t index, uint32_t chunkId)
    {
        // Header fields the fill leaves alone keep the 0xEE marker, which is why expectedRecord
        // starts from 0xEE.
        auto chunk = ChunkRecord::OfSize (size_t (measure (index, chunkId)));
        EXPECT_EQ (HostCall (66, kStereoEffect, index, chunkId, chunk.record()), 0);
        return chunk;
    }

    int32_t apply (int32_t index, uint32_t chunkId, ChunkRecord& chunk)
    {
        return HostCall (67, kStereoEffect, index, chunkId, chunk.record());
    }

    // Compare's result, and 1 or 0 for equal.
    std::pair<int32_t, int> compare (int32_t index, ChunkRecord& chunk)
    {
        // 0xEE is neither answer, so a compare that never writes the flag is caught.
        uint8_t same = 0xEE;
        const auto result = HostCall (128, kStereoEffect, index, chunk.record(), &same);
        return { result, same };
    }

    void setControl (int32_t index, int32_t control, int32_t value)
    {
        ASSERT_EQ (HostCall (99, kStereoEffect, index, control, value), 0);
    }

    // The mode control spans the integers 0 to 7, so a mode becomes its control value with that
    // range.
    int32_t modeValue (int32_t mode) { return IntegerToControlValue (mode, 0, 7); }
};

// A record as this plug-in's stereo type files a chunk: the identity the
// group and type write, the name field's first word zeroed and the rest as
// the host left it (0xEE), then the data.
std::vector<uint8_t> expectedRecord (uint32_t chunkId, const std::vector<uint8_t>& data)
{
    // Starting from 0xEE reproduces the header fields the plug-in leaves as the host gave them.
    SFicPlugInChunk header;
    std::memset (&header, 0xEE, sizeof (header));
    // For example, the 32 data bytes of kGainOneModeFive give a size field of 88.
    header.size = int32_t (kChunkHeaderSize + data.size());
    header.version = kVersion;
    header.manufacturerId = kManufacturer;
    header.productId = kProduct;
    header.typeId = kStereoEffect;
    header.chunkId = chunkId;
    std::memset (header.name, 0, 4);
    std::vector<uint8_t> record (sizeof (header) + data.size());
    std::memcpy (record.data(), &header, sizeof (header));
    std::copy (data.begin(), data.end(), record.begin() + sizeof (header));
    return record;
}

// A record that reaches the instance: this plug-in's identity, then the data.
ChunkRecord recordFor (uint32_t chunkId, const std::vector<uint8_t>& data, int32_t sizeField = 0)
{
    // The rest of the header stays zero as ChunkRecord left it, version included.
    ChunkRecord chunk (data, sizeField != 0 ? sizeField : int32_t (kChunkHeaderSize + data.size()));
    chunk.record()->manufacturerId = kManufacturer;
    chunk.record()->productId = kProduct;
    chunk.record()->typeId = kStereoEffect;
    chunk.record()->chunkId = chunkId;
    return chunk;
}

// A gain of 1.0 as a big-endian double (3F F0 followed by six zeros) and a mode of 5 as a long: 4
// + 16 + 12 = 32 data bytes.
const std::vector<uint8_t> kGainOneModeFive = withHeaderWord ({
    'd', '_', 'g', 'a', 'i', 'n', 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
    'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 5 });
} // namespace

TEST_F (EffectChunks, OffersTheControlsStateAndMIDIChunks)
{
    const auto index = createEffect();
    int32_t count = 0;
    // Two chunks are offered, at positions 1 and 2.
    EXPECT_EQ (HostCall (62, kStereoEffect, index, &count), 0);
    EXPECT_EQ (count, 2);

    struct IdCase
    {
        int32_t position;
        uint32_t id;
        int32_t result;
    };
    // Positions count from 1. Positions 0 and 3 fall outside the list: they answer
    // kErrWrongManufacturer and set the id to 0.
    for (const auto& c : { IdCase { 1, kElck, 0 }, IdCase { 2, kMidi, 0 }, IdCase { 0, orq::fourCC ("    "), kErrWrongManufacturer },
                           IdCase { 3, orq::fourCC ("    "), kErrWrongManufacturer } })
    {
        uint32_t id = 0;
        EXPECT_EQ (HostCall (63, kStereoEffect, index, c.position, &id), c.result) << c.position;
        EXPECT_EQ (id, c.id) << c.position;
    }

    std::vector<uint8_t> name (256, 0xEE);
    EXPECT_EQ (HostCall (64, kStereoEffect, index, kMidi, name.data()), 0);
    EXPECT_EQ (characters (name.data()), "MIDI Connection Data");
    EXPECT_EQ (HostCall (64, kStereoEffect, index, kElck, name.data()), 0);
    EXPECT_EQ (characters (name.data()), "Complete Controls State");
    EXPECT_EQ (HostCall (64, kStereoEffect, index, orq::fourCC ("none"), name.data()), kErrWrongManufacturer);
    // An unknown chunk id fails and also empties the name's first byte.
    EXPECT_EQ (name[0], 0);

    // A chunk of the deriving class that it does not measure has no size to offer.
    effect (index).AddChunk ("Custom", orq::fourCC ("cust"));
    int32_t size = 77;
    // Measuring fails and writes 0 to the size.
    EXPECT_EQ (HostCall (65, kStereoEffect, index, orq::fourCC ("cust"), &size), kErrWrongManufacturer);
    EXPECT_EQ (size, 0);
}

TEST_F (EffectChunks, WithTheWrappersControlsTheControlsStateHoldsTheHeaderWordOrIsHidden)
{
    // The master bypass and parameter controls: the chunk is offered, empty.
    TestEffectProcess::wrapperControls = 2;
    // wrapperControls is set before each createEffect that should see it.
    const auto index = createEffect();
    int32_t count = 0;
    uint32_t id = 0;
    EXPECT_EQ (HostCall (62, kStereoEffect, index, &count), 0);
    EXPECT_EQ (count, 2);
    EXPECT_EQ (HostCall (63, kStereoEffect, index, int32_t (1), &id), 0);
    EXPECT_EQ (id, kElck);
    auto chunk = fill (index, kElck);
    // The data is the header word alone, with no entries for any control.
    EXPECT_THAT (chunk.all(), ElementsAreArray (expectedRecord (kElck, withHeaderWord ({}))));
    EXPECT_EQ (apply (index, kElck, chunk), 0);
    EXPECT_EQ (compare (index, chunk), std::make_pair (0, 1));

    // The master bypass alone: no control for the chunk, which is not offered.
    TestEffectProcess::wrapperControls = 0;
    const auto bypassOnly = createEffect();
    EXPECT_EQ (HostCall (62, kStereoEffect, bypassOnly, &count), 0);
    // With the controls-state chunk hidden, the MIDI chunk moves up to position 1 and position 2
    // is empty.
    EXPECT_EQ (count, 1);
    EXPECT_EQ (HostCall (63, kStereoEffect, bypassOnly, int32_t (1), &id), 0);
    EXPECT_EQ (id, kMidi);
    EXPECT_EQ (HostCall (63, kStereoEffect, bypassOnly, int32_t (2), &id), kErrWrongManufacturer);
}

TEST_F (EffectChunks, ControlsStateIsFilledByteForByteAndRestoredIntoAFreshInstance)
{
    const auto saved = createEffect();
    setControl (saved, kGain, INT32_MAX);   // 1.0
    setControl (saved, kMode, modeValue (5));
    // Bypass is turned on so the restore below can show the chunk leaves it out.
    setControl (saved, kBypass, INT32_MAX);

    // 56 header bytes, 4 for the header word, 16 for the gain's double and 12 for the mode's long:
    // 88.
    EXPECT_EQ (measure (saved, kElck), 88);
    auto chunk = fill (saved, kElck);
    EXPECT_THAT (chunk.all(), ElementsAreArray (expectedRecord (kElck, kGainOneModeFive)));

    const auto fresh = createEffect();
    // A fresh instance's controls differ from the saved ones, so compare succeeds but reports 0
    // for same.
    EXPECT_EQ (compare (fresh, chunk), std::make_pair (0, 0));
    EXPECT_EQ (apply (fresh, kElck, chunk), 0);
    EXPECT_EQ (controlValue (fresh, kGain), INT32_MAX);
    EXPECT_EQ (controlValue (fresh, kMode), modeValue (5));
    EXPECT_EQ (controlValue (fresh, kBypass), INT32_MIN) << "the master bypass is not part of the chunk";
    EXPECT_EQ (compare (fresh, chunk), std::make_pair (0, 1));

    setControl (fresh, kMode, modeValue (4));
    // Changing one control after the restore makes the two unequal again.
    EXPECT_EQ (compare (fresh, chunk), std::make_pair (0, 0));

    auto other = recordFor (kMidi, {});
    EXPECT_EQ (compare (fresh, other), std::make_pair (0, 1)) << "only the controls state is compared";
}

TEST_F (EffectChunks, AControlInTheMasterBypassPlaceIsKeptAndRestoredWhenItIsNoSwitch)
{
    // gainFirst puts the gain at control index 1, which selector 132 reports as the master
    // bypass's place.
    TestEffectProcess::gainFirst = true;
    const auto saved = createEffect();
    setControl (saved, 1, INT32_MAX);   // the gain
    setControl (saved, kMode, modeValue (5));
    int32_t bypassIndex = 0;
    EXPECT_EQ (HostCall (132, kStereoEffect, saved, &bypassIndex), 0);
    EXPECT_EQ (bypassIndex, 1);

    auto chunk = fill (saved, kElck);
    // That is 4 + 16 + 12 + 12 = 44 data bytes: one double and two longs.
    EXPECT_EQ (chunk.record()->size, 56 + 4 + 16 + 12 + 12) << "gain, bypass and mode";
    const auto fresh = createEffect();
    EXPECT_EQ (apply (fresh, kElck, chunk), 0);
    EXPECT_EQ (controlValue (fresh, 1), INT32_MAX);
    EXPECT_EQ (controlValue (fresh, kMode), modeValue (5));
    EXPECT_EQ (compare (fresh, chunk), std::make_pair (0, 1));
    setControl (fresh, 1, 0);
    // Zeroing the gain makes compare unequal, so the control in the bypass place is compared too.
    EXPECT_EQ (compare (fresh, chunk), std::make_pair (0, 0));
}

TEST_F (EffectChunks, FillsOnlyWhatWasMeasured)
{
    const auto index = createEffect();
    for (auto chunkId : { kElck, kMidi })
    {
        // Nothing has been measured in this instance, and fill refuses the 200-byte record with
        // kErrChunkSize without writing any data byte.
        auto chunk = ChunkRecord::OfSize (200);
        EXPECT_EQ (HostCall (66, kStereoEffect, index, chunkId, chunk.record()), kErrChunkSize);
        EXPECT_EQ (chunk.data(), std::vector<uint8_t> (200 - kChunkHeaderSize, 0xEE));
    }

    // Opening MIDI puts the node number in the chunk, so it is measured again.
    EXPECT_EQ (measure (index, kMidi), 60);
    ASSERT_EQ (effect (index).OpenMIDI(), 0);
    // 60 is the header plus the header word. 80 adds a 20-byte long entry: 'l_Instance ID' with
    // its zero, padded to 16, plus a four-byte value.
    EXPECT_EQ (measure (index, kMidi), 80);
}

struct RefusedCase
{
    const char* name;
    std::vector<uint8_t> data;
    // When sizeField is 0, the size field is 56 plus the data's length.
    int32_t sizeField;   // 0: data + 56
    bool whole;          // read (mode 2) or refused (nothing changes)
    // The flag compare is expected to write: 1 when nothing that differs was found.
    int equal;
};

class EffectChunkRecords : public EffectChunks, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P (EffectChunkRecords, ApplyAndCompareReadOnlyTheRecordsOwnBytes)
{
    const auto& param = GetParam();
    const auto index = createEffect();
    // Mode 6 is set first, so a record that is read shows as mode 2 and a refused one leaves 6.
    setControl (index, kMode, modeValue (6));

    // A record that is not whole loads no entries: comparing finds nothing
    // that differs and applying changes nothing, and both answer 0.
    auto chunk = recordFor (kElck, param.data, param.sizeField);
    EXPECT_EQ (compare (index, chunk), std::make_pair (0, param.equal));
    EXPECT_EQ (apply (index, kElck, chunk), 0);
    EXPECT_EQ (controlValue (index, kMode), modeValue (param.whole ? 2 : 6));
}

// In afterAText, bytes inside the text value that look like mode entries are not read as one, so
// the mode ends at 2. In cutInsideTheNextEntry the second long has two of its four value bytes, so
// the whole record is refused, including its complete first entry. A size of 59 keeps three of the
// header word's four bytes.
INSTANTIATE_TEST_SUITE_P (Table, EffectChunkRecords, ::testing::Values (
    RefusedCase { "modeTwo", withHeaderWord ({ 'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2 }), 0, true, 0 },
    RefusedCase { "afterAText", withHeaderWord ({ 'r', '_', 'x', 0, 'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 0,
                                                  'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2 }), 0, true, 0 },
    RefusedCase { "wrongHeaderWord", { 1, 1, 1, 2, 'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2 }, 0, false, 1 },
    RefusedCase { "sizeBelowTheHeaderWord", withHeaderWord ({ 'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2 }), 59,
                  false, 1 },
    RefusedCase { "sizeBelowTheHeader", withHeaderWord ({}), 20, false, 1 },
    RefusedCase { "cutInsideTheNextEntry", withHeaderWord ({ 'l', '_', 'm', 'o', 'd', 'e', 0, 0, 0, 0, 0, 2,
                                                             'l', '_', 'x', 0, 0, 0 }), 0, false, 1 },
    RefusedCase { "negativeSize", withHeaderWord ({}), -56, false, 1 }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EffectChunks, AHeaderWordAloneAppliesNothingAndEqualsAnyState)
{
    const auto index = createEffect();
    setControl (index, kMode, modeValue (6));
    // The header word alone holds no entries, so nothing is set and nothing can differ.
    auto chunk = recordFor (kElck, withHeaderWord ({}));
    EXPECT_EQ (apply (index, kElck, chunk), 0);
    EXPECT_EQ (controlValue (index, kMode), modeValue (6));
    EXPECT_EQ (compare (index, chunk), std::make_pair (0, 1));
}

TEST_F (EffectChunks, ChunksOfAnotherManufacturerOrProductAreRefused)
{
    const auto index = createEffect();
    for (auto [manufacturer, product] : { std::pair { orq::fourCC ("Othr"), kProduct }, { kManufacturer, orq::fourCC ("Othr") } })
    {
        auto chunk = recordFor (kElck, kGainOneModeFive);
        chunk.record()->manufacturerId = manufacturer;
        chunk.record()->productId = product;
        EXPECT_EQ (apply (index, kElck, chunk), kErrWrongManufacturer);
        EXPECT_EQ (compare (index, chunk).first, kErrWrongManufacturer);
    }
    // 3 is the mode a fresh instance starts with, so neither refused record changed it.
    EXPECT_EQ (controlValue (index, kMode), modeValue (3));
}

TEST_F (EffectChunks, TheMIDIChunkKeepsTheNodeNumberOfAnOpenConnection)
{
    const auto first = createEffect();
    const auto second = createEffect();

    // Without a connection the chunk holds nothing and names no node.
    auto closed = fill (first, kMidi);
    EXPECT_THAT (closed.all(), ElementsAreArray (expectedRecord (kMidi, withHeaderWord ({}))));
    // A MIDI chunk that holds no node number is refused with kErrNoMIDIInstanceID.
    EXPECT_EQ (apply (first, kMidi, closed), kErrNoMIDIInstanceID);

    ASSERT_EQ (effect (first).OpenMIDI(), 0);
    ASSERT_EQ (effect (second).OpenMIDI(), 0);
    // Opening connections hands out node numbers in order from 1, and each connection opens its
    // own direct-MIDI client.
    EXPECT_EQ (effect (first).GetMIDINodeNumber(), 1);
    EXPECT_EQ (effect (second).GetMIDINodeNumber(), 2);
    EXPECT_EQ (engine().directMIDIClientCount(), 2u);

    auto open = fill (first, kMidi);
    // An open connection's chunk holds its node number, 1, as a long entry.
    EXPECT_THAT (open.all(), ElementsAreArray (expectedRecord (kMidi, withHeaderWord ({
        'l', '_', 'I', 'n', 's', 't', 'a', 'n', 'c', 'e', ' ', 'I', 'D', 0, 0, 0, 0, 0, 0, 1 }))));

    // A stored node taken by another instance moves to the next free one.
    auto nodeTwo = recordFor (kMidi, withHeaderWord ({ 'l', '_', 'N', 'o', 'd', 'e', ' ', 'I', 'D', 0, 0, 0, 0, 0, 0, 2 }));
    // The record names node 2, which the second instance holds. The first instance therefore takes
    // 3, the next free number, and gives up 1.
    EXPECT_EQ (apply (first, kMidi, nodeTwo), 0);
    EXPECT_EQ (effect (first).GetMIDINodeNumber(), 3);
    EXPECT_FALSE (effectGroup().IsMIDINodeInUse (1));
    EXPECT_EQ (fill (first, kMidi).data().back(), 3) << "measured and filled again with the new number";

    // A chunk without a number leaves the instance its own.
    EXPECT_EQ (apply (second, kMidi, closed), kErrNoMIDIInstanceID);
    EXPECT_TRUE (effectGroup().IsMIDINodeInUse (2));
    // The refused record also leaves the second instance holding 2.
    EXPECT_EQ (effect (second).GetMIDINodeNumber(), 2);

    // Closing the instance closes its connection and frees its number, once:
    // deleting it later leaves the number to whoever took it since.
    EXPECT_EQ (HostCall (144, kStereoEffect, second), 0);
    EXPECT_FALSE (effect (second).IsMIDIOn());
    // With the second instance closed, 2 is free, so the first instance takes it.
    EXPECT_EQ (apply (first, kMidi, nodeTwo), 0);
    EXPECT_EQ (effect (first).GetMIDINodeNumber(), 2);
    EXPECT_EQ (HostCall (20, kStereoEffect, second), 0);
    // Deleting the closed instance does not free 2 a second time, since the first instance now
    // holds it.
    EXPECT_TRUE (effectGroup().IsMIDINodeInUse (2));
    EXPECT_EQ (HostCall (20, kStereoEffect, first), 0);
    EXPECT_EQ (engine().directMIDIClientCount(), 0u);
    // Once both instances are deleted, no client and no node number remain.
    EXPECT_EQ (effectGroup().CountMIDINodesInUse(), 0u);
}

TEST_F (EffectChunks, ANodeNumberNoLongerFreeLeavesTheInstanceItsOwn)
{
    const auto first = createEffect();
    const auto second = createEffect();
    const auto third = createEffect();
    ASSERT_EQ (effect (first).OpenMIDI(), 0);
    ASSERT_EQ (effect (second).OpenMIDI(), 0);

    // The second instance takes the last number there is: from there up
    // nothing is free for the first.
    const auto last = withHeaderWord ({ 'l', '_', 'N', 'o', 'd', 'e', ' ', 'I', 'D', 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF });
    // INT32_MAX is the largest value a long holds, so a search upward from it for a free number
    // finds nothing.
    auto lastNode = recordFor (kMidi, last);
    ASSERT_EQ (apply (second, kMidi, lastNode), 0);
    ASSERT_EQ (effect (second).GetMIDINodeNumber(), INT32_MAX);

    // The refused apply leaves the first instance on 1 and still holding that number.
    EXPECT_EQ (apply (first, kMidi, lastNode), kErrNotAvailable);
    EXPECT_EQ (effect (first).GetMIDINodeNumber(), 1);
    EXPECT_TRUE (effectGroup().IsMIDINodeInUse (1)) << "the refused instance holds its number still";

    ASSERT_EQ (effect (third).OpenMIDI(), 0);
    // The third connection must not be handed 1, which the refused instance kept.
    EXPECT_NE (effect (third).GetMIDINodeNumber(), 1) << "a number held by two live instances";
    // Three numbers are held: 1, INT32_MAX and the third instance's own.
    EXPECT_EQ (effectGroup().CountMIDINodesInUse(), 3u);

    for (auto index : { first, second, third })
        EXPECT_EQ (HostCall (20, kStereoEffect, index), 0);
    EXPECT_EQ (effectGroup().CountMIDINodesInUse(), 0u);
    EXPECT_EQ (engine().directMIDIClientCount(), 0u);
}

TEST_F (EffectChunks, AnAppliedNodeNumberRenamesEveryChannelNodeChannelByChannel)
{
    const auto index = createEffect();
    ASSERT_EQ (effect (index).OpenMIDI(), 0);
    auto& connection = effect (index).GetMIDIConnection();
    auto* client = engine().directMIDIClient (connection.client);
    ASSERT_NE (client, nullptr);

    // Two channels' nodes in each table, and both all-channels nodes, known to the host.
    std::vector<std::unique_ptr<DirectMIDINode>> nodes;
    // The channel nodes are made in the order B, C, A for each channel, unlike the order of the
    // renames below.
    for (int channel = 0; channel < 2; ++channel)
        for (auto [table, name] : { std::pair { DirectMIDINodeTable::b, "B" }, { DirectMIDINodeTable::c, "C" },
                                    { DirectMIDINodeTable::a, "A" } })
            nodes.push_back (std::make_unique<DirectMIDINode> (connection, table, DirectMIDINode::kChannelMode,
                                                               (std::string (name) + std::to_string (channel)).c_str()));
    // Both all-channels nodes are made as well; neither name appears among the renames.
    for (auto table : { DirectMIDINodeTable::a, DirectMIDINodeTable::b })
        nodes.push_back (std::make_unique<DirectMIDINode> (connection, table, DirectMIDINode::kAllChannelsMode, "All"));
    for (auto& node : nodes)
    {
        ASSERT_EQ (node->Register(), 0);
        ASSERT_EQ (node->CreateAtHost (0, false), 0);
    }
    // Clearing drops the creation calls, so only the apply's calls are left.
    client->recorder.clear();

    auto nodeSeven = recordFor (kMidi, withHeaderWord ({ 'l', '_', 'N', 'o', 'd', 'e', ' ', 'I', 'D', 0, 0, 0, 0, 0, 0, 7 }));
    // Applying node number 7 sends a rename for each channel node.
    EXPECT_EQ (apply (index, kMidi, nodeSeven), 0);

    std::vector<std::string> renamed;
    for (const auto& call : client->recorder.callsTo ("RenameNode"))
        renamed.push_back (call.text);
    // Renames go channel by channel and, within a channel, A then C then B. Each text is the
    // node's name, a space and the new number.
    EXPECT_EQ (renamed, (std::vector<std::string> { "A0 7", "C0 7", "B0 7", "A1 7", "C1 7", "B1 7" }));
    // The node keeps its name as given; the number appears only in the text the host is sent.
    EXPECT_STREQ (nodes[0]->GetName(), "B0");
}
