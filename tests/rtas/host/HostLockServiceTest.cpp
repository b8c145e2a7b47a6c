/*
 * Tests QueryHostLockService, which asks the engine's gestalt for the lock service pointer. An
 * answer that names a service is kept, so a second query makes no further gestalt call; a missing
 * answer is not kept, so each query asks again and a service added later is found.
 * IsHostLockServiceUsable rejects null and a service reporting version 0.
 */
#include "formats/rtas/host/HostLockService.h"
#include "tests/rtas/RtasTestSupport.h"

using namespace rtas;

namespace
{
class HostLockService : public rtas_test::WithHost
{
};
} // namespace

TEST_F (HostLockService, AskedOnceAndKept)
{
    auto* service = QueryHostLockService();
    EXPECT_EQ (service, static_cast<IHostLockService*> (&engine().lockService()));
    EXPECT_EQ (QueryHostLockService(), service);
    EXPECT_EQ (engine().recorder.countOf ("FicGestalt"), 1u);
    EXPECT_TRUE (IsHostLockServiceUsable (service));

    engine().lockService().setVersion (0);
    EXPECT_FALSE (IsHostLockServiceUsable (service));
    EXPECT_FALSE (IsHostLockServiceUsable (nullptr));
}

TEST_F (HostLockService, WithoutAnAnswerAskedAgain)
{
    engine().removeGestalt (kGestaltLockService);
    EXPECT_EQ (QueryHostLockService(), nullptr);
    EXPECT_EQ (QueryHostLockService(), nullptr);
    EXPECT_EQ (engine().recorder.countOf ("FicGestalt"), 2u);

    engine().setGestalt (kGestaltLockService, 0, reinterpret_cast<intptr_t> (
                             static_cast<IHostLockService*> (&engine().lockService())));
    EXPECT_NE (QueryHostLockService(), nullptr);
}
