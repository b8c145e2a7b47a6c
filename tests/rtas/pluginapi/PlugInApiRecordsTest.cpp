#include "formats/rtas/pluginapi/CSet.h"
#include "formats/rtas/pluginapi/CVoidPtrMap.h"
#include "formats/rtas/pluginapi/HostObjectService.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/pluginapi/NameBuffer.h"
#include "formats/rtas/pluginapi/SmartStructure.h"
#include "formats/rtas/pluginapi/WordStream.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"

#include "tests/rtas/pluginapi/OlderPlugInApiSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using rtas_test::thrownShortCode;
using rtas::CSet;
using rtas::DescriptionWord;

// The code a call throws as a bare 16-bit integer, or 0 when it returns.

template <typename Element>
std::vector<Element*> elementsOf (const CSet<Element>& set)
{
    // Walks the set with CSetIterator from its first element until IsValid fails, so the vector
    // holds the iteration order and a whole order can be compared in one assertion.
    std::vector<Element*> elements;
    for (rtas::CSetIterator<Element> it (set); it.IsValid(); it.Next())
        elements.push_back (it.Current());
    return elements;
}

//==============================================================================
TEST (CSetTest, KeepsInsertionOrderAndEachElementOnce)
{
    int a = 0, b = 0, c = 0, d = 0;
    CSet<int> set;
    set.Add (&a);
    set.Add (&b);
    // Adding &a again is ignored: the count stays at 3 and &a keeps its first place, ahead of &b.
    set.Add (&a);
    set.Add (&c);
    EXPECT_EQ (set.GetCount(), 3u);
    EXPECT_EQ (elementsOf (set), (std::vector<int*> { &a, &b, &c }));
    EXPECT_TRUE (set.Contains (&b));
    EXPECT_FALSE (set.Contains (&d));

    // GetAt counts from 1, so position 0, one past the count (4) and a negative position all
    // answer nullptr instead of failing.
    EXPECT_EQ (set.GetAt (0), nullptr);
    EXPECT_EQ (set.GetAt (1), &a);
    EXPECT_EQ (set.GetAt (3), &c);
    EXPECT_EQ (set.GetAt (4), nullptr);
    EXPECT_EQ (set.GetAt (-1), nullptr);
}

TEST (CSetTest, RemovingRejoinsNeighboursAtEveryPosition)
{
    int e[4] = {};
    struct Case
    {
        int removed;
        std::vector<int*> left;
    };
    // Each case removes the first, a middle or the last of four elements and lists the three that
    // must remain, in their original order.
    for (const Case& c : { Case { 0, { &e[1], &e[2], &e[3] } }, Case { 2, { &e[0], &e[1], &e[3] } },
                           Case { 3, { &e[0], &e[1], &e[2] } } })
    {
        CSet<int> set;
        for (auto& element : e)
            set.Add (&element);
        set.Remove (&e[c.removed]);
        set.Remove (&e[c.removed]); // absent now: nothing happens
        EXPECT_EQ (elementsOf (set), c.left) << "removing element " << c.removed;
        EXPECT_FALSE (set.Contains (&e[c.removed]));

        set.Add (&e[c.removed]); // the tail was moved right: it lands last
        EXPECT_EQ (set.GetAt (4), &e[c.removed]);
    }

    // A set emptied by removing its only element reports no count and no first element, and it
    // still accepts a new element afterwards.
    CSet<int> single;
    single.Add (&e[0]);
    single.Remove (&e[0]);
    EXPECT_EQ (single.GetCount(), 0u);
    EXPECT_EQ (single.GetAt (1), nullptr);
    single.Add (&e[1]);
    EXPECT_EQ (elementsOf (single), std::vector<int*> { &e[1] });
}

TEST (CSetTest, AddAllDeleteAllAndFreeAll)
{
    // Counts its own destruction in a shared integer, so the test can tell which calls delete the
    // elements and which only drop the pointers.
    struct Counted
    {
        explicit Counted (int& counter) : deleted (counter) {}
        ~Counted() { ++deleted; }
        int& deleted;
    };

    int deleted = 0;
    CSet<Counted> owned;
    owned.Add (new Counted (deleted));
    owned.Add (new Counted (deleted));

    CSet<Counted> copy;
    copy.AddAll (owned);
    // The second AddAll adds nothing because every element is already present, so copy ends with
    // the same two pointers in the same order.
    copy.AddAll (owned);
    EXPECT_EQ (elementsOf (copy), elementsOf (owned));

    // Clear only forgets the pointers, leaving deleted at 0; copy is cleared before DeleteAll so
    // it holds no pointer to the objects deleted next.
    copy.Clear();
    EXPECT_EQ (deleted, 0);
    // DeleteAll destroys each element once, counted as 2, and empties the set.
    owned.DeleteAll();
    EXPECT_EQ (deleted, 2);
    EXPECT_EQ (owned.GetCount(), 0u);

    CSet<rtas::SPlugInSpecifier> records; // plain records are freed without destructors
    records.Add (new rtas::SPlugInSpecifier {});
    records.FreeAll();
    EXPECT_EQ (records.GetCount(), 0u);
}

TEST (CVoidPtrMapTest, FindsStoresReplacesAndRemoves)
{
    int a = 0, b = 0;
    rtas::CVoidPtrMap map;
    EXPECT_EQ (map.Find (7), nullptr);
    map.Set (7, &a);
    // The largest 32-bit key is stored like any other.
    map.Set (0xFFFFFFFFu, &b);
    EXPECT_EQ (map.Find (7), &a);
    // Setting an existing key replaces its pointer instead of adding a second entry.
    map.Set (7, &b);
    EXPECT_EQ (map.Find (7), &b);
    EXPECT_EQ (map.Find (0xFFFFFFFFu), &b);
    map.Remove (7);
    // Removing a key that was never set, such as 8, is harmless.
    map.Remove (8);
    EXPECT_EQ (map.Find (7), nullptr);
    // A null pointer is refused by throwing -1, and nothing is stored under the key.
    EXPECT_EQ (thrownShortCode ([&] { map.Set (9, nullptr); }), -1);
    EXPECT_EQ (map.Find (9), nullptr);
}

//==============================================================================
TEST (NameBufferTest, CopiesWithinItsCapacityAndAlwaysTerminates)
{
    // Six bytes prefilled with 'x' back a buffer of capacity 5: up to five characters, plus the
    // terminator in storage[5].
    char storage[6];
    std::memset (storage, 'x', sizeof (storage));
    rtas::NameBuffer buffer (storage, 5);
    for (const auto& [source, expected] : std::vector<std::pair<const char*, std::string>> {
             { "abc", "abc" }, { "abcde", "abcde" }, { "abcdefgh", "abcde" }, { "", "" }, { nullptr, "" } })
    {
        // Longer text is cut to five characters, and both an empty string and nullptr leave empty
        // text.
        buffer.SetText (source);
        EXPECT_EQ (std::string (buffer.GetText()), expected);
        // storage[5] is 0 after every call, even after the first, three-letter "abc" when that
        // byte still held 'x', so the byte past the capacity is always terminated.
        EXPECT_EQ (storage[5], 0);
    }

    // StoredName keeps at most 63 characters, so a 100-character name comes back as its first 63.
    rtas::StoredName stored (std::string (100, 'n').c_str());
    EXPECT_EQ (std::string (stored.GetText()), std::string (63, 'n'));
}

TEST (NameBufferTest, ChoosesTheFirstNameThatFitsWithRoomToSpare)
{
    rtas::StoredName fifteen ("Fifteen letters"), four ("Four"), twenty ("Twenty letters here!");
    ASSERT_EQ (std::strlen (fifteen.GetText()), 15u);

    struct Case
    {
        std::vector<rtas::NameBuffer*> names;
        std::string expected;
    };
    // With capacity 15 a name is chosen only if it is shorter than 15, so "Four" wins wherever it
    // stands. When nothing qualifies, the last name is taken cut to 15, giving "Fifteen letters"
    // or "Twenty letters ". No names at all give empty text.
    for (const Case& c : { Case { { &fifteen, &four }, "Four" }, Case { { &fifteen }, "Fifteen letters" },
                           Case { { &four, &fifteen }, "Four" }, Case { { &twenty, &fifteen }, "Fifteen letters" },
                           Case { { &fifteen, &twenty }, "Twenty letters " }, Case { {}, "" } })
    {
        CSet<rtas::NameBuffer> names;
        for (auto* name : c.names)
            names.Add (name);

        char storage[16];
        rtas::NameBuffer chosen (storage, 15);
        // Stale text is written first so the empty case shows ChooseFittingName overwrites the
        // buffer rather than leaving it as it was.
        chosen.SetText ("stale");
        rtas::ChooseFittingName (names, chosen);
        EXPECT_EQ (std::string (chosen.GetText()), c.expected);
    }
}

//==============================================================================
TEST (WordStreamTest, BuildsTheWordsInOrder)
{
    rtas::WordStream stream;
    // Building with nothing pushed still gives a block: size 0, with first pointing at the start
    // of its buffer.
    const rtas::WordBlock* empty = stream.Build();
    EXPECT_EQ (empty->sizeInBytes, 0u);
    EXPECT_EQ (empty->first, empty->buffer);

    int a = 0, b = 0;
    CSet<int> set;
    set.Add (&a);
    set.Add (&b);
    stream.PushWord (1);
    // A specifier is pushed as five words, its fields in order.
    stream.PushSpecifier ({ 0x5A726271u, 0x546B7734u, 0x6A636161u, uintptr_t (0x1234), 2 });
    // A set is pushed as its count followed by each element's address in set order, here 2, &a,
    // &b.
    stream.PushSet (set);
    stream.PushPointer (&a);

    const rtas::WordBlock* block = stream.Build(); // frees the first block
    // Ten words: the 1, the five specifier words, the set's three words and the final pointer.
    ASSERT_EQ (block->sizeInBytes, 10 * sizeof (DescriptionWord));
    const std::vector<DescriptionWord> words (block->first, block->first + 10);
    // Addresses are compared as words because PushSet and PushPointer store each pointer's numeric
    // value.
    const auto addressOf = [] (const void* p) { return reinterpret_cast<DescriptionWord> (p); };
    EXPECT_EQ (words, (std::vector<DescriptionWord> { 1, 0x5A726271u, 0x546B7734u, 0x6A636161u, 0x1234, 2, 2,
                                                      addressOf (&a), addressOf (&b), addressOf (&a) }));
}

//==============================================================================
class SmartStructureTest : public rtas_test::WithHostObjectService
{
};

// A record with a byte field ahead of a long one, and one with no fields.
struct ByteThenLong : rtas::CPlugInData
{
    // Members are initialised in declaration order, so flag takes offset 0 and value the next free
    // byte; swapping these two lines swaps their offsets.
    rtas::FieldHandle flag = DeclareField (rtas::FieldKind::byte);
    rtas::FieldHandle value = DeclareField (rtas::FieldKind::long32);
};

// Declares no fields, so it has nothing that a handle from another record can address.
struct NoFields : rtas::CPlugInData
{
};

TEST_F (SmartStructureTest, FieldsTakeTheirBytesInDeclarationOrderUnaligned)
{
    ByteThenLong record;
    EXPECT_EQ (record.flag.offset, 0u);
    // The long starts right after the byte, at offset 1, with no alignment padding, giving a
    // length of 1 + 4 = 5.
    EXPECT_EQ (record.value.offset, 1u);
    EXPECT_EQ (record.GetLength(), 5u);
    // A handle records the record that declared it.
    EXPECT_EQ (record.value.owner, &record);

    rtas::S_RTASP_CustomDataAdmin description;
    EXPECT_EQ (description.GetLength(), rtas::S_RTASP_CustomDataAdmin::kBlockSize);
    // Each declared field must sit at the same offset as its member of SCustomDataBlock, since the
    // host's attached block is later read directly as that struct.
    EXPECT_EQ (description.effectProcess.offset, offsetof (rtas::SCustomDataBlock, effectProcess));
    EXPECT_EQ (description.inputRecords.offset, offsetof (rtas::SCustomDataBlock, inputRecords));
    EXPECT_EQ (description.outputRecords.offset, offsetof (rtas::SCustomDataBlock, outputRecords));
    EXPECT_EQ (description.numInputs.offset, offsetof (rtas::SCustomDataBlock, numInputs));
    EXPECT_EQ (description.numOutputs.offset, offsetof (rtas::SCustomDataBlock, numOutputs));
    EXPECT_EQ (description.sideChainInput.offset, offsetof (rtas::SCustomDataBlock, sideChainInput));
    EXPECT_EQ (description.hostFrameCount.offset, offsetof (rtas::SCustomDataBlock, hostFrameCount));
}

TEST_F (SmartStructureTest, TheBaseHoldsNothingAndTheDataRecordHoldsItsValues)
{
    struct Plain : rtas::CSmartStructure
    {
        rtas::FieldHandle number = DeclareField (rtas::FieldKind::real64);
    } plain;
    // CSmartStructure itself keeps no values: the set is dropped and GetDouble returns its default
    // argument 0, while GetLength still counts the 8 bytes of the real field.
    plain.SetDouble (plain.number, 2.5);
    EXPECT_EQ (plain.GetDouble (plain.number, 0), 0.0);
    EXPECT_EQ (plain.GetLength(), 8u);

    ByteThenLong record;
    // CPlugInData stores values, so the long reads back as set.
    record.SetLong (record.value, -123456);
    EXPECT_EQ (record.GetLong (record.value, 0), -123456);
    record.SetByte (record.flag, 7); // the byte kind keeps the base's answers
    EXPECT_EQ (record.GetByte (record.flag, 0), 0);

    NoFields empty;
    // record.value (offset 1) used on a record with no fields is refused with the thrown code
    // -9060.
    EXPECT_EQ (thrownShortCode ([&] { empty.GetLong (record.value, 0); }), -9060);

    rtas::S_RTASP_CustomDataAdmin small; // a handle beyond the record is refused
    // An offset equal to the length is the first byte past the record.
    rtas::FieldHandle outside { small.GetLength(), &small };
    EXPECT_EQ (thrownShortCode ([&] { small.SetLong (outside, 1); }), -9060);
}

TEST_F (SmartStructureTest, IsAnnouncedAndPublishesItsDescription)
{
    const void* address = nullptr;
    {
        rtas::S_RTASP_CustomDataAdmin description;
        address = &description;
        // Construction alone announces the record, which the service then lists once among its
        // live objects.
        ASSERT_EQ (service().liveObjects().count (&description), 1u);
        EXPECT_EQ (service().liveObjects().at (&description), 8);

        // Publish makes exactly one publication of four words, checked one by one below.
        description.Publish();
        const auto publications = service().publicationsOf (&description);
        ASSERT_EQ (publications.size(), 1u);
        const auto& words = publications[0].words;
        ASSERT_EQ (words.size(), 4u);
        EXPECT_EQ (words[0], 1u);
        EXPECT_EQ (words[1], 0u); // the data type
        EXPECT_EQ (words[2], rtas::S_RTASP_CustomDataAdmin::kBlockSize);
        const auto object = reinterpret_cast<DescriptionWord> (&description);
        EXPECT_TRUE (words[3] >= object && words[3] < object + sizeof (description)) << "the host's field lies in the record";
        EXPECT_EQ (description.GetExternalData(), nullptr);
    }
    // Leaving the scope reports the destruction under the record's address, saved in address
    // because the record no longer exists to take it from.
    EXPECT_EQ (service().destructions(), std::vector<void*> { const_cast<void*> (address) });
}

TEST_F (SmartStructureTest, AHostBlockAttachedDuringPublicationSharesTheValues)
{
    service().setAttachesDataBlocks (true);
    rtas::S_RTASP_CustomDataAdmin description;
    int process = 0;
    description.SetPointer (description.effectProcess, &process);
    description.SetLong (description.numInputs, 2);
    description.SetLong (description.hostFrameCount, 1);

    description.Publish();
    const auto* hostBlock = service().attachedBlock (&description);
    ASSERT_NE (hostBlock, nullptr);
    ASSERT_EQ (description.GetExternalData(), hostBlock->data());
    // The lambda rereads the host block on each call, so every check sees the block's current
    // contents.
    const auto view = [&] { return *reinterpret_cast<const rtas::SCustomDataBlock*> (hostBlock->data()); };
    EXPECT_EQ (view().effectProcess, &process); // copied at once
    EXPECT_EQ (view().numInputs, 2);
    EXPECT_EQ (view().hostFrameCount, 1);

    description.SetLong (description.numOutputs, 2); // later sets reach the host's block
    EXPECT_EQ (view().numOutputs, 2);

    // Writes made through the external pointer from the host side are what GetLong returns
    // afterwards.
    auto* shared = static_cast<rtas::SCustomDataBlock*> (description.GetExternalData());
    shared->sideChainInput = 3; // and gets read it
    EXPECT_EQ (description.GetLong (description.sideChainInput, 0), 3);
}

TEST_F (SmartStructureTest, WithoutAServiceNothingIsAnnouncedAndTheHostIsAskedOnce)
{
    rtas::TheLibraryState().values.hostCallback = nullptr;
    {
        rtas::S_RTASP_CustomDataAdmin description;
        description.Publish();
    }
    EXPECT_TRUE (service().creations().empty());
    EXPECT_EQ (service().lookupCount(), 0);

    // The callback is restored but the lookup is refused; that single lookup is counted and no
    // publication follows.
    rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
    service().setRefusesLookup (true);
    {
        rtas::S_RTASP_CustomDataAdmin description;
        description.Publish();
    }
    EXPECT_EQ (service().lookupCount(), 1);
    EXPECT_TRUE (service().publications().empty());

    service().setRefusesLookup (false); // a refusal is final
    rtas::S_RTASP_CustomDataAdmin later;
    // The later record does not ask again, and GetHostObjectService keeps answering nullptr.
    EXPECT_EQ (service().lookupCount(), 1);
    EXPECT_EQ (rtas::GetHostObjectService(), nullptr);
}
} // namespace
