#pragma once

#include "SyntaxChecker/pgmsyminst.h"

#include <cstdint>

// Built-in symbols installed into or removed from a task's system scope, or the shared scope, after configuration.

namespace vq7 {

constexpr int32_t PGM_SYMINST_ARCHIVE = 1;
constexpr int32_t PGM_SYMINST_SYMBOL = 2;
constexpr int32_t PGM_SYMINST_REMOVE = 3;
constexpr int32_t PGM_SYMINST_MODULE = 4;

struct PGM_SYMINSTREQ {
    int32_t code;
    int32_t shared;                  // the shared scope instead of the task's system scope
    const PGM_SYMDEF_ENTRY* archive; // archive list, version entry first
    int32_t missingOnly;             // archive: only the entries whose names are still missing
    int32_t kind;                    // one symbol: kind and descriptor
    const void* descriptor;
    PGM_SYMREF name; // symbol to remove
    const char* file; // module file to install
};

// The work of the request in the scope; the caller has checked the states.
int pgmsym_install_request(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request);
// The modules of the request's file join the scope linked, their declarations marked installed; -1150 when they
// cannot be linked, the compiler's status when the file does not compile; the scope is then as it was.
int pgmsym_install_module(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request);

} // namespace vq7
