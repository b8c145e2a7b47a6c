// The module's seven exports, called the way a host calls them: through the
// built shared library, looked up by name.
#include "formats/aax/AAX_Exports.h"
#include "formats/aax/AAX_Identifiers.h"
#include "hosts/aax/AaxHost.h"
#include "tests/aax/SharedModule.h"
#include "tests/aax/TestModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace orq::aaxhost;
using ::testing::IsEmpty;

namespace
{
// Resolves each entry point by name from the loaded library. complete() checks that none of them
// came back null.
struct ModuleEntries
{
    explicit ModuleEntries (const SharedModule& module)
        : getSDKVersion (module.function<ACFGetSDKVersionProc> ("ACFGetSDKVersion")),
          canUnloadNow (module.function<ACFCanUnloadNowProc> ("ACFCanUnloadNow")),
          getClassFactory (module.function<ACFGetClassFactoryProc> ("ACFGetClassFactory")),
          registerComponent (module.function<ACFRegisterComponentProc> ("ACFRegisterComponent")),
          startup (module.function<ACFStartupProc> ("ACFStartup")),
          shutdown (module.function<ACFShutdownProc> ("ACFShutdown")),
          registerPlugin (module.function<ACFRegisterPluginProc> ("ACFRegisterPlugin")),
          setDescriptionMode (module.function<OrqAaxTestSetDescriptionModeProc> ("OrqAaxTestSetDescriptionMode")),
          createObject (module.function<OrqAaxTestCreateObjectProc> ("OrqAaxTestCreateObject")),
          resetModule (module.function<OrqAaxTestResetModuleProc> ("OrqAaxTestResetModule"))
    {
    }

    // The seven ACF exports plus the three test hooks must all be present, or SetUp stops the
    // test.
    bool complete() const
    {
        return getSDKVersion && canUnloadNow && getClassFactory && registerComponent && startup && shutdown
            && registerPlugin && setDescriptionMode && createObject && resetModule;
    }

    ACFGetSDKVersionProc getSDKVersion;
    ACFCanUnloadNowProc canUnloadNow;
    ACFGetClassFactoryProc getClassFactory;
    ACFRegisterComponentProc registerComponent;
    ACFStartupProc startup;
    ACFShutdownProc shutdown;
    ACFRegisterPluginProc registerPlugin;
    OrqAaxTestSetDescriptionModeProc setDescriptionMode;
    OrqAaxTestCreateObjectProc createObject;
    OrqAaxTestResetModuleProc resetModule;
};

class AaxModuleExports : public ::testing::Test
{
protected:
    // The ASSERTs end the test at once if the library failed to load, and report the loader's
    // error. The reset at both ends keeps started services and live objects from leaking into the
    // next test.
    void SetUp() override
    {
        ASSERT_TRUE (module.isLoaded()) << module.lastError();
        ASSERT_TRUE (entries.complete());
        entries.resetModule();
    }

    void TearDown() override
    {
        entries.resetModule();
    }

    // Counts the host calls of one operation by name. The tests use it mainly to see how often
    // CreateInstance ran.
    size_t countCalls (const std::string& operation) const
    {
        auto calls = host.operationCalls();
        return size_t (std::count_if (calls.begin(), calls.end(),
                                      [&] (const HostCall& call) { return call.operation == operation; }));
    }

    // Declared before entries, so C++ member order loads the library before the entries look their
    // functions up in it.
    SharedModule module { ORQ_AAX_TEST_MODULE };
    ModuleEntries entries { module };
    AaxHost host;
};

// A non-null marker. An export that left an out pointer untouched would leave this value, so a
// check against nullptr shows the pointer was written.
void* const kUntouched = reinterpret_cast<void*> (uintptr_t (0x5eed));
} // namespace

TEST_F (AaxModuleExports, AnswerTheirFixedResults)
{
    uint64_t version = 0;
    EXPECT_EQ (entries.getSDKVersion (&version), AAX_SUCCESS);
    // The expected value is compared exactly, as a 64-bit constant.
    EXPECT_EQ (version, 0x000002000061125CULL);

    void* factory = kUntouched;
    // The class factory answers unimplemented but still nulls its output. registerComponent
    // answers success with a null component.
    EXPECT_EQ (entries.getClassFactory (host.root(), &kAAXIID_ACFUnknown, &kAAXIID_ACFUnknown, &factory),
               kAAXErrUnimplemented);
    EXPECT_EQ (factory, nullptr);

    void* component = kUntouched;
    EXPECT_EQ (entries.registerComponent (host.root(), &kAAXIID_ACFUnknown, &component), AAX_SUCCESS);
    EXPECT_EQ (component, nullptr);

    // Nothing is alive yet, so canUnloadNow answers 0.
    EXPECT_EQ (entries.canUnloadNow (nullptr), 0);
}

TEST_F (AaxModuleExports, RefuseNullOutPointers)
{
    EXPECT_EQ (entries.getSDKVersion (nullptr), kACFErrNullPointer);
    // Each export refuses a null output before it creates any host object, so CreateInstance is
    // never called.
    EXPECT_EQ (entries.getClassFactory (host.root(), nullptr, nullptr, nullptr), kACFErrNullPointer);
    EXPECT_EQ (entries.registerComponent (host.root(), nullptr, nullptr), kACFErrNullPointer);
    EXPECT_EQ (entries.registerPlugin (host.root(), nullptr), kACFErrNullPointer);
    EXPECT_EQ (countCalls ("CreateInstance"), 0u);
}

TEST_F (AaxModuleExports, StartupKeepsTheFirstHostServicesUntilShutdown)
{
    // With no startup before it, shutdown has nothing to release and still succeeds.
    EXPECT_EQ (entries.shutdown (nullptr), AAX_SUCCESS);   // without a startup: nothing to do

    EXPECT_EQ (entries.startup (host.root()), AAX_SUCCESS);
    // A second startup keeps the services from the first. CreateInstance runs once, and neither
    // shutdown fails.
    EXPECT_EQ (entries.startup (host.root()), AAX_SUCCESS);
    EXPECT_EQ (countCalls ("CreateInstance"), 1u);

    EXPECT_EQ (entries.shutdown (nullptr), AAX_SUCCESS);
    EXPECT_EQ (entries.shutdown (nullptr), AAX_SUCCESS);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

TEST_F (AaxModuleExports, StartupOverABrokenFactoryAnswersUnexpected)
{
    // The factory answers the query but hands back null. Startup reports unexpected, and the
    // shutdown after it still leaves nothing behind.
    host.setAvailability (kAAXIID_ComponentFactory, Availability::presentButNull);
    EXPECT_EQ (entries.startup (host.root()), kACFErrUnexpected);
    EXPECT_EQ (entries.shutdown (nullptr), AAX_SUCCESS);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

TEST_F (AaxModuleExports, RegisterHandsOutTheHostsPlugInDefinition)
{
    ASSERT_EQ (entries.startup (host.root()), AAX_SUCCESS);

    // With the services started, registerPlugin hands out the host's first PlugInDefinition.
    IACFUnknown* definition = nullptr;
    ASSERT_EQ (entries.registerPlugin (host.root(), &definition), AAX_SUCCESS);
    ASSERT_NE (definition, nullptr);
    EXPECT_EQ (host.state().describe (definition), "PlugInDefinition#1");

    // The exact order of the host calls the description makes, with CreateInstance filtered out.
    const std::vector<std::string> described { "AddName", "AddAudioIn", "AddProperty",
                                               "AddProcessProcNative", "AddComponent", "AddEffect",
                                               "SetManufacturerName" };
    std::vector<std::string> operations;
    for (auto& call : host.operationCalls())
        if (call.operation != "CreateInstance")
            operations.push_back (call.operation);
    EXPECT_EQ (operations, described);

    // Drops the one reference handed out. Without it the audit would report the definition still
    // alive.
    definition->Release();   // the host's own reference
    EXPECT_EQ (entries.shutdown (nullptr), AAX_SUCCESS);
    EXPECT_EQ (entries.canUnloadNow (nullptr), 0);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

struct RegisterFailureCase
{
    // mode picks how the test description behaves, script sets the availability of host interfaces
    // before the call, and expected is the result registerPlugin must give.
    const char* name;
    DescriptionMode mode;
    std::vector<std::pair<acfIID, Availability>> script;
    AAX_Result expected;
};

class AaxModuleRegisterFailures : public AaxModuleExports,
                                  public ::testing::WithParamInterface<RegisterFailureCase>
{
};

TEST_P (AaxModuleRegisterFailures, AnswerAndLeaveNothingBehind)
{
    const auto& failure = GetParam();
    // The script is applied before the call, so the missing piece is already missing when
    // registration asks for it.
    for (auto& [id, availability] : failure.script)
        host.setAvailability (id, availability);
    entries.setDescriptionMode (failure.mode);

    IACFUnknown* definition = nullptr;
    EXPECT_EQ (entries.registerPlugin (host.root(), &definition), failure.expected);
    // Every failure nulls the output, leaves nothing alive and gives a clean audit.
    EXPECT_EQ (definition, nullptr);
    EXPECT_EQ (entries.canUnloadNow (nullptr), 0);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

// A failing description passes its own code through, and a thrown one becomes unexpected. Each
// absent host piece answers null object, and a factory present but null answers unexpected.
INSTANTIATE_TEST_SUITE_P (
    Cases, AaxModuleRegisterFailures,
    ::testing::Values (
        RegisterFailureCase { "DescriptionFails", DescriptionMode::fail, {}, kTestDescriptionFailure },
        RegisterFailureCase { "DescriptionThrows", DescriptionMode::raise, {}, kACFErrUnexpected },
        RegisterFailureCase { "NoPlugInDefinition", DescriptionMode::describeOneEffect,
                              { { kAAXIID_PlugInDefinition, Availability::absent } }, kAAXErrNullObject },
        RegisterFailureCase { "NoHostCollection", DescriptionMode::describeOneEffect,
                              { { kAAXCLSID_Collection, Availability::absent } }, kAAXErrNullObject },
        RegisterFailureCase { "NoComponentFactory", DescriptionMode::describeOneEffect,
                              { { kAAXIID_ComponentFactory, Availability::absent } }, kAAXErrNullObject },
        RegisterFailureCase { "FactoryPresentButNull", DescriptionMode::describeOneEffect,
                              { { kAAXIID_ComponentFactory, Availability::presentButNull } }, kACFErrUnexpected }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (AaxModuleExports, CanUnloadNowCountsLiveObjects)
{
    // canUnloadNow answers 1 from the object's creation until its last Release returns 0, and only
    // then answers 0.
    auto* object = entries.createObject();
    EXPECT_EQ (entries.canUnloadNow (nullptr), 1);
    EXPECT_EQ (object->AddRef(), 1u);
    EXPECT_EQ (entries.canUnloadNow (nullptr), 1);
    EXPECT_EQ (object->Release(), 0u);
    EXPECT_EQ (entries.canUnloadNow (nullptr), 0);
}
