// What the wrappers take from the host and give back, and their answers
// beyond plain forwarding.
#include "formats/aax/ACFException.h"
#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_VCollection.h"
#include "formats/aax/AAX_VController.h"
#include "formats/aax/AAX_VHostServices.h"
#include "formats/aax/AAX_VTransport.h"
#include "hosts/aax/AaxHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace orq::aaxhost;
using ::testing::IsEmpty;

namespace
{
// Copies the recorded host calls with a matching operation name, keeping their recorded order.
std::vector<HostCall> callsNamed (const AaxHost& host, const std::string& operation)
{
    std::vector<HostCall> found;
    for (auto& call : host.operationCalls())
        if (call.operation == operation)
            found.push_back (call);
    return found;
}
} // namespace

TEST (AaxWrapperLifecycle, DeletingACollectionReleasesEverythingItMade)
{
    AaxHost host;
    {
        // The inner block ends the collection before the audit, so finishAndAudit shows whether
        // destroying the collection alone released every object made through it.
        AAX_VCollection collection (host.root());
        auto* effect = collection.NewDescriptor();
        ASSERT_NE (effect, nullptr);
        auto* component = effect->NewComponentDescriptor();
        ASSERT_NE (component, nullptr);
        ASSERT_NE (component->NewPropertyMap(), nullptr);
        ASSERT_NE (effect->NewPropertyMap(), nullptr);
        ASSERT_NE (collection.NewPropertyMap(), nullptr);
        EXPECT_EQ (host.state().liveObjects().size(), 14u);   // 7 of the host's own, 7 made
    }
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

struct BrokenFactoryCase
{
    const char* name;
    std::function<void (IACFUnknown*)> construct;
};

class AaxWrapperOverBrokenFactory : public ::testing::TestWithParam<BrokenFactoryCase>
{
};

// A factory reported present but handed out as null: the constructor throws,
// and what it had taken from the host goes back.
TEST_P (AaxWrapperOverBrokenFactory, ThrowsAndGivesBackWhatItTook)
{
    AaxHost host;
    // Every wrapper in the cases queries the component factory, so a present-but-null factory
    // makes each constructor throw.
    host.setAvailability (kAAXIID_ComponentFactory, Availability::presentButNull);
    try
    {
        GetParam().construct (host.root());
        // Reached only when construction did not throw.
        ADD_FAILURE() << "no exception";
    }
    catch (const ACFException& error)
    {
        EXPECT_EQ (error.Code(), kACFErrNullPointer);
    }
    // Whatever the constructor took before throwing must have been released by now.
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

// Each case's name field becomes the instance suffix, giving one instance per wrapper.
INSTANTIATE_TEST_SUITE_P (
    CreatedWrappers, AaxWrapperOverBrokenFactory,
    ::testing::Values (
        BrokenFactoryCase { "HostServices", [] (IACFUnknown* root) { AAX_VHostServices wrapper (root); } },
        BrokenFactoryCase { "Collection", [] (IACFUnknown* root) { AAX_VCollection wrapper (root); } },
        BrokenFactoryCase { "EffectDescriptor", [] (IACFUnknown* root) { AAX_VEffectDescriptor wrapper (root); } },
        BrokenFactoryCase { "ComponentDescriptor", [] (IACFUnknown* root) { AAX_VComponentDescriptor wrapper (root); } },
        BrokenFactoryCase { "PropertyMap", [] (IACFUnknown* root) { AAX_VPropertyMap wrapper (root); } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (AaxWrapperLifecycle, AQueriedObjectHandedOutAsNullIsMissing)
{
    AaxHost host;
    // Only the first controller interface is null: PostPacket needs it and answers
    // kAAXErrNullObject, while Operation20 goes through the second version.
    host.setAvailability (kAAXIID_Controller, Availability::presentButNull);
    {
        AAX_VController controller (host.root());
        EXPECT_EQ (controller.PostPacket (3, nullptr, 0), kAAXErrNullObject);
        EXPECT_EQ (controller.Operation20 (nullptr), AAX_SUCCESS);   // the second version is there
    }
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

TEST (AaxWrapperLifecycle, FactoryThatCannotCreateLeavesTheWrapperEmpty)
{
    AaxHost host;
    // With the class absent, the map wrapper still constructs, and its calls answer
    // kAAXErrNullObject or false.
    host.setAvailability (kAAXCLSID_PropertyMap, Availability::absent);
    {
        AAX_VPropertyMap map (host.root());
        EXPECT_EQ (map.AddProperty (11, 1), kAAXErrNullObject);
        EXPECT_FALSE (map.GetProperty (11, nullptr));
    }
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

TEST (AaxWrapperLifecycle, CopyPropertyMapCopiesIdentifiersTenTo307)
{
    AaxHost host;
    {
        AAX_VComponentDescriptor component (host.root());
        auto* source = component.NewPropertyMap();
        // Each value is twice its id; 9 and 308 lie outside 10 to 307 and must not be copied.
        for (AAX_CPropertyID id : { 9, 10, 60, 307, 308 })
            source->AddProperty (id, id * 2);
        // Drops the adds made while filling the source, so only the copy's AddProperty calls are
        // counted.
        host.clearCalls();

        auto* copy = component.CopyPropertyMap (*source);
        ASSERT_NE (copy, nullptr);

        AAX_CPropertyValue value = 0;
        EXPECT_TRUE (copy->GetProperty (10, &value));
        EXPECT_EQ (value, 20);
        EXPECT_TRUE (copy->GetProperty (307, &value));
        EXPECT_EQ (value, 614);
        EXPECT_TRUE (copy->GetProperty (60, &value));
        EXPECT_FALSE (copy->GetProperty (9, &value));
        EXPECT_FALSE (copy->GetProperty (308, &value));

        std::vector<std::string> added;
        for (auto& call : callsNamed (host, "AddProperty"))
            added.push_back (call.arguments.at (0));
        // Only the in-range ids are added, in ascending order: 10, 60, 307.
        EXPECT_EQ (added, (std::vector<std::string> { "10", "60", "307" }));
    }
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
}

TEST (AaxWrapperLifecycle, ControllerWithoutSecondVersionClearsTheOutValue)
{
    AaxHost host;
    // Without the second controller version, Operation22 writes 0 into a non-null out value,
    // accepts null, and sends nothing to the host.
    host.setAvailability (kAAXIID_ControllerV2, Availability::absent);
    AAX_VController controller (host.root());
    int32_t value = 77;
    EXPECT_EQ (controller.Operation22 (&value), kAAXErrUnimplemented);
    EXPECT_EQ (value, 0);
    EXPECT_EQ (controller.Operation22 (nullptr), kAAXErrUnimplemented);
    EXPECT_TRUE (host.operationCalls().empty());
}

TEST (AaxWrapperLifecycle, AddEffectRefusesANullDescriptor)
{
    AaxHost host;
    AAX_VCollection collection (host.root());
    // Clears the constructor's calls, so the check sees only what AddEffect sends.
    host.clearCalls();
    EXPECT_EQ (collection.AddEffect ("com.brastow.orq310", nullptr), kAAXErrNullObject);
    EXPECT_TRUE (host.operationCalls().empty());
}

TEST (AaxWrapperLifecycle, NullComponentOrMapPassesNullToTheHost)
{
    AaxHost host;
    AAX_VEffectDescriptor effect (host.root());
    host.clearCalls();
    // Unlike AddEffect, these two forward null, and the host records it as the argument "null".
    EXPECT_EQ (effect.AddComponent (nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect.SetProperties (nullptr), AAX_SUCCESS);
    const auto calls = host.operationCalls();
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].arguments, std::vector<std::string> { "null" });
    EXPECT_EQ (calls[1].arguments, std::vector<std::string> { "null" });
}
