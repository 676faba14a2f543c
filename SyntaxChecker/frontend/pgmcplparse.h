#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"

// The table-driven LALR parser of a compile stream, with local repair and continuation-based recovery: it never
// stops at a syntax error, so that one pass reports as many errors as possible.

namespace vq7 {

// Parses the stream's open source to its end: 0, also after syntax errors (they are counted in the stream's log),
// -1207 when the parser state cannot be made, or ERROR (-1) after an internal parser error.
int pgmcpl_parse(PGMCPL_STREAM* stream);

} // namespace vq7
