// Built only with KELVANE_SANITIZE: shows that the sanitizer build really looks for what the suite relies on it
// to find, and that a finding ends the program with a failure, so no test can pass over one. The faults take
// their operands from volatile variables and leave their results in one, so that the compiler can neither fold
// nor drop them.

#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// gcc's runtime mistakes a thread-local block that starts this far into a page for one of an old glibc's, whose
// bounds it reads from the bytes before it.
constexpr std::uintptr_t misreadPageOffset = 16;
constexpr std::uintptr_t pageSize = 4096;
// Blocks land on that offset about once in a hundred or so; enough threads that one almost surely does.
constexpr int maxThreads = 2000;

// Keeps threads that touched a loaded module's thread-local variable alive until one of them has its block on
// the misread offset, then exits with all of them running, as a test program does whose components' threads
// are still up: the leak check at exit then scans every one of them.
void exitWithAMisreadableThreadLocalBlock()
{
    void* module = dlopen(KELVANE_THREAD_LOCAL_MODULE, RTLD_NOW);
    if (module == nullptr)
        std::_Exit(2);
    const auto threadLocalBlock = reinterpret_cast<const void* (*)()>(dlsym(module, "threadLocalBlock"));
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::thread> threads;
    bool misreadable = false;
    for (int index = 0; index < maxThreads && !misreadable; ++index) {
        std::promise<std::uintptr_t> block;
        threads.emplace_back([&] {
            block.set_value(reinterpret_cast<std::uintptr_t>(threadLocalBlock()));
            std::unique_lock lock(mutex);
            released.wait(lock, [] { return false; });
        });
        misreadable = block.get_future().get() % pageSize == misreadPageOffset;
    }
    std::exit(misreadable ? 0 : 3);
}

} // namespace

TEST(SanitizerTest, AThreadLocalBlockOfALoadedModuleLetsTheLeakCheckAtExitFinish)
{
    EXPECT_EXIT(exitWithAMisreadableThreadLocalBlock(), testing::ExitedWithCode(0), "");
}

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
