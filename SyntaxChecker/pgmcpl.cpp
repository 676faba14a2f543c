/*
 * Compiles program files and pieces of program text for a task, with one main stream that the
 * task's context holds. A file is parsed twice from text read once: the header pass finds the
 * language, then the task pass builds the list of modules through the reduction actions, and
 * pgmcpl_task_compile declares those modules in the task. A piece of text takes a single pass
 * behind the start token of its kind. The context's busy flag keeps a second compile off the
 * shared stream. The context must exist first, because the language functions and the compiles
 * read it without a null check.
 */
#include "SyntaxChecker/pgmcpl.h"

#include "SyntaxChecker/frontend/pgmcplkey.h"
#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplparse.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcplact.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmsyminst.h"

#include <memory>
#include <new>

namespace vq7 {

namespace {

constexpr const char* TASK_HEADER_START = "$TASKHDR$";
constexpr const char* TASK_START = "$TASK$";

// The lexer code whose keyword tells whether a language has keywords at all.
constexpr int FIRST_KEYWORD_CODE = 11;

// Indexed by language code minus one, so the order has to follow the codes: code 3 reads entry 2,
// GERMAN.
constexpr const char* LANGUAGE_NAMES[] = {"ENGLISH", "SWEDISH", "GERMAN",  "FRENCH",  "SPANISH",
                                          "PORTUGESE", "ITALIAN", "DUTCH", "FINNISH", "JAPANESE"};

PGMCPL_CONTEXT* context_of(PGM_TASK* task)
{
    return pgm_task_record(task)->compile;
}

PGMCPL_STREAM* stream_new(PGM_TASK* task)
{
    void* block = pgm_heap_alloc(task, sizeof(PGMCPL_STREAM));
    if (block == nullptr)
        return nullptr;
    // The heap gives a raw block, so the stream is constructed in place; stream_free has to run
    // the destructor by hand before it gives the block back.
    auto* stream = new (block) PGMCPL_STREAM;
    stream->task = task;
    return stream;
}

void stream_free(PGM_TASK* task, PGMCPL_STREAM** stream)
{
    if (*stream == nullptr)
        return;
    (*stream)->~PGMCPL_STREAM();
    pgm_heap_free(task, *stream, sizeof(PGMCPL_STREAM));
    *stream = nullptr;
}

// The status of a pass from what the parser, the stream and the log tell, in their order of precedence.
int pass_status(const PGMCPL_STREAM* stream, int parserStatus, int syntaxStatus)
{
    // A negative parser result outranks every flag, so a parse that broke off is not reported as a
    // mere syntax error.
    if (parserStatus < 0)
        return parserStatus;
    if (stream->stopped)
        return PGM_TELL_PASTFULL;
    if (stream->memoryFull)
        return PGM_TELL_MEMFULL;
    if (stream->log.writeError || stream->closeError)
        return PGM_TELL_IOERROR;
    // Messages alone make a pass fail: a parse that ran to its end with three messages logged
    // gives syntaxStatus, one with none gives OK.
    return stream->log.messageCount > 0 ? syntaxStatus : OK;
}

// Parses the opened source with the actions, the log open around it; closes the log and leaves the source open.
int parse_source(PGM_TASK* task, PGMCPL_STREAM* stream, PGMCPL_ACTIONS* actions, int syntaxStatus)
{
    const int logStatus = pgmcpl_log_open(task, &stream->log);
    if (logStatus != OK)
        return stream->closeError ? PGM_TELL_IOERROR : logStatus;
    stream->reduce = pgmcpl_reduce;
    stream->reduceContext = actions;
    const int parserStatus = pgmcpl_parse(stream);
    // The actions die with the compile that made them while the stream lives on in the context, so
    // the stream must not keep a pointer to them.
    stream->reduce = nullptr;
    stream->reduceContext = nullptr;
    // The log is closed before the status is worked out, so that an error flag set by the close
    // still counts.
    pgmcpl_log_close(task, &stream->log);
    return pass_status(stream, parserStatus, syntaxStatus);
}

// Parses the opened source with the actions, the log open around it; closes both.
int parse_open_stream(PGM_TASK* task, PGMCPL_STREAM* stream, PGMCPL_ACTIONS* actions, int syntaxStatus)
{
    const int status = parse_source(task, stream, actions, syntaxStatus);
    pgmcpl_stream_close(stream);
    return status;
}

// Clears the flags that pass_status reads. They sit in the stream, which serves one pass after
// another, so a flag left standing would fail the next pass as well.
void start_pass(PGMCPL_STREAM* stream)
{
    stream->stopped = false;
    stream->memoryFull = false;
    stream->closeError = false;
}

// The header pass over the file: its text stays open behind the start token for the pass over the whole task, so
// that a large program is read once, not once more for its few header tokens.
int run_header_pass(PGM_TASK* task, PGMCPL_STREAM* stream, const std::string& file, PGMCPL_ACTIONS* actions)
{
    start_pass(stream);
    if (!pgmcpl_stream_open_file(stream, file, TASK_HEADER_START, true)) {
        pgm_err_file(task, file.c_str(), 1, nullptr);
        return PGM_TELL_FILNOTFND;
    }
    return parse_source(task, stream, actions, PGM_TELL_HDRSYNTAX);
}

// The pass over the whole task, on the text the header pass read.
int run_task_pass(PGM_TASK* task, PGMCPL_STREAM* stream, PGMCPL_ACTIONS* actions)
{
    start_pass(stream);
    pgmcpl_stream_reopen(stream, TASK_START, false);
    return parse_source(task, stream, actions, PGM_TELL_IKTSYNTAX);
}

void free_modules(PGM_TASK* task, PGM_INFCELL** modules)
{
    if (*modules == nullptr)
        return;
    pgminf_free_list(task, modules);
    pgm_heap_tidy(task);
}

// Modules of a program file have no file name of their own and are not linked yet.
void clear_module_files(PGM_INFCELL* modules)
{
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        // Word 0 of a module node is its symbol, put there by build_with_symbol in the actions.
        PGM_SYMBOL* module = cell->item != nullptr ? cell->item->word[0].sym : nullptr;
        if (module == nullptr)
            continue;
        module->module.file[0] = '\0';
        module->linked = 0;
    }
}

// Finds the language to compile in. The caller passes its present language in, and it changes only
// when a header of the known version is read; a file without a header gives OK and keeps the
// present one.
int header_pass(PGM_TASK* task, PGMCPL_STREAM* stream, const std::string& file, PGMCPL_ACTIONS* actions,
                int32_t* language)
{
    pgmcpl_actions_init(actions, task, stream, task->systemScope, 1);
    stream->language = *language;
    stream->warnLanguage = 0;
    const int status = run_header_pass(task, stream, file, actions);
    if (status != OK)
        return status;
    if (!actions->hasHeader)
        return OK;
    // A header that states version 2 ends the compile here, before its language is taken over.
    if (actions->headerVersion != PGMCPL_HEADER_VERSION)
        return PGM_TELL_NOTCURVERS;
    *language = actions->headerLanguage;
    return OK;
}

} // namespace

int pgmcpl_context_init(PGM_TASK* task, int32_t language, PGM_ALLOCATE allocate, PGM_RELEASE release)
{
    auto* context = static_cast<PGMCPL_CONTEXT*>(pgm_heap_alloc(task, sizeof(PGMCPL_CONTEXT)));
    if (context == nullptr)
        return PGM_TELL_MEMFULL;
    *context = PGMCPL_CONTEXT{PGMCPL_LANGUAGE_ENGLISH, allocate, release, nullptr, 0};
    // The context goes into the task record while still incomplete, because pgmcpl_set_language
    // and pgmcpl_context_free look it up there.
    pgm_task_record(task)->compile = context;
    int status = pgmcpl_set_language(task, language);
    if (status == OK && (context->stream = stream_new(task)) == nullptr)
        status = PGM_TELL_MEMFULL;
    // When the language was refused the stream is still null, which stream_free accepts, so one
    // cleanup serves both failures.
    if (status != OK)
        pgmcpl_context_free(task);
    return status;
}

void pgmcpl_context_free(PGM_TASK* task)
{
    PGMCPL_CONTEXT* context = context_of(task);
    if (context == nullptr)
        return;
    stream_free(task, &context->stream);
    pgm_heap_free(task, context, sizeof(PGMCPL_CONTEXT));
    pgm_task_record(task)->compile = nullptr;
}

int pgmcpl_set_language(PGM_TASK* task, int32_t language)
{
    if (language < PGMCPL_FIRST_LANGUAGE || language > PGMCPL_LAST_LANGUAGE)
        return PGM_TELL_NOSUCHLANG;
    if (pgmcpl_keyword_text(language, FIRST_KEYWORD_CODE) == nullptr)
        return PGM_TELL_KEYSNOTDEF;
    // The language is held twice: compiles and pgm_language_name read the context's copy,
    // pgm_keyword_text the task's. Both change together, and not before both checks have passed.
    context_of(task)->language = language;
    task->language = language;
    return OK;
}

int pgmcpl_switch_language(PGM_TASK* task, int32_t language)
{
    const int32_t previous = context_of(task)->language;
    int status = pgmcpl_set_language(task, language);
    if (status != OK)
        return status;
    status = pgmsym_set_language(task, task->systemScope, language);
    // Just a task that is its own owner renames the shared scope; a task with another owner leaves
    // it alone.
    if (status == OK && task->owner == task && task->sharedScope != nullptr) {
        status = pgmsym_set_language(task, task->sharedScope, language);
        // The system scope already has the new names here, so it is turned back to keep both
        // scopes in one language.
        if (status != OK)
            pgmsym_set_language(task, task->systemScope, previous);
    }
    if (status != OK)
        pgmcpl_set_language(task, previous);
    return status;
}

const char* pgm_language_name(PGM_TASK* task)
{
    const int32_t language = context_of(task)->language;
    if (language < PGMCPL_FIRST_LANGUAGE || language > PGMCPL_LAST_LANGUAGE)
        return "unknown";
    return LANGUAGE_NAMES[language - 1];
}

const char* pgm_keyword_text(PGM_TASK* task, int row)
{
    return pgmcpl_keyword_text(task->language, row);
}

namespace {

int compile_file(PGM_TASK* task, const std::string& file, int skipComments, PGMCPL_USE use, PGM_INFCELL** modules)
{
    PGMCPL_CONTEXT* context = context_of(task);
    *modules = nullptr;
    // Returns without touching the flag, which belongs to the compile that is still running.
    if (context->busy)
        return PGM_TELL_ACTCPL;
    context->busy = 1;
    PGMCPL_STREAM* stream = context->stream;
    auto actions = std::make_unique<PGMCPL_ACTIONS>();
    const int32_t previous = context->language;
    int32_t language = previous;
    int status = header_pass(task, stream, file, actions.get(), &language);
    // With the context at 1 and a header that names 3, language becomes 3 and switched true: the
    // built-ins are renamed for code 3, warnLanguage is 1 during the task pass, and code 1 is
    // restored after it.
    const bool switched = status == OK && language != previous;
    if (switched)
        status = pgmcpl_switch_language(task, language);
    if (status == OK) {
        // A fresh start for the second pass: scope and results of the header pass are dropped, and
        // the header, met again in the same text, is no longer recorded.
        pgmcpl_actions_init(actions.get(), task, stream, task->systemScope, 0);
        stream->language = context->language;
        stream->warnLanguage = switched ? previous : 0;
        stream->dropComments = skipComments != 0;
        // Has to follow pgmcpl_actions_init, which sets this field to 0.
        actions->declarationsOnly = use == PGMCPL_USE_CHECK ? 1 : 0;
        status = run_task_pass(task, stream, actions.get());
        *modules = actions->modules;
        // One logged message is enough to get here, so a file with a syntax error hands out no
        // modules.
        if (status != OK)
            free_modules(task, modules);
        clear_module_files(*modules);
        if (switched && context->language == language)
            pgmcpl_switch_language(task, previous);
    }
    // Reached on every path past the busy check, since parse_source leaves the source open for a
    // second pass that a failed header never gets to.
    pgmcpl_stream_close(stream);
    context->busy = 0;
    return status;
}

} // namespace

int pgmcpl_compile_file(PGM_TASK* task, const std::string& file, int skipComments, PGM_INFCELL** modules)
{
    return compile_file(task, file, skipComments, PGMCPL_USE_LOAD, modules);
}

int pgmcpl_task_compile(PGM_TASK* task, const std::string& file, int skipComments, PGMCPL_USE use)
{
    PGM_TASKREC* record = pgm_task_record(task);
    PGM_INFCELL* modules = nullptr;
    const int status = compile_file(task, file, skipComments, use, &modules);
    // A refused compile leaves the task as it was. Any other failure goes on: file name, time and
    // the loaded state are set even though no module joins.
    if (status == PGM_TELL_ACTCPL)
        return status;
    PGM_INFCELL* last = nullptr;
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        if (cell->item != nullptr && cell->item->word[0].sym != nullptr)
            pgmsym_declare(task, task->taskSymbol, cell->item->word[0].sym);
        last = cell;
    }
    // The new modules go in front of those the task has: A, B before an existing C gives A, B, C.
    // With no new module the list stays untouched.
    if (last != nullptr) {
        last->next = record->taskNode->word[1].list;
        record->taskNode->word[1].list = modules;
    }
    record->fileName = file;
    time_t fileTime = 0;
    pgm_file_time(file.c_str(), &fileTime);
    record->fileTime = fileTime;
    pgm_task_state_set(task, PGM_TASK_LOADED);
    // The relink leaves the state and the status as they are.
    if (use == PGMCPL_USE_LOAD)
        pgmlnk_task_relink(task, 1);
    return status;
}

int pgmcpl_compile_text(PGM_TASK* task, const std::string& text, const char* startToken, PGM_SYMBOL* scope,
                        PGM_SYMBOL* routine, PGM_INFNODE** node, PGM_INFCELL** list)
{
    PGMCPL_CONTEXT* context = context_of(task);
    *node = nullptr;
    *list = nullptr;
    if (context->busy)
        return PGM_TELL_ACTCPL;
    context->busy = 1;
    PGMCPL_STREAM* stream = context->stream;
    auto actions = std::make_unique<PGMCPL_ACTIONS>();
    pgmcpl_actions_init(actions.get(), task, stream, scope, 0);
    // Set after pgmcpl_actions_init, which clears it; labels and GOTO targets in the text are
    // looked up in this routine.
    actions->routine = routine;
    stream->language = context->language;
    stream->warnLanguage = 0;
    stream->dropComments = false;
    start_pass(stream);
    pgmcpl_stream_open_text(stream, text, startToken, false, true);
    const int status = parse_open_stream(task, stream, actions.get(), PGM_TELL_IKTSYNTAX);
    *node = actions->fragment;
    *list = actions->fragmentList;
    // A message in the log counts as failure too, so what was built up to an error is freed and
    // not handed out.
    if (status != OK) {
        pgminf_free(task, node);
        pgminf_free_list(task, list);
        pgm_heap_tidy(task);
    }
    context->busy = 0;
    return status;
}

} // namespace vq7
