// The effect-GUI base with a wrapper-role subclass: attaching to the host,
// finding the effect, view containers coming and going, and the refresh.
#include "formats/aax/AAX_Identifiers.h"

#include <algorithm>
#include "tests/aax/EffectTestSupport.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test gets a WrapperGUI holding one reference that stands for the host's. TearDown drops it,
// and the base TearDown then audits the host for anything left over.
class AaxEffectGUI : public HostedEffectTest
{
protected:
    void SetUp() override
    {
        HostedEffectTest::SetUp();
        gui = new WrapperGUI();
        gui->unknown()->AddRef();   // the host's reference
    }

    void TearDown() override
    {
        // The GUI is destroyed while still attached, so its destructor must release what
        // AttachHost took.
        gui->unknown()->Release();   // without a detach: the destructor lets go
        HostedEffectTest::TearDown();
    }

    // refreshes keeps only the "changed " events, so build, open and close events do not affect
    // the order compared.
    std::vector<std::string> refreshes() const
    {
        std::vector<std::string> changed;
        for (auto& event : gui->events)
            if (event.rfind ("changed ", 0) == 0)
                changed.push_back (event);
        return changed;
    }

    WrapperGUI* gui = nullptr;
};

TEST_F (AaxEffectGUI, WithoutAHostThereIsNoControllerAndNoView)
{
    // A null host is refused before the view is built, so no events are recorded.
    EXPECT_EQ (gui->AttachHost (nullptr), kAAXErrNoController);
    EXPECT_THAT (gui->events, IsEmpty());
    EXPECT_NE (gui->GetController(), nullptr);   // kept, over nothing
    EXPECT_EQ (gui->GetEffectParameters(), nullptr);
    EXPECT_EQ (gui->GetTransport(), nullptr);
    // With no effect found, a refresh has nothing to report.
    gui->RefreshAllParameters();
    EXPECT_THAT (gui->events, IsEmpty());
}

TEST_F (AaxEffectGUI, FindsItsEffectThroughTheHostAndBuildsItsView)
{
    // Attaching looks up the effect through the host root and builds the view once.
    EXPECT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    EXPECT_THAT (gui->events, ElementsAre ("build"));
    EXPECT_EQ (gui->processor, processor);
    EXPECT_NE (gui->GetTransport(), nullptr);

    AAX_Point size {};
    EXPECT_EQ (static_cast<AAX_IACFEffectGUI*> (gui)->QueryViewSize (&size), AAX_SUCCESS);
    EXPECT_EQ (size.horz, 300.0f);
    EXPECT_EQ (size.vert, 525.0f);
}

TEST_F (AaxEffectGUI, OpensAViewInEachContainerAndRefreshesEveryParameter)
{
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    // Clearing the host's calls separates the container's effects from those of attaching.
    host.clearCalls();
    EXPECT_EQ (gui->AttachViewContainer (host.viewObject()), AAX_SUCCESS);
    EXPECT_EQ (gui->nativeViewKind, 3);
    EXPECT_NE (gui->nativeView, nullptr);

    std::vector<std::string> expected;
    for (int i = 0; i < kParameters; ++i)
        expected.push_back ("changed " + std::to_string (i));
    expected.push_back ("changed MasterBypassID");
    expected.push_back ("changed PreviewID");
    // The refresh goes through all thirty parameters in order, then the bypass, then the preview;
    // this fixture leaves withPreview on.
    EXPECT_EQ (refreshes(), expected);

    // A second container replaces the first: one wrapper, one host reference.
    EXPECT_EQ (gui->AttachViewContainer (host.viewObject()), AAX_SUCCESS);
    // Each container attached opens a view, while the wrapper's reference stays single.
    EXPECT_EQ (std::count (gui->events.begin(), gui->events.end(), "open"), 2);
    // The view object's reference and the one wrapper's.
    EXPECT_THAT (host.state().liveObjects(), ::testing::Contains ("ViewContainer#1 (2 references)"));
}

TEST_F (AaxEffectGUI, TakingTheContainerAwayClosesWithoutARefresh)
{
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    gui->events.clear();
    // A null container closes the view without posting any "changed" events.
    EXPECT_EQ (gui->AttachViewContainer (nullptr), AAX_SUCCESS);
    EXPECT_THAT (gui->events, ElementsAre ("close"));
    EXPECT_EQ (gui->GetViewContainer(), nullptr);
}

TEST_F (AaxEffectGUI, AContainerWithoutAViewGivesAnEmptyWrapper)
{
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    // Removing the view-container interface makes the container unable to give a native view.
    host.setAvailability (kAAXIID_ViewContainer, orq::aaxhost::Availability::absent);
    EXPECT_EQ (gui->AttachViewContainer (host.viewObject()), AAX_SUCCESS);
    // The wrapper is still made, but it holds no native view.
    EXPECT_NE (gui->GetViewContainer(), nullptr);
    EXPECT_EQ (gui->nativeView, nullptr);
}

TEST_F (AaxEffectGUI, DetachingGivesBackWhatTheHostGave)
{
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    ASSERT_EQ (gui->AttachViewContainer (host.viewObject()), AAX_SUCCESS);
    const auto withGui = host.state().liveObjects();
    EXPECT_EQ (gui->DetachHost(), AAX_SUCCESS);
    EXPECT_EQ (gui->GetController(), nullptr);
    EXPECT_EQ (gui->GetEffectParameters(), nullptr);
    EXPECT_EQ (gui->GetTransport(), nullptr);
    EXPECT_EQ (gui->GetViewContainer(), nullptr);
    EXPECT_EQ (host.state().liveObjects().size(), withGui.size());   // host objects stay; references go
    // Once detached, the GUI has no effect, so the refresh does nothing and the build count stays
    // at 1.
    gui->RefreshAllParameters();   // no effect: nothing
    EXPECT_EQ (std::count (gui->events.begin(), gui->events.end(), "build"), 1);
}

TEST_F (AaxEffectGUI, AttachingTwiceKeepsOneOfEverything)
{
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    ASSERT_EQ (gui->AttachHost (host.root()), AAX_SUCCESS);
    // Each attach builds the view again.
    EXPECT_THAT (gui->events, ElementsAre ("build", "build"));
    // TearDown's audit finds any reference left over.
}

TEST_F (AaxEffectGUI, AnswersItsOwnInterfaceAndFixedReservedSlots)
{
    auto* primary = static_cast<AAX_IACFEffectGUI*> (gui);
    void* queried = nullptr;
    // A successful query adds a reference, which is released at once.
    ASSERT_EQ (primary->QueryInterface (kAAXIID_EffectGUI, &queried), AAX_SUCCESS);
    EXPECT_EQ (queried, static_cast<void*> (primary));
    primary->Release();
    EXPECT_EQ (primary->QueryInterface (kAAXIID_EffectParameters, &queried), kACFErrNoInterface);

    EXPECT_EQ (primary->Reserved5 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (primary->Reserved8 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (primary->Reserved9 (nullptr), AAX_SUCCESS);
    // Of the reserved slots tried, only Reserved11 rejects a null argument.
    EXPECT_EQ (primary->Reserved11 (nullptr), kAAXErrNullObject);
    EXPECT_EQ (primary->Reserved12 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (gui->AAX_CEffectGUI::QueryViewSize (nullptr), AAX_SUCCESS);
}
