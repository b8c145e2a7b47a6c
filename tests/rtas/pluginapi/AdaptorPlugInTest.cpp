#include "formats/rtas/pluginapi/CAdaptorPlugIn.h"
#include "formats/rtas/pluginapi/CPlugInPort.h"
#include "formats/rtas/process/ConnectionTables.h"
#include "formats/rtas/host/RenderRecords.h"
#include "tests/rtas/pluginapi/OlderPlugInApiSupport.h"
#include "tests/rtas/host/RenderCallSupport.h"
#include "tests/rtas/process/ProcessModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using namespace rtas_test;
using rtas::CAdaptorPlugIn;

// An instance that records its offline renders and answers with a set result.
class RenderingProcess : public TestProcess
{
public:
    using TestProcess::TestProcess;
    // Records the value the callback passes, or -1 when it passes null, so tests can count renders
    // and see the host value; it answers renderResult so a test can make a render fail.
    int32_t Routine105 (int32_t* value) override
    {
        renderedWith.push_back (value != nullptr ? *value : -1);
        return renderResult;
    }
    std::vector<int32_t> renderedWith;
    int32_t renderResult = 0;
};

// A stereo type with the properties, stems and name a test gives it.
class AdaptorTestType : public TestType
{
public:
    // Two channels, so a plain adaptor gets ports 1 and 2 on each side.
    AdaptorTestType() : TestType (kStereoTypeId, 2) {}

    // Properties missing from the map answer 0, so an empty map gives the plain adaptor.
    std::map<int32_t, int32_t> properties;
    std::vector<rtas::SFicPlugInStemInfo> stems;
    // When set, GetTypeName answers kErrNotHandled and the adaptor names itself "<unknown>"
    // instead of the base "Unnamed".
    bool nameFails = false;

    int32_t GetTypeProperty (int32_t property, int32_t* value) override
    {
        const auto found = properties.find (property);
        return rtas::AnswerOut (value, found != properties.end() ? found->second : 0);
    }
    int32_t GetTypeName (int32_t maxLength, uint8_t* name) override
    {
        if (nameFails)
            return rtas::kErrNotHandled;
        return CProcessType::GetTypeName (maxLength, name);
    }
    int32_t GetStemInfoCount (int32_t, int32_t* count) override { return rtas::AnswerOut (count, int32_t (stems.size())); }
    // stems.at throws std::out_of_range for a stem past the list, so the count and the list must
    // agree.
    int32_t GetStemInfo (int32_t, int32_t stem, rtas::SFicPlugInStemInfo* info) override
    {
        *info = stems.at (size_t (stem));
        return 0;
    }
    // Every instance is a RenderingProcess with the type's channel count, which the static_cast in
    // SetUp relies on.
    int32_t CreateInstanceCore (int32_t* index) override { return AddNewInstance (new RenderingProcess (channels), index); }
};

// Does nothing; only its address is compared, to show that the creator's callback is kept.
void ORQ_STDCALL givenCallback (rtas::RenderPortTable*, rtas::RenderCallRecord*) {}

class AdaptorPlugInTest : public WithProcessModel
{
protected:
    void SetUp() override
    {
        WithProcessModel::SetUp();
        objects.reset();
        makeGroupWith ([this] (TestGroup& made) { made.AddProcessType (type = new AdaptorTestType()); });
        rtas::TheLibraryState().values.hostCallback = &rtas_host::HostObjectServiceStandIn::hostCallback;
        process = &static_cast<RenderingProcess&> (instance (create()));
    }

    void TearDown() override
    {
        EXPECT_TRUE (objects.liveObjects().empty()) << "an announced object was never destroyed";
        WithProcessModel::TearDown();
        objects.reset();
    }

    // The adaptor gets the arrays' addresses, not copies of their entries, so setting an entry of
    // inputRecords or outputRecords to null after the adaptor is made is seen by the next render.
    std::unique_ptr<CAdaptorPlugIn> makeAdaptor (rtas::PlugInRenderCallback callback = nullptr)
    {
        return std::make_unique<CAdaptorPlugIn> (specifier, process, reinterpret_cast<uintptr_t> (inputRecords),
                                                 reinterpret_cast<uintptr_t> (outputRecords), callback);
    }

    static std::vector<int32_t> numbers (rtas::CSet<rtas::CPlugInPort>& ports)
    {
        std::vector<int32_t> result;
        for (rtas::CSetIterator<rtas::CPlugInPort> port (ports); port.IsValid(); port.Next())
            result.push_back (port.Current()->GetNumber());
        return result;
    }

    rtas_host::HostObjectServiceStandIn& objects = rtas_host::TheHostObjectService();
    AdaptorTestType* type = nullptr;
    RenderingProcess* process = nullptr;
    // Three input records although the plain type has two inputs, so that a side-chain numbered 3
    // also has a record.
    rtas::OfflineBufferRecord inputs[3] {}, outputs[2] {};
    rtas::OfflineBufferRecord* inputRecords[3] { &inputs[0], &inputs[1], &inputs[2] };
    rtas::OfflineBufferRecord* outputRecords[2] { &outputs[0], &outputs[1] };
    static constexpr rtas::SPlugInSpecifier specifier { 1, 2, 3, 4, 5 };
};

TEST_F (AdaptorPlugInTest, APlainTypeGivesOnePortPerChannelAndTheCreatorsCallback)
{
    auto adaptor = makeAdaptor (&givenCallback);
    EXPECT_EQ (adaptor->GetNumInputPorts(), 2);
    EXPECT_EQ (adaptor->GetNumOutputPorts(), 2);
    EXPECT_EQ (numbers (adaptor->GetWorker().Inputs()), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ (numbers (adaptor->GetWorker().Outputs()), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ (adaptor->GetWorker().GetRenderCallback(), &givenCallback);
    EXPECT_STREQ (adaptor->GetName(), "Unnamed");

    auto& data = adaptor->GetDescriptionData();
    EXPECT_EQ (data.GetPointer (data.effectProcess, 0), process);
    EXPECT_EQ (data.GetPointer (data.inputRecords, 0), inputRecords);
    EXPECT_EQ (data.GetLong (data.numInputs, 0), 2);
    // Without the side-chain property both the side-chain entry and the host frame count stay 0.
    EXPECT_EQ (data.GetLong (data.sideChainInput, 0), 0);
    EXPECT_EQ (data.GetLong (data.hostFrameCount, 0), 0);

    std::vector<int32_t> kinds;
    for (const auto& [object, kind] : objects.creations())
        kinds.push_back (kind);
    // The kinds follow announcement order: the plug-in (3), worker (7) and data block (8), then
    // the two inputs (4) and the two outputs (5).
    EXPECT_EQ (kinds, (std::vector<int32_t> { 3, 7, 8, 4, 4, 5, 5 }));

    CAdaptorPlugIn* raw = adaptor.get();
    adaptor.reset();
    const auto last = objects.publicationsOf (raw);
    ASSERT_GE (last.size(), 2u);
    // The final publication is the closing bracket, so the one before it is the description that
    // destruction sends once every port has been removed.
    const auto& finalDescription = last[last.size() - 2].words; // before the closing bracket
    ASSERT_EQ (finalDescription.size(), 10u);
    EXPECT_EQ (finalDescription[6], 0u) << "inputs left";
    EXPECT_EQ (finalDescription[7], 0u) << "outputs left";
}

TEST_F (AdaptorPlugInTest, PropertiesShapeThePortsAndTheCallback)
{
    // A failing name gives "<unknown>", property 38 picks the tolerant callback, and property 5
    // answering 3 adds a side-chain input numbered 3 after the two main inputs.
    type->nameFails = true;
    type->properties = { { 38, 1 }, { 5, 3 } };
    auto adaptor = makeAdaptor();
    EXPECT_STREQ (adaptor->GetName(), "<unknown>");
    EXPECT_EQ (adaptor->GetWorker().GetRenderCallback(), &rtas::TolerantRenderCallback);
    EXPECT_EQ (numbers (adaptor->GetWorker().Inputs()), (std::vector<int32_t> { 1, 2, 3 }));
    adaptor.reset();

    // A side-chain number of 5 leaves a gap, giving ports 1, 2 and 5; without 38 and without a
    // given callback the adaptor uses AdaptorRenderCallback.
    type->properties = { { 5, 5 } };
    EXPECT_EQ (numbers (makeAdaptor()->GetWorker().Inputs()), (std::vector<int32_t> { 1, 2, 5 }));
    EXPECT_EQ (makeAdaptor()->GetWorker().GetRenderCallback(), &rtas::AdaptorRenderCallback);

    type->properties = { { 5, 2 } }; // would share a number with a main input
    // The constructor throws the code as a bare int32_t, so it is caught as that type.
    int32_t thrown = 0;
    try
    {
        makeAdaptor();
    }
    catch (int32_t code)
    {
        thrown = code;
    }
    EXPECT_EQ (thrown, rtas::kErrConnectionIndex);

    type->properties = { { 41, 1 } };
    // Two main channels plus the present stem's two give four ports on each side, and the absent
    // stem adds none.
    type->stems = { { 0, 0, 1, {} }, { 1, 2, 1, {} } }; // the first is absent; the second is stereo
    adaptor = makeAdaptor();
    EXPECT_EQ (adaptor->GetNumInputPorts(), 4);
    EXPECT_EQ (adaptor->GetNumOutputPorts(), 4);

    type->properties = { { 48, 1 } };
    // With property 48 the host frame count entry becomes 1 only when the engine's gestalt answers
    // 1; with 0 it stays 0.
    engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, 0);
    EXPECT_EQ (makeAdaptor()->GetDescriptionData().GetLong (adaptor->GetDescriptionData().hostFrameCount, 0), 0);
    engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, 1);
    adaptor = makeAdaptor();
    EXPECT_EQ (adaptor->GetDescriptionData().GetLong (adaptor->GetDescriptionData().hostFrameCount, 0), 1);
}

//==============================================================================
TEST_F (AdaptorPlugInTest, TheDefaultCallbackConnectsEveryRecordAndRendersTheInstance)
{
    // With data blocks attached, publishing gives the description an external block, and
    // HostRenderCall reads four ports from it: inputs at 0 and 1, outputs at 2 and 3.
    objects.setAttachesDataBlocks (true);
    auto adaptor = makeAdaptor();
    adaptor->PublishPlugInDescription();
    ASSERT_NE (adaptor->GetDescriptionData().GetExternalData(), nullptr);

    HostRenderCall host (adaptor->GetDescriptionData().GetExternalData(), 4);
    process->ClearNewMeterValues();
    // The default callback renders once with value 0, sets new meter values and gives each record
    // its port's buffer, with kDefaultRenderFrames for inputs and 0 frames for outputs.
    rtas::AdaptorRenderCallback (host.table, &host.call);
    ASSERT_EQ (process->renderedWith, std::vector<int32_t> { 0 });
    EXPECT_TRUE (process->HasNewMeterValues());
    EXPECT_EQ (inputs[1].buffer, reinterpret_cast<uintptr_t> (host.buffer (1)));
    EXPECT_EQ (inputs[1].frameCount, rtas::kDefaultRenderFrames);
    EXPECT_EQ (outputs[0].buffer, reinterpret_cast<uintptr_t> (host.buffer (2)));
    EXPECT_EQ (outputs[0].frameCount, 0);
    // After a render that answers 0 an output keeps its own buffer as target.
    EXPECT_EQ (host.target (3), host.buffer (3));

    process->renderResult = -1; // a refused render: the outputs play the failure buffer
    rtas::AdaptorRenderCallback (host.table, &host.call);
    EXPECT_EQ (process->renderedWith.size(), 2u);
    EXPECT_EQ (host.target (2), host.failureBuffer());
    EXPECT_EQ (host.target (3), host.failureBuffer());
    // The targets are put back so that the next case shows only its own effect.
    host.bufferOf[2] = host.buffer (2);
    host.bufferOf[3] = host.buffer (3);
    process->renderResult = 0;

    inputRecords[1] = nullptr; // a missing record: nothing renders and the outputs play the failure buffer
    rtas::AdaptorRenderCallback (host.table, &host.call);
    EXPECT_EQ (process->renderedWith.size(), 2u);
    EXPECT_EQ (host.target (2), host.failureBuffer());
    EXPECT_EQ (host.target (3), host.failureBuffer());
    // Inputs keep their own buffers; only the outputs are switched.
    EXPECT_EQ (host.target (0), host.buffer (0));
}

// The side-chain input's record is the one its number names, wherever that
// number lies after the main inputs; its buffer is the port after theirs.
TEST_F (AdaptorPlugInTest, TheDefaultCallbackConnectsTheSideChainRecordItsNumberNames)
{
    objects.setAttachesDataBlocks (true);
    // Traced: number 3 reads recordsOf[2] and number 5 reads recordsOf[4], and both get host
    // buffer 2, after which the first output takes buffer 3 of the five.
    for (const int32_t sideChain : { 3, 5 })
    {
        SCOPED_TRACE (sideChain);
        // A fresh five-record array on each pass, so that a side-chain numbered 5 has a record;
        // the adaptor is a local and is destroyed before the next pass.
        rtas::OfflineBufferRecord records[5] {};
        rtas::OfflineBufferRecord* recordsOf[5] { &records[0], &records[1], &records[2], &records[3], &records[4] };
        type->properties = { { 5, sideChain } };
        CAdaptorPlugIn adaptor (specifier, process, reinterpret_cast<uintptr_t> (recordsOf),
                                reinterpret_cast<uintptr_t> (outputRecords), nullptr);
        adaptor.PublishPlugInDescription();

        HostRenderCall host (adaptor.GetDescriptionData().GetExternalData(), 5);
        rtas::AdaptorRenderCallback (host.table, &host.call);
        EXPECT_EQ (records[sideChain - 1].buffer, reinterpret_cast<uintptr_t> (host.buffer (2)));
        EXPECT_EQ (records[sideChain - 1].frameCount, rtas::kDefaultRenderFrames);
        EXPECT_EQ (outputs[0].buffer, reinterpret_cast<uintptr_t> (host.buffer (3)));
    }
}

// Only a render that answers 0 keeps the outputs; any other answer plays the
// host's failure buffer, through either callback.
TEST_F (AdaptorPlugInTest, ARenderThatAnswersAnErrorPlaysTheFailureBuffer)
{
    objects.setAttachesDataBlocks (true);
    auto adaptor = makeAdaptor();
    adaptor->PublishPlugInDescription();

    // Results 1 and -1 both count as failures, and each pass builds a fresh HostRenderCall so that
    // targets switched by one failure do not carry over.
    for (const auto callback : { &rtas::AdaptorRenderCallback, &rtas::TolerantRenderCallback })
        for (const int32_t result : { 0, 1, -1 })
        {
            HostRenderCall host (adaptor->GetDescriptionData().GetExternalData(), 4);
            process->renderedWith.clear();
            process->renderResult = result;
            callback (host.table, &host.call);
            ASSERT_EQ (process->renderedWith.size(), 1u) << result;
            for (int32_t k : { 2, 3 })
                EXPECT_EQ (host.target (k), result == 0 ? host.buffer (k) : host.failureBuffer()) << "port " << k << ", result " << result;
        }
}

TEST_F (AdaptorPlugInTest, TheTolerantCallbackSkipsMissingRecordsAndPassesTheHostValue)
{
    objects.setAttachesDataBlocks (true);
    // With 38 set the tolerant callback is used, and 48 with the gestalt at 1 passes the host
    // call's value, seen here as 77, to the render.
    type->properties = { { 38, 1 }, { 48, 1 } };
    engine().setGestalt (rtas::kGestaltTypePropertyStands, 0, 1);
    auto adaptor = makeAdaptor();
    adaptor->PublishPlugInDescription();
    HostRenderCall host (adaptor->GetDescriptionData().GetExternalData(), 4);

    // With input record 1 missing the tolerant callback still renders, and 512 frames reach the
    // records it has.
    inputRecords[1] = nullptr;
    rtas::TolerantRenderCallback (host.table, &host.call);
    ASSERT_EQ (process->renderedWith, std::vector<int32_t> { 77 });
    EXPECT_EQ (outputs[1].frameCount, 512);
    EXPECT_EQ (inputs[0].frameCount, 512);

    // A missing output record stops the render, so renderedWith stays at one entry and output port
    // 2 is switched to the failure buffer.
    outputRecords[0] = nullptr;
    process->renderResult = -1;
    rtas::TolerantRenderCallback (host.table, &host.call);
    EXPECT_EQ (process->renderedWith.size(), 1u) << "rendered without output record 0";
    EXPECT_EQ (host.target (2), host.failureBuffer());

    outputRecords[0] = &outputs[0];
    // Port 2's entry and buffer are put back before the failing render is tried with every record
    // present.
    host.entry (2) = &host.bufferOf[2];
    host.bufferOf[2] = host.buffer (2);
    rtas::TolerantRenderCallback (host.table, &host.call); // a failed render plays the failure buffer too
    EXPECT_EQ (host.target (3), host.failureBuffer());

    auto* block = static_cast<rtas::SCustomDataBlock*> (adaptor->GetDescriptionData().GetExternalData());
    block->numOutputs = 1 << 20; // counts no adaptor has: nothing is read or written
    host.bufferOf[3] = host.buffer (3);
    rtas::TolerantRenderCallback (host.table, &host.call);
    // Port 3 keeps the buffer set just before, which shows the callback wrote no target.
    EXPECT_EQ (host.target (3), host.buffer (3));
}
} // namespace
