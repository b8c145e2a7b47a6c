// The wrapper's parameter objects reached from two threads at once, as a
// real session does: the editor's edits arrive on the message thread while
// the host restores chunks and sets and reads parameters on its own.
// Run under the thread sanitizer this shows any data race.

#include "AaxWrapTestSupport.h"

#include "formats/aax/AAX_RegisterEffects.h"
#include "formats/aax/wrapper/JuceAAX_Processor.h"
#include "tests/support/ThreadDeadline.h"

#include <atomic>
#include <string>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

using namespace orq::aaxwrap;
using namespace orq::aaxwrap::test;

TEST (AaxWrapperThreads, EditorEditsAgainstHostRestoresAndParameterCalls)
{
    juce::ScopedJuceInitialiser_GUI juce;
    DescribedEffect described;
    {
        AaxHost registering;
        IACFUnknown* definition = nullptr;
        ASSERT_EQ (RegisterEffectsWithHost (registering.root(), &definition), AAX_SUCCESS);
        if (definition != nullptr)
            definition->Release();
        described = registering.description().effects.at (0);
    }

    HostedEffect hosted (described);
    hosted.host.setRecording (false);
    auto& processor = dynamic_cast<JuceAAX_Processor&> (hosted.effect()).getProcessor();

    hosted.effect().AssignParameterNormalized ("2", 0.3);
    const auto controls = hosted.save (controlsStateChunk);
    const auto state = hosted.save (processorStateChunk);

    std::atomic<int> editsLeft { 2000 };
    {
        orq::test::WatchedThread editor ("the editor's edits", [&] {
            juce::Random random (1);
            while (--editsLeft >= 0)
            {
                const int index = random.nextInt (numProcessorParameters);
                processor.beginParameterChangeGesture (index);
                processor.setParameterNotifyingHost (index, random.nextFloat());
                processor.endParameterChangeGesture (index);
            }
        });

        orq::test::WatchedThread host ("the host's restores and parameter calls", [&] {
            juce::Random random (2);
            for (int i = 0; i < 200 || editsLeft > 0; ++i)
            {
                const auto id = std::to_string (random.nextInt (numProcessorParameters));
                EXPECT_EQ (hosted.host.restoreChunk (i % 2 == 0 ? controlsStateChunk : processorStateChunk,
                                                     i % 2 == 0 ? controls : state), AAX_SUCCESS);
                hosted.effect().AssignParameterNormalized (id.c_str(), random.nextDouble());
                double value = -1.0;
                EXPECT_EQ (hosted.effect().QueryParameterNormalized (id.c_str(), &value), AAX_SUCCESS);
                EXPECT_TRUE (value >= 0.0 && value <= 1.0) << value;
                (void) hosted.save (i % 2 == 0 ? controlsStateChunk : processorStateChunk);
            }
        });
    }

    // Both threads done: the host and the processor agree again once the
    // host restores its chunk.
    ASSERT_EQ (hosted.host.restoreChunk (controlsStateChunk, controls), AAX_SUCCESS);
    EXPECT_NEAR (hosted.value ("2"), 0.3, 1e-6);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
