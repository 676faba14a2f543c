// Built only with KELVANE_SANITIZE: shows that the sanitizer build really looks for what the suite relies on it
// to find, and that a finding ends the program with a failure, so no test can pass over one. The faults take
// their operands from volatile variables and leave their results in one, so that the compiler can neither fold
// nor drop them.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>

namespace kelvanesanitizerstest {

namespace {

volatile std::uintptr_t farOffset = UINTPTR_MAX / 2 + 1;
volatile int largestInt = INT_MAX;
volatile int pastTheEnd = 4;
volatile std::intptr_t result = 0;

void addressAfterWrap()
{
    static char buffer[4];
    result = reinterpret_cast<std::intptr_t>(buffer + farOffset);
}

void signedOverflow()
{
    result = largestInt + 1;
}

void readPastHeapBlock()
{
    const auto block = std::make_unique<int[]>(4);
    result = block[pastTheEnd];
}

} // namespace

TEST(SanitizerTest, PointerArithmeticThatWrapsStopsTheProgram)
{
    EXPECT_EXIT(addressAfterWrap(), testing::ExitedWithCode(1), "pointer index expression .* overflowed");
}

TEST(SanitizerTest, SignedOverflowStopsTheProgram)
{
    EXPECT_EXIT(signedOverflow(), testing::ExitedWithCode(1), "signed integer overflow");
}

TEST(SanitizerTest, ReadPastAHeapBlockStopsTheProgram)
{
    EXPECT_EXIT(readPastHeapBlock(), testing::ExitedWithCode(1), "heap-buffer-overflow");
}

} // namespace kelvanesanitizerstest
