// The host changes programs on its own thread, reading every value after
// each, while another thread processes blocks that carry the program
// parameter too, as a session runs.  Under the thread sanitizer this shows
// any data race between the host's calls into the controller and what the
// plug-in does with a program change.

#include "Vst3WrapTestSupport.h"

#include "tests/support/ThreadDeadline.h"

#include <atomic>

using namespace orq::vst3wrap::test;

TEST (Vst3ProgramThreads, ProgramChangesOnTheHostsThreadWhileBlocksRun)
{
    HostedPlugin plugin;
    ASSERT_NE (plugin.instance, nullptr);
    const auto programParameter = plugin.instance->programParameter();
    ASSERT_TRUE (programParameter.has_value());
    const int programCount = int (plugin.instance->programNames().size());

    std::atomic<double> chosen { 0.0 };
    std::atomic<bool> hostDone { false };
    orq::test::WatchedThread audio ("the blocks", [&] {
        processBlocksCarrying (*plugin.instance, *programParameter, chosen, hostDone);
    });

    // Ten rounds through the programs, each a change from the one before.
    for (int change = 1; change <= 10 * programCount; ++change)
    {
        const int program = change % programCount;
        const int noticesBefore = plugin.handler.restarts;
        plugin.handler.restartFlags = 0;
        chosen = programValue (*plugin.instance, program);
        plugin.instance->setControllerParameter (*programParameter, chosen);
        EXPECT_FALSE (parameterValues (*plugin.instance).empty());
        EXPECT_TRUE (noticeArrives (plugin.handler, noticesBefore)) << "program " << program;
        EXPECT_NE (plugin.handler.restartFlags & Vst::kParamValuesChanged, 0) << "program " << program;
    }

    hostDone = true;
    audio.join();
}
