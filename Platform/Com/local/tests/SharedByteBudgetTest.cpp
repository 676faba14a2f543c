// A byte budget shared by peers: a peer that falls behind fills its own share and never another's.

#include "Platform/Com/local/SharedByteBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <string>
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

// Peers that join one after another, each taking all it may and giving nothing back, in several orders of
// joining and leaving: together they hold at most the bound and a share each (the bound again, divided among
// them), and an item each by which a take may pass. Each newcomer's share was once larger than it is by the end.
TEST_F(SharedByteBudgetTest, PeersJoiningInTurnHoldAtMostTheBoundAndAShareEach)
{
    constexpr std::size_t item = 10;
    constexpr std::size_t peers = 8;
    struct Case {
        std::string name;
        // Which peers leave (giving back all they hold) and join again, in order, once all have joined.
        std::vector<std::size_t> leavingAndComingBack;
    };
    const std::vector<Case> cases = {
        {"joining in turn", {}},
        {"the first leaves and comes back last", {0}},
        {"each leaves and comes back in turn", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the last ones leave and come back", {7, 6, 5}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::list<SharedByteBudget::Share> shares;
        std::vector<SharedByteBudget::Share*> inTurn;
        const auto takeAllItMay = [&](SharedByteBudget::Share& peer) {
            while (peer.tryTake(item)) {
            }
            EXPECT_LE(budget.inUse(), 2 * budgetBound + peers * item);
        };
        for (std::size_t peer = 0; peer < peers; ++peer) {
            inTurn.push_back(&shares.emplace_back(budget));
            takeAllItMay(*inTurn.back());
        }
        for (const std::size_t peer : test.leavingAndComingBack) {
            inTurn[peer]->giveBack(inTurn[peer]->held());
            takeAllItMay(*inTurn[peer]);
        }
    }
}

} // namespace
