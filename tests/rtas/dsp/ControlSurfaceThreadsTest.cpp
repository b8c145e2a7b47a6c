// The idle token pump on one thread while values, touches and instance
// deletions come from another, as a host's idle and user-interface threads
// do.

#include "formats/rtas/process/ControlSurfaceTokens.h"
#include "tests/rtas/dsp/EngineTestModel.h"
#include "tests/support/ThreadDeadline.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace rtas;

namespace
{
using Group = rtas_test::SurfaceGroup<CProcessGroup, rtas_test::PlainSurfaceType>;

class ControlSurfaceThreads : public rtas_test::WithGroup<Group>
{
};
} // namespace

TEST_F (ControlSurfaceThreads, PumpRunsWhileValuesTouchesAndDeletionsComeFromAnotherThread)
{
    giveNewInstancesControls (4);
    const auto pumping = createInstance();
    auto* process = instance (pumping);
    // The name ID of control 3 arrives as a pointer, and its low 32 bits are the ID that queries
    // and answers use as their destination.
    void* queryName = nullptr;
    process->GetControlNameID (3, &queryName);
    const auto queryNameId = uint32_t (reinterpret_cast<uintptr_t> (queryName));

    constexpr int rounds = 200;
    std::atomic<bool> done { false };
    // Each round adds and removes an instance, so the pump runs over a changing instance list.
    // Inside a touch of control 2, it also sets a value on one of controls 1 to 4 and delivers one
    // value query.
    orq::test::WatchedThread other ("the thread setting values and deleting instances", [&] {
        for (int i = 0; i < rounds; ++i)
        {
            int32_t index = 0;
            group->CreateInstance (orq::fourCC ("swCl"), &index);
            process->BeginControlTouch (2);
            process->SetControlValue (1 + i % 4, i);
            engine().deliverToken (MakeValueToken (queryNameId, token::kGetValue, 0));
            process->EndControlTouch (2);
            instance (index)->SetControlValue (1, i);
            group->DeleteInstance (orq::fourCC ("swCl"), index);
        }
        done = true;
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    // The loop ends only once the other thread is done and the queue is empty, or after 30 s.
    // `done` is read before the queue count, so any token delivered before the last round finished
    // has been counted.
    while (! (done && engine().queuedTokenCount() == 0) && std::chrono::steady_clock::now() < deadline)
        process->DoIdle();
    // Joining before any assertion keeps `done` and `process`, which the lambda captures by
    // reference, alive until the thread ends.
    other.join();

    ASSERT_TRUE (done) << "the other thread did not finish within 30 s";
    EXPECT_EQ (engine().queuedTokenCount(), 0u) << "the pump did not drain the queue within 30 s";
    // Each round posts exactly one value query to `queryNameId`, so 200 rounds must give 200
    // `kCurrentValue` answers addressed to that ID, no more and no fewer.
    size_t answers = 0;
    for (const auto& token : engine().dispatchedTokens())
        answers += token.type == token::kCurrentValue && token.destinationNameId == queryNameId ? 1 : 0;
    EXPECT_EQ (answers, size_t (rounds)) << "every query is answered once";
    // Every token taken from the engine has been given back.
    EXPECT_EQ (engine().tokensTakenNotReturned(), 0u);
}
