// The built library as an AAX host first meets it: its entry points, and
// what its effect description registers.

#include "AaxWrapTestSupport.h"

#include "config/PluginIdentity.h"
#include "formats/aax/AAX_Identifiers.h"

#include <gmock/gmock.h>

using namespace orq::aaxwrap::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace Identity = BrastowORQ::Identity;

// An empty list of missing entry points means every entry point was found. The reported SDK
// version must equal a fixed constant, and canUnloadNow answers 0 while no instance exists.
TEST (AaxModule, ExportsTheSevenEntryPoints)
{
    ASSERT_TRUE (pluginModule().isLoaded());
    EXPECT_THAT (pluginModule().missingEntryPoints(), IsEmpty());

    uint64_t version = 0;
    EXPECT_EQ (pluginModule().getSDKVersion (version), AAX_SUCCESS);
    EXPECT_EQ (version, 0x000002000061125CULL);
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
}

TEST (AaxRegistration, TheDescriptionCarriesThePlugInsIdentity)
{
    // RegisteredPlugin starts the module up and registers it with its own host. A failed start is
    // only reported, but a failed registration stops the test, since the description checked below
    // is filled in by registration.
    RegisteredPlugin plugin;
    EXPECT_EQ (plugin.startResult, AAX_SUCCESS);
    ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);

    const auto& d = plugin.description;
    EXPECT_EQ (d.manufacturer, "Brastow");
    EXPECT_THAT (d.packageNames, ElementsAre ("Brastow ORQ-310", "ORQ-310"));
    EXPECT_EQ (d.packageVersion, 0x00010002u);

    // Exactly one effect is described, with creators for both the parameters object and the GUI,
    // and two procedures in all.
    ASSERT_EQ (d.effects.size(), 1u);
    const auto& effect = d.effects[0];
    EXPECT_EQ (effect.identifier, Identity::aaxPluginIdentifier);
    EXPECT_THAT (effect.names, ElementsAre ("Brastow ORQ-310", "ORQ-310"));
    EXPECT_THAT (effect.categories, ElementsAre (513u));
    EXPECT_NE (effect.creator (kAAXProcPtr_CreateEffectParameters), nullptr);
    EXPECT_NE (effect.creator (kAAXProcPtr_CreateEffectGUI), nullptr);
    EXPECT_EQ (effect.procedures.size(), 2u);
}

namespace
{
// One row of expected values per component: channel counts, the two plug-in IDs and the stem
// format used for both input and output.
struct LayoutCase
{
    int inputs, outputs;
    uint32_t nativeId;
    uint32_t audioSuiteId;
    int32_t stemFormat;
};

// The test parameter is an index into the effect's components.
class AaxComponents : public ::testing::TestWithParam<size_t>
{
};
} // namespace

// Each channel layout is one component, in the identity's order, with the
// same processing context and callback.
TEST_P (AaxComponents, DescribeOneChannelLayout)
{
    // The rows are indexed by the component index, so row 0 must be stereoComponent's layout and
    // row 1 monoComponent's, matching the order in which the instantiation passes them.
    const LayoutCase cases[] = { { 2, 2, orq::fourCC ("jcaa"), orq::fourCC ("jyaa"), kAAXStemFormat_Stereo },
                                 { 1, 1, orq::fourCC ("jcab"), orq::fourCC ("jyab"), kAAXStemFormat_Mono } };
    const auto index = GetParam();
    const auto& expected = cases[index];

    RegisteredPlugin plugin;
    ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);
    const auto& components = plugin.effect().components;
    ASSERT_EQ (components.size(), 2u);
    const auto& c = components[index];

    ASSERT_TRUE (c.hasProperties);
    // The whole property map is compared, so a property added or missing in either component fails
    // the test as well.
    EXPECT_EQ (c.properties, (std::map<AAX_CPropertyID, AAX_CPropertyValue> {
                                 { kAAXProperty_ManufacturerID, AAX_CPropertyValue (orq::fourCC ("Zrbq")) },
                                 { kAAXProperty_ProductID, AAX_CPropertyValue (orq::fourCC ("Tkw4")) },
                                 { kAAXProperty_PlugInID_Native, AAX_CPropertyValue (expected.nativeId) },
                                 { kAAXProperty_PlugInID_AudioSuite, AAX_CPropertyValue (expected.audioSuiteId) },
                                 { kAAXProperty_InputStemFormat, expected.stemFormat },
                                 { kAAXProperty_OutputStemFormat, expected.stemFormat },
                                 { kAAXProperty_CanBypass, 1 },
                                 { kAAXProperty_MultiMonoSupport, 0 } }));
    // The stem format's channel count must agree with the input count: 2 for the stereo row, 1 for
    // the mono row.
    EXPECT_EQ (AAX_StemFormatChannelCount (expected.stemFormat), expected.inputs);

    // The field layout is audio input at 0, audio output at 1, buffer length at 2, a 4-byte
    // data-in port at 3 and 8 bytes of private data at 4, five fields in all. AaxStartUp builds
    // its context array in this same order.
    EXPECT_THAT (c.audioInputs, ElementsAre (0));
    EXPECT_THAT (c.audioOutputs, ElementsAre (1));
    EXPECT_THAT (c.bufferLengths, ElementsAre (2));
    ASSERT_EQ (c.dataInPorts.size(), 1u);
    EXPECT_EQ (c.dataInPorts[0].field, 3);
    EXPECT_EQ (c.dataInPorts[0].size, 4u);
    EXPECT_EQ (c.dataInPorts[0].type, 1);
    ASSERT_EQ (c.privateData.size(), 1u);
    EXPECT_EQ (c.privateData[0].field, 4);
    EXPECT_EQ (c.privateData[0].size, 8);
    EXPECT_EQ (c.privateData[0].options, 0);
    EXPECT_EQ (c.fieldCount(), 5);
    EXPECT_NE (c.processProc, nullptr);
    // Both components share one processing callback.
    EXPECT_EQ (c.processProc, components[0].processProc);
}

INSTANTIATE_TEST_SUITE_P (Layouts, AaxComponents, ::testing::Values (stereoComponent, monoComponent));

// Registering again with the same host adds a second effect next to the first instead of replacing
// it, and the two describe the same identifier and the same number of components.
TEST (AaxRegistration, RegisteringAgainDescribesTheSameEffect)
{
    RegisteredPlugin plugin;
    IACFUnknown* definition = nullptr;
    ASSERT_EQ (pluginModule().registerPlugin (plugin.host.root(), &definition), AAX_SUCCESS);
    ASSERT_NE (definition, nullptr);
    definition->Release();

    const auto again = plugin.host.description();
    ASSERT_EQ (again.effects.size(), 2u);
    EXPECT_EQ (again.effects[1].identifier, again.effects[0].identifier);
    EXPECT_EQ (again.effects[1].components.size(), again.effects[0].components.size());
}

TEST (AaxRegistration, AHostWithoutACollectionGetsNoDefinition)
{
    AaxHost host;
    // With the collection absent, startup still succeeds. Registration then fails with
    // kAAXErrNullObject and leaves the definition null, and after shutdown the host's audit lists
    // nothing left over.
    host.setAvailability (kAAXCLSID_Collection, Availability::absent);
    ASSERT_EQ (pluginModule().startup (host.root()), AAX_SUCCESS);

    IACFUnknown* definition = nullptr;
    EXPECT_EQ (pluginModule().registerPlugin (host.root(), &definition), kAAXErrNullObject);
    EXPECT_EQ (definition, nullptr);

    EXPECT_EQ (pluginModule().shutdown(), AAX_SUCCESS);
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

// The whole life of an instance, in the order a host goes through it; at the
// end nothing of the plug-in's or the host's is left.
TEST (AaxLifecycle, StartupToShutdownLeavesNothingBehind)
{
    {
        // The nested scopes destroy the instance first and the registered plug-in after it, so
        // canUnloadNow is checked after each step.
        RegisteredPlugin plugin;
        ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);
        {
            AaxHostedInstance instance (plugin.host, plugin.effect(), stereoComponent, 48000.0);
            ASSERT_EQ (instance.startResult(), AAX_SUCCESS);
            // While an instance is running, canUnloadNow is positive. It returns to 0 once that
            // instance is closed and destroyed.
            EXPECT_GT (pluginModule().canUnloadNow(), 0);

            std::vector<float> left (256, 0.25f), right (256, -0.25f);
            float* channels[] = { left.data(), right.data() };
            // The same channel arrays serve as both input and output, so this block is processed
            // in place.
            instance.process (channels, channels, 256);

            ASSERT_EQ (instance.openGUI(), AAX_SUCCESS);
            EXPECT_EQ (instance.attachView (nullptr), AAX_SUCCESS);
            instance.closeGUI();

            instance.close();
            // Closing the instance clears its effect pointer.
            EXPECT_EQ (instance.effect(), nullptr);
        }
        EXPECT_EQ (pluginModule().canUnloadNow(), 0);
    }
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
}

// There are three audits, one per layer: the instance's host after close, the module after
// shutdown, and then the outer host.
TEST (AaxLifecycle, TheReferenceAuditIsClean)
{
    AaxHost host;
    ASSERT_EQ (pluginModule().startup (host.root()), AAX_SUCCESS);
    IACFUnknown* definition = nullptr;
    ASSERT_EQ (pluginModule().registerPlugin (host.root(), &definition), AAX_SUCCESS);
    definition->Release();
    {
        HostedEffect hosted (host.description().effects.at (0));
        ASSERT_TRUE (hosted.instance->isRunning());
        hosted.effect().AssignParameterNormalized ("2", 0.75);
        ASSERT_EQ (hosted.instance->openGUI(), AAX_SUCCESS);
        hosted.instance->close();
        EXPECT_THAT (hosted.host.finishAndAudit(), IsEmpty());
    }
    EXPECT_EQ (pluginModule().shutdown(), AAX_SUCCESS);
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

namespace
{
struct StartUpCase
{
    const char* name;
    int32_t inputFormat, outputFormat;
    bool controllerAbsent;
    AAX_Result expected;
    // Is 0 in the cases that are refused, where nothing is processed.
    int channels;   // what the running instance processes
};

class AaxStartUp : public ::testing::TestWithParam<StartUpCase>
{
};
} // namespace

// The effect runs the layout the host's controller names, and refuses one
// it did not describe; without a controller the first layout stands.
TEST_P (AaxStartUp, TakesTheHostsLayout)
{
    const auto c = GetParam();
    RegisteredPlugin plugin;
    ASSERT_EQ (plugin.registerResult, AAX_SUCCESS);

    AaxHost host;
    // The host's setup names the sample rate and the input and output stem formats that the
    // controller reports to the effect.
    host.setProcessingSetup ({ 48000.0, c.inputFormat, c.outputFormat });
    if (c.controllerAbsent)
        host.setAvailability (kAAXIID_Controller, Availability::absent);

    // The test plays the host by hand: it creates the parameters object, holds a reference while
    // hostEffect attaches it, then drops that local reference.
    auto create = plugin.effect().creator (kAAXProcPtr_CreateEffectParameters);
    ASSERT_NE (create, nullptr);
    IACFUnknown* object = create();
    ASSERT_NE (object, nullptr);
    object->AddRef();
    EXPECT_EQ (host.hostEffect (object), c.expected);
    object->Release();

    if (c.expected == AAX_SUCCESS)
    {
        int32_t count = 0;
        host.effect()->GetParameterCount (&count);
        // The processor's parameters plus one, the master bypass.
        EXPECT_EQ (count, numProcessorParameters + 1);

        // Bypassed, the channels the effect runs carry the input; the others stay untouched.
        std::vector<float> in (16, 0.5f), left (16, 9.0f), right (16, 9.0f);
        float* ins[] = { in.data(), in.data() };
        float* outs[] = { left.data(), right.data() };
        int32_t frames = 16, bypass = 1;
        uint64_t instance = 0;
        // Field 4 is filled with the instance value the callback needs to find the running effect.
        // The five fields then follow the component layout.
        ASSERT_EQ (host.effect()->FillFieldDefaults (4, &instance, sizeof (instance)), AAX_SUCCESS);
        void* fields[] = { ins, outs, &frames, &bypass, &instance };
        void* const contexts[] = { fields };
        // The callback takes a range of contexts, [begin, end), and here that range is one
        // context.
        plugin.effect().components[0].processProc (contexts, contexts + 1);
        EXPECT_EQ (left, in);
        // For Mono only the left channel is written, so the right one keeps its 9.0. NoController
        // runs the first layout, stereo, so both channels are written.
        EXPECT_EQ (right, c.channels == 2 ? in : std::vector<float> (16, 9.0f));
    }
    // The host detaches before it releases the effect, so the audit and canUnloadNow can show
    // nothing is left.
    host.effect()->DetachHost();
    host.releaseEffect();
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
    EXPECT_EQ (pluginModule().canUnloadNow(), 0);
}

// MonoToStereo and the six-channel format were never described, so startup refuses them with
// kAAXErrUnimplemented.
INSTANTIATE_TEST_SUITE_P (Layouts, AaxStartUp,
    ::testing::Values (StartUpCase { "Stereo", kAAXStemFormat_Stereo, kAAXStemFormat_Stereo, false, AAX_SUCCESS, 2 },
                       StartUpCase { "Mono", kAAXStemFormat_Mono, kAAXStemFormat_Mono, false, AAX_SUCCESS, 1 },
                       StartUpCase { "MonoToStereo", kAAXStemFormat_Mono, kAAXStemFormat_Stereo, false, kAAXErrUnimplemented, 0 },
                       StartUpCase { "FiveOne", AAX_StemFormat (8, 6), AAX_StemFormat (8, 6), false, kAAXErrUnimplemented, 0 },
                       StartUpCase { "NoController", kAAXStemFormat_Mono, kAAXStemFormat_Mono, true, AAX_SUCCESS, 2 }),
    [] (const ::testing::TestParamInfo<StartUpCase>& info) { return std::string (info.param.name); });
