#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The compile log: one text file per compile pass in the task's work folder, read back by the main program after a
// syntax check. Its name and line format are an interface of the library.

namespace vq7 {

// The message that takes the place of the 100th and ends the log for the pass.
constexpr int32_t PGM_CPLLOG_MAXMESSAGES = 100;

// Severity letters of log lines.
constexpr char PGM_CPLLOG_WARNING = 'W';
constexpr char PGM_CPLLOG_ERROR = 'E';
constexpr char PGM_CPLLOG_FATAL = 'F';
constexpr char PGM_CPLLOG_SYSTEM = 'S';
constexpr char PGM_CPLLOG_INFO = 'I';

// The log fields of a compile stream; stream 0 is the task's main stream.
struct PGM_CPLLOG {
    int32_t streamNumber = 0;
    FILE* file = nullptr;
    std::string path;
    int32_t messageCount = 0;
    int32_t disabled = 0;
    int32_t writeError = 0;
};

// The letter of a severity: W, E, F and S for 1 to 4, ? for any other.
char pgmcpl_log_letter(int severity);

// The log's file name: "<work folder>/pgmcpl<task>.log", or "<work folder>/pgmcpl<task><A + stream>.log".
std::string pgmcpl_log_name(const PGM_TASK* task, const PGM_CPLLOG* log);

// Creates the log (truncating an old one) and starts the pass's message count at 0; -1204 with a file error
// reported when the file cannot be created.
int pgmcpl_log_open(PGM_TASK* task, PGM_CPLLOG* log);
// Closes the log; a failed close is reported and sets the write-error flag. The log is disabled afterwards.
void pgmcpl_log_close(PGM_TASK* task, PGM_CPLLOG* log);
// Counts a message before its line is written; the 100th becomes "Further messages suppressed" and disables the log.
void pgmcpl_log_message(PGM_TASK* task, PGM_CPLLOG* log, int line, int column);
void pgmcpl_log_line(PGM_TASK* task, PGM_CPLLOG* log, char letter, int line, int column);
void pgmcpl_log_printf(PGM_TASK* task, PGM_CPLLOG* log, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void pgmcpl_log_end(PGM_TASK* task, PGM_CPLLOG* log);

// One whole message: counted, then prefix, text and line break.
void pgmcpl_log_report(PGM_TASK* task, PGM_CPLLOG* log, char letter, int line, int column, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

} // namespace vq7
