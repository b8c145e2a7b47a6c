// The packet dispatcher on its own: registration, dirty marking, dispatch
// through the host's controller, failing handlers and a missing mutex.
#include "formats/aax/AAX_CPacketDispatcher.h"
#include "formats/aax/AAX_CPacketHandler.h"
#include "formats/aax/AAX_VController.h"
#include "hosts/aax/AaxHost.h"
#include "platform/Mutex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace orq::aaxhost;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Fills packets with a byte per call and can be told to fail.
struct PacketSource
{
    // Writes one byte holding this call's number: 1 on the first call, 2 on the second. It returns
    // answer even when that signals failure, after the data has already been written.
    AAX_Result fill (AAX_CParamID, AAX_CPortPacket& packet)
    {
        ++calls;
        const uint8_t byte = static_cast<uint8_t> (calls);
        packet.SetData (&byte, 1);
        return answer;
    }

    // The handler template also takes a callback that is given only the packet. This one forwards
    // to fill with no identifier.
    AAX_Result fillWithoutIdentifier (AAX_CPortPacket& packet) { return fill (nullptr, packet); }

    // Marks its own packet while the dispatcher is running it. On the dispatching thread this has
    // to pass through the dispatcher's own lock, not wait on it.
    AAX_Result markWhileDispatching (AAX_CParamID id, AAX_CPortPacket& packet)
    {
        dispatcher->MarkDirty (id);   // on the dispatching thread: must not block
        return fill (id, packet);
    }

    AAX_Result answer = AAX_SUCCESS;
    int calls = 0;
    // Set in SetUp, before any dispatch can reach markWhileDispatching.
    AAX_CPacketDispatcher* dispatcher = nullptr;
};

class AaxPacketDispatcher : public ::testing::Test
{
protected:
    // setKeepPackets makes the host store each post, so postedPackets can list them. Initialize
    // connects the dispatcher to the controller that posts packets to the host.
    void SetUp() override
    {
        host.setKeepPackets (true);
        dispatcher.Initialize (&controller, nullptr);
        source.dispatcher = &dispatcher;
    }

    // Lists the port of each posted packet, in the order the packets were posted.
    std::vector<int32_t> postedPorts() const
    {
        std::vector<int32_t> ports;
        for (auto& packet : host.postedPackets())
            ports.push_back (packet.port);
        return ports;
    }

    AaxHost host;
    // Uses host, which is declared first and is therefore already built when this member is
    // constructed.
    AAX_VController controller { host.root() };
    AAX_CPacketDispatcher dispatcher;
    PacketSource source;
    using Handler = AAX_CPacketHandler<PacketSource>;
};
} // namespace

TEST_F (AaxPacketDispatcher, PostsANewPacketOnceAndAgainWhenMarked)
{
    // A new registration starts dirty, so the first dispatch posts it. The second dispatch finds
    // it clean and posts nothing.
    EXPECT_EQ (dispatcher.RegisterPacket ("MasterBypassID", 3, Handler (&source, &PacketSource::fill)), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.DispatchDirty(), AAX_SUCCESS);
    EXPECT_EQ (dispatcher.DispatchDirty(), AAX_SUCCESS);
    EXPECT_THAT (postedPorts(), ElementsAre (3));

    // Marking an identifier that was never registered still reports success, but it dirties
    // nothing.
    EXPECT_EQ (dispatcher.MarkDirty ("Unregistered"), AAX_SUCCESS);
    dispatcher.DispatchDirty();
    EXPECT_THAT (postedPorts(), ElementsAre (3));

    dispatcher.MarkDirty ("MasterBypassID");
    dispatcher.DispatchDirty();
    EXPECT_THAT (postedPorts(), ElementsAre (3, 3));
    // The second post carries byte 2, because it came from fill's second call.
    EXPECT_THAT (host.postedPackets()[1].bytes, ElementsAre (2));
}

TEST_F (AaxPacketDispatcher, WalksRegistrationsInIdentifierOrderAndSharesPortPackets)
{
    dispatcher.RegisterPacket ("b", 5, Handler (&source, &PacketSource::fill));
    dispatcher.RegisterPacket ("a", 4, Handler (&source, &PacketSource::fillWithoutIdentifier));
    // "a" and "c" share port 4, so they share one packet.
    dispatcher.RegisterPacket ("c", 4, Handler (&source, &PacketSource::fill));   // same port: one packet
    // Registrations are walked by identifier: "a" posts port 4, then "b" posts port 5.
    dispatcher.DispatchDirty();
    // "a" fills and posts port 4 and clears it; "c" finds it clean.
    EXPECT_THAT (postedPorts(), ElementsAre (4, 5));
}

TEST_F (AaxPacketDispatcher, AFailingHandlerIsNotPostedAndItsPacketIsClean)
{
    // The handler runs but reports failure. Its packet is not posted, yet it is still marked
    // clean, so the next dispatch does not call the handler again. The dispatch itself still
    // answers success.
    source.answer = -1;
    dispatcher.RegisterPacket ("x", 1, Handler (&source, &PacketSource::fill));
    EXPECT_EQ (dispatcher.DispatchDirty(), AAX_SUCCESS);
    EXPECT_THAT (host.postedPackets(), IsEmpty());
    source.answer = AAX_SUCCESS;
    dispatcher.DispatchDirty();
    EXPECT_THAT (host.postedPackets(), IsEmpty());
    EXPECT_EQ (source.calls, 1);
}

TEST_F (AaxPacketDispatcher, AnswersTheLastPostsResult)
{
    // The host answers every post with -77, and DispatchDirty passes on the result of its last
    // post.
    host.setAnswer (-77);
    dispatcher.RegisterPacket ("x", 1, Handler (&source, &PacketSource::fill));
    EXPECT_EQ (dispatcher.DispatchDirty(), -77);
}

TEST_F (AaxPacketDispatcher, WithoutAControllerAPostAnswersNullObject)
{
    // Initializing again with a null controller leaves every post with nowhere to go.
    dispatcher.Initialize (nullptr, nullptr);
    dispatcher.RegisterPacket ("x", 1, Handler (&source, &PacketSource::fill));
    EXPECT_EQ (dispatcher.DispatchDirty(), kAAXErrNullObject);
    EXPECT_THAT (host.postedPackets(), IsEmpty());
}

TEST_F (AaxPacketDispatcher, AHandlerMayMarkPacketsOnItsOwnThread)
{
    // The default mutex factory supplies an owner mutex.
    ASSERT_NE (dispatcher.GetOwnerMutex(), nullptr);
    dispatcher.RegisterPacket ("x", 1, Handler (&source, &PacketSource::markWhileDispatching));
    EXPECT_EQ (dispatcher.DispatchDirty(), AAX_SUCCESS);
    // An owner of 0 means the dispatch released the mutex once it finished.
    EXPECT_EQ (dispatcher.GetOwnerMutex()->OwnerThread(), 0u);
    // Marked inside the handler, then cleared after it: nothing more to post.
    dispatcher.DispatchDirty();
    // The mark made inside the handler is cleared when the handler returns, so the second dispatch
    // calls nothing.
    EXPECT_EQ (source.calls, 1);
}

TEST_F (AaxPacketDispatcher, ForgetsEverythingWhenCleared)
{
    dispatcher.RegisterPacket ("x", 1, Handler (&source, &PacketSource::fill));
    // Clear drops the registrations, so the mark below finds nothing to dirty.
    dispatcher.Clear();
    dispatcher.MarkDirty ("x");
    dispatcher.DispatchDirty();
    EXPECT_THAT (host.postedPackets(), IsEmpty());
}

TEST (AaxPacketHandler, WithoutACallbackAnswersNullObject)
{
    AAX_CPortPacket packet (3);
    // If either the object or the callback is null, Call answers kAAXErrNullObject without calling
    // anything. A Duplicate that unique_ptr owns still calls the original source.
    const AAX_CPacketHandler<PacketSource> none (nullptr, static_cast<AAX_CPacketHandler<PacketSource>::PacketCallback> (nullptr));
    EXPECT_EQ (none.Call ("x", packet), kAAXErrNullObject);
    PacketSource source;
    const AAX_CPacketHandler<PacketSource> empty (&source, static_cast<AAX_CPacketHandler<PacketSource>::PacketCallback> (nullptr));
    EXPECT_EQ (empty.Call ("x", packet), kAAXErrNullObject);
    std::unique_ptr<AAX_IPacketHandler> copy (AAX_CPacketHandler<PacketSource> (&source, &PacketSource::fill).Duplicate());
    EXPECT_EQ (copy->Call ("x", packet), AAX_SUCCESS);
    EXPECT_EQ (source.calls, 1);
}

TEST (AaxPacketPort, ANewPacketIsDirtyWithEightZeroBytes)
{
    AAX_CPortPacket packet (3);
    EXPECT_TRUE (packet.dirty);
    EXPECT_EQ (packet.dataSize, 0);
    EXPECT_THAT (packet.data, ElementsAre (0, 0, 0, 0, 0, 0, 0, 0));
    // A negative size leaves dataSize at 0.
    packet.SetData (nullptr, -4);
    EXPECT_EQ (packet.dataSize, 0);
}

// When the system has no mutex to give, everything still works, unlocked.
TEST (AaxPacketDispatcherWithoutMutex, WorksUnlocked)
{
    // Makes the factory return no mutex. The previous factory is kept and restored at the end, so
    // later tests get mutexes again.
    const auto previous = orq::platform::setMutexFactory ([] { return std::unique_ptr<orq::platform::Mutex>(); });
    {
        AaxHost host;
        host.setKeepPackets (true);
        AAX_VController controller (host.root());
        AAX_CPacketDispatcher dispatcher;
        EXPECT_EQ (dispatcher.GetOwnerMutex(), nullptr);
        dispatcher.Initialize (&controller, nullptr);
        PacketSource source;
        source.dispatcher = &dispatcher;
        // Without a mutex, marking from inside the handler neither blocks nor fails, and the
        // packet is still posted once.
        dispatcher.RegisterPacket ("x", 2, AAX_CPacketHandler<PacketSource> (&source, &PacketSource::markWhileDispatching));
        EXPECT_EQ (dispatcher.DispatchDirty(), AAX_SUCCESS);
        EXPECT_EQ (host.postedPackets().size(), 1u);
    }
    orq::platform::setMutexFactory (previous);
}
