// Frames handed over by a thread that must not wait on its peer: they leave in the order they were handed over,
// behind one another and before a frame sent after them, once the peer reads; a peer that leaves more than its
// bound unread is dropped instead of holding the frames without end.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/FrameSender.h"
#include "Platform/Com/local/FrameSocket.h"
#include "Platform/Com/local/tests/PeerFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// How long a frame a test waits for may take on a machine loaded many times over: only a failure waits it out.
constexpr auto framePatience = std::chrono::seconds(30);

// The sending end of a connected pair, and the peer that reads what it sends.
class SendingPairTest : public ::testing::Test {
protected:
    SendingPairTest()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        sending = ends[0];
        peer = ends[1];
    }
    ~SendingPairTest() override { ::close(peer); }

    // A payload of the size that starts with the number.
    static std::vector<std::uint8_t> numbered(std::uint32_t number, std::size_t size)
    {
        std::vector<std::uint8_t> payload(size);
        std::memcpy(payload.data(), &number, sizeof number);
        return payload;
    }

    // The number the peer's next frame starts with; nothing when it did not come whole within the patience.
    std::optional<std::uint32_t> nextNumber() const
    {
        const std::optional<std::vector<std::uint8_t>> payload = comlocaltest::nextPayload(peer, framePatience);
        if (!payload || payload->size() < sizeof(std::uint32_t))
            return std::nullopt;
        std::uint32_t number = 0;
        std::memcpy(&number, payload->data(), sizeof number);
        return number;
    }

    int sending = -1;
    int peer = -1;
};

class FrameSenderTest : public SendingPairTest {
protected:
    // Takes over the sending end.
    std::unique_ptr<com::FrameSocket> sender = std::make_unique<com::FrameSocket>(sending);
};

TEST_F(FrameSenderTest, FramesHandedOverLeaveInOrderBeforeOneSentAfterThem)
{
    // Far more than the socket holds, far less than the peer may leave unread.
    constexpr std::uint32_t handedOver = 200;
    for (std::uint32_t number = 0; number < handedOver; ++number)
        ASSERT_TRUE(sender->post(com::FrameKind::reply, numbered(number, 4096)));
    bool sentAfter = false;
    std::thread after([&] {
        sentAfter = sender->send(com::FrameKind::call, numbered(handedOver, 16),
                                 com::FrameDeadline::followingProgress(framePatience));
    });
    for (std::uint32_t number = 0; number <= handedOver; ++number)
        ASSERT_EQ(nextNumber(), number);
    after.join();
    EXPECT_TRUE(sentAfter);
}

TEST_F(FrameSenderTest, APeerThatLeavesTooMuchUnreadIsDropped)
{
    constexpr std::size_t frameBytes = 64 * 1024;
    std::size_t handedOver = 0;
    std::uint32_t number = 0;
    while (sender->post(com::FrameKind::reply, numbered(number++, frameBytes))) {
        handedOver += frameBytes;
        ASSERT_LE(handedOver, 2 * com::ChannelLimits::unreadFrameBytes) << "never dropped";
    }
    EXPECT_FALSE(sender->post(com::FrameKind::reply, numbered(number, 16)));
    // What the socket had taken before the drop still arrives, then the end.
    std::uint8_t bytes[4096];
    ssize_t count = 0;
    while ((count = ::recv(peer, bytes, sizeof bytes, 0)) > 0) {
    }
    EXPECT_EQ(count, 0);
}

// A sender that gives a peer with frames queued up to its bound a short stall, so that a pause many stalls long
// takes little time.
class QueuedFramesTest : public SendingPairTest {
protected:
    static constexpr std::chrono::milliseconds stall{50};
    // What a peer with replies waiting does for an activation's answer: 37 bytes each, 74 KB in all, many times
    // what its socket takes.
    static constexpr std::uint32_t smallReplies = 2000;
    static constexpr std::size_t replyBytes = 37;

    ~QueuedFramesTest() override
    {
        queued->stop();
        ::close(sending);
    }

    void postSmallReplies()
    {
        for (std::uint32_t number = 0; number < smallReplies; ++number)
            ASSERT_TRUE(queued->post(com::FrameKind::reply, numbered(number, replyBytes)));
    }

    // Whether the sender has shut the stream down, as the peer sees it without reading.
    bool shutBySender() const
    {
        pollfd hangUp{peer, POLLRDHUP, 0};
        return ::poll(&hangUp, 1, 0) == 1 && (hangUp.revents & (POLLRDHUP | POLLHUP)) != 0;
    }

    std::unique_ptr<com::FrameSender> queued = std::make_unique<com::FrameSender>(sending, ::getpid(), stall);
};

// The peer pauses for many times the stall with its replies waiting, far less than its bound: no time decides it
// has gone, and it hears every reply in order once it reads again.
TEST_F(QueuedFramesTest, APeerThatPausesWithSmallRepliesWaitingKeepsItsConnection)
{
    postSmallReplies();
    std::this_thread::sleep_for(40 * stall);
    EXPECT_FALSE(shutBySender()) << "dropped while it paused";
    for (std::uint32_t number = 0; number < smallReplies; ++number)
        ASSERT_EQ(nextNumber(), number);
}

// One frame of twice the bound, which the peer takes nothing of: it is dropped once the stall has passed.
TEST_F(QueuedFramesTest, APeerThatTakesNothingOfAFrameBeyondItsBoundIsDropped)
{
    ASSERT_TRUE(queued->post(com::FrameKind::reply, numbered(0, 2 * com::ChannelLimits::unreadFrameBytes)));
    const auto deadline = std::chrono::steady_clock::now() + framePatience;
    while (!shutBySender() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(stall);
    EXPECT_TRUE(shutBySender());
}

// A frame whose sender waits for the stream behind replies its peer leaves unread gives up once the peer has
// taken nothing for its own stall, as when sending it: an event source is not held by such a peer for ever.
TEST_F(QueuedFramesTest, AFrameBehindRepliesThatItsPeerDoesNotReadEndsWithinItsStall)
{
    postSmallReplies();
    EXPECT_FALSE(queued->send(com::FrameKind::call, numbered(smallReplies, 16),
                              com::FrameDeadline::followingProgress(stall)));
    EXPECT_TRUE(shutBySender());
}

} // namespace
