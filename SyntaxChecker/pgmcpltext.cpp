/*
 * Compiles one expression or data reference by running the program parser over a text in memory.
 * The start token is all that differs between the two entry points. Stream and actions live for
 * one call, and the fragment the reductions leave in the actions becomes the result if nothing
 * went wrong.
 */
#include "SyntaxChecker/pgmcpltext.h"

#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplparse.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmcplact.h"
#include "SyntaxChecker/pgmstatus.h"

#include <memory>

namespace vq7 {

namespace {

constexpr const char* EXPRESSION_START = "$EXP$";
constexpr const char* DATAREF_START = "$DRF$";

// Texts have a stream of their own beside the program files' main stream; its messages are only counted.
constexpr int32_t TEXT_STREAM = 1;

int compile_fragment(PGM_TASK* task, const char* text, const char* startToken, PGM_SYMBOL* scope,
                     PGM_INFNODE** node)
{
    *node = nullptr;
    auto stream = std::make_unique<PGMCPL_STREAM>();
    // The value pool is a member array of the actions, so the object is large and stands on the
    // heap.
    auto actions = std::make_unique<PGMCPL_ACTIONS>();
    stream->task = task;
    stream->language = task->language;
    stream->log.streamNumber = TEXT_STREAM;
    pgmcpl_stream_open_text(stream.get(), text != nullptr ? text : "", startToken, false, true);
    pgmcpl_actions_init(actions.get(), task, stream.get(), scope, 0);
    stream->reduce = pgmcpl_reduce;
    // The stream keeps a raw pointer, so the actions must outlive the parse.
    stream->reduceContext = actions.get();
    const int parserStatus = pgmcpl_parse(stream.get());
    pgmcpl_stream_close(stream.get());
    PGM_INFNODE* fragment = actions->fragment;
    // A fragment can exist although a message was counted, so it is freed here. A negative parser
    // status is returned before a memory failure, and that before a syntax error.
    if (parserStatus < 0 || stream->memoryFull || stream->log.messageCount > 0 || fragment == nullptr) {
        pgminf_free(task, &fragment);
        if (parserStatus < 0)
            return parserStatus;
        return stream->memoryFull ? PGM_TELL_MEMFULL : PGM_TELL_IKTSYNTAX;
    }
    *node = fragment;
    return OK;
}

} // namespace

int pgmcpl_compile_text(PGM_TASK* task, const char* text, PGM_SYMBOL* scope, PGM_INFNODE** node)
{
    return compile_fragment(task, text, EXPRESSION_START, scope, node);
}

int pgmcpl_compile_dataref(PGM_TASK* task, const char* text, PGM_SYMBOL* scope, PGM_INFNODE** node)
{
    return compile_fragment(task, text, DATAREF_START, scope, node);
}

} // namespace vq7
