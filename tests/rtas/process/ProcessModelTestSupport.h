#pragma once

// A small plug-in built on the process model: a group whose types make test
// instances, and the host stand-ins set up as the group expects them (the
// module's resource file with page tables, the engine's lock service).

#include "formats/rtas/base/CDAEError.h"
#include "formats/rtas/process/CProcess.h"
#include "formats/rtas/process/CProcessGroup.h"
#include "formats/rtas/process/CProcessType.h"
#include "formats/rtas/base/LengthPrefixedText.h"
#include "formats/rtas/host/LibraryState.h"
#include "formats/rtas/process/ProcessModelState.h"
#include "formats/rtas/base/RoutineBoundary.h"
#include "tests/rtas/RtasTestSupport.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace rtas_test
{
constexpr uint32_t kStereoTypeId = orq::fourCC ("Tst2");
constexpr uint32_t kMonoTypeId = orq::fourCC ("Tst1");
constexpr const char* kResourceFile = "/plug-ins/ORQ Test.dpm.rsr";

class TestProcess : public rtas::CProcess
{
public:
    explicit TestProcess (int16_t channels) : channels (channels) { ++alive; }
    ~TestProcess() override { --alive; }

    static inline int alive = 0;

    int16_t channels;
    int16_t shortLatency = 0;
    int32_t failInitialiseWith = 0;    // Initialise throws a CDAEError with this code
    bool failInitialiseWithBadAlloc = false;
    int32_t sampleRateResult = 0;      // what SetSampleRate answers
    int closeCount = 0;

    int32_t GetNumInputs (int16_t* count) override { return rtas::AnswerOut (count, channels); }
    int32_t GetNumOutputs (int16_t* count) override { return rtas::AnswerOut (count, channels); }
    int32_t GetShortLatency (int16_t* latency) override { return rtas::AnswerOut (latency, shortLatency); }
    int32_t CloseInstance() override
    {
        ++closeCount;
        ++closedInstances;
        return 0;
    }
    int32_t SetSampleRate (int32_t rate) override
    {
        CProcess::SetSampleRate (rate);
        return sampleRateResult;
    }
    int32_t Initialise() override
    {
        if (failInitialiseWith != 0)
            throw rtas::CDAEError (failInitialiseWith);
        if (failInitialiseWithBadAlloc)
            throw std::bad_alloc();
        return CProcess::Initialise();
    }

    static inline int closedInstances = 0;
};

class TestType : public rtas::CProcessType
{
public:
    TestType (uint32_t id, int16_t channels, int32_t category = 0) : id (id), channels (channels)
    {
        typeCategory = category;
    }

    uint32_t id;
    int16_t channels;
    int32_t createResult = 0;   // non-zero: CreateInstanceCore answers it and makes nothing
    bool makeNoInstance = false;
    int32_t property29 = 0;
    std::function<void (TestProcess&)> prepare; // runs on each new instance before it is set up

    int32_t GetTypeID (uint32_t* typeId) override { return rtas::AnswerOut (typeId, id); }
    int32_t GetNumInputs (int32_t, int16_t* count) override { return rtas::AnswerOut (count, channels); }
    int32_t GetNumOutputs (int32_t, int16_t* count) override { return rtas::AnswerOut (count, channels); }
    int32_t GetTypeProperty (int32_t property, int32_t* value) override
    {
        return rtas::AnswerOut (value, property == 29 ? property29 : 0);
    }
    int32_t CreateInstanceCore (int32_t* index) override
    {
        if (createResult != 0)
            return createResult;
        if (makeNoInstance)
            return AddNewInstance (nullptr, index);
        auto* process = new TestProcess (channels);
        if (prepare)
            prepare (*process);
        return AddNewInstance (process, index);
    }
};

class TestGroup : public rtas::CProcessGroup
{
public:
    TestGroup() = default;

    // Types of the group: a stereo and a mono one unless a test says otherwise.
    std::function<void (TestGroup&)> makeTypes = [] (TestGroup& group) {
        group.AddProcessType (new TestType (kStereoTypeId, 2));
        group.AddProcessType (new TestType (kMonoTypeId, 1));
    };

    int32_t CreateProcessTypes() override
    {
        makeTypes (*this);
        return 0;
    }
    int32_t GetTypeIdentity (int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    int32_t GetGroupName (uint8_t* name, int32_t maxLength) override
    {
        static constexpr char groupName[] = "ORQ Test";
        rtas::ClearText (rtas::TextBuffer (name, size_t (maxLength) + 1));
        rtas::AppendCharacters (maxLength, groupName, sizeof (groupName) - 1, rtas::TextBuffer (name, size_t (maxLength) + 1));
        return 0;
    }

    TestType& type (uint32_t id) { return static_cast<TestType&> (*GetType (id)); }
};

// The result a routine would answer for the call: its own, or that of what it throws.
inline int32_t ResultOf (const std::function<int32_t()>& call)
{
    try
    {
        return call();
    }
    catch (...)
    {
        return rtas::ResultOfCurrentException();
    }
}

// Page-table data as the resource file holds it.
inline std::vector<uint8_t> words (std::initializer_list<int16_t> values)
{
    std::vector<uint8_t> bytes (values.size() * 2);
    std::memcpy (bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// The library with a plug-in group made of test types, bound to the host
// stand-ins; the module's resource file exists; views are off unless a test
// installs its own rules.
class WithProcessModel : public WithHost
{
protected:
    void SetUp() override
    {
        WithHost::SetUp();
        TestProcess::alive = 0;
        TestProcess::closedInstances = 0;
        std::strcpy (rtas::TheLibraryState().values.resourceFilePath, kResourceFile);
        toolbox().addResourceFile (kResourceFile);
        auto& seams = rtas::TheProcessModelSeams();
        seams.viewsDisabled = [] { return true; };
    }

    void TearDown() override
    {
        rtas::ResetLibraryState();
        EXPECT_EQ (TestProcess::alive, 0) << "an instance was not deleted";
        EXPECT_EQ (toolbox().liveBlockCount(), 0u) << "a host memory block was not disposed";
        EXPECT_EQ (toolbox().badDisposalCount(), 0u);
        WithHost::TearDown();
    }

    // Makes and initialises the group, as the module does.
    TestGroup& makeGroup()
    {
        auto* made = new TestGroup();
        rtas::TheLibraryState().values.plugInGroupInstance = made;
        made->Initialise();
        return *made;
    }

    void makeGroupWith (std::function<void (TestGroup&)> types)
    {
        auto* made = new TestGroup();
        made->makeTypes = std::move (types);
        rtas::TheLibraryState().values.plugInGroupInstance = made;
        made->Initialise();
    }

    TestGroup& group() { return *static_cast<TestGroup*> (rtas::TheLibraryState().values.plugInGroupInstance); }

    int32_t create (uint32_t typeId = kStereoTypeId)
    {
        int32_t index = -1;
        EXPECT_EQ (group().CreateInstance (typeId, &index), 0);
        return index;
    }

    TestProcess& instance (int32_t index, uint32_t typeId = kStereoTypeId)
    {
        auto* found = group().type (typeId).FindProcessInstance (index);
        if (found == nullptr)
            throw std::runtime_error ("no instance " + std::to_string (index));
        return static_cast<TestProcess&> (*found);
    }

    void withoutEngineServer() { engine().setGestalt (rtas::kGestaltServerAllowed, -1, 0); }
};
} // namespace rtas_test
