/*
 * Builds error records from messages and decides when they reach the error log. pgm_err_report
 * turns a message into a record with pgm_err_fill and hands it to pgm_err_raise, which queues a
 * warning but writes an error at once, after the warnings still waiting. The queue belongs to the
 * task, so pgm_errqueue_init must have succeeded before a record is pushed, popped or raised.
 */
#include "SyntaxChecker/pgmerr.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmtask.h"

#include <cerrno>
#include <cstring>

namespace vq7 {

namespace {

// Appends a text with its terminator to the record's text area, cut to the room left; returns its offset.
uint32_t pgm_err_append_text(PGM_ERROR* record, uint32_t* used, const char* text)
{
    const uint32_t offset = *used;
    const size_t room = PGM_ERR_TEXTSIZE - offset;
    // When the area is full, the last text ended with its terminator in the final byte, so that
    // offset reads as an empty string.
    if (room == 0)
        return PGM_ERR_TEXTSIZE - 1;
    // One byte is kept for the terminator: at offset 140 the room is 12, so up to 11 characters
    // fit and the next offset is at most 152.
    const size_t length = strnlen(text, room - 1);
    memcpy(record->text + offset, text, length);
    record->text[offset + length] = '\0';
    *used = static_cast<uint32_t>(offset + length + 1);
    return offset;
}

PGM_ERRQUEUE* pgm_err_queue(PGM_TASK* task)
{
    VQ7_CHECK("pgmsm", task->errQueue != nullptr, "task->errqueue != NULL");
    return task->errQueue;
}

} // namespace

const char* pgm_err_text(const PGM_ERROR* record, int param)
{
    const uint32_t offset = record->param[param].textOffset;
    return offset < PGM_ERR_TEXTSIZE ? record->text + offset : "";
}

void pgm_err_fill(PGM_TASK* task, int category, const PGM_MSG* message, PGM_ERROR* record)
{
    memset(record, 0, sizeof *record);
    record->category = category;
    record->kind = PGM_ERRKIND_MSG;
    record->number = static_cast<uint16_t>(message->number);
    record->count = 1;
    uint32_t used = 0;
    record->param[0].type = PGM_PARTYPE_STRING;
    char taskName[PGM_NAME_MAXLEN + 1];
    snprintf(taskName, sizeof taskName, "%s", task->name);
    record->param[0].textOffset = pgm_err_append_text(record, &used, taskName);
    // Slot 0 holds the task name, so message parameter i goes to slot i + 1, and PGM_MSG_MAXPARAMS
    // must stay below PGM_ERR_MAXPARAMS.
    for (int i = 0; i < message->count && i < PGM_MSG_MAXPARAMS; ++i) {
        const PGM_MSGPARAM& source = message->param[i];
        PGM_ERRPARAM& slot = record->param[record->count];
        slot.type = source.type;
        if (source.type == PGM_PARTYPE_REAL)
            slot.real = source.real;
        else if (source.type == PGM_PARTYPE_INT)
            slot.integer = source.integer;
        else if (source.type == PGM_PARTYPE_STRING)
            slot.textOffset = pgm_err_append_text(record, &used, source.text);
        ++record->count;
    }
}

void pgm_err_push(PGM_TASK* task, const PGM_ERROR* record)
{
    PGM_ERRQUEUE* queue = pgm_err_queue(task);
    // With three warnings waiting, the oldest goes to the log first, which frees the slot written
    // below.
    if (queue->count >= PGM_ERRQUEUE_SIZE)
        pgm_err_pop(task, 0, 0);
    queue->entry[queue->count] = *record;
    ++queue->count;
}

// Removes from the front, so records leave oldest first: one per call, or the whole queue when all
// is set. With silent they are dropped without being logged.
void pgm_err_pop(PGM_TASK* task, int silent, int all)
{
    PGM_ERRQUEUE* queue = pgm_err_queue(task);
    while (queue->count > 0) {
        if (!silent)
            elog_write_x(&queue->entry[0]);
        for (int i = 1; i < queue->count; ++i)
            queue->entry[i - 1] = queue->entry[i];
        --queue->count;
        if (!all)
            break;
    }
}

void pgm_err_raise(PGM_TASK* task, int category, const PGM_ERROR* record)
{
    // The category argument decides here, not the one stored in the record.
    if (category == PGM_ERRCAT_WARNING) {
        pgm_err_push(task, record);
        return;
    }
    // Emptying the queue first keeps the log in the order of events: earlier warnings come before
    // the error.
    pgm_err_pop(task, 0, 1);
    elog_write_x(record);
}

void pgm_err_report(PGM_TASK* task, int category, const PGM_MSG* message)
{
    PGM_ERROR record;
    pgm_err_fill(task, category, message, &record);
    pgm_err_raise(task, category, &record);
}

void pgm_err_file(PGM_TASK* task, const char* fileName, int reportNow, PGM_ERROR* record)
{
    // Saved first, because later calls may change errno; for the same reason callers must come
    // here straight from the failed operation.
    const int errorNumber = errno;
    PGM_MSG message;
    if (errorNumber == ENOENT)
        pgm_msg_make(task, &message, PGM_MSGNUM_NOFILE, 1, PGM_PARTYPE_STRING, fileName);
    else if (errorNumber == EACCES)
        pgm_msg_make(task, &message, PGM_MSGNUM_PERMISSION, 1, PGM_PARTYPE_STRING, fileName);
    else if (errorNumber == ENOSPC)
        pgm_msg_make(task, &message, PGM_MSGNUM_NOSPACE, 1, PGM_PARTYPE_STRING, fileName);
    else
        pgm_msg_make(task, &message, PGM_MSGNUM_IOERROR, 2, PGM_PARTYPE_INT, errorNumber, PGM_PARTYPE_STRING, fileName);
    // Reporting and filling the caller's record are independent: either, both or neither may be
    // asked for.
    if (reportNow)
        pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
    if (record != nullptr)
        pgm_err_fill(task, PGM_ERRCAT_ERROR, &message, record);
}

int pgm_errqueue_init(PGM_TASK* task)
{
    void* block = pgm_heap_alloc_sys(task, sizeof(PGM_ERRQUEUE));
    if (block == nullptr)
        return PGM_TELL_MEMFULL;
    task->errQueue = static_cast<PGM_ERRQUEUE*>(block);
    // A count of 0 is enough, since entries are read only below it.
    task->errQueue->count = 0;
    return OK;
}

// Warnings still queued are discarded without being logged. Clearing the pointer makes a second
// call do nothing.
void pgm_errqueue_free(PGM_TASK* task)
{
    if (task->errQueue == nullptr)
        return;
    pgm_heap_free(task, task->errQueue, sizeof(PGM_ERRQUEUE));
    task->errQueue = nullptr;
}

} // namespace vq7
