/*
 * Hands out interrupt numbers, ties them to trap routines, and carries incoming events to a
 * waiting level or a trap call. All of it works on the task's execution state: intMap leads from a
 * number to a slot, the slot holds the connection and its flags, and a ring holds events until a
 * trap can run. pgmexe_connect allocates and connects a number, pgmexe_useino then activates it
 * and pgmexe_iwatch wakes it; before that pgmexe_event puts nothing for it in the ring.
 * pgmexe_dispatch_trap takes the oldest event from the ring and pushes the trap's call.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmstack.h"

#include <cstring>

namespace vq7 {

namespace {

// An interrupt number: the owning task's number in the low byte, the map index in bits 8..14.
constexpr int32_t kTaskBits = 0xFF;
constexpr int kIndexShift = 8;
// Seven bits keep the largest number at 127 * 256 + 255 = 32767, which still fits the int16_t that
// event_number reads.
constexpr int32_t kIndexBits = 0x7F;

// Part code of the trap routine's call.
constexpr int32_t kPartTrapStarted = 8;

PGM_EXESTATE* interrupt_state_of(PGM_TASK* task)
{
    return task->exeState;
}

// The map index of a number of this task, -1 when the number belongs elsewhere.
int32_t index_of(PGM_TASK* task, int32_t number)
{
    if (number < 0 || (number & kTaskBits) != (task->taskNumber & kTaskBits))
        return -1;
    const int32_t index = (number >> kIndexShift) & kIndexBits;
    // Bits above 14 must be clear: 33538 >> 8 is 131 but masks to 3, so it is refused instead of
    // being taken for index 3.
    return (number >> kIndexShift) == index ? index : -1;
}

// The slot of an allocated number of this task, or the status that refuses it.
int slot_of(PGM_TASK* task, int32_t number, PGM_INTSLOT** slot)
{
    const int32_t index = index_of(task, number);
    if (index < 0)
        return REAL_TELL_UNKINTNO;
    const int32_t at = interrupt_state_of(task)->intMap[index];
    // Map entries of 0 and up are slot positions; negative ones are free indexes, and their value
    // gives the order of reuse.
    if (at < 0)
        return REAL_TELL_INONOTUSE;
    *slot = &interrupt_state_of(task)->slots[at];
    return OK;
}

int connected_slot(PGM_TASK* task, int32_t number, PGM_INTSLOT** slot)
{
    const int status = slot_of(task, number, slot);
    if (status != OK)
        return status;
    return (*slot)->trap != nullptr ? OK : REAL_TELL_INONOTCON;
}

// Only a number in use can be put to sleep or woken.
int set_asleep(PGM_TASK* task, int32_t number, int32_t asleep)
{
    PGM_INTSLOT* slot = nullptr;
    const int status = connected_slot(task, number, &slot);
    if (status != OK)
        return status;
    if (!slot->inUse)
        return REAL_TELL_INONOTACT;
    slot->asleep = asleep;
    return OK;
}

int16_t event_number(const void* event)
{
    int16_t number = 0;
    memcpy(&number, static_cast<const char*>(event) + PGMEXE_EVENT_NUMBER_AT, sizeof number);
    return number;
}

// A level whose waiting built-in routine awaits the number gets the whole event.
int deliver_to_level(PGM_TASK* task, int16_t number, const void* event, const PGM_INTSLOT* slot, bool* taken)
{
    PGM_EXESTATE* state = interrupt_state_of(task);
    for (PGM_EXLEVEL& level : state->levels) {
        if (!pgmexe_level_active(task, level.level) || level.awaited != number)
            continue;
        *taken = true;
        level.changed = slot->changed;
        // The event already counts as taken here, so a full level queue is reported to the sender
        // and the event does not go to the ring instead.
        if (level.eventCount >= PGMEXE_LEVEL_EVENTS)
            return PGM_TELL_INTQUEFULL;
        level.eventDelayed[level.eventCount] = pgm_state_get(task) == PGM_STATE_STOPPED ? 1 : 0;
        memcpy(level.events[level.eventCount++], event, PGMEXE_EVENT_BYTES);
        return OK;
    }
    *taken = false;
    return OK;
}

bool any_stepping_frame(const PGM_EXLEVEL* level)
{
    for (const PGM_RTNFRAME* frame = level->frame; frame != nullptr; frame = frame->outer) {
        // Counts only routines that have a node and whose frame runs in a mode other than
        // PGM_MODE_CONT.
        if (frame->routine->node != nullptr && frame->mode != PGM_MODE_CONT)
            return true;
    }
    return false;
}

PGM_SYMBOL* trap_symbol(PGM_INFNODE* connect)
{
    return connect->word[1].sym;
}

// A module variable may be connected to one trap only once; routine data and copies on the evaluation stack are not
// checked.
bool already_connected(PGM_TASK* task, PGM_SYMBOL* trap, const PGM_DATAREF& ref)
{
    if (pgm_stack_contains(task, ref.address))
        return false;
    for (const PGM_INTSLOT& slot : interrupt_state_of(task)->slots) {
        if (slot.allocated && slot.trap == trap && slot.address == ref.address)
            return true;
    }
    return false;
}

// Returns OK although an error is raised: the error travels through pgmexe_raise, not through the
// status.
int raise_plain(PGM_TASK* task, int number)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 0);
    pgmexe_raise(task, number, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

// Second pass of pgmexe_connect: the evaluated target reference lies on top of the evaluation
// stack. It is copied out before the pop, and all checks on it come before a number is allocated,
// so a refused connect uses up no number.
int finish_connect(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_SYMBOL* trap = trap_symbol(entry->object);
    PGM_DATAREF ref{};
    memcpy(&ref, pgm_stack_elem(task, 0), sizeof ref);
    pgm_stack_pop(task, 1);
    if (ref.kind == PGMEXE_REF_PERSISTENT)
        return raise_plain(task, ERR_CNTNOTVAR);
    if (ref.kind != PGMEXE_REF_MEMORY)
        return raise_plain(task, ERR_NOTPRES);
    if (already_connected(task, trap, ref))
        return raise_plain(task, ERR_ALRDYCNT);
    int32_t number = 0;
    if (pgmexe_getino(task, &number) != OK)
        return raise_plain(task, ERR_INOMAX);
    // The program variable receives the number as a float, which holds every value up to 32767
    // exactly.
    const auto value = static_cast<float>(number);
    memcpy(ref.address, &value, sizeof value);
    PGM_INTSLOT* slot = nullptr;
    slot_of(task, number, &slot);
    slot->trap = trap;
    PGM_INFNODE* name = pgminf_find_kind20(task, entry->object->word[0].node);
    slot->variable = name != nullptr ? name->word[1].sym : nullptr;
    slot->address = ref.address;
    return OK;
}

} // namespace

// Takes the index whose map entry is -1 and the first unallocated slot. Both searches finish
// before anything changes, so a failure leaves the state as it was. With free entries -1, -2, -3
// and freeOrder -3, the first is taken, the others move up to -1 and -2, and freeOrder becomes -2.
// For index 3 and task number 2 the result is 3 * 256 + 2 = 770.
int pgmexe_getino(PGM_TASK* task, int32_t* number)
{
    PGM_EXESTATE* state = interrupt_state_of(task);
    int32_t index = -1;
    for (int32_t i = 0; i < PGMEXE_INTNUMBERS && index < 0; ++i) {
        if (state->intMap[i] == -1)
            index = i;
    }
    if (index < 0)
        return ERROR;
    int32_t slot = -1;
    for (int32_t i = 0; i < PGMEXE_INTSLOTS && slot < 0; ++i) {
        if (!state->slots[i].allocated)
            slot = i;
    }
    if (slot < 0)
        return REAL_TELL_INTLISTFULL;
    // This also lifts the chosen entry from -1 to 0, which would read as slot 0 until the
    // assignment below replaces it.
    for (int32_t& entry : state->intMap) {
        if (entry < 0)
            ++entry;
    }
    ++state->freeOrder;
    state->intMap[index] = slot;
    PGM_INTSLOT& taken = state->slots[slot];
    taken.allocated = 1;
    taken.reserved = taken.inUse = taken.changed = 0;
    // The slot may still hold the address of an earlier connection; with no trap set,
    // already_connected cannot match it.
    taken.trap = nullptr;
    taken.asleep = 1;
    *number = (index << kIndexShift) + (task->taskNumber & kTaskBits);
    return OK;
}

// The freed index is reused last: it takes the counter's new value.
int pgmexe_dropino(PGM_TASK* task, int32_t number)
{
    PGM_INTSLOT* slot = nullptr;
    const int status = slot_of(task, number, &slot);
    if (status != OK)
        return status;
    PGM_EXESTATE* state = interrupt_state_of(task);
    for (PGM_EXLEVEL& level : state->levels) {
        if (pgmexe_level_active(task, level.level) && level.awaited == number) {
            level.awaited = -1;
            level.eventCount = 0;
        }
    }
    // Closes the gaps in the ring while keeping the order of the other events. The write position
    // never passes the read position, and both may be the same element, hence memmove.
    int32_t kept = 0;
    for (int32_t i = 0; i < state->ringCount; ++i) {
        const char* element = state->ring[(state->ringHead + i) % PGMEXE_RING_EVENTS];
        if (event_number(element) == number)
            continue;
        memmove(state->ring[(state->ringHead + kept++) % PGMEXE_RING_EVENTS], element, PGMEXE_RING_BYTES);
    }
    state->ringCount = kept;
    slot->allocated = 0;
    state->intMap[index_of(task, number)] = --state->freeOrder;
    return OK;
}

int pgmexe_useino(PGM_TASK* task, int32_t number)
{
    PGM_INTSLOT* slot = nullptr;
    const int status = connected_slot(task, number, &slot);
    if (status != OK)
        return status;
    if (slot->inUse)
        return REAL_TELL_INOINUSE;
    slot->inUse = 1;
    slot->changed = 0;
    // A newly activated number starts asleep, so its events are dropped until pgmexe_iwatch is
    // called.
    slot->asleep = 1;
    return OK;
}

int pgmexe_isleep(PGM_TASK* task, int32_t number)
{
    return set_asleep(task, number, 1);
}

int pgmexe_iwatch(PGM_TASK* task, int32_t number)
{
    return set_asleep(task, number, 0);
}

int pgmexe_event(PGM_TASK* task, const void* event, int discardWhenStopped)
{
    PGM_EXESTATE* state = interrupt_state_of(task);
    const int16_t number = event_number(event);
    PGM_INTSLOT* slot = nullptr;
    if (slot_of(task, number, &slot) != OK)
        return PGM_TELL_UNKMSGID;
    bool taken = false;
    // A waiting level comes first, before the reserved, inUse and asleep flags are looked at, so
    // it gets events even for a number that is reserved or asleep.
    const int status = deliver_to_level(task, number, event, slot, &taken);
    if (taken)
        return status;
    if (slot->reserved || !slot->inUse)
        return PGM_TELL_UNKMSGID;
    if (slot->asleep)
        return OK;
    // Not only this event is dropped: the events already waiting in the ring are discarded too,
    // and the sender still gets OK.
    if ((discardWhenStopped && pgm_state_get(task) == PGM_STATE_STOPPED) || !pgmexe_can_queue(task)) {
        state->ringHead = state->ringCount = 0;
        return OK;
    }
    if (state->ringCount >= PGMEXE_RING_EVENTS)
        return PGM_TELL_INTQUEFULL;
    memcpy(state->ring[(state->ringHead + state->ringCount) % PGMEXE_RING_EVENTS], event, PGMEXE_RING_BYTES);
    ++state->ringCount;
    return OK;
}

// Looks through the frames of every level from the innermost outwards, whereas pgmexe_intr_allowed
// looks at the innermost level alone.
int pgmexe_can_queue(PGM_TASK* task)
{
    for (PGM_EXLEVEL* level = interrupt_state_of(task)->innermost; level != nullptr; level = level->outer) {
        if (any_stepping_frame(level))
            return 0;
    }
    return 1;
}

int pgmexe_intr_allowed(PGM_TASK* task)
{
    PGM_EXLEVEL* level = interrupt_state_of(task)->innermost;
    return level == nullptr || !any_stepping_frame(level) ? 1 : 0;
}

int pgmexe_intr_on(PGM_TASK* task)
{
    interrupt_state_of(task)->levels[PGM_EXLEV_NORMAL].dispatch = 1;
    return OK;
}

// Switches off dispatching on the normal level only; events are still accepted into the ring
// meanwhile.
int pgmexe_intr_off(PGM_TASK* task)
{
    interrupt_state_of(task)->levels[PGM_EXLEV_NORMAL].dispatch = 0;
    return OK;
}

// Returns 0 when no trap was started and 1 when its call was pushed; a full stack gives the result
// of pgmexe_raise_full.
int pgmexe_dispatch_trap(PGM_TASK* task)
{
    PGM_EXESTATE* state = interrupt_state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    if (level == nullptr || !level->dispatch || state->ringCount == 0 || state->pcFresh || !pgmexe_intr_allowed(task))
        return 0;
    memcpy(state->currentEvent, state->ring[state->ringHead], PGMEXE_RING_BYTES);
    state->ringHead = (state->ringHead + 1) % PGMEXE_RING_EVENTS;
    --state->ringCount;
    const int16_t number = event_number(state->currentEvent);
    PGM_INTSLOT* slot = nullptr;
    // The event has already left the ring, so one whose number is no longer allocated or has no
    // trap is consumed without effect.
    if (slot_of(task, number, &slot) != OK || slot->trap == nullptr)
        return 0;
    if (task->intnoSymbol != nullptr) {
        const auto value = static_cast<float>(number);
        void* storage = pgmexe_data_address(task, task->intnoSymbol);
        if (storage != nullptr)
            memcpy(storage, &value, sizeof value);
    }
    pgmexe_enter_level(task, PGM_EXLEV_TRAP);
    PGM_EXENTRY call{};
    call.kind = PGMEXE_TRAPCALL;
    call.object = static_cast<PGM_INFNODE*>(slot->trap->node);
    call.part = kPartTrapStarted;
    call.access = PGMEXE_VALUE;
    call.mark = pgmexe_stack_mark(task);
    call.routine = slot->trap;
    if (!pgmexe_push(task, &call))
        return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    return 1;
}

// Runs twice for one statement. With state 0 it checks the trap and schedules the evaluation of
// the target variable; with any other state it goes on to finish_connect.
int pgmexe_connect(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_SYMBOL* trap = trap_symbol(entry->object);
    if (trap == nullptr || pgmsym_is_generated(task, trap->name))
        return raise_plain(task, ERR_EXECPHR);
    if (entry->state != 0)
        return finish_connect(task, entry);
    if (trap->kind == PGM_SYM_REFERENCE) {
        PGM_MSG message;
        pgm_msg_make(task, &message, ERR_REFUNKTRP, 1, PGM_PARTYPE_STRING, trap->name);
        pgmexe_raise(task, ERR_REFUNKTRP, &message, PGMEXE_RECOVER_PROGRAM);
        return OK;
    }
    // The entry goes back with state 1 beneath the target expression, so the expression runs first
    // and leaves its reference for the second pass.
    if (!pgmexe_push_again(task, entry, 1) ||
        !pgmexe_push_new(task, PGMEXE_EXPR, 0, entry->object->word[0].node, PGMEXE_PART_TARGET, PGMEXE_REFERENCE,
                         nullptr))
        return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    return OK;
}

// Once reserved, a number's events reach only a level that awaits it; otherwise pgmexe_event
// refuses them. The result is 1 or 0, not a status code.
int pgmexe_reserve_wait(PGM_TASK* task, int32_t number)
{
    PGM_INTSLOT* slot = nullptr;
    if (slot_of(task, number, &slot) != OK)
        return 0;
    slot->reserved = 1;
    return 1;
}

} // namespace vq7
