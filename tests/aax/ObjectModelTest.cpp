/*
 * Tests the reference-counted object base CACFObject through a small derived class. Each test
 * resets the module state before and after it runs, so the global live-object count starts at
 * zero. The tests establish these rules. Creating an object counts it as live, with its own
 * reference count starting at zero. The last Release calls FinalReleaseHook, then the destructor,
 * then drops the live count. QueryInterface answers the root identifier with an inner interface
 * that is not the object pointer, and answers a class's own identifier through its
 * QueryOwnInterface override. Each successful query takes a reference, and a refused query writes
 * null.
 */
#include "formats/aax/AAX_Identifiers.h"
#include "formats/aax/AAX_ModuleState.h"
#include "formats/aax/CACFUnknown.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
// The tests ask for this identifier to reach the QueryOwnInterface override. It differs from
// kAAXIID_ACFUnknown and from kAAXIID_Controller, which the tests also query.
constexpr acfIID kTestPrimaryIID { 0x12345678, 0x1234, 0x5678, { 1, 2, 3, 4, 5, 6, 7, 8 } };

// A host-visible object of a derived class: answers its own identifier with
// its primary interface and notes its last steps.
class TestObject : public CACFObject<IACFUnknown>
{
public:
    explicit TestObject (std::vector<std::string>* events = nullptr) : events (events) {}
    ~TestObject() override { note ("destroyed"); }

    // Answers its own identifier with the object itself. Any other identifier goes to the base,
    // which answers kAAXIID_ACFUnknown and refuses kAAXIID_Controller with kACFErrNoInterface.
    AAX_Result QueryOwnInterface (const acfIID& iid, void** out) override
    {
        if (iid == kTestPrimaryIID)
            return HandOutPrimaryInterface (out);
        return CACFUnknown::QueryOwnInterface (iid, out);
    }

    // Writes its note before the destructor writes its own, so the last release's order shows in
    // events.
    void FinalReleaseHook() override { note ("final release"); }

private:
    void note (const char* event)
    {
        if (events != nullptr)
            events->push_back (event);
    }

    // May be null; note then records nothing.
    std::vector<std::string>* events;
};

class FailingObject : public CACFObject<IACFUnknown>
{
public:
    // The throw comes after the base part has been built, so the test shows the base undoes its
    // live count as it unwinds.
    FailingObject() { throw std::runtime_error ("construction failed"); }
};

class AaxObjectModel : public ::testing::Test
{
protected:
    void SetUp() override { ACFResetModuleStateForTesting(); }
    void TearDown() override { ACFResetModuleStateForTesting(); }
};
} // namespace

TEST_F (AaxObjectModel, LastReleaseRunsTheHookThenDestroysAndUncounts)
{
    std::vector<std::string> events;
    IACFUnknown* object = new TestObject (&events);
    // The constructor alone counts one live object, before any AddRef.
    EXPECT_EQ (gACFLiveObjectCount.load(), 1);

    // The reference count starts at zero, so the first AddRef returns 1.
    EXPECT_EQ (object->AddRef(), 1u);
    EXPECT_EQ (object->AddRef(), 2u);
    EXPECT_EQ (object->Release(), 1u);
    EXPECT_TRUE (events.empty());
    // This Release brings the count to zero, which runs the hook and then deletes the object. The
    // object pointer dangles from here on.
    EXPECT_EQ (object->Release(), 0u);

    EXPECT_EQ (events, (std::vector<std::string> { "final release", "destroyed" }));
    EXPECT_EQ (gACFLiveObjectCount.load(), 0);
}

TEST_F (AaxObjectModel, AnswersTheRootIdentifierWithOneInnerInterface)
{
    IACFUnknown* object = new TestObject();
    object->AddRef();

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ (object->QueryInterface (kAAXIID_ACFUnknown, &first), AAX_SUCCESS);
    ASSERT_EQ (object->QueryInterface (kAAXIID_ACFUnknown, &second), AAX_SUCCESS);
    EXPECT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    // The root identifier is answered with a separate inner interface object, not with the
    // object's own address.
    EXPECT_NE (first, static_cast<void*> (object));   // the private inner interface

    // Each query took a reference: the object lives until all three go.
    auto* inner = static_cast<IACFUnknown*> (first);
    // There are three references: the AddRef above and one from each query. All of them share one
    // count, so releases through the inner interface return 2 and then 1.
    EXPECT_EQ (inner->Release(), 2u);
    EXPECT_EQ (inner->Release(), 1u);
    EXPECT_EQ (object->Release(), 0u);
    EXPECT_EQ (gACFLiveObjectCount.load(), 0);
}

TEST_F (AaxObjectModel, HandsOutThePrimaryInterfaceOrRefuses)
{
    IACFUnknown* object = new TestObject();
    object->AddRef();

    void* primary = nullptr;
    ASSERT_EQ (object->QueryInterface (kTestPrimaryIID, &primary), AAX_SUCCESS);
    // The primary interface is the object itself. The query took a reference, so the Release that
    // follows returns 1, not 0.
    EXPECT_EQ (primary, static_cast<void*> (object));
    EXPECT_EQ (object->Release(), 1u);

    // Starts with a non-null value, so the check below shows that a refusal overwrites the output
    // with null.
    void* none = reinterpret_cast<void*> (uintptr_t (1));
    EXPECT_EQ (object->QueryInterface (kAAXIID_Controller, &none), kACFErrNoInterface);
    EXPECT_EQ (none, nullptr);
    // A null output pointer is refused before any lookup happens.
    EXPECT_EQ (object->QueryInterface (kAAXIID_ACFUnknown, nullptr), kACFErrNullPointer);

    EXPECT_EQ (object->Release(), 0u);
}

TEST_F (AaxObjectModel, AFailedConstructionLeavesTheCountAsItWas)
{
    // The throw comes out of the constructor while new is still running, so no object is left to
    // release.
    EXPECT_THROW (FailingObject(), std::runtime_error);
    EXPECT_EQ (gACFLiveObjectCount.load(), 0);
}
