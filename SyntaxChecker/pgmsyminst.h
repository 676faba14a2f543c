#pragma once

#include "SyntaxChecker/pgmsym.h"

#include <cstdint>

// Installation of built-in archives: tables of descriptors compiled into the server, each made a symbol of a system
// scope with its name from the text database in the task's language, its value set by the descriptor's initialiser
// and, for persistents, its variable in the shared data base. Refused descriptors are reported to the error log.

namespace vq7 {

constexpr int32_t PGM_SYMDEF_VERSION = -1;
constexpr int32_t PGM_SYMDEF_END = 0;
constexpr int32_t PGM_SYMDEF_PRV = 1;
constexpr int32_t PGM_SYMDEF_REC = 2;
constexpr int32_t PGM_SYMDEF_ALI = 3;
constexpr int32_t PGM_SYMDEF_FUN = 4;
constexpr int32_t PGM_SYMDEF_PRC = 5;
constexpr int32_t PGM_SYMDEF_TRP = 6;
constexpr int32_t PGM_SYMDEF_CON = 7;
constexpr int32_t PGM_SYMDEF_VAR = 8;
constexpr int32_t PGM_SYMDEF_PER = 9;

// Access modes of parameters, one bit each.
constexpr int32_t PGM_ACCESS_IN = 1;
constexpr int32_t PGM_ACCESS_VAR = 2;
constexpr int32_t PGM_ACCESS_PERS = 4;
constexpr int32_t PGM_ACCESS_INOUT = 8;
constexpr int32_t PGM_ACCESS_REF = 16;

// Messages of refused descriptors.
constexpr int PGM_MSG_SHRTYPE_IN_SYS = 120;
constexpr int PGM_MSG_DEFINED = 251;
constexpr int PGM_MSG_SDB_REFUSED = 252;
constexpr int PGM_MSG_ALIAS_OF_ALIAS = 253;
constexpr int PGM_MSG_ANYTYPE_DIMS = 254;
constexpr int PGM_MSG_ANYTYPE_VALUE = 255;
constexpr int PGM_MSG_ALT_WITHOUT_OPT = 256;
constexpr int PGM_MSG_REF_DIMS = 257;
constexpr int PGM_MSG_SWITCH_DIMS = 258;
constexpr int PGM_MSG_SWITCH_MODE = 259;
constexpr int PGM_MSG_SWITCH_NOT_ALLOWED = 260;
constexpr int PGM_MSG_BAD_CLASS = 261;
constexpr int PGM_MSG_TOO_MANY_DIMS = 262;
constexpr int PGM_MSG_NOT_IDENTIFIER = 263;
constexpr int PGM_MSG_NO_HANDLER = 264;
constexpr int PGM_MSG_NO_INITIALISER = 265;
constexpr int PGM_MSG_NOT_A_TYPE = 266;
constexpr int PGM_MSG_NOT_VALUE_TYPE = 267;
constexpr int PGM_MSG_NO_CONVERSION = 268;
constexpr int PGM_MSG_NO_MEMORY = 269;
constexpr int PGM_MSG_CLASS_NOT_ALLOWED = 270;
constexpr int PGM_MSG_BAD_SIZE = 271;
constexpr int PGM_MSG_STORED_MISMATCH = 272;
constexpr int PGM_MSG_TYPE_UNKNOWN = 273;
constexpr int PGM_MSG_BAD_MODE = 274;
constexpr int PGM_MSG_BAD_KIND = 275;
constexpr int PGM_MSG_PERTASK_INIT = 276;

// Fills a zeroed value of a constant, variable or persistent.
using PGM_INITIALISER = void (*)(PGM_TASK* task, void* value);

struct PGM_SYMDEF_ATOMIC {
    int16_t name;
    int32_t size;
    int32_t valtyp;
    int16_t base;
    int32_t semivalWord;
    intptr_t key;
    const char* cfglnk;
};

struct PGM_SYMDEF_COMPONENT {
    int16_t type;
    int16_t name;
    const char* cfglnk;
};

struct PGM_SYMDEF_RECORD {
    int16_t name;
    const PGM_SYMDEF_COMPONENT* components;
    int16_t count;
    intptr_t key;
    const char* cfglnk;
};

struct PGM_SYMDEF_ALIAS {
    int16_t type;
    int16_t name;
    intptr_t key;
    const char* cfglnk;
};

struct PGM_SYMDEF_PARAM {
    int32_t required;
    int32_t mode;
    int16_t type;
    int16_t ndim;
    int16_t name;
    int32_t alternative;
    const char* cfglnk;
};

struct PGM_SYMDEF_ROUTINE {
    int16_t result;
    int16_t name;
    PGM_HANDLER handler;
    const PGM_SYMDEF_PARAM* params;
    int16_t count;
    intptr_t key;
    const char* cfglnk;
};

struct PGM_SYMDEF_DATA {
    int16_t type;
    int16_t ndim;
    int32_t dim[3];
    const char* name;
    PGM_INITIALISER initialiser;
    int32_t readonly;
    int32_t perTask;
};

struct PGM_SYMDEF_ENTRY {
    int32_t kind;
    const void* descriptor;
};

PGM_SYMBOL* pgmsym_install_desc(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int32_t kind,
                                const void* descriptor, int32_t sdbid, int builtin);
PGM_SYMBOL* pgmsym_find_desc_symbol(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int32_t kind,
                                    const void* descriptor);
void pgmsym_uninstall(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL** symbol, int32_t sdbid);

int pgmsym_archive_add(PGM_TASK* task, PGM_SYMBOL* system, const PGM_SYMDEF_ENTRY* archive);
int pgmsym_archive_known(PGM_TASK* task, PGM_SYMBOL* system, const PGM_SYMDEF_ENTRY* archive);
int pgmsym_desc_known(PGM_TASK* task, PGM_SYMBOL* system, const void* descriptor);

int pgmsym_set_language(PGM_TASK* task, PGM_SYMBOL* scope, int language);

} // namespace vq7
