#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmsym.h"

#include <cstdint>

// What the object cursor stands on, for a client that shows or edits it: the object's class, parts and text, the
// type and symbol it concerns, where it hangs; the routine and parameters of a call; the elements of the expression
// it stands on.

namespace vq7 {

// Parts reported of a class; no class has more.
constexpr int PGM_CURSORINFO_PARTS = 24;
constexpr int PGM_CURSORINFO_TEXTLEN = 200;
constexpr int PGM_CALLINFO_ARGS = 40;

// Tags of the object's text.
constexpr int32_t PGM_INFOTEXT_NONE = 1;
constexpr int32_t PGM_INFOTEXT_NAME = 2;
constexpr int32_t PGM_INFOTEXT_HELD = 4;
constexpr int32_t PGM_INFOTEXT_BUFFER = 8;
constexpr int32_t PGM_INFOTEXT_DIMENSIONS = 16;
constexpr int32_t PGM_INFOTEXT_ROUTINE = 32;

struct PGM_CURSORINFO {
    int32_t objectClass;
    int32_t placeholder;
    int32_t partCount;
    int32_t held[PGM_CURSORINFO_PARTS]; // in the class's part order
    int32_t textTag;
    char text[PGM_CURSORINFO_TEXTLEN + 1];
    int32_t dimensions;
    PGM_SYMPATH routine;
    int32_t expressionKind;
    PGM_SYMREF typeName;
    PGM_SYMPATH typePath;
    int16_t typeNdim;
    int32_t typeDim[3];
    PGM_SYMPATH objectPath;
    PGM_SYMREF objectName;
    int32_t parentClass;
    int32_t part;
    int32_t position;
    int32_t length;
};

struct PGM_CALLINFO_ARG {
    int16_t parnum;
    int16_t altnum;
};

struct PGM_CURSORCALLINFO {
    PGM_SYMREF routine;
    PGM_SYMREF module;
    int32_t count;
    PGM_CALLINFO_ARG args[PGM_CALLINFO_ARGS];
};

// Kinds of an expression element.
constexpr int32_t PGM_EXPELEM_OPERATOR = 1;
constexpr int32_t PGM_EXPELEM_OPERAND = 2;

struct PGM_EXPELEMENT {
    const PGM_INFNODE* object;
    int32_t kind;    // operator or operand
    int32_t nodeKind;
    PGM_SYMREF type; // the element's type, empty when not known
    PGM_SYMREF name; // the data, function or component it names, empty for others
};

// 0, or PGM_SUCC_COMBUFFULL when a comment was cut to the caller's buffer (capacity less one characters). A buffer
// of none takes no text. Standing on an expression place selects that expression for pgm_exp_element.
int pgm_cursor_info(PGM_TASK* task, char* buffer, int32_t capacity, PGM_CURSORINFO* info);
int pgm_cursor_callinfo(PGM_TASK* task, PGM_CURSORCALLINFO* info);
// Element n (from 1, pre-order) of the selected expression.
int pgm_exp_element(PGM_TASK* task, int32_t n, PGM_EXPELEMENT* out);

} // namespace vq7
