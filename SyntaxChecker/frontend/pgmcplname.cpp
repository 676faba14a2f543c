/*
 * Decides whether a text is one identifier by running the real lexer over it in a throwaway stream
 * with its log disabled.
 */
#include "SyntaxChecker/frontend/pgmcplname.h"

#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstdio>

namespace vq7 {

int pgmcpl_scan_name(PGM_TASK* task, const char* text, char* name)
{
    PGMCPL_STREAM stream;
    // Language 1 stands in when the task is null or its language is 0.
    stream.language = task != nullptr && task->language != 0 ? task->language : 1;
    stream.log.disabled = 1;
    PGM_TOKEN token;
    if (text == nullptr || pgmcpl_scan_one(&stream, PGMCPL_IDENTIFIER, text, &token) != 0)
        return PGM_TELL_NOTIKTID;
    if (name != nullptr)
        snprintf(name, PGM_NAME_MAXLEN + 1, "%s", token.text.c_str());
    return OK;
}

} // namespace vq7
