#pragma once

#include "SyntaxChecker/tools/TerminalArguments.h"

#include <cstdint>

namespace vq7::terminal {

// The conversion tables more than one group of commands reads or prints.
extern const NameTable EXECUTE_UNTIL;
extern const NameTable EXECUTE_RESULT;
extern const NameTable EXECUTION_STATE;
extern const NameTable PROGRAM_STATE;
extern const NameTable OBJECT_DESTINATION;
extern const NameTable CHILD;
extern const NameTable EXECUTION_LEVEL;
// The statement lists of a routine's body: statements, backward statements, error handler, from 1.
extern const NameTable BODY_PART;

// Prints "\n" and the first name of the table whose value matches the code in its low 16 bits, as the status tables
// store their values; "Undefined constant value" for none.
void print_name(const NameTable& table, int32_t value);
const char* child_name(int32_t code);
// Where in its block a position stands: PGM_BLOCKPART_BLOCK 1 .. PGM_BLOCKPART_END 7.
extern const NameTable BLOCK_PART;

} // namespace vq7::terminal
