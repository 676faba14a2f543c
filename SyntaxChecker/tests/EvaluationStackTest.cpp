/*
 * Checks the evaluation stack of a task, which places elements in a fixed area and moves to
 * separate overflow blocks when that is full. The expected byte counts follow from one rule: an
 * element costs its size rounded up to words, plus 4 bytes in the area or 8 in an overflow block.
 * Tests call make first, then push, look up and pop through the task. Others cover the return of
 * memory to the heap and the state hook.
 */
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq7 {
namespace {

using testing_support::TestTask;

class EvaluationStack : public ::testing::Test {
protected:
    void make(int32_t areaBytes, PGM_STATEHOOK hook = nullptr)
    {
        ASSERT_EQ(pgm_stack_init(t.task(), areaBytes, hook), OK);
    }
    // Runs after a test that has already freed the stack too, so pgm_stack_free must accept a task
    // whose evalStack is null.
    void TearDown() override { pgm_stack_free(t.task()); }
    int32_t used()
    {
        int32_t bytes = 0;
        int32_t mark = 0;
        pgm_stack_usage(t.task(), &bytes, &mark);
        return bytes;
    }
    TestTask t;
};

TEST_F(EvaluationStack, AFullAreaSendsEveryFurtherPushToOverflowBlocks)
{
    make(40);
    char* first = static_cast<char*>(pgm_stack_push(t.task(), 16));
    char* second = static_cast<char*>(pgm_stack_push(t.task(), 16));
    char* third = static_cast<char*>(pgm_stack_push(t.task(), 16));
    EXPECT_TRUE(pgm_stack_contains(t.task(), first) && pgm_stack_contains(t.task(), second));
    // Two elements of 16 + 4 bytes fill the area of 40 exactly; the third takes a block of 16 + 8.
    EXPECT_EQ(used(), 40 + 24);
    EXPECT_EQ(pgm_stack_elem(t.task(), 0), third);
    EXPECT_EQ(pgm_stack_elem(t.task(), -1), second);
    EXPECT_EQ(pgm_stack_elem(t.task(), -2), first);
    EXPECT_EQ(pgm_stack_elem_size(t.task(), -1), 16);
    EXPECT_EQ(pgm_stack_elem_size(t.task(), 0), 16);

    // The element named stays on the stack; only what lies above it would go, which here is
    // nothing.
    pgm_stack_pop_to(t.task(), third);
    EXPECT_EQ(pgm_stack_elem(t.task(), 0), third);
    // Removes the overflow element and the second one in the area, so the count crosses from one
    // kind of storage to the other and 20 bytes remain.
    pgm_stack_pop(t.task(), 2);
    EXPECT_EQ(pgm_stack_elem(t.task(), 0), first);
    EXPECT_EQ(used(), 20);
    pgm_stack_clear(t.task());
    EXPECT_EQ(used(), 0);
    int32_t bytes = 0;
    int32_t mark = 0;
    pgm_stack_usage(t.task(), &bytes, &mark);
    // The mark keeps the highest use, 40 + 24, even after the stack has been cleared.
    EXPECT_EQ(mark, 64);
}

TEST_F(EvaluationStack, OnceAnOverflowBlockExistsSmallPushesGoThereToo)
{
    make(64);
    for (int i = 0; i < 3; ++i)
        pgm_stack_push(t.task(), 16);
    EXPECT_EQ(used(), 60);
    void* fourth = pgm_stack_push(t.task(), 16);
    void* small = pgm_stack_push(t.task(), 4);
    // The three elements in the area take 60 bytes, the fourth 16 + 8 and the small one 4 + 8.
    EXPECT_EQ(used(), 60 + 24 + 12);
    pgm_stack_pop(t.task(), 1);
    EXPECT_EQ(pgm_stack_elem(t.task(), 0), fourth);
    EXPECT_NE(small, nullptr);
    // Five bytes round up to 8; the last argument chooses the area's 4 extra bytes (12) or the
    // block's 8 (16).
    EXPECT_EQ(pgm_stack_elem_bytes(t.task(), 5, 1), 12);
    EXPECT_EQ(pgm_stack_elem_bytes(t.task(), 5, 0), 16);
}

TEST_F(EvaluationStack, AnEmptyElementTakesOneWordAndTheEndCountsAsInside)
{
    make(64);
    EXPECT_EQ(pgm_stack_contains(t.task(), t.task()->evalStack->end), 1);
    char* empty = static_cast<char*>(pgm_stack_push(t.task(), 0));
    // top points at the element's size word, and the data begins 4 bytes after it, even when there
    // is none.
    EXPECT_EQ(empty, t.task()->evalStack->top + 4);
    EXPECT_EQ(used(), 4);
    EXPECT_EQ(pgm_stack_elem_size(t.task(), 0), 0);
}

TEST_F(EvaluationStack, FreeingReturnsEveryByteToTheHeap)
{
    int32_t freeBefore = 0;
    int32_t holes = 0;
    // Taken before make, because the area itself also comes from the heap.
    pgm_heap_stat(t.task(), &freeBefore, &holes);
    make(40);
    // With 40 bytes of area, two of the five elements fit and three need overflow blocks, so
    // freeing has both kinds to return.
    for (int i = 0; i < 5; ++i)
        pgm_stack_push(t.task(), 16);
    pgm_stack_free(t.task());
    EXPECT_EQ(t.task()->evalStack, nullptr);
    int32_t freeAfter = 0;
    pgm_heap_stat(t.task(), &freeAfter, &holes);
    EXPECT_EQ(freeAfter, freeBefore);
}

// Kept outside the fixture because the hook is a plain function that gets no pointer to the test.
std::vector<std::vector<int32_t>> hookCalls;

void record_hook(int32_t owner, int32_t oldState, int32_t newState)
{
    hookCalls.push_back({owner, oldState, newState});
}

TEST_F(EvaluationStack, TheHookHearsOfRealExecutionStateChangesOnly)
{
    hookCalls.clear();
    t.task()->ownerHandle = 77;
    make(64, record_hook);
    EXPECT_EQ(pgm_state_get(t.task()), PGM_STATE_UNINIT);
    EXPECT_EQ(pgm_task_state_get(t.task()), PGM_TASK_EMPTY);
    pgm_state_set(t.task(), PGM_STATE_READY);
    // Setting the same state again must not call the hook, nor must the task state set below, so
    // two calls are expected in all.
    pgm_state_set(t.task(), PGM_STATE_READY);
    pgm_state_set(t.task(), PGM_STATE_EXEC);
    pgm_task_state_set(t.task(), PGM_TASK_LINKED);
    EXPECT_EQ(pgm_task_state_get(t.task()), PGM_TASK_LINKED);
    const std::vector<std::vector<int32_t>> expected{{77, PGM_STATE_UNINIT, PGM_STATE_READY},
                                                     {77, PGM_STATE_READY, PGM_STATE_EXEC}};
    EXPECT_EQ(hookCalls, expected);
}

TEST_F(EvaluationStack, AnAreaOfZeroBytesUsesOverflowBlocksOnly)
{
    make(0);
    void* element = pgm_stack_push(t.task(), 8);
    EXPECT_EQ(used(), 16);
    EXPECT_EQ(pgm_stack_elem(t.task(), 0), element);
}

} // namespace
} // namespace vq7
