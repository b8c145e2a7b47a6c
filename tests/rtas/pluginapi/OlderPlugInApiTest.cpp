#include "formats/rtas/pluginapi/CPlugIn.h"
#include "formats/rtas/pluginapi/CPlugInGroup.h"
#include "formats/rtas/pluginapi/CPlugInPort.h"
#include "formats/rtas/pluginapi/CPlugInType.h"
#include "formats/rtas/pluginapi/CPlugInWorker.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/pluginapi/SmartStructure.h"
#include "hosts/rtas/HostObjectServiceStandIn.h"
#include "platform/FourCC.h"

#include "tests/rtas/pluginapi/OlderPlugInApiSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using rtas_test::thrownShortCode;
using rtas::DescriptionWord;
using Words = std::vector<DescriptionWord>;

// A pointer appears in a description as its address value.
DescriptionWord word (const void* pointer) { return reinterpret_cast<DescriptionWord> (pointer); }


constexpr rtas::SPlugInSpecifier specifier { 0x5A726271u, 0x546B7734u, 0x6A636161u, 0x77, 2 };

class OlderPlugInApiTest : public rtas_test::WithHostObjectService
{
};

// Its address is the first word the worker publishes.
void ORQ_STDCALL renderNothing (rtas::RenderPortTable*, rtas::RenderCallRecord*) {}

// A plug-in whose port counts the host may change; it can be made to fail
// making ports.
struct ResizablePlugIn : rtas::CPlugIn
{
    using CPlugIn::CPlugIn;
    bool CanChangeNumInputs() override { return true; }
    rtas::CPlugInPort* NewInput (int32_t number) override { return failNewPorts ? nullptr : CPlugIn::NewInput (number); }
    // Relies on each deleted port leaving its plug-in's set, so that GetAt (1) moves on to the
    // next port and the loop ends.
    ~ResizablePlugIn() override
    {
        while (auto* port = Inputs().GetAt (1))
            delete port;
        while (auto* port = Outputs().GetAt (1))
            delete port;
    }
    bool failNewPorts = false;
};

TEST_F (OlderPlugInApiTest, PublishesPortsWorkerDataAndThePlugInBetweenBrackets)
{
    // A port made with number 0 is published as number 1, while in2 keeps its 7; in2 is never
    // added to the worker, so only the plug-in's description lists it.
    ResizablePlugIn plugIn (specifier);
    auto* in1 = new rtas::CPlugInInput (&plugIn, 0);
    auto* in2 = new rtas::CPlugInInput (&plugIn, 7);
    auto* out1 = new rtas::CPlugInOutput (&plugIn, 0);
    {
        rtas::CPlugInWorker worker (&plugIn, &renderNothing, "Worker");
        rtas::S_RTASP_CustomDataAdmin data;
        worker.DataStructures().Add (&data);
        worker.Inputs().Add (in1);
        worker.Outputs().Add (out1);

        // Six announcements in construction order: the plug-in, two inputs, the output, the worker
        // and the data block.
        const auto kinds = service().creations();
        ASSERT_EQ (kinds.size(), 6u);
        EXPECT_EQ (kinds[0], std::make_pair (static_cast<void*> (&plugIn), 3));
        EXPECT_EQ (kinds[1].second, 4);
        EXPECT_EQ (kinds[3].second, 5);
        EXPECT_EQ (kinds[4], std::make_pair (static_cast<void*> (&worker), 7));
        EXPECT_EQ (kinds[5].second, 8);

        // Expected order: the opening bracket, each port, the worker, the data block, the
        // plug-in's own description and the closing bracket.
        plugIn.PublishPlugInDescription();
        const auto& published = service().publications();
        ASSERT_EQ (published.size(), 8u);
        const std::vector<std::pair<const void*, Words>> expected {
            { &plugIn, { 2 } },
            { in1, { 1, word (&plugIn), 1 } },
            { in2, { 1, word (&plugIn), 7 } },
            { out1, { 1, word (&plugIn), 1 } },
            { &worker, { 1, word (reinterpret_cast<const void*> (&renderNothing)), 4, 1, word (&data), 1, word (in1), 1,
                         word (out1), 0, 0 /* the name, compared below */, 0 } },
            { &data, {} },
            { &plugIn, { 1, 0x5A726271u, 0x546B7734u, 0x6A636161u, 0x77, 2, 2, word (in1), word (in2), 1, word (out1), 1,
                         word (&worker) } },
            { &plugIn, { 3 } },
        };
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ (published[i].object, expected[i].first) << "publication " << i;
            // The worker's name word is a pointer and the data block's words are only counted, so
            // both are checked separately below.
            if (i != 4 && i != 5)
                EXPECT_EQ (published[i].words, expected[i].second) << "publication " << i;
        }
        // The worker's name is its own pointer: compare all words but that one.
        Words workerWords = published[4].words;
        ASSERT_EQ (workerWords.size(), 12u);
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (workerWords[10])), "Worker");
        workerWords[10] = expected[4].second[10];
        EXPECT_EQ (workerWords, expected[4].second);
        EXPECT_EQ (published[5].words.size(), 4u);
    }
    EXPECT_EQ (plugIn.Workers().GetCount(), 0u);
}

TEST_F (OlderPlugInApiTest, ChangingPortCountsFollowsTheTypeRules)
{
    rtas::CPlugIn fixed (specifier);
    EXPECT_EQ (fixed.SetNumInputs (0), 0); // the same count publishes again
    EXPECT_EQ (service().publicationsOf (&fixed).size(), 3u); // bracket, description, bracket
    // A plug-in that cannot change its counts refuses any other count, while -1 answers 0 without
    // publishing, as the unchanged total shows.
    EXPECT_EQ (fixed.SetNumInputs (1), rtas::kErrInputCountFixed);
    EXPECT_EQ (fixed.SetNumOutputs (2), rtas::kErrOutputCountFixed);
    EXPECT_EQ (fixed.SetNumInputs (-1), 0);
    EXPECT_EQ (service().publicationsOf (&fixed).size(), 3u);

    ResizablePlugIn plugIn (specifier);
    rtas::CPlugInWorker worker (&plugIn, nullptr, "");
    // New ports are numbered from 1 upward.
    ASSERT_EQ (plugIn.SetNumInputs (3), 0);
    ASSERT_EQ (plugIn.GetNumInputs(), 3);
    for (int32_t n = 1; n <= 3; ++n)
        EXPECT_EQ (plugIn.GetInput (n)->GetNumber(), n);

    worker.Inputs().Add (plugIn.GetInput (3));
    // Shrinking to 1 deletes ports 2 and 3, and the worker's input set ends up empty.
    ASSERT_EQ (plugIn.SetNumInputs (1), 0);
    EXPECT_EQ (plugIn.GetNumInputs(), 1);
    EXPECT_EQ (worker.Inputs().GetCount(), 0u) << "a deleted port stays in its worker";

    // When NewInput answers null, growing answers kErrNullArgument and the count stays at 1.
    plugIn.failNewPorts = true;
    EXPECT_EQ (plugIn.SetNumInputs (2), rtas::kErrNullArgument);
    EXPECT_EQ (plugIn.GetNumInputs(), 1);
}

TEST_F (OlderPlugInApiTest, AnswersTheBaseDefaults)
{
    rtas::CPlugIn plugIn (specifier);
    // The base getters throw -9060 as a bare short instead of answering null.
    EXPECT_EQ (thrownShortCode ([&] { plugIn.GetInput (1); }), -9060);
    EXPECT_EQ (thrownShortCode ([&] { plugIn.GetOutput (0); }), -9060);
    EXPECT_EQ (thrownShortCode ([&] { plugIn.GetControl (1); }), -9060);
    EXPECT_EQ (thrownShortCode ([&] { plugIn.GetUserInterface(); }), -9060);

    int32_t out = 5;
    char text[4] = "abc";
    EXPECT_EQ (plugIn.Operation25 (0, 0), -9007);
    EXPECT_EQ (plugIn.Operation31 (1, 42), 42);
    EXPECT_EQ (plugIn.Operation42 (0), orq::fourCC ("    "));
    EXPECT_EQ (plugIn.Operation45 (0, 0), -7157);
    EXPECT_EQ (plugIn.Operation61 (&out), -7026);
    EXPECT_EQ (out, 0);
    // Operation13 empties the text it is given.
    plugIn.Operation13 (0, text);
    EXPECT_EQ (text[0], 0);
    EXPECT_EQ (plugIn.Operation61 (nullptr), -7026);

    rtas::SPlugInSpecifier copy {};
    EXPECT_EQ (plugIn.GetSpecifier (&copy), &copy);
    EXPECT_EQ (copy.typeId, specifier.typeId);

    rtas::SFicPlugInSpec spec;
    // Filled with 0xAB so the cleared span shows: only bytes 32 to 51 become 0.
    std::memset (&spec, 0xAB, sizeof (spec));
    EXPECT_EQ (plugIn.ClearSpecifierOfSpec (&spec), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*> (&spec);
    for (size_t i = 0; i < sizeof (spec); ++i)
        EXPECT_EQ (bytes[i], i >= 32 && i < 52 ? 0 : 0xAB) << "byte " << i;

    // The default port counts as connected yet refuses Connect, while a plain port accepts a
    // connection and then counts as connected.
    rtas::CDefaultPlugInPort port (&plugIn);
    EXPECT_TRUE (port.IsConnected());
    EXPECT_FALSE (port.Operation2());
    EXPECT_EQ (port.Connect (1), -7106);
    EXPECT_EQ (port.GetConnection(), 0u);
    rtas::CPlugInPort plain (&plugIn, 1);
    EXPECT_EQ (plain.Connect (9), 0);
    EXPECT_TRUE (plain.IsConnected());
    EXPECT_EQ (plain.Operation7 (0), -9007);
}

//==============================================================================
// A type that makes plug-ins of its own, of a kind and specifier of its own.
struct MakingType : rtas::CPlugInType
{
    // GetDefaultSpecifier keeps the base specifier but replaces its type id, so
    // FindTypeForSpecifier can tell these types apart.
    MakingType (rtas::CPlugInGroup* group, uint32_t typeId, int32_t kind) : CPlugInType (group), id (typeId), typeKind (kind) {}
    rtas::CPlugIn* CreatePlugIn (int32_t) override { return new rtas::CPlugIn (specifier, this); }
    rtas::SPlugInSpecifier* GetDefaultSpecifier (rtas::SPlugInSpecifier* out) override
    {
        CPlugInType::GetDefaultSpecifier (out);
        out->typeId = id;
        return out;
    }
    int32_t GetTypeKind() override { return typeKind; }
    uint32_t id;
    int32_t typeKind;
};

// A plug-in whose broadcast answers are set by the test.
struct Answering : rtas::CPlugIn
{
    Answering (rtas::CPlugInType* type, int32_t result) : CPlugIn (specifier, type), answer (result) {}
    // Records the broadcast value and answers the result the test set.
    int32_t Operation48 (int32_t value) override
    {
        seen = value;
        return answer;
    }
    int32_t answer;
    int32_t seen = 0;
};

TEST_F (OlderPlugInApiTest, GroupFindsTypesAndNamesItsManufacturer)
{
    rtas::CPlugInGroup group (0x1234);
    char storage64[65], storage15[16];
    // The whole manufacturer name comes back in both buffers, so it fits within the 15-character
    // one.
    rtas::NameBuffer wide (storage64, 64), narrow (storage15, 15);
    group.GetGroupManufacturerName (wide);
    group.GetGroupManufacturerName (narrow);
    EXPECT_EQ (std::string (wide.GetText()), "Digidesign Inc.");
    EXPECT_EQ (std::string (narrow.GetText()), "Digidesign Inc.");

    rtas::SPlugInSpecifier defaults {};
    group.GetDefaultType()->GetDefaultSpecifier (&defaults);
    EXPECT_EQ (defaults.hostContext, 0x1234u) << "the default type was made before the group's value was set";
    EXPECT_EQ (defaults.manufacturerId, uint32_t (-7055));

    MakingType first (&group, 'A', 3), second (&group, 'B', 4);
    group.AddType (&first);
    group.AddType (&second);
    rtas::SPlugInSpecifier wanted {};
    second.GetDefaultSpecifier (&wanted);
    // A specifier that matches no added type falls back to the group's default type.
    EXPECT_EQ (group.FindTypeForSpecifier (&wanted), &second);
    wanted.typeId = 'C';
    EXPECT_EQ (group.FindTypeForSpecifier (&wanted), group.GetDefaultType());

    // Registering kind 4 takes only the second type; Operation7 answers it at 1 and the default
    // type's specifier at 2.
    EXPECT_EQ (group.RegisterTypesOfKind (4), 0);
    EXPECT_EQ (group.GetNumRegisteredTypes(), 1);
    rtas::SPlugInSpecifier registered {};
    EXPECT_EQ (group.Operation7 (&registered, 1)->typeId, uint32_t ('B'));
    EXPECT_EQ (group.Operation7 (&registered, 2)->typeId, defaults.typeId);
}

TEST_F (OlderPlugInApiTest, TypesAddRemoveAndBroadcastToTheirPlugIns)
{
    rtas::CPlugInGroup group (0);
    rtas::CPlugInType plain (&group);
    int32_t id = 5;
    // A base type makes no plug-ins: AddPlugIn answers -9013 and sets the id to 0, and the default
    // type answers -7055.
    EXPECT_EQ (plain.AddPlugIn (&id), -9013);
    EXPECT_EQ (id, 0);
    EXPECT_EQ (plain.RemovePlugIn (5), -7001);
    EXPECT_EQ (group.GetDefaultType()->AddPlugIn (&id), -7055);

    MakingType type (&group, 'A', 3);
    group.AddType (&type);
    id = 9;
    ASSERT_EQ (type.AddPlugIn (&id), 0);
    // Adding the same id a second time answers -7126.
    EXPECT_EQ (type.AddPlugIn (&id), -7126);
    rtas::CPlugIn* added = type.GetPlugIn (9);
    EXPECT_NE (added, type.GetDefaultPlugIn());
    // An unknown id gives the default plug-in, not null.
    EXPECT_EQ (type.GetPlugIn (10), type.GetDefaultPlugIn());
    EXPECT_EQ (service().publicationsOf (added).size(), 3u); // bracket, description, bracket
    // The added plug-in's input 1 is the type's default port.
    EXPECT_EQ (added->GetInput (1), &type.DefaultPort());
    EXPECT_EQ (type.GetDefaultPlugIn()->SetNumInputs (1), -7026);

    rtas::SFicPlugInSpec spec {};
    const uint32_t hostWord = 0x4444;
    std::memcpy (spec.hostWord44, &hostWord, sizeof (hostWord));
    spec.instanceWord = 11;
    // The plug-in takes its id from instanceWord, and the host word in the spec leaves the group's
    // specifier value at 0.
    EXPECT_EQ (type.AddPlugInForSpec (&spec), 0);
    EXPECT_EQ (type.GetPlugIn (11)->GetType(), &type);
    EXPECT_EQ (group.GetSpecifierValue(), 0u);

    EXPECT_EQ (type.RemovePlugIn (9), 0);
    EXPECT_EQ (type.GetPlugIn (9), type.GetDefaultPlugIn());

    // Answers 0, -5 and -6 in that order: Broadcast18 returns -5, and the third plug-in never sees
    // the value, so the broadcast stops at the first non-zero answer.
    auto* quiet = new Answering (&type, 0);
    auto* failing = new Answering (&type, -5);
    auto* never = new Answering (&type, -6);
    type.PlugIns().Add (quiet);
    type.PlugIns().Add (failing);
    type.PlugIns().Add (never);
    EXPECT_EQ (group.Broadcast18 (77), -5);
    EXPECT_EQ (group.GetBroadcastValue(), 77);
    EXPECT_EQ (quiet->seen, 77);
    EXPECT_EQ (never->seen, 0);
}

TEST_F (OlderPlugInApiTest, ControlsAndUserInterfacesAnswerTheirDefaults)
{
    rtas::CPlugInGroup group (0);
    rtas::CPlugInType type (&group);
    rtas::CSNPlugInControl& control = type.DefaultControl();
    EXPECT_EQ (type.GetDefaultPlugIn()->GetControl (1), &control);
    // The default control answers fixed values without any setup.
    EXPECT_EQ (control.Operation1(), 3);
    EXPECT_EQ (control.Operation4 (0), -7300);
    EXPECT_EQ (control.Operation22 (0), -9007);
    EXPECT_EQ (control.Operation18(), 1);

    rtas::CSNPlugInControl named (type.GetDefaultPlugIn());
    named.AddName (new rtas::StoredName ("Frequency"));
    named.AddName (new rtas::StoredName ("Freq"));
    char storage[6], text[4] = "abc";
    // With room for five characters the nine-letter name does not fit, so Operation15 gives "Freq"
    // and clears the flag.
    rtas::NameBuffer buffer (storage, 5);
    uint8_t flag = 9;
    named.Operation15 (buffer, &flag);
    EXPECT_EQ (std::string (buffer.GetText()), "Freq");
    EXPECT_EQ (flag, 0);
    // Operation16 writes the value 0 as the text "0".
    named.Operation16 (0, text);
    EXPECT_EQ (std::string (text), "0");
    EXPECT_EQ (named.Operation4 (0), -9007);

    rtas::CPlugInUserInterface& ui = type.DefaultUserInterface();
    EXPECT_EQ (type.GetDefaultPlugIn()->GetUserInterface(), &ui);
    flag = 9;
    // The default user interface's Operation2 answers -7026 and clears the flag it is given.
    EXPECT_EQ (ui.Operation2 (0, &flag), -7026);
    EXPECT_EQ (flag, 0);
    EXPECT_EQ (ui.Operation11(), -9007);
    EXPECT_EQ (ui.Operation4(), 0);
}
} // namespace
