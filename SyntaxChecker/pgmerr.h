#pragma once

#include "SyntaxChecker/pgmstatus.h"

#include <cstdint>

// The task error queue: warnings wait in a queue of three, errors empty it into the error log.

namespace vq7 {

constexpr int PGM_ERRCAT_WARNING = 2;
constexpr int PGM_ERRCAT_ERROR = 3;

// The only record kind the error log prints.
constexpr int PGM_ERRKIND_MSG = 4;

// The task name and up to four message parameters.
constexpr int PGM_ERR_MAXPARAMS = 5;

// Room for the task name and four strings of a message record, each with its terminator.
constexpr int PGM_ERR_TEXTSIZE = 152;

// Warnings held back before the oldest reaches the error log.
constexpr int PGM_ERRQUEUE_SIZE = 3;

// Messages about a file after a failed file operation.
constexpr int PGM_MSGNUM_PERMISSION = 301;
constexpr int PGM_MSGNUM_NOFILE = 302;
constexpr int PGM_MSGNUM_NOSPACE = 303;
constexpr int PGM_MSGNUM_IOERROR = 304;

struct PGM_ERRPARAM {
    int32_t type;
    union {
        float real;
        int32_t integer;
        uint32_t textOffset; // a string parameter's offset in its own record's text area
    };
};

// An error record; string parameters refer into its own text area, so a copy stays self-contained.
struct PGM_ERROR {
    int32_t category;
    int32_t kind;
    uint16_t number;
    uint16_t count;
    PGM_ERRPARAM param[PGM_ERR_MAXPARAMS];
    char text[PGM_ERR_TEXTSIZE];
};

struct PGM_ERRQUEUE {
    int32_t count;
    PGM_ERROR entry[PGM_ERRQUEUE_SIZE];
};

// The text of a string parameter of the record.
const char* pgm_err_text(const PGM_ERROR* record, int param);

void pgm_err_fill(PGM_TASK* task, int category, const PGM_MSG* message, PGM_ERROR* record);
void pgm_err_report(PGM_TASK* task, int category, const PGM_MSG* message);
void pgm_err_raise(PGM_TASK* task, int category, const PGM_ERROR* record);
void pgm_err_push(PGM_TASK* task, const PGM_ERROR* record);
void pgm_err_pop(PGM_TASK* task, int silent, int all);
void pgm_err_file(PGM_TASK* task, const char* fileName, int reportNow, PGM_ERROR* record);

int pgm_errqueue_init(PGM_TASK* task);
void pgm_errqueue_free(PGM_TASK* task);

} // namespace vq7
