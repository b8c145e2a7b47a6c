// The effect-parameters base driven as a host drives it, with a wrapper-role
// subclass on top: parameter slots, requests and their application, the
// change count, notifications, packets and the host's attachment.
#include "formats/aax/AAX_CBinaryDisplayDelegate.h"
#include "formats/aax/AAX_CBinaryTaperDelegate.h"
#include "formats/aax/AAX_CParameter.h"
#include "formats/aax/AAX_Identifiers.h"
#include "tests/aax/EffectTestSupport.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Anything above this count after a detach or a second attach would mean the effect still holds an
// object the host created for it.
constexpr size_t kHostsOwnObjects = 7;   // root, its four children, view object and container
// The fixture's thirty processor parameters plus the bypass and the preview parameter, 30 + 2 =
// 32. It holds only while the fixture's withPreview stays true.
constexpr int32_t kWithBypassAndPreview = 32;
} // namespace

// Adds nothing to HostedEffectTest. Each test gets a freshly attached effect, and TearDown audits
// that the host is left with no stray objects.
class AaxEffectParameters : public HostedEffectTest
{
};

TEST_F (AaxEffectParameters, AttachingAddsEveryParameterAndLeavesTheBypassOutOfTheChunk)
{
    // The count the effect reports, the host's RegisterParameter calls and the constant must all
    // agree at 32.
    int32_t count = 0;
    EXPECT_EQ (effect->GetParameterCount (&count), AAX_SUCCESS);
    EXPECT_EQ (count, kWithBypassAndPreview);
    EXPECT_EQ (callsOf ("RegisterParameter").size(), size_t (kWithBypassAndPreview));

    // Seeded with text, so a pass shows GetBypassIdentifier writes the string instead of leaving
    // it as it was.
    AAX_CString bypass ("left over");
    EXPECT_EQ (effect->GetBypassIdentifier (&bypass), AAX_SUCCESS);
    EXPECT_STREQ (bypass.Get(), "MasterBypassID");
    // ElementsAre requires exactly one excluded identifier: the bypass is the only parameter kept
    // out of the chunk.
    EXPECT_THAT (processor->excludedIdentifiers, ElementsAre ("MasterBypassID"));
}

TEST_F (AaxEffectParameters, AnswersForItsOwnInterfacesOnly)
{
    // Both IIDs must resolve to the very same object pointer. Each success is balanced by a
    // Release below, because the TearDown audit counts live objects.
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ (effect->QueryInterface (kAAXIID_EffectParameters, &first), AAX_SUCCESS);
    ASSERT_EQ (effect->QueryInterface (kAAXIID_EffectParametersV2, &second), AAX_SUCCESS);
    EXPECT_EQ (first, static_cast<void*> (effect));
    EXPECT_EQ (second, static_cast<void*> (effect));
    static_cast<IACFUnknown*> (first)->Release();
    static_cast<IACFUnknown*> (second)->Release();

    // Starts non-null, so the check shows that a refused query also clears the out pointer.
    void* none = &first;
    EXPECT_EQ (effect->QueryInterface (kAAXIID_EffectGUI, &none), kACFErrNoInterface);
    EXPECT_EQ (none, nullptr);
}

// One row of the absent-identifier table. slot labels the case, call makes one host call with an
// identifier nobody registered, and expected is the result that call must give.
struct AbsentCase
{
    const char* slot;
    // Takes a text buffer so the name and text calls have somewhere to write. The other calls
    // ignore it and write into the file-scope scratch variables instead.
    std::function<AAX_Result (AAX_IACFEffectParameters_V2&, AAX_CString&)> call;
    AAX_Result expected;
};

class AaxEffectAbsentParameter : public HostedEffectTest, public ::testing::WithParamInterface<AbsentCase>
{
};

// An identifier nobody registered: -20001 but for the two name slots, which
// answer the empty text.
TEST_P (AaxEffectAbsentParameter, AnswersAsTheSlotSays)
{
    // Not empty to begin with, so a successful name call must actually empty it.
    AAX_CString text ("left over");
    EXPECT_EQ (GetParam().call (*effect, text), GetParam().expected);
    if (GetParam().expected == AAX_SUCCESS)
    {
        EXPECT_STREQ (text.Get(), "");
    }
    // No call in the table may bump the change count, including the failing assign, offset and
    // apply calls.
    EXPECT_EQ (processor->changeCount, 0u);
}

namespace
{
// Shared output targets for the lambdas in the table. Their values are never checked; they only
// give the calls a valid place to write.
double scratchNumber = 0.0;
int32_t scratchInt = 0;
AAX_CBoolean scratchFlag = 0;
} // namespace

// Every row uses the unregistered "99" except two. One passes a null identifier. The
// QueryParameterDetail row uses the registered "7" and still answers unimplemented.
INSTANTIATE_TEST_SUITE_P (Slots, AaxEffectAbsentParameter, ::testing::Values (
    AbsentCase { "QueryParameterName", [] (auto& e, auto& t) { return e.QueryParameterName ("99", &t); }, AAX_SUCCESS },
    AbsentCase { "QueryParameterNameFitting", [] (auto& e, auto& t) { return e.QueryParameterNameFitting ("99", &t, 4); }, AAX_SUCCESS },
    AbsentCase { "QueryParameterAutomatable", [] (auto& e, auto&) { return e.QueryParameterAutomatable ("99", &scratchFlag); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterStepCount", [] (auto& e, auto&) { return e.QueryParameterStepCount ("99", &scratchInt); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterDefault", [] (auto& e, auto&) { return e.QueryParameterDefault ("99", &scratchNumber); }, kAAXErrUnknownParameter },
    AbsentCase { "AssignParameterDefault", [] (auto& e, auto&) { return e.AssignParameterDefault ("99", 0.5); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterKind", [] (auto& e, auto&) { return e.QueryParameterKind ("99", &scratchInt); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterOrientation", [] (auto& e, auto&) { return e.QueryParameterOrientation ("99", &scratchInt); }, kAAXErrUnknownParameter },
    AbsentCase { "LookUpParameterIndex", [] (auto& e, auto&) { return e.LookUpParameterIndex ("99", &scratchInt); }, kAAXErrUnknownParameter },
    AbsentCase { "ParseParameterText", [] (auto& e, auto& t) { return e.ParseParameterText ("99", &scratchNumber, &t); }, kAAXErrUnknownParameter },
    AbsentCase { "FormatParameterNormalized", [] (auto& e, auto& t) { return e.FormatParameterNormalized ("99", 0.5, &t, 8); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterValueText", [] (auto& e, auto& t) { return e.QueryParameterValueText ("99", &t, 8); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterNormalized", [] (auto& e, auto&) { return e.QueryParameterNormalized ("99", &scratchNumber); }, kAAXErrUnknownParameter },
    AbsentCase { "AssignParameterNormalized", [] (auto& e, auto&) { return e.AssignParameterNormalized ("99", 0.5); }, kAAXErrUnknownParameter },
    AbsentCase { "OffsetParameterNormalized", [] (auto& e, auto&) { return e.OffsetParameterNormalized ("99", 0.1); }, kAAXErrUnknownParameter },
    AbsentCase { "OpenParameterGesture", [] (auto& e, auto&) { return e.OpenParameterGesture ("99"); }, kAAXErrUnknownParameter },
    AbsentCase { "CloseParameterGesture", [] (auto& e, auto&) { return e.CloseParameterGesture ("99"); }, kAAXErrUnknownParameter },
    AbsentCase { "ApplyParameterNormalized", [] (auto& e, auto&) { return e.ApplyParameterNormalized ("99", 0.5); }, kAAXErrUnknownParameter },
    AbsentCase { "ApplyParameterOffset", [] (auto& e, auto&) { return e.ApplyParameterOffset ("99", 0.1); }, kAAXErrUnknownParameter },
    AbsentCase { "ApplyParameterNormalized null", [] (auto& e, auto&) { return e.ApplyParameterNormalized (nullptr, 0.5); }, kAAXErrUnknownParameter },
    AbsentCase { "QueryParameterDetail", [] (auto& e, auto&) { return e.QueryParameterDetail ("7", 1, &scratchInt); }, kAAXErrUnimplemented }),
    [] (const auto& info) {
        // Google Test names may hold only letters, digits and underscores, so each space is
        // replaced. For example, "ApplyParameterNormalized null" becomes
        // ApplyParameterNormalized_null.
        std::string name = info.param.slot;
        for (auto& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F (AaxEffectParameters, LooksParametersUpByIdentifierAndIndex)
{
    // A lookup that fails resets the out pointer to null instead of leaving the previous hit, as
    // the second lookup checks.
    AAX_IParameter* parameter = nullptr;
    EXPECT_EQ (effect->LookUpParameter ("7", &parameter), AAX_SUCCESS);
    ASSERT_NE (parameter, nullptr);
    EXPECT_STREQ (parameter->GetIdentifier(), "7");
    EXPECT_EQ (effect->LookUpParameter ("x", &parameter), kAAXErrUnknownParameter);
    EXPECT_EQ (parameter, nullptr);

    // The bypass comes right after the thirty processor parameters, at index kParameters = 30. An
    // unknown identifier writes -1 into the index.
    int32_t index = 0;
    EXPECT_EQ (effect->LookUpParameterIndex ("MasterBypassID", &index), AAX_SUCCESS);
    EXPECT_EQ (index, kParameters);
    EXPECT_EQ (effect->LookUpParameterIndex ("x", &index), kAAXErrUnknownParameter);
    EXPECT_EQ (index, -1);

    // Processor parameters are identified by their decimal index, so index 12 answers "12".
    AAX_CString identifier;
    EXPECT_EQ (effect->LookUpParameterIdentifier (12, &identifier), AAX_SUCCESS);
    EXPECT_STREQ (identifier.Get(), "12");
    // -1 and 32 (one past the last valid index, 31) both fall outside. Each failure must also
    // empty the string seeded just before it.
    for (int32_t outside : { -1, kWithBypassAndPreview })
    {
        identifier.Set ("left over");
        EXPECT_EQ (effect->LookUpParameterIdentifier (outside, &identifier), kAAXErrUnknownParameter);
        EXPECT_STREQ (identifier.Get(), "");
    }
}

TEST_F (AaxEffectParameters, AnswersWhatTheWrapperGaveEachParameter)
{
    // Parameters 3 and 4 are checked against the settings the wrapper gave them: three steps,
    // default 0.5, and a different kind for each.
    AAX_CBoolean automatable = 0;
    int32_t steps = 0, kind = -1, orientation = -1;
    double value = 0.0;
    AAX_CString text;

    EXPECT_EQ (effect->QueryParameterAutomatable ("3", &automatable), AAX_SUCCESS);
    EXPECT_EQ (automatable, 1);
    EXPECT_EQ (effect->QueryParameterStepCount ("3", &steps), AAX_SUCCESS);
    EXPECT_EQ (steps, 3);
    EXPECT_EQ (effect->QueryParameterKind ("3", &kind), AAX_SUCCESS);
    EXPECT_EQ (kind, 0);
    EXPECT_EQ (effect->QueryParameterKind ("4", &kind), AAX_SUCCESS);
    EXPECT_EQ (kind, 1);
    EXPECT_EQ (effect->QueryParameterOrientation ("3", &orientation), AAX_SUCCESS);
    EXPECT_EQ (orientation, 19);
    EXPECT_EQ (effect->QueryParameterDefault ("3", &value), AAX_SUCCESS);
    EXPECT_EQ (value, 0.5);
    EXPECT_EQ (effect->QueryParameterName ("3", &text), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "Parameter 3");
    // Fitting "Parameter 3" into 4 characters cuts it to "Para". For value text the width changes
    // the digits: 4 gives two decimals and 10 gives three.
    EXPECT_EQ (effect->QueryParameterNameFitting ("3", &text, 4), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "Para");
    EXPECT_EQ (effect->QueryParameterValueText ("3", &text, 4), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "0.50");
    EXPECT_EQ (effect->FormatParameterNormalized ("3", 0.25, &text, 10), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "0.250");
    // The bypass formats through its own display, so a normalised 1.0 reads "on".
    EXPECT_EQ (effect->FormatParameterNormalized ("MasterBypassID", 1.0, &text, 10), AAX_SUCCESS);
    EXPECT_STREQ (text.Get(), "on");

    // "3" is a number yet is refused just like the word "loud". On both refusals the output keeps
    // the -1 set beforehand.
    const AAX_CString number ("0.75"), word ("loud"), tooHigh ("3");
    EXPECT_EQ (effect->ParseParameterText ("3", &value, &number), AAX_SUCCESS);
    EXPECT_EQ (value, 0.75);
    value = -1.0;
    EXPECT_EQ (effect->ParseParameterText ("3", &value, &word), kAAXErrConversion);
    EXPECT_EQ (effect->ParseParameterText ("3", &value, &tooHigh), kAAXErrConversion);
    EXPECT_EQ (value, -1.0);

    // The default that is read back is compared with float tolerance, so 0.2 need not come back
    // bit-exact.
    EXPECT_EQ (effect->AssignParameterDefault ("3", 0.2), AAX_SUCCESS);
    EXPECT_EQ (effect->QueryParameterDefault ("3", &value), AAX_SUCCESS);
    EXPECT_FLOAT_EQ (value, 0.2f);
}

TEST_F (AaxEffectParameters, AChangeIsRequestedThenAppliedByTheHost)
{
    // Clearing first leaves only the host operations caused by this one assignment.
    host.clearCalls();
    EXPECT_EQ (effect->AssignParameterNormalized ("7", 0.8), AAX_SUCCESS);

    // The host applies the request before the assignment returns. The parameter and
    // processorValues already hold 0.8, and the count is 1.
    EXPECT_FLOAT_EQ (processor->normalized ("7"), 0.8f);
    EXPECT_FLOAT_EQ (processor->processorValues[7], 0.8f);
    EXPECT_EQ (processor->changeCount, 1u);
    std::vector<std::string> order;
    for (auto& call : host.operationCalls())
        order.push_back (call.operation);
    // The request is wrapped in a gesture. The value report arrives between the request and the
    // gesture's end.
    EXPECT_THAT (order, ElementsAre ("PostGestureBegin", "PostValueRequest", "PostValueReport", "PostGestureEnd"));
}

TEST_F (AaxEffectParameters, RequestsWaitForTheHost)
{
    // With the host told not to apply requests, the assignment still answers success. The value
    // stays at its 0.5 default and the count at 0, so an assignment alone never writes the value.
    host.setApplyRequests (false);
    EXPECT_EQ (effect->AssignParameterNormalized ("7", 0.8), AAX_SUCCESS);
    EXPECT_EQ (processor->normalized ("7"), 0.5);
    EXPECT_EQ (processor->changeCount, 0u);
}

struct OffsetCase
{
    // start is applied first and delta is then added as an offset. result is the normalised value
    // expected after clamping.
    double start, delta, result;
};

class AaxEffectOffset : public HostedEffectTest, public ::testing::WithParamInterface<OffsetCase>
{
};

TEST_P (AaxEffectOffset, ClampsTheSumToTheRange)
{
    const auto& c = GetParam();
    // OffsetParameterNormalized and ApplyParameterOffset run the same row on different parameters,
    // 4 and 5, so one path never starts from the other's result.
    ASSERT_EQ (effect->ApplyParameterNormalized ("4", c.start), AAX_SUCCESS);
    EXPECT_EQ (effect->OffsetParameterNormalized ("4", c.delta), AAX_SUCCESS);
    EXPECT_FLOAT_EQ (processor->normalized ("4"), c.result);

    ASSERT_EQ (effect->ApplyParameterNormalized ("5", c.start), AAX_SUCCESS);
    EXPECT_EQ (effect->ApplyParameterOffset ("5", c.delta), AAX_SUCCESS);
    EXPECT_FLOAT_EQ (processor->normalized ("5"), c.result);
}

// 0.9 + 0.3 = 1.2 clamps to 1.0, 0.5 - 2.0 = -1.5 clamps to 0.0, and 0.25 + 0.25 stays 0.5.
INSTANTIATE_TEST_SUITE_P (Table, AaxEffectOffset, ::testing::Values (
    OffsetCase { 0.9, 0.3, 1.0 }, OffsetCase { 0.5, -2.0, 0.0 }, OffsetCase { 0.25, 0.25, 0.5 },
    OffsetCase { 0.5, std::numeric_limits<double>::quiet_NaN(), 0.0 }));   // a NaN sum arrives as 0

TEST_F (AaxEffectParameters, CountsEveryApplicationAndWrapsRound)
{
    int32_t count = -1;
    EXPECT_EQ (effect->ApplyParameterNormalized ("2", 0.5), AAX_SUCCESS);   // unchanged, still counted
    EXPECT_EQ (effect->GetChangeCount (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 1);

    // The counter is unsigned but GetChangeCount answers an int32. From 0x7fffffff one more
    // application gives 0x80000000, which reads as INT32_MIN. From 0xffffffff it wraps to 0.
    processor->changeCount = 0x7fffffffu;
    effect->ApplyParameterNormalized ("2", 0.5);
    count = 0;
    EXPECT_EQ (effect->GetChangeCount (&count), AAX_SUCCESS);
    EXPECT_EQ (count, std::numeric_limits<int32_t>::min());

    processor->changeCount = 0xffffffffu;
    effect->ApplyParameterNormalized ("2", 0.5);
    EXPECT_EQ (effect->GetChangeCount (&count), AAX_SUCCESS);
    EXPECT_EQ (count, 0);
}

TEST_F (AaxEffectParameters, TheBypassReachesTheHostAsAPacketNotTheProcessor)
{
    // Packets are kept so the test can inspect what each dispatch posted.
    host.setKeepPackets (true);
    EXPECT_EQ (effect->DispatchParameterPackets(), AAX_SUCCESS);   // a new packet goes once
    EXPECT_EQ (effect->DispatchParameterPackets(), AAX_SUCCESS);
    ASSERT_EQ (host.postedPackets().size(), 1u);
    // The one packet is the bypass on its own port, carrying the initial value 0 as four bytes.
    EXPECT_EQ (host.postedPackets()[0].port, WrapperEffect::kBypassPort);
    EXPECT_THAT (host.postedPackets()[0].bytes, ElementsAre (0, 0, 0, 0));

    // Clearing the calls also empties the posted packets, so only the packet from the next
    // dispatch is counted.
    host.clearCalls();
    // A snapshot of every processor value, to show the bypass assignment reaches none of them.
    const auto before = processor->processorValues;
    EXPECT_EQ (effect->AssignParameterNormalized ("MasterBypassID", 1.0), AAX_SUCCESS);
    EXPECT_EQ (processor->processorValues, before);
    EXPECT_EQ (effect->DispatchParameterPackets(), AAX_SUCCESS);
    ASSERT_EQ (host.postedPackets().size(), 1u);
    // The expected bytes are built with memcpy, so they follow the machine's own byte order for
    // the int32 1.
    const int32_t on = 1;
    std::vector<uint8_t> expected (sizeof (on));
    std::memcpy (expected.data(), &on, sizeof (on));
    EXPECT_EQ (host.postedPackets()[0].bytes, expected);
}

TEST_F (AaxEffectParameters, ASecondParameterOfOneIdentifierIsTurnedAway)
{
    // A second parameter that reuses the identifier "7" but has another name and type.
    auto duplicate = std::make_unique<AAX_CParameter<bool>> ("7", "Other", true, AAX_CBinaryTaperDelegate<bool>(),
                                                             AAX_CBinaryDisplayDelegate<bool> ("off", "on"), true);
    EXPECT_FALSE (processor->parameterRegistry.AddParameter (duplicate.get()));   // still ours
    // The refused add leaves the count at 32, and "7" keeps its first name.
    EXPECT_EQ (processor->parameterRegistry.NumParameters(), kWithBypassAndPreview);
    EXPECT_STREQ (processor->parameter ("7")->GetName().Get(), "Parameter 7");
}

struct NotificationCase
{
    // name labels the row. word is the data sent when withData is set, size is the byte count
    // claimed for it, and previewing is the state PreviewID must end in.
    const char* name;
    uint32_t type;
    bool withData;
    uint32_t word;
    uint32_t size;
    bool previewing;
};

class AaxEffectNotification : public HostedEffectTest, public ::testing::WithParamInterface<NotificationCase>
{
};

// Only a preview notification with a whole 32-bit word reaches "PreviewID".
TEST_P (AaxEffectNotification, ChecksTypeDataAndSize)
{
    const auto& c = GetParam();
    // The call answers success in every row, including the rows whose notification is ignored.
    EXPECT_EQ (effect->ReceiveNotification (c.type, c.withData ? &c.word : nullptr, c.size), AAX_SUCCESS);
    bool previewing = false;
    processor->parameter ("PreviewID")->ReadBool (previewing);
    EXPECT_EQ (previewing, c.previewing);
}

// Any non-zero word turns preview on and zero turns it off. A null pointer, a 3-byte size or
// another type leaves it at its initial off state.
INSTANTIATE_TEST_SUITE_P (Table, AaxEffectNotification, ::testing::Values (
    NotificationCase { "on", orq::fourCC ("ASPv"), true, 1, 4, true },
    NotificationCase { "anyNonZero", orq::fourCC ("ASPv"), true, 0x100, 4, true },
    NotificationCase { "off", orq::fourCC ("ASPv"), true, 0, 4, false },
    NotificationCase { "noData", orq::fourCC ("ASPv"), false, 1, 4, false },
    NotificationCase { "shortData", orq::fourCC ("ASPv"), true, 1, 3, false },
    NotificationCase { "otherType", orq::fourCC ("ASPw"), true, 1, 4, false }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (AaxEffectParameters, ReservedSlotsGiveTheirFixedAnswers)
{
    // Starts at 7, so the check shows Reserved42 writes 0 into its last argument.
    int32_t out = 7;
    EXPECT_EQ (effect->Reserved28(), AAX_SUCCESS);
    EXPECT_EQ (effect->Reserved40 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect->Reserved41 (nullptr), kAAXErrUnimplemented);
    EXPECT_EQ (effect->Reserved42 (nullptr, nullptr, nullptr, &out), AAX_SUCCESS);
    EXPECT_EQ (out, 0);
    EXPECT_EQ (effect->Reserved43 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect->Reserved44 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect->Reserved45 (nullptr), kAAXErrUnimplemented);
    EXPECT_EQ (effect->Reserved46 (nullptr), AAX_SUCCESS);
    EXPECT_EQ (effect->Reserved47 (nullptr), AAX_SUCCESS);

    // FillFieldDefaults zeroes every byte of the given size. A null buffer with a non-zero size is
    // refused with null object.
    uint8_t field[6] { 1, 2, 3, 4, 5, 6 };
    EXPECT_EQ (effect->FillFieldDefaults (0, field, sizeof (field)), AAX_SUCCESS);
    EXPECT_THAT (field, ElementsAre (0, 0, 0, 0, 0, 0));
    EXPECT_EQ (effect->FillFieldDefaults (0, nullptr, 4), kAAXErrNullObject);
}

TEST_F (AaxEffectParameters, NullOutPointersAreRefused)
{
    EXPECT_EQ (effect->GetParameterCount (nullptr), kAAXErrNullObject);
    EXPECT_EQ (effect->QueryParameterNormalized ("1", nullptr), kAAXErrNullObject);
    EXPECT_EQ (effect->QueryParameterName ("1", nullptr), kAAXErrNullObject);
    EXPECT_EQ (effect->LookUpParameter ("1", nullptr), kAAXErrNullObject);
    EXPECT_EQ (effect->GetChangeCount (nullptr), kAAXErrNullObject);
    double value = 0;
    // A null text is reported as a conversion failure, not as a null object like the other null
    // outputs.
    EXPECT_EQ (effect->ParseParameterText ("1", &value, nullptr), kAAXErrConversion);
}

// Detaching deletes the parameters and the host's wrappers, and leaves no
// pointer to them behind: later packets and parameter calls find nothing.
TEST_F (AaxEffectParameters, DetachingLetsGoOfEverythingTheHostGave)
{
    // Packets are kept so the dispatch after the detach can be shown to post nothing.
    host.setKeepPackets (true);
    EXPECT_EQ (effect->DetachHost(), AAX_SUCCESS);
    // Only the host's own objects remain, all 32 parameters were unregistered, and each host
    // pointer the effect kept is cleared.
    EXPECT_EQ (host.state().liveObjects().size(), kHostsOwnObjects);
    EXPECT_EQ (callsOf ("UnregisterParameter").size(), size_t (kWithBypassAndPreview));
    EXPECT_EQ (processor->controller, nullptr);
    EXPECT_EQ (processor->automationDelegate, nullptr);
    EXPECT_EQ (processor->transport, nullptr);
    EXPECT_EQ (processor->parameterRegistry.GetAutomationDelegate(), nullptr);

    // The bypass is gone, so applying it fails. A dispatch still answers success but has nothing
    // to post.
    EXPECT_EQ (effect->ApplyParameterNormalized ("MasterBypassID", 1.0), kAAXErrUnknownParameter);
    EXPECT_EQ (effect->DispatchParameterPackets(), AAX_SUCCESS);
    EXPECT_THAT (host.postedPackets(), IsEmpty());
}

// Attaching again starts over: the first wrappers go, the bypass packet is
// registered once.
TEST_F (AaxEffectParameters, AttachingTwiceKeepsOneOfEverything)
{
    // Attaching over an existing attachment. TearDown later audits the effect while it is still
    // attached.
    EXPECT_EQ (effect->AttachHost (host.root()), AAX_SUCCESS);
    int32_t count = 0;
    effect->GetParameterCount (&count);
    EXPECT_EQ (count, kWithBypassAndPreview);
    EXPECT_EQ (host.state().liveObjects().size(), kHostsOwnObjects);   // wrappers hold no new objects

    host.setKeepPackets (true);
    // Only one bypass packet goes out, so the second attach did not register a second one.
    effect->DispatchParameterPackets();
    EXPECT_EQ (host.postedPackets().size(), 1u);

    EXPECT_EQ (effect->DetachHost(), AAX_SUCCESS);
    // After a detach and a reattach the bypass packet counts as new again. It posts once after the
    // calls are cleared.
    EXPECT_EQ (effect->AttachHost (host.root()), AAX_SUCCESS);
    host.clearCalls();
    effect->DispatchParameterPackets();
    EXPECT_EQ (host.postedPackets().size(), 1u);
}

namespace
{
class FailingStartUp final : public WrapperEffect
{
public:
    // A one-parameter wrapper whose start-up hook fails with -5.
    FailingStartUp() : WrapperEffect (makeProcessorParameters (1)) {}
    AAX_Result OnEffectStartUp() override { return -5; }
};
} // namespace

TEST (AaxEffectStartUp, AFailingHookEndsTheAttachment)
{
    // This test has no fixture, so it resets the module state itself to start the live-object
    // count from zero.
    ACFResetModuleStateForTesting();
    orq::aaxhost::AaxHost host;
    // Created with new and never deleted here. Ownership passes to the host through unknown(), and
    // the zero live count at the end shows the object was freed.
    auto* failing = new FailingStartUp();
    EXPECT_EQ (host.hostEffect (failing->unknown()), -5);
    // The failing hook leaves no identifier excluded from the chunk, and the host audit finds
    // nothing left behind.
    EXPECT_THAT (failing->excludedIdentifiers, IsEmpty());
    EXPECT_THAT (host.finishAndAudit(), IsEmpty());
    EXPECT_EQ (gACFLiveObjectCount.load(), 0);
}

// Without a controller (an effect never attached), a dispatch answers -20004.
TEST (AaxEffectStartUp, DispatchWithoutAHostAnswersNullObject)
{
    ACFResetModuleStateForTesting();
    // Never handed to a host, so it lives on the stack. The start-up hook is called directly.
    WrapperEffect unattached (makeProcessorParameters (1));
    unattached.OnEffectStartUp();
    EXPECT_EQ (unattached.DispatchParameterPackets(), kAAXErrNullObject);
}
