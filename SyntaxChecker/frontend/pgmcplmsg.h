#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"

namespace vq7 {

// Reports one message of the lexer or parser to the stream's compile log.
void pgmcpl_message(PGMCPL_STREAM* stream, char letter, int line, int column, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

} // namespace vq7
