// A byte budget shared by peers: a peer that falls behind fills its own share and never another's.

#include "Platform/Com/local/SharedByteBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using com::SharedByteBudget;

constexpr std::size_t budgetBound = 1000;
// Far beyond any test's time limit: a wait that only its deadline ends fails the test by timing out.
constexpr auto beyondAnyTest = std::chrono::hours(1);

std::chrono::steady_clock::time_point dueNever()
{
    return std::chrono::steady_clock::now() + beyondAnyTest;
}

class SharedByteBudgetTest : public ::testing::Test {
protected:
    SharedByteBudget budget{[] { return budgetBound; }, SharedByteBudget::dividedAmongHolders};
};

// Peers that stopped taking what they hold, one after another, each on bytes of its own.
TEST_F(SharedByteBudgetTest, APeerThatKeepsUpFindsRoomWhateverThePeersThatFellBehindHold)
{
    SharedByteBudget::Share first(budget);
    SharedByteBudget::Share second(budget);
    SharedByteBudget::Share live(budget);
    while (first.tryTake(100)) {
    }
    EXPECT_EQ(first.held(), budgetBound);
    // Its share is half the budgetBound now that two hold bytes: it takes until it holds that, the budgetBound being passed.
    while (second.tryTake(100)) {
    }
    EXPECT_EQ(second.held(), budgetBound / 2);
    EXPECT_TRUE(first.isOverShare());
    EXPECT_FALSE(second.isOverShare());
    for (int line = 0; line < 100; ++line) {
        ASSERT_TRUE(live.tryTake(100));
        live.giveBack(100);
    }
    // One item larger than its share goes to a peer that holds nothing.
    EXPECT_TRUE(live.tryTake(2 * budgetBound));
    EXPECT_FALSE(live.tryTake(1));
}

TEST_F(SharedByteBudgetTest, APeerWaitingForRoomTakesItWhenItIsGivenBackOrStopsWhenAbandoned)
{
    SharedByteBudget::Share holder(budget);
    ASSERT_TRUE(holder.tryTake(budgetBound));
    std::atomic<bool> abandoned = false;
    std::thread gaveUp([&] { EXPECT_FALSE(holder.take(1, dueNever(), [&] { return abandoned.load(); })); });
    abandoned = true;
    budget.wake();
    gaveUp.join();
    std::thread waiter([&] { EXPECT_TRUE(holder.take(1, dueNever(), [] { return false; })); });
    holder.giveBack(budgetBound);
    waiter.join();
    EXPECT_EQ(budget.inUse(), 1u);
}

// A peer whose share is a fixed part of its own takes no more of it once the budgetBound is passed.
TEST_F(SharedByteBudgetTest, AFixedShareIsEachPeersWhateverTheNumberOfPeers)
{
    SharedByteBudget fixed{[] { return budgetBound; }, [](std::size_t, std::size_t) { return std::size_t{10}; }};
    SharedByteBudget::Share flooding(fixed);
    SharedByteBudget::Share client(fixed);
    while (flooding.tryTake(10)) {
    }
    EXPECT_EQ(flooding.held(), budgetBound);
    EXPECT_TRUE(client.tryTake(5));
    EXPECT_TRUE(client.tryTake(5));
    EXPECT_FALSE(client.tryTake(5));
}

} // namespace
