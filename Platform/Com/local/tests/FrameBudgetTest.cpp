// The process-wide budget of frame bytes, with a share for each connection: a frame that waits for room gives up
// as soon as it is abandoned, instead of holding its share until its own bound while the frames holding the rest
// wait likewise; and a connection whose frames hold the whole budget leaves another its share.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/FrameBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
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
        EXPECT_TRUE(m_holding->take(m_held, later(), [] { return false; }));
    }
    ~FrameBudgetTest() override { m_holding->giveBack(m_held); }

    static std::chrono::steady_clock::time_point later() { return std::chrono::steady_clock::now() + farDeadline; }

    // The connection whose frames hold all the budget.
    const std::shared_ptr<FrameBudget::Peer> m_holding = FrameBudget::newPeer();
    const std::size_t m_held;
};

TEST_F(FrameBudgetTest, AFrameAbandonedBeforeItWaitsTakesNothing)
{
    EXPECT_FALSE(m_holding->take(1, later(), [] { return true; }));
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

TEST_F(FrameBudgetTest, AFrameAbandonedWhileItWaitsStopsWaiting)
{
    std::atomic<bool> peerGone = false;
    std::thread waiter([&] { EXPECT_FALSE(m_holding->take(1, later(), [&] { return peerGone.load(); })); });
    peerGone = true;
    waiter.join();
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

TEST_F(FrameBudgetTest, RoomGivenBackReachesAWaitingFrame)
{
    std::thread waiter([&] { EXPECT_TRUE(m_holding->take(1, later(), [] { return false; })); });
    m_holding->giveBack(1);
    waiter.join();
    EXPECT_EQ(FrameBudget::inUse(), ChannelLimits::frameBytesInFlight());
}

// A connection sends a call while the frames of another hold the whole budget: it has room at once, up to half
// the budget, its share beside the other.
TEST_F(FrameBudgetTest, AConnectionHasItsShareWhileAnotherHoldsTheWholeBudget)
{
    const std::shared_ptr<FrameBudget::Peer> calling = FrameBudget::newPeer();
    const std::size_t chunk = ChannelLimits::receiveChunk;
    std::size_t taken = 0;
    while (calling->take(chunk, std::chrono::steady_clock::now(), [] { return false; }))
        taken += chunk;
    EXPECT_GE(taken, ChannelLimits::frameBytesInFlight() / 2);
    EXPECT_LE(taken, ChannelLimits::frameBytesInFlight() / 2 + chunk);
    calling->giveBack(taken);
}

} // namespace
