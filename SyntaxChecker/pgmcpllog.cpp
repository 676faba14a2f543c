/*
 * Writes the messages of one compile pass to a text file, from opening it to closing it. All
 * output runs through one function that drops the text when the log is disabled or has no file, so
 * callers need no check of their own. A message is counted before its prefix is written, because
 * the count decides whether prefix and text still reach the file.
 */
#include "SyntaxChecker/pgmcpllog.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstdarg>

namespace vq7 {

namespace {

void pgmcpl_log_write_failed(PGM_TASK* task, PGM_CPLLOG* log)
{
    // Disabling the log here keeps the rest of the pass from failing and reporting the same file
    // error again.
    pgm_err_file(task, log->path.c_str(), 1, nullptr);
    log->writeError = 1;
    log->disabled = 1;
}

void pgmcpl_log_vprintf(PGM_TASK* task, PGM_CPLLOG* log, const char* format, va_list args)
{
    if (log->disabled || log->file == nullptr)
        return;
    if (vfprintf(log->file, format, args) < 0)
        pgmcpl_log_write_failed(task, log);
}

} // namespace

char pgmcpl_log_letter(int severity)
{
    switch (severity) {
    case 1:
        return PGM_CPLLOG_WARNING;
    case 2:
        return PGM_CPLLOG_ERROR;
    case 3:
        return PGM_CPLLOG_FATAL;
    case 4:
        return PGM_CPLLOG_SYSTEM;
    default:
        return '?';
    }
}

std::string pgmcpl_log_name(const PGM_TASK* task, const PGM_CPLLOG* log)
{
    std::string name = task->workFolder + "/pgmcpl" + std::to_string(task->taskNumber);
    // Stream 0 adds no letter, so stream 1 of task 3 gives pgmcpl3B.log.
    if (log->streamNumber != 0)
        name += static_cast<char>('A' + log->streamNumber);
    return name + ".log";
}

int pgmcpl_log_open(PGM_TASK* task, PGM_CPLLOG* log)
{
    log->path = pgmcpl_log_name(task, log);
    log->messageCount = 0;
    log->writeError = 0;
    log->disabled = 0;
    log->file = fopen(log->path.c_str(), "w");
    if (log->file == nullptr) {
        pgm_err_file(task, log->path.c_str(), 1, nullptr);
        log->disabled = 1;
        return PGM_TELL_FILNOTOPEN;
    }
    return OK;
}

void pgmcpl_log_close(PGM_TASK* task, PGM_CPLLOG* log)
{
    // Closing flushes buffered text, so a full disk may show up no earlier than here.
    if (log->file != nullptr && fclose(log->file) != 0) {
        pgm_err_file(task, log->path.c_str(), 1, nullptr);
        log->writeError = 1;
    }
    log->file = nullptr;
    log->disabled = 1;
}

void pgmcpl_log_message(PGM_TASK* task, PGM_CPLLOG* log, int line, int column)
{
    // The count also grows while the log is disabled or has no file, which lets a caller use it as
    // an error sign.
    ++log->messageCount;
    // Testing for equality writes the notice once; message 101 finds the log already disabled.
    if (log->messageCount != PGM_CPLLOG_MAXMESSAGES)
        return;
    pgmcpl_log_line(task, log, PGM_CPLLOG_ERROR, line, column);
    pgmcpl_log_printf(task, log, "Further messages suppressed");
    pgmcpl_log_end(task, log);
    log->disabled = 1;
}

void pgmcpl_log_line(PGM_TASK* task, PGM_CPLLOG* log, char letter, int line, int column)
{
    pgmcpl_log_printf(task, log, "%c, line = %i, column = %i: ", letter, line, column);
}

void pgmcpl_log_printf(PGM_TASK* task, PGM_CPLLOG* log, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    pgmcpl_log_vprintf(task, log, format, args);
    va_end(args);
}

void pgmcpl_log_end(PGM_TASK* task, PGM_CPLLOG* log)
{
    pgmcpl_log_printf(task, log, "\n");
}

void pgmcpl_log_report(PGM_TASK* task, PGM_CPLLOG* log, char letter, int line, int column, const char* format, ...)
{
    pgmcpl_log_message(task, log, line, column);
    pgmcpl_log_line(task, log, letter, line, column);
    va_list args;
    va_start(args, format);
    pgmcpl_log_vprintf(task, log, format, args);
    va_end(args);
    pgmcpl_log_end(task, log);
}

} // namespace vq7
