#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"
#include "SyntaxChecker/pgminf.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The compile driver: the task's compile context with its main stream, the two-pass compile of a program file
// (header pass, then task pass in the language that the header names) and the language of a task.

namespace vq7 {

using PGM_ALLOCATE = void* (*)(size_t size);
using PGM_RELEASE = void (*)(void* block);

// Language codes 1..10.
constexpr int32_t PGMCPL_FIRST_LANGUAGE = 1;
constexpr int32_t PGMCPL_LAST_LANGUAGE = 10;

// The only header format version.
constexpr int32_t PGMCPL_HEADER_VERSION = 1;

struct PGMCPL_CONTEXT {
    int32_t language;
    PGM_ALLOCATE allocate;
    PGM_RELEASE release;
    PGMCPL_STREAM* stream; // the main stream, number 0
    int32_t busy;
};

int pgmcpl_context_init(PGM_TASK* task, int32_t language, PGM_ALLOCATE allocate, PGM_RELEASE release);
void pgmcpl_context_free(PGM_TASK* task);

// -1091 unless 1..10, -1064 when the language has no keywords; the previous code stays then.
int pgmcpl_set_language(PGM_TASK* task, int32_t language);
// Sets the language and renames the built-ins of the task's scopes; on failure the previous language is back.
int pgmcpl_switch_language(PGM_TASK* task, int32_t language);
const char* pgm_language_name(PGM_TASK* task);
// The text of keyword row 11..82 in the task's language; null outside the rows.
const char* pgm_keyword_text(PGM_TASK* task, int row);

// The two-pass compile of a program file; the modules built are handed out.
int pgmcpl_compile_file(PGM_TASK* task, const std::string& file, int skipComments, PGM_INFCELL** modules);
// Compiles a piece of program text behind the start token of its kind ("$EXP$", "$SMTLST$", ...) with names
// declared in the scope (and the routine's data); the fragment's node or list, none when it failed.
int pgmcpl_compile_text(PGM_TASK* task, const std::string& text, const char* startToken, PGM_SYMBOL* scope,
                        PGM_SYMBOL* routine, PGM_INFNODE** node, PGM_INFCELL** list);
// What a task compile is for. A load readies the task for linking and running: the task is quietly relinked after
// it, which gives the modules their types and data as far as they resolve and reports nothing. A check wants only
// the compile's messages and frees the task after it: no relink, and a module keeps only its declarations once it
// is parsed (no statements, no data values), since nothing reads the rest again: a large program's statements and
// values would fill hundreds of megabytes.
enum PGMCPL_USE : int32_t {
    PGMCPL_USE_LOAD,
    PGMCPL_USE_CHECK,
};

// Compiles a program file into the task: its modules join the task and the task is loaded.
int pgmcpl_task_compile(PGM_TASK* task, const std::string& file, int skipComments, PGMCPL_USE use);

} // namespace vq7
