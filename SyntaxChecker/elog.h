#pragma once

#include "SyntaxChecker/pgmerr.h"

#include <cstdint>
#include <string>

// The error log: numbered messages and internal inconsistencies, one report per line on standard output.

namespace vq7 {

// How a message parameter is held; a word is an untyped 32-bit value or text reference that the message text types.
constexpr int ELOG_ARG_REAL = PGM_PARTYPE_REAL;
constexpr int ELOG_ARG_INT = PGM_PARTYPE_INT;
constexpr int ELOG_ARG_STRING = PGM_PARTYPE_STRING;
constexpr int ELOG_ARG_WORD = 3;

struct ELOG_ARG {
    int type;
    double real;
    int32_t integer;
    const char* text;
    intptr_t word;
};

// A record of untyped words: the task name text first, then integers or texts as the message expects them.
struct ELOG_WORDRECORD {
    int32_t category;
    uint16_t number;
    uint16_t count;
    intptr_t word[PGM_ERR_MAXPARAMS];
};

int elog_write_x(const PGM_ERROR* record);
int elog_format_param(const ELOG_WORDRECORD* record);
void elog_print_msg(int number, int category, const char* taskName, const ELOG_ARG* args, int argCount);
int elog_writef(const char* module, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The message text of a number, or the text that stands for a missing one.
const char* elog_message_text(int number);

// Formats a message text, taking each conversion's value from the next parameter in the type it asks for; a
// conversion without a parameter prints nothing.
std::string elog_format_message(const char* format, const ELOG_ARG* args, int argCount);

} // namespace vq7
