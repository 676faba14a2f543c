#pragma once

#include <cstdint>

// Regular expressions compiled into a small byte program in the caller's buffer and matched by backtracking,
// anchored at a position; the symbol cursors filter names with them.

namespace vq7 {

struct PGM_TASK;

struct REGEXPR_PATTERN {
    uint8_t* buffer;
    int32_t allocated;
    int32_t used;
    const uint8_t* translate; // 256 bytes, or none
    bool usesRegisters;
};

constexpr int REGEXPR_REGISTERS = 10;

struct REGEXPR_REGS {
    int32_t start[REGEXPR_REGISTERS];
    int32_t end[REGEXPR_REGISTERS];
};

constexpr int32_t REGEXPR_SYNTAX = 67;
constexpr int32_t REGEXPR_NO_MATCH = -1;
constexpr int32_t REGEXPR_EXHAUSTED = -2;
// Failure points alone do not bound a match: a pattern such as "(a*)*b" backtracks exponentially within them.
constexpr int32_t REGEXPR_STEP_BUDGET = 1000000;

int32_t regexpr_set_syntax(PGM_TASK* task, int32_t syntax);
// Returns none on success, else the message; the record then holds the program as far as it got.
const char* regexpr_compile(PGM_TASK* task, const char* pattern, int32_t length, REGEXPR_PATTERN* record);
int32_t regexpr_match(PGM_TASK* task, REGEXPR_PATTERN* record, const char* text, int32_t length, int32_t position,
                      REGEXPR_REGS* registers);
int32_t regexpr_match_2(PGM_TASK* task, REGEXPR_PATTERN* record, const char* text1, int32_t length1,
                        const char* text2, int32_t length2, int32_t position, REGEXPR_REGS* registers, int32_t stop);

} // namespace vq7
