#include "Shared/LomarModel/LomarPrefixSums.h"

#include <random>

#include <gtest/gtest.h>

using kelvane::LomarPrefixSums;

namespace {

// Every sum from the start, and for every total the first index whose sum exceeds it, as a plain walk
// over the values finds them.
void ExpectSameAsPlainSums(const LomarPrefixSums& sums, const std::vector<int>& values)
{
    EXPECT_EQ(sums.GetValues(), values);
    EXPECT_EQ(sums.SumTo(-1), 0);
    int total = 0;
    for (int index = 0; index < static_cast<int>(values.size()); ++index) {
        total += values[static_cast<std::size_t>(index)];
        EXPECT_EQ(sums.SumTo(index), total) << index;
    }
    for (int asked = -1; asked <= total; ++asked) {
        int expected = 0;
        int running = 0;
        while (expected < static_cast<int>(values.size())
               && (running += values[static_cast<std::size_t>(expected)]) <= asked)
            ++expected;
        EXPECT_EQ(sums.FindFirstAbove(asked), expected) << asked;
    }
}

} // namespace

// Lengths around powers of two, where the tree's ranges end; values from a fixed seed, then changed,
// and the same values built half at once and half by appending.
TEST(LomarPrefixSums, AnswersAsAPlainWalkOverTheValuesAfterBuildingAndAfterChanges)
{
    std::mt19937 random(7);
    for (const int length : {0, 1, 2, 3, 7, 8, 9, 31, 64, 100}) {
        std::vector<int> values(static_cast<std::size_t>(length));
        for (int& value : values)
            value = static_cast<int>(random() % 5);
        LomarPrefixSums sums(values);
        ExpectSameAsPlainSums(sums, values);
        for (int change = 0; change < length; ++change) {
            const int index = static_cast<int>(random() % static_cast<unsigned>(length));
            const int delta = static_cast<int>(random() % 4);
            values[static_cast<std::size_t>(index)] += delta;
            sums.Add(index, delta);
        }
        ExpectSameAsPlainSums(sums, values);
        LomarPrefixSums appended(std::vector<int>(values.begin(), values.begin() + length / 2));
        for (int index = length / 2; index < length; ++index)
            appended.Append(values[static_cast<std::size_t>(index)]);
        ExpectSameAsPlainSums(appended, values);
    }
}

// A change at the end of the list is a change of nothing, as a shift of the chunks after the last.
TEST(LomarPrefixSums, AChangeJustPastTheEndChangesNothing)
{
    LomarPrefixSums sums(std::vector<int>{1, 2, 3});
    sums.Add(3, 10);
    ExpectSameAsPlainSums(sums, {1, 2, 3});
}
