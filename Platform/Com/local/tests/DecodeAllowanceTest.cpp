// The values of all the frames a process reads at once share one allowance: a call that would pass it is
// refused, and the room comes back as the calls before it end.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/DecodeAllowance.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using com::ChannelLimits;
using com::DecodeAllowance;

TEST(DecodeAllowanceTest, TheCallsUnderWayShareTheProcesssAllowance)
{
    constexpr std::size_t share = 64 * 1024 * 1024;
    static_assert(ChannelLimits::decodedBytesInFlight % share == 0 && share <= ChannelLimits::decodedFrameBytes);
    std::vector<std::unique_ptr<DecodeAllowance>> underWay;
    for (std::size_t held = 0; held < ChannelLimits::decodedBytesInFlight; held += share) {
        underWay.push_back(std::make_unique<DecodeAllowance>(ChannelLimits::decodedFrameBytes));
        ASSERT_TRUE(underWay.back()->take(share));
    }
    DecodeAllowance latecomer(ChannelLimits::decodedFrameBytes);
    EXPECT_FALSE(latecomer.take(1));
    EXPECT_EQ(latecomer.shortfall(), DecodeAllowance::Shortfall::process);

    underWay.pop_back();
    DecodeAllowance next(ChannelLimits::decodedFrameBytes);
    EXPECT_TRUE(next.take(share));
}

} // namespace
