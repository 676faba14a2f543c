// Frames handed over by a thread that must not wait on its peer: they leave in the order they were handed over,
// behind one another and before a frame sent after them, once the peer reads; a peer that leaves more than its
// bound unread is dropped instead of holding the frames without end.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/FrameSocket.h"
#include "Platform/Com/local/tests/PeerFrames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// How long a frame a test waits for may take on a machine loaded many times over: only a failure waits it out.
constexpr auto framePatience = std::chrono::seconds(30);

class FrameSenderTest : public ::testing::Test {
protected:
    FrameSenderTest()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        sender = std::make_unique<com::FrameSocket>(ends[0]);
        peer = ends[1];
    }
    ~FrameSenderTest() override
    {
        sender.reset();
        ::close(peer);
    }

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

    std::unique_ptr<com::FrameSocket> sender;
    int peer = -1;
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

} // namespace
