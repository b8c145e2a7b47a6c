/*
 * These tests check the reference counting and interface lookup of `DOA::CUnknown` through
 * `Thing`, which adds one interface part, `IThing`, over it. `QueryInterface` on the interface
 * part reaches `NondelegatingQueryInterface`. That method answers `kIID_IProcessType2` with the
 * `IThing` part and leaves every other ID to the `CUnknown` base. A flag set in the destructor
 * shows when the last release deleted the object, and `LiveObjectCount` checks that it was counted
 * out. When an inner `Thing` is given an outer object, its delegating `AddRef` and `Release` count
 * on that outer object while its own count stays apart.
 */
#include "formats/rtas/dsp/DOAUnknown.h"
#include "tests/rtas/RtasTestSupport.h"

using namespace rtas;

namespace
{
// An object with one interface part over its CUnknown part, as the
// library's process types are built.
class IThing : public DOA::IUnknown
{
public:
    virtual int32_t Answer() = 0;
};

class Thing final : public IThing, public DOA::CUnknown
{
public:
    explicit Thing (bool* deleted, DOA::IUnknown* outer = nullptr) : DOA::CUnknown (outer), deleted (deleted) {}
    // `deleted` must outlive the object, since the destructor writes through it.
    ~Thing() override { *deleted = true; }

    ORQ_RTAS_DOA_FORWARDERS (*static_cast<DOA::CUnknown*> (this))
    int32_t Answer() override { return 42; }

    int32_t NondelegatingQueryInterface (const HostGUID& iid, void** object) override
    {
        // A null `object` skips this answer and goes to the base.
        if (object != nullptr && iid == kIID_IProcessType2)
            return AnswerInterface (static_cast<IThing*> (this), object);
        return DOA::CUnknown::NondelegatingQueryInterface (iid, object);
    }

private:
    bool* deleted;
};

class DOAUnknown : public rtas_test::WithHost
{
};
} // namespace

TEST_F (DOAUnknown, QueryInterfaceTable)
{
    struct Case
    {
        const char* what;
        HostGUID iid;
        int32_t result;
        bool answersUnknownPart, answersInterface;
    };
    const Case cases[] = {
        { "IUnknown", kIID_IUnknown, 0, true, false },
        { "its interface", kIID_IProcessType2, 0, false, true },
        { "another", kIID_IProcessGroup, kHostNoInterface, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bool deleted = false;
        auto* thing = new Thing (&deleted);
        EXPECT_EQ (DOA::LiveObjectCount(), 1);

        // Starting from a non-null value shows that a refusal writes `nullptr` rather than leaving
        // `answer` untouched.
        void* answer = reinterpret_cast<void*> (1);
        EXPECT_EQ (static_cast<IThing*> (thing)->QueryInterface (c.iid, &answer), c.result);
        EXPECT_EQ (answer == static_cast<DOA::INondelegatingUnknown*> (thing), c.answersUnknownPart);
        EXPECT_EQ (answer == static_cast<IThing*> (thing), c.answersInterface);
        EXPECT_EQ (c.result != 0, answer == nullptr);
        // A successful query takes a reference, raising the count from 1 to 2; a refused one
        // leaves it at 1.
        EXPECT_EQ (thing->ReferenceCount(), c.result == 0 ? 2 : 1);

        // The first release gives back the query's reference; the last one returns 0 and deletes
        // the object.
        if (c.result == 0)
        {
            EXPECT_EQ (thing->Release(), 1u);
        }
        EXPECT_EQ (thing->Release(), 0u);
        EXPECT_TRUE (deleted);
        EXPECT_EQ (DOA::LiveObjectCount(), 0);
    }
}

TEST_F (DOAUnknown, AddRefAndReleaseCount)
{
    bool deleted = false;
    auto* thing = new Thing (&deleted);
    // Both paths share one count: 1→2→3, then 3→2→1, with no deletion until 0.
    EXPECT_EQ (thing->AddRef(), 2u);
    EXPECT_EQ (thing->NondelegatingAddRef(), 3u);
    EXPECT_EQ (thing->Release(), 2u);
    EXPECT_EQ (thing->NondelegatingRelease(), 1u);
    EXPECT_FALSE (deleted);
    EXPECT_EQ (thing->Release(), 0u);
    EXPECT_TRUE (deleted);
}

// An aggregated object's interfaces count on the object that holds it.
TEST_F (DOAUnknown, AggregatedObjectForwardsToItsOuterObject)
{
    bool outerDeleted = false, innerDeleted = false;
    auto* outer = new Thing (&outerDeleted);
    // The inner object gets the outer's `IThing` part as its outer object.
    auto* inner = new Thing (&innerDeleted, static_cast<IThing*> (outer));

    // The inner's delegating `AddRef` lands on the outer, whose count goes from 1 to 2, while the
    // inner's own count stays at 1.
    EXPECT_EQ (static_cast<IThing*> (inner)->AddRef(), 2u);
    EXPECT_EQ (outer->ReferenceCount(), 2);
    EXPECT_EQ (inner->ReferenceCount(), 1);
    EXPECT_EQ (static_cast<IThing*> (inner)->Release(), 1u);

    // The nondelegating release drops the inner's own count from 1 to 0, which deletes only the
    // inner object.
    EXPECT_EQ (inner->NondelegatingRelease(), 0u);
    EXPECT_TRUE (innerDeleted);
    EXPECT_EQ (outer->Release(), 0u);
    EXPECT_TRUE (outerDeleted);
}
