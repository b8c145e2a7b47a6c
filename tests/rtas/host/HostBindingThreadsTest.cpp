#include "formats/rtas/host/HostAudioEngine.h"
#include "formats/rtas/host/HostToolbox.h"
#include "tests/rtas/RtasTestSupport.h"
#include "tests/support/ThreadDeadline.h"

#include <deque>
#include <thread>

using namespace rtas;

namespace
{
class HostBindingThreads : public rtas_test::WithHost
{
};
} // namespace

// Hosts call the toolbox and the engine from several threads; the first
// calls race to bind the libraries, and every library is still loaded once.
TEST_F (HostBindingThreads, FirstUseFromManyThreadsBindsOnce)
{
    constexpr int threadCount = 4, callsPerThread = 200;
    {
        std::deque<orq::test::WatchedThread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back ("a thread calling the toolbox and the engine", [] {
                for (int i = 0; i < callsPerThread; ++i)
                {
                    toolbox::TickCount();
                    dae::FicIsAlive();
                }
            });
    }

    EXPECT_EQ (host.libraries.loadCount ("DigiExt.dll"), 1u);
    EXPECT_EQ (host.libraries.loadCount ("DAE.dll"), 1u);
    EXPECT_EQ (toolbox().recorder.countOf ("TickCount"), size_t (threadCount * callsPerThread));
    EXPECT_EQ (engine().recorder.countOf ("FicIsAlive"), size_t (threadCount * callsPerThread));
}
