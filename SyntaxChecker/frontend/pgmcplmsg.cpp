/*
 * Expands the printf-style arguments into one string and then logs it at the given position.
 */
#include "SyntaxChecker/frontend/pgmcplmsg.h"

#include "SyntaxChecker/os.h"

#include <cstdarg>

namespace vq7 {

void pgmcpl_message(PGMCPL_STREAM* stream, char letter, int line, int column, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = os_format(format, args);
    va_end(args);
    // Passed through "%s" so that percent signs in the text are not formatted again.
    pgmcpl_log_report(stream->task, &stream->log, letter, line, column, "%s", text.c_str());
}

} // namespace vq7
