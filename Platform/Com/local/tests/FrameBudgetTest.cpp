// The process-wide budget of frame bytes: a frame that waits for room gives up as soon as it is abandoned,
// instead of holding its share until its own bound while the frames holding the rest wait likewise.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/FrameBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using com::ChannelLimits;
using com::FrameBudget;

// Far beyond any test's time limit: a wait that only its deadline ends fails the test by timing out.
constexpr auto farDeadline = std::chrono::hours(1);

class FrameBudgetTest : public ::testing::Test {
protected:
    FrameBudgetTest() : m_held(ChannelLimits::frameBytesInFlight() - FrameBudget::inUse())
    {
        EXPECT_TRUE(FrameBudget::take(m_held, later(), [] { return false; }));
    }
    ~FrameBudgetTest() override { FrameBudget::giveBack(m_held); }

    static std::chrono::steady_clock::time_point later() { return std::chrono::steady_clock::now() + farDeadline; }

    const std::size_t m_held;
};

TEST_F(FrameBudgetTest, AFrameAbandonedBeforeItWaitsTakesNothing)
{
    EXPECT_FALSE(FrameBudget::take(1, later(), [] { return true; }));
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

TEST_F(FrameBudgetTest, AFrameAbandonedWhileItWaitsStopsWaiting)
{
    std::atomic<bool> peerGone = false;
    std::thread waiter([&] { EXPECT_FALSE(FrameBudget::take(1, later(), [&] { return peerGone.load(); })); });
    peerGone = true;
    waiter.join();
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

TEST_F(FrameBudgetTest, RoomGivenBackReachesAWaitingFrame)
{
    std::thread waiter([&] { EXPECT_TRUE(FrameBudget::take(1, later(), [] { return false; })); });
    FrameBudget::giveBack(1);
    waiter.join();
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

} // namespace
