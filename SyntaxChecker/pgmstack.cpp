/*
 * Keeps a task's evaluation stack, whose elements lie in a fixed area filled from its end
 * downwards. When an element does not fit, it goes into a heap block of its own, and later
 * elements follow into blocks until these are all popped, so blocks are always newer than area
 * elements. Popping, finding and clearing rely on that order. The stack header also counts used
 * bytes with their highest mark and holds the execution and task states.
 */
#include "SyntaxChecker/pgmstack.h"

#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstring>

namespace vq7 {

namespace {

// The link to the next older block is an offset from the task's heap, with 0 for none. The size is
// the rounded data size without the header.
struct StackBlock {
    uint32_t next;
    int32_t size;
};

// Leaves room for the 3 bytes added in rounding and for the block header, so neither sum passes
// INT32_MAX.
constexpr int32_t kElementBytesMax = INT32_MAX - PGM_STACK_BLOCK_HEADER - 3;

// Rounds up to a multiple of 4: 5 becomes (5 + 3) / 4 * 4 = 8, and 8 stays 8. Zero and negative
// sizes give 0.
int32_t pgm_stack_round(int32_t size)
{
    return size <= 0 ? 0 : (size + 3) / 4 * 4;
}

StackBlock* pgm_stack_block(PGM_TASK* task, uint32_t offset)
{
    return offset == 0 ? nullptr : reinterpret_cast<StackBlock*>(reinterpret_cast<char*>(task->heap) + offset);
}

uint32_t pgm_stack_offset(PGM_TASK* task, StackBlock* block)
{
    return static_cast<uint32_t>(reinterpret_cast<char*>(block) - reinterpret_cast<char*>(task->heap));
}

char* pgm_stack_data(StackBlock* block)
{
    return reinterpret_cast<char*>(block) + PGM_STACK_BLOCK_HEADER;
}

// An area element starts with the offset of the top before its push, counted from the base. That
// is how a pop finds the older element without a stored size.
char* pgm_stack_previous_top(PGM_EVALSTACK* stack, const char* element)
{
    uint32_t offset = 0;
    memcpy(&offset, element, sizeof offset);
    return stack->base + offset;
}

void pgm_stack_raise_mark(PGM_EVALSTACK* stack)
{
    if (stack->used > stack->highWater)
        stack->highWater = stack->used;
}

void pgm_stack_pop_block(PGM_TASK* task, PGM_EVALSTACK* stack)
{
    StackBlock* block = pgm_stack_block(task, stack->overflow);
    // Link and size must be read before the block is freed. The bytes taken off are exactly those
    // the push added.
    stack->overflow = block->next;
    stack->used -= block->size + PGM_STACK_BLOCK_HEADER;
    pgm_heap_free(task, block, static_cast<uint32_t>(block->size + PGM_STACK_BLOCK_HEADER));
}

void pgm_stack_pop_one(PGM_TASK* task, PGM_EVALSTACK* stack)
{
    // Blocks hold the newest elements, so they go before anything in the area.
    if (stack->overflow != 0) {
        pgm_stack_pop_block(task, stack);
        return;
    }
    if (stack->top >= stack->end)
        return;
    stack->top = pgm_stack_previous_top(stack, stack->top);
    stack->used = static_cast<int32_t>(stack->end - stack->top);
}

// The element k steps below the newest: an overflow block, or an element address in the area.
struct StackPosition {
    StackBlock* block;
    char* element;
};

// 0 is the newest element, -1 the one below. With two blocks over the area, -2 steps past both:
// the block becomes null and the element is still the area's top, which is the right one.
StackPosition pgm_stack_find(PGM_TASK* task, PGM_EVALSTACK* stack, int32_t number)
{
    StackPosition position{pgm_stack_block(task, stack->overflow), stack->top};
    for (int32_t step = number; step < 0; ++step) {
        if (position.block != nullptr)
            position.block = pgm_stack_block(task, position.block->next);
        else
            position.element = pgm_stack_previous_top(stack, position.element);
    }
    return position;
}

} // namespace

int pgm_stack_init(PGM_TASK* task, int32_t areaBytes, PGM_STATEHOOK hook)
{
    auto* stack = static_cast<PGM_EVALSTACK*>(pgm_heap_alloc(task, sizeof(PGM_EVALSTACK)));
    if (stack == nullptr)
        return PGM_TELL_MEMFULL;
    memset(stack, 0, sizeof *stack);
    stack->taskState = PGM_TASK_EMPTY;
    stack->hook = hook;
    // Attached before the area is allocated, so that pgm_stack_free can clean up if that
    // allocation fails.
    task->evalStack = stack;
    const int32_t size = pgm_stack_round(areaBytes);
    // With a size of 0 there is no area, base, top and end are equal, and elements go into heap
    // blocks.
    if (size > 0) {
        stack->base = static_cast<char*>(pgm_heap_alloc(task, static_cast<uint32_t>(size)));
        if (stack->base == nullptr) {
            pgm_stack_free(task);
            return PGM_TELL_MEMFULL;
        }
    }
    stack->end = stack->top = stack->base + size;
    return OK;
}

void pgm_stack_free(PGM_TASK* task)
{
    PGM_EVALSTACK* stack = task->evalStack;
    if (stack == nullptr)
        return;
    // The blocks must be returned while the stack header, which holds the first link, still
    // exists.
    pgm_stack_clear(task);
    if (stack->base != nullptr)
        pgm_heap_free(task, stack->base, static_cast<uint32_t>(stack->end - stack->base));
    pgm_heap_free(task, stack, sizeof(PGM_EVALSTACK));
    task->evalStack = nullptr;
}

void* pgm_stack_push(PGM_TASK* task, int32_t size)
{
    // An element no heap could hold (a frame of a routine with an array of 2 GiB) is refused before its size wraps
    // in the rounding or the block header.
    if (size > kElementBytesMax)
        return nullptr;
    PGM_EVALSTACK* stack = task->evalStack;
    const int32_t bytes = pgm_stack_round(size);
    // The area is used only while no block exists, even if it has room; otherwise an area element
    // could be newer than a block.
    if (stack->overflow == 0 && stack->top - stack->base >= bytes + PGM_STACK_AREA_HEADER) {
        char* element = stack->top - bytes - PGM_STACK_AREA_HEADER;
        // The first push into an area of 1000 bytes stores 1000, the offset of its end, so popping
        // it makes the area empty again.
        const uint32_t previous = static_cast<uint32_t>(stack->top - stack->base);
        memcpy(element, &previous, sizeof previous);
        stack->top = element;
        stack->used = static_cast<int32_t>(stack->end - stack->top);
        pgm_stack_raise_mark(stack);
        return element + PGM_STACK_AREA_HEADER;
    }
    auto* block = static_cast<StackBlock*>(pgm_heap_alloc(task, static_cast<uint32_t>(bytes + PGM_STACK_BLOCK_HEADER)));
    if (block == nullptr)
        return nullptr;
    block->next = stack->overflow;
    block->size = bytes;
    stack->overflow = pgm_stack_offset(task, block);
    stack->used += bytes + PGM_STACK_BLOCK_HEADER;
    pgm_stack_raise_mark(stack);
    return pgm_stack_data(block);
}

void pgm_stack_pop(PGM_TASK* task, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        pgm_stack_pop_one(task, task->evalStack);
}

// Drops what is newer than the given element and keeps the element itself. The address must belong
// to an element still on the stack: if no block matches, all blocks go and the area's top is set
// straight to that element's header, without visiting those in between.
void pgm_stack_pop_to(PGM_TASK* task, void* data)
{
    PGM_EVALSTACK* stack = task->evalStack;
    while (StackBlock* block = pgm_stack_block(task, stack->overflow)) {
        if (pgm_stack_data(block) == data)
            return;
        pgm_stack_pop_block(task, stack);
    }
    stack->top = static_cast<char*>(data) - PGM_STACK_AREA_HEADER;
    stack->used = static_cast<int32_t>(stack->end - stack->top);
}

// Empties the stack but leaves the highest mark, which covers the stack's whole life.
void pgm_stack_clear(PGM_TASK* task)
{
    PGM_EVALSTACK* stack = task->evalStack;
    while (stack->overflow != 0)
        pgm_stack_pop_block(task, stack);
    stack->top = stack->end;
    stack->used = 0;
}

void* pgm_stack_elem(PGM_TASK* task, int32_t number)
{
    const StackPosition position = pgm_stack_find(task, task->evalStack, number);
    if (position.block != nullptr)
        return pgm_stack_data(position.block);
    return position.element + PGM_STACK_AREA_HEADER;
}

int32_t pgm_stack_elem_size(PGM_TASK* task, int32_t number)
{
    PGM_EVALSTACK* stack = task->evalStack;
    const StackPosition position = pgm_stack_find(task, stack, number);
    if (position.block != nullptr)
        return position.block->size;
    if (position.element >= stack->end)
        return 0;
    // This is the rounded size: an element pushed with 10 bytes reports 12.
    return static_cast<int32_t>(pgm_stack_previous_top(stack, position.element) - position.element -
                                PGM_STACK_AREA_HEADER);
}

// Gives what a push of this size adds to the used count, header included, for an element in the
// area or in a block.
int32_t pgm_stack_elem_bytes(PGM_TASK*, int32_t size, int inArea)
{
    return pgm_stack_round(size) + (inArea ? PGM_STACK_AREA_HEADER : PGM_STACK_BLOCK_HEADER);
}

int pgm_stack_contains(PGM_TASK* task, const void* address)
{
    PGM_EVALSTACK* stack = task->evalStack;
    const char* at = static_cast<const char*>(address);
    // The whole area counts, including its unused part and the end address itself.
    if (stack->base != nullptr && at >= stack->base && at <= stack->end)
        return 1;
    for (StackBlock* block = pgm_stack_block(task, stack->overflow); block != nullptr;
         block = pgm_stack_block(task, block->next)) {
        const char* start = reinterpret_cast<const char*>(block);
        if (at >= start && at < pgm_stack_data(block) + block->size)
            return 1;
    }
    return 0;
}

void pgm_stack_usage(PGM_TASK* task, int32_t* used, int32_t* highWater)
{
    *used = task->evalStack->used;
    *highWater = task->evalStack->highWater;
}

void pgm_state_set(PGM_TASK* task, int32_t state)
{
    PGM_EVALSTACK* stack = task->evalStack;
    if (stack == nullptr || stack->state == state)
        return;
    const int32_t old = stack->state;
    // The new state is stored before the hook runs, so a hook that asks for the state gets the new
    // one. Setting the same state again does not call it.
    stack->state = state;
    if (stack->hook != nullptr)
        stack->hook(task->ownerHandle, old, state);
}

int32_t pgm_state_get(PGM_TASK* task)
{
    return task->evalStack != nullptr ? task->evalStack->state : PGM_STATE_UNINIT;
}

// Unlike the execution state, a change here calls no hook, and without a stack it is dropped.
void pgm_task_state_set(PGM_TASK* task, int32_t state)
{
    if (task->evalStack != nullptr)
        task->evalStack->taskState = state;
}

int32_t pgm_task_state_get(PGM_TASK* task)
{
    return task->evalStack != nullptr ? task->evalStack->taskState : PGM_TASK_EMPTY;
}

} // namespace vq7
