// The wrapper's instance at the limits the host reaches it by: the last
// control and the one past it, its settings chunk at exactly the size it
// measured and a byte either side, a bypassed instance's settings carried
// into another instance, a suspended processor, and a processor that
// refuses the type's channels.

#include "RtasWrapTestSupport.h"
#include "formats/rtas/effect/CEffectType.h"
#include "formats/rtas/host/ErrorCodes.h"
#include "formats/rtas/wrapper/RtasControlValue.h"
#include "hosts/NestedSettingsStates.h"
#include "hosts/rtas/RtasSettingsChunkData.h"
#include "tests/rtas/effect/ChunkRecords.h"

#include <limits>
#include <vector>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
using namespace rtaswrap_test;
using orq::wrapper::rtas::controlValueFromNormalised;
using rtas_test::ChunkRecord;
namespace Index = BrastowORQ::ParameterIndex;

constexpr uint32_t kState = JuceRtasProcess::kStateChunkID;
constexpr int32_t kBypass = JuceRtasProcess::kMasterBypassControl;
constexpr int32_t kLastControl = JuceRtasProcess::kFirstParameterControl + Index::numParameters - 1;
constexpr int32_t kOn = std::numeric_limits<int32_t>::max(), kOff = std::numeric_limits<int32_t>::min();

class RtasInstanceLimits : public WithRtasPlugIn
{
protected:
    int32_t controlValue (int32_t index, int32_t control)
    {
        int32_t value = 0;
        EXPECT_EQ (HostCall (45, kStereoType, index, control, &value), 0);
        return value;
    }

    std::vector<int32_t> controlValues (int32_t index)
    {
        std::vector<int32_t> values;
        for (int32_t control = kBypass; control <= kLastControl; ++control)
            values.push_back (controlValue (index, control));
        return values;
    }

    static std::vector<float> parameters (JuceRtasProcess& instance)
    {
        std::vector<float> values;
        for (int i = 0; i < Index::numParameters; ++i)
            values.push_back (instance.getProcessor().getParameter (i));
        return values;
    }

    int32_t measure (int32_t index)
    {
        int32_t size = 0;
        EXPECT_EQ (HostCall (65, kStereoType, index, kState, &size), 0);
        return size;
    }

    // A record of `total` bytes whose size field says so, marked throughout.
    static ChunkRecord recordOf (size_t total)
    {
        return ChunkRecord (std::vector<uint8_t> (total - rtas::kChunkHeaderSize, 0xEE));
    }

    // The instance's settings chunk filled into a record of the measured size.
    ChunkRecord filled (int32_t index)
    {
        auto chunk = recordOf (size_t (measure (index)));
        EXPECT_EQ (HostCall (66, kStereoType, index, kState, chunk.record()), 0);
        return chunk;
    }

    // A record with the header of `chunk` and other data.
    static ChunkRecord withData (const ChunkRecord& chunk, const std::vector<uint8_t>& data)
    {
        ChunkRecord changed (data);
        const auto header = chunk.all();
        std::memcpy (changed.record(), header.data(), rtas::kChunkHeaderSize);
        changed.record()->size = int32_t (rtas::kChunkHeaderSize + data.size());
        return changed;
    }

    // The same record with its data one byte shorter or longer.
    static ChunkRecord resized (const ChunkRecord& chunk, int delta)
    {
        auto data = chunk.data();
        if (delta < 0)
            data.pop_back();
        else
            data.push_back (0);
        return withData (chunk, data);
    }
};

TEST_F (RtasInstanceLimits, TheLastControlReachesTheLastParameterAndOnePastReachesNothing)
{
    const auto index = create (kStereoType);
    auto& instance = process (kStereoType, index);
    const auto before = parameters (instance);
    const auto last = Index::numParameters - 1;
    const float target = before[size_t (last)] > 0.5f ? 0.0f : 1.0f;

    EXPECT_EQ (HostCall (99, kStereoType, index, kLastControl, controlValueFromNormalised (target)), 0);
    auto expected = before;
    expected[size_t (last)] = target;
    EXPECT_EQ (parameters (instance), expected);

    for (const int32_t outside : { kLastControl + 1, int32_t (0) })
    {
        EXPECT_EQ (HostCall (99, kStereoType, index, outside, controlValueFromNormalised (1.0f - target)), 0) << outside;
        EXPECT_EQ (parameters (instance), expected) << "control " << outside << " reached a parameter";
        EXPECT_EQ (controlValue (index, outside), 0);
    }
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

TEST_F (RtasInstanceLimits, TheSettingsChunkIsFilledAndAppliedOnlyAtTheSizeItMeasured)
{
    const auto index = create (kStereoType);
    const auto measured = size_t (measure (index));
    ASSERT_GT (measured, rtas::kChunkHeaderSize + 12);

    for (const int delta : { -1, 1 })
    {
        auto chunk = recordOf (measured + size_t (delta));
        EXPECT_EQ (HostCall (66, kStereoType, index, kState, chunk.record()), rtas::kErrChunkSize) << delta;
        for (auto byte : chunk.data())
            ASSERT_EQ (byte, 0xEE) << "a refused fill wrote data, " << delta;
    }

    const auto chunk = filled (index);
    const auto other = create (kStereoType);
    EXPECT_EQ (HostCall (99, kStereoType, other, kBypass, kOn), 0);
    const auto untouched = controlValues (other);
    for (const int delta : { -1, 1 })
    {
        auto changed = resized (chunk, delta);
        EXPECT_EQ (HostCall (67, kStereoType, other, kState, changed.record()), rtas::kErrChunkSize) << delta;
        EXPECT_EQ (controlValues (other), untouched) << delta;
    }
    auto exact = resized (resized (chunk, 1), -1);
    EXPECT_EQ (HostCall (67, kStereoType, other, kState, exact.record()), 0);
    EXPECT_EQ (controlValues (other), controlValues (index));

    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
    EXPECT_EQ (HostCall (20, kStereoType, other), 0);
}

// A settings document nested deeper than its bound or never closed, hiding
// nesting behind a name the reader ends early or an entity, or holding an
// instruction the reader never returns from, is refused before anything
// parses it, on a thread whose small stack a recursive parse would overrun: answered as the chunk error, changing nothing.
TEST_F (RtasInstanceLimits, DeeplyNestedSettingsAreRefusedBeforeParsing)
{
    const auto index = create (kStereoType);
    const auto chunk = filled (index);
    const rtas_host::RtasSettingsChunkData saved (chunk.data());
    const auto results = orq::hostprogram::restoreNestedStates (
        saved.state, int32_t (0), int32_t (rtas::kErrChunkSize),
        [&] (const std::vector<uint8_t>& state)
        {
            auto nested = withData (chunk, saved.around (state));
            return HostCall (67, kStereoType, index, kState, nested.record());
        },
        [&] { return std::make_pair (controlValues (index), parameters (process (kStereoType, index))); });
    EXPECT_EQ (orq::hostprogram::nestingFailures (results), "");
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

// Bypass and every parameter come back as they were saved, into an
// instance that held the opposite.
TEST_F (RtasInstanceLimits, AnInstancesSettingsCarryItsBypassAndEveryParameter)
{
    for (const bool bypassed : { true, false })
    {
        SCOPED_TRACE (bypassed ? "saved bypassed" : "saved playing");
        const auto saved = create (kStereoType);
        auto& source = process (kStereoType, saved);
        EXPECT_EQ (HostCall (99, kStereoType, saved, kBypass, bypassed ? kOn : kOff), 0);
        for (int i = 0; i < Index::numParameters; ++i)
        {
            const float away = source.getProcessor().getParameterDefaultValue (i) > 0.5f ? 0.0f : 1.0f;
            EXPECT_EQ (HostCall (99, kStereoType, saved, JuceRtasProcess::kFirstParameterControl + i,
                                 controlValueFromNormalised (away)),
                       0);
        }
        auto chunk = filled (saved);
        const auto savedControls = controlValues (saved);
        const auto savedParameters = parameters (source);

        const auto restored = create (kStereoType);
        auto& target = process (kStereoType, restored);
        EXPECT_EQ (HostCall (99, kStereoType, restored, kBypass, bypassed ? kOff : kOn), 0);
        ASSERT_NE (target.isBypassed(), bypassed);
        ASSERT_NE (parameters (target), savedParameters);

        EXPECT_EQ (HostCall (67, kStereoType, restored, kState, chunk.record()), 0);
        EXPECT_EQ (target.isBypassed(), bypassed);
        EXPECT_EQ (controlValues (restored), savedControls);
        EXPECT_EQ (parameters (target), savedParameters);

        EXPECT_EQ (HostCall (20, kStereoType, saved), 0);
        EXPECT_EQ (HostCall (20, kStereoType, restored), 0);
    }
}

// A processor that has suspended itself is not run, bypassed or not: the
// host hears silence until it resumes.
TEST_F (RtasInstanceLimits, ASuspendedProcessorIsNotRunAndTheHostHearsSilence)
{
    const auto index = create (kStereoType);
    auto& instance = process (kStereoType, index);
    HostRenderer host (instance, 2, 32);
    const std::vector<float> signal (32, 0.5f), silence (32, 0.0f);
    std::vector<float> left (32), right (32);
    const float* ins[] = { signal.data(), signal.data() };
    float* outs[] = { left.data(), right.data() };

    const struct { bool suspended; int32_t bypass; } cases[] = { { true, kOff }, { true, kOn }, { false, kOff } };
    for (const auto& c : cases)
    {
        instance.getProcessor().suspendProcessing (c.suspended);
        EXPECT_EQ (HostCall (99, kStereoType, index, kBypass, c.bypass), 0);
        std::fill (left.begin(), left.end(), 9.0f);
        std::fill (right.begin(), right.end(), 9.0f);
        host.render (ins, outs, 32);
        const bool silent = left == silence && right == silence;
        EXPECT_EQ (silent, c.suspended) << "suspended " << c.suspended << ", bypass " << (c.bypass == kOn);
    }
    EXPECT_EQ (HostCall (20, kStereoType, index), 0);
}

// The plug-in's processor refusing every layout but stereo.
class StereoOnlyProcessor final : public BrastowORQ::BrastowOrqAudioProcessor
{
public:
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        return layouts.getMainInputChannels() == 2 && layouts.getMainOutputChannels() == 2;
    }
};

rtas::CProcess* createStereoOnlyInstance()
{
    return new JuceRtasProcess (std::make_unique<StereoOnlyProcessor>());
}

// An instance whose channels the processor refuses is not made: the host is
// told so, and nothing runs the processor on channels it did not take.
TEST_F (RtasInstanceLimits, AnInstanceWhoseChannelsTheProcessorRefusesIsNotMade)
{
    auto& group = dynamic_cast<rtas::CProcessGroup&> (*rtas::TheLibraryState().values.plugInGroupInstance);
    const struct { uint32_t type; int32_t answer; } cases[] = { { kMonoType, rtas::kErrAudioFormat }, { kStereoType, 0 } };
    for (const auto& c : cases)
    {
        auto* type = dynamic_cast<rtas::CEffectType*> (group.GetType (c.type));
        ASSERT_NE (type, nullptr);
        type->SetInstanceFactory (&createStereoOnlyInstance);

        int32_t index = -1;
        EXPECT_EQ (HostCall (19, c.type, &index), c.answer) << "type " << c.type;
        const bool made = type->FindProcessInstance (index) != nullptr;
        EXPECT_EQ (made, c.answer == 0) << "type " << c.type;
        if (made)
            EXPECT_EQ (HostCall (20, c.type, index), 0);
        type->SetInstanceFactory (&JuceRtasProcess::create);
    }
}
} // namespace

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
