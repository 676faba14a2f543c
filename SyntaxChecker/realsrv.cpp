/*
 * Serves a task's data, types and modules: it describes arguments, finds variables and persistents
 * by name, converts values to and from text, and loads, unloads and saves modules. A module loaded
 * from an overlay carries the name of its file, and later calls find it by that name. After
 * modules are added or erased the task has to go through relink, which links it and then
 * initialises its data; real_overlay_unload leaves that to its caller. Conversions obtain a type
 * from real_value_type and hand it to real_value_type_free when done. Semivalue routines sit in
 * one table shared by all tasks.
 */
#include "SyntaxChecker/real.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmcpltext.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq7 {

namespace {

// Messages of an overlay that would not load, written to the error log at once.
constexpr int kMsgCannotOpen = 322;
constexpr int kMsgNoHeader = 323;
constexpr int kMsgBadVersion = 324;
constexpr int kMsgMemoryFull = 325;
constexpr int kMsgPasteFull = 326;
constexpr int kMsgBadEncoding = 327;
// Load results that overlay_report tells apart by number; the language status is the one that gets
// no message there.
constexpr int kStatusBadVersion = -1064;
constexpr int kStatusNoHeader = -1042;
constexpr int kStatusBadEncoding = -1099;
constexpr int kStatusLanguage = -1149;

// Indexed by the semivalue word of an atomic type. A null entry means that no routine is
// installed; the entries are atomic so that one thread can install while another looks up.
std::array<std::atomic<REAL_SEMIVAL_ROUTINE>, REAL_SEMIVAL_WORDS> semivalRoutines{};

int internal_error(PGM_TASK* task, int line, const char* caller, const char* failed, int status)
{
    // A longer text is cut to this size by snprintf.
    char text[96];
    snprintf(text, sizeof text, "%s returned error status %i", failed, status);
    return pgm_internal_error(task, "real", line, caller, text);
}

// The symbol sits in the first word of the cell's node; a missing cell or an empty one gives null.
PGM_SYMBOL* module_of(PGM_INFCELL* cell)
{
    return cell != nullptr && cell->item != nullptr ? cell->item->word[0].sym : nullptr;
}

// A module with an empty overlay name did not come from an overlay and never matches. The
// comparison is exact, including upper and lower case.
bool from_overlay(PGM_SYMBOL* module, const char* file)
{
    return module != nullptr && module->module.overlay[0] != '\0' && strcmp(module->module.overlay, file) == 0;
}

// Gives the first match in list order; one file may have brought in several modules.
PGM_SYMBOL* overlay_module(PGM_TASK* task, const char* file)
{
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != nullptr; cell = cell->next) {
        if (from_overlay(module_of(cell), file))
            return module_of(cell);
    }
    return nullptr;
}

// The message takes one string parameter when a file is given and none when it is null.
void report_file(PGM_TASK* task, int number, const char* file)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, file != nullptr ? 1 : 0, PGM_PARTYPE_STRING, file);
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

// Turns a failed load into a message and ERROR. A status without a case of its own is passed to
// internal_error, whose result is returned instead.
int overlay_report(PGM_TASK* task, const char* file, int status)
{
    switch (status) {
    case PGM_TELL_PASTFULL:
        report_file(task, kMsgPasteFull, file);
        break;
    case PGM_TELL_MEMFULL:
        report_file(task, kMsgMemoryFull, nullptr);
        break;
    case PGM_TELL_IKTSYNTAX:
        report_file(task, kMsgCannotOpen, file);
        break;
    case kStatusBadEncoding:
        report_file(task, kMsgBadEncoding, file);
        break;
    case kStatusBadVersion:
        report_file(task, kMsgBadVersion, file);
        break;
    case kStatusNoHeader:
        report_file(task, kMsgNoHeader, file);
        break;
    // These end in ERROR with no message written from here.
    case PGM_TELL_IOERROR:
    case PGM_TELL_FILNOTOPEN:
    case PGM_TELL_FILNOTFND:
    case kStatusLanguage:
        break;
    default:
        return internal_error(task, __LINE__, "real_overlay_load", "pgmobj_loadmod", status);
    }
    return ERROR;
}

// Full memory gets a message and PGM_TELL_IKTERROR gives a silent ERROR; other statuses count as
// internal errors, naming the step that failed.
int link_report(PGM_TASK* task, const char* caller, const char* failed, int status)
{
    if (status == PGM_TELL_MEMFULL) {
        report_file(task, kMsgMemoryFull, nullptr);
        return ERROR;
    }
    if (status == PGM_TELL_IKTERROR)
        return ERROR;
    return internal_error(task, __LINE__, caller, failed, status);
}

// Module node word holding the list of the module's data declarations.
constexpr int kModuleData = 2;

// Linking gives the modules' data fresh storage; a running task's initialisation keeps the values of data it already
// had, so the overlay's own data is marked as having none yet.
void mark_uninitialised(PGM_INFCELL* modules, PGM_INFCELL* end)
{
    // The range runs from modules up to but not including end. With both null, as when nothing was
    // added, the loop does nothing.
    for (PGM_INFCELL* cell = modules; cell != end; cell = cell->next) {
        for (PGM_INFCELL* data = cell->item->word[kModuleData].list; data != nullptr; data = data->next) {
            PGM_SYMBOL* datum = data->item != nullptr ? data->item->word[0].sym : nullptr;
            // The test relies on the data kinds lying together in the enumeration, from
            // PGM_SYM_CONST to PGM_SYM_ROPERS.
            if (datum != nullptr && datum->kind >= PGM_SYM_CONST && datum->kind <= PGM_SYM_ROPERS)
                datum->data.hasValue = 0;
        }
    }
}

// The task is linked and its data initialised anew; a failure takes back what it did.
int relink(PGM_TASK* task, const char* caller, PGM_INFCELL* added = nullptr, PGM_INFCELL* end = nullptr)
{
    PGM_TASKREC* record = pgm_task_record(task);
    // Only an initialised task is stepped back before linking; any other state is left for
    // pgmlnk_task_link to deal with.
    if (pgm_task_state_get(record) == PGM_TASK_INITED)
        pgm_task_state_set(record, PGM_TASK_LOADED);
    int status = pgmlnk_task_link(task, 1, nullptr);
    if (status != OK) {
        pgm_task_state_set(record, PGM_TASK_LOADED);
        return link_report(task, caller, "pgmlnk_task_link", status);
    }
    // This has to come between the two steps, because initialisation is what reads the marks.
    mark_uninitialised(added, end);
    status = pgmlnk_task_init(task, nullptr);
    if (status != OK) {
        // Linking has succeeded by now, so the task falls back to linked and not to loaded.
        pgm_task_state_set(record, PGM_TASK_LINKED);
        return link_report(task, caller, "pgmlnk_task_init", status);
    }
    return OK;
}

// An alias is accepted by its own kind, but what it stands for decides: the resolved type must be
// a value or a semivalue type.
bool usable_value_type(PGM_TASK* task, PGM_SYMBOL* type)
{
    if (type == nullptr)
        return false;
    if (type->kind != PGM_SYM_ATOMIC && type->kind != PGM_SYM_RECORD && type->kind != PGM_SYM_ALIAS)
        return false;
    PGM_SYMBOL* resolved = pgmtyp_resolve(task, type);
    return resolved != nullptr &&
           (resolved->valtyp == PGM_SYMVALTYP_VAL || resolved->valtyp == PGM_SYMVALTYP_SEMIVAL);
}

// Zero is allowed and means a plain value, not an array.
bool usable_count(int32_t ndim)
{
    return ndim >= 0 && ndim <= REAL_MAX_DIMS;
}

} // namespace

// The fixed part of the header first: it tells how many sizes follow.
int real_getdatainfo(PGM_TASK* task, int n, REAL_DATAINFO* info)
{
    *info = REAL_DATAINFO{};
    // Returns 1 when the argument can be traced to declared data and 0 when it cannot; in the
    // latter case info stays cleared.
    int entire = 1;
    const PGM_SYMBOL* data = pgmexe_arg_origin(task, n, &entire);
    if (data == nullptr)
        return 0;
    snprintf(info->name, sizeof info->name, "%s", data->name);
    info->taskNumber = task->taskNumber;
    info->size = data->data.valueSize;
    info->entire = entire;
    info->isVolatile = data->data.frame;
    // Data living in a routine's frame counts as local even when its declaration is not marked so.
    info->local = data->local != 0 || data->data.frame != 0 ? 1 : 0;
    switch (data->kind) {
    case PGM_SYM_CONST: info->kind = REAL_DATA_CONST; break;
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS: info->kind = REAL_DATA_PERS; break;
    default:
        info->kind = REAL_DATA_VAR;
        info->aux = data->data.typeWord;
        break;
    }
    info->readOnly = data->kind == PGM_SYM_CONST || data->kind == PGM_SYM_ROVAR || data->kind == PGM_SYM_LOOPVAR ||
                     data->kind == PGM_SYM_ROPERS;
    return 1;
}

// Reads the array header of an argument in two steps, first the fixed part and then the same again
// with its sizes. An argument with 3 dimensions therefore takes 3 * 4 = 12 bytes beyond the fixed
// part.
int real_getarrheader(PGM_TASK* task, int n, PGM_ARRVAL* header)
{
    *header = PGM_ARRVAL{};
    const void* value = real_getargadr(task, n);
    if (value == nullptr)
        return ERROR;
    const int32_t fixed = PGM_TYP_ARRAY_HEADER;
    if (!real_argispers(task, n)) {
        memcpy(header, value, fixed);
        // The count decides how much the second copy writes into header, so it must be checked
        // first.
        if (header->ndim < 1 || header->ndim > IKTVAL_ARR_MAXNDIM)
            return IKTVAL_TELL_NOTARR;
        memcpy(header, value, static_cast<size_t>(fixed + header->ndim * 4));
        return OK;
    }
    // For a persistent the argument's address leads to a descriptor, not to the value. The header
    // is read from the data base at the descriptor's offset.
    REAL_PERDES place{};
    memcpy(&place, value, sizeof place);
    int status = sdb_variable_offset_read(place.sdbid, place.perid, header, place.offset, fixed);
    if (status == OK && (header->ndim < 1 || header->ndim > IKTVAL_ARR_MAXNDIM))
        return IKTVAL_TELL_NOTARR;
    if (status == OK)
        status = sdb_variable_offset_read(place.sdbid, place.perid, header, place.offset, fixed + header->ndim * 4);
    return status;
}

// For an array the name, type and value class are those of its element, while size becomes that of
// the whole array as its header describes it. For other values ndim and elementSize stay 0.
int real_get_typeinfo(PGM_TASK* task, int n, REAL_TYPEINFO* info)
{
    *info = REAL_TYPEINFO{};
    PGM_SYMBOL* type = pgmexe_argtype(task, n);
    const PGM_SYMBOL* parameter = pgmexe_arg_param(task, n);
    if (type == nullptr || parameter == nullptr)
        return ERROR;
    info->parnum = parameter->param.parnum;
    info->altnum = parameter->param.altnum;
    PGM_SYMBOL* element = pgmtyp_elem_type(task, type);
    snprintf(info->typeName, sizeof info->typeName, "%s", element->name);
    info->type = element;
    info->valtyp = pgmtyp_resolve(task, element)->valtyp;
    info->size = type->size;
    if (!pgmtyp_is_array(task, type))
        return OK;
    // Sizes are taken from the actual argument, since type->size alone does not tell its
    // dimensions.
    PGM_ARRVAL header{};
    if (real_getarrheader(task, n, &header) != OK)
        return ERROR;
    int32_t ndim = 0;
    if (iktval_getarrdim(&header, &ndim, info->dim) != OK)
        return ERROR;
    info->ndim = static_cast<int16_t>(ndim);
    info->elementSize = header.elementSize;
    info->size = static_cast<int32_t>(iktval_arrsize(ndim, info->dim, header.elementSize));
    return OK;
}

int real_iktchkint(float num)
{
    return iktval_chkintval(num);
}

int real_iktsetstrlen(PGM_STRVAL* str, int32_t length)
{
    return iktval_setstrlen(str, length);
}

int real_iktsetstrval(PGM_STRVAL* str, int32_t count, int32_t offset, const char* source)
{
    return iktval_setstrval(str, count, offset, source);
}

int real_iktgetstrlen(const PGM_STRVAL* str, int32_t* length)
{
    return iktval_getstrlen(str, length);
}

int real_iktgetstrval(const PGM_STRVAL* str, int32_t count, int32_t offset, char* target)
{
    return iktval_getstrval(str, count, offset, target);
}

int real_iktgetarrndim(const PGM_ARRVAL* arr, int32_t* ndim)
{
    return iktval_getarrndim(arr, ndim);
}

int real_iktgetarrdim(const PGM_ARRVAL* arr, int32_t* ndim, int32_t* sizes)
{
    return iktval_getarrdim(arr, ndim, sizes);
}

int real_iktsetarrval(PGM_ARRVAL* arr, const int32_t* indexes, int32_t count, int32_t offset, const void* source)
{
    return iktval_setarrval(arr, indexes, count, offset, source);
}

// Tells an unknown name from one that is not a variable. Persistents are refused here and are
// reached through real_getperdes. The address is null on failure.
int real_getvaradr(PGM_TASK* task, const char* name, void** address)
{
    *address = nullptr;
    PGM_SYMBOL* symbol = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr);
    if (symbol == nullptr)
        return REAL_TELL_UNKVARNAM;
    if (symbol->kind != PGM_SYM_VAR && symbol->kind != PGM_SYM_ROVAR)
        return REAL_TELL_NOTVARNAM;
    *address = pgmexe_data_ref(task, symbol).address;
    return OK;
}

// The counterpart of real_getvaradr for persistents. Offset 0 makes the descriptor cover the
// persistent from its start.
int real_getperdes(PGM_TASK* task, const char* name, REAL_PERDES* descriptor)
{
    *descriptor = REAL_PERDES{};
    PGM_SYMBOL* symbol = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr);
    if (symbol == nullptr)
        return REAL_TELL_UNKPERNAM;
    if (symbol->kind != PGM_SYM_PERS && symbol->kind != PGM_SYM_ROPERS)
        return REAL_TELL_NOTPERNAM;
    *descriptor = REAL_PERDES{real_getdbid(task), symbol->data.perid, 0};
    return OK;
}

// Loads a file's modules into the task, after removing those of unloadFirst if that is given. The
// removal does not link by itself; the relink at the end covers both changes. module receives the
// first new module in list order.
int real_overlay_load(PGM_TASK* task, const char* file, const char* unloadFirst, PGM_SYMBOL** module)
{
    if (module != nullptr)
        *module = nullptr;
    if (unloadFirst != nullptr) {
        const int unloaded = real_overlay_unload(task, unloadFirst);
        if (unloaded < 0)
            return unloaded;
    }
    if (overlay_module(task, file) != nullptr)
        return REAL_TELL_OVLLOADED;
    PGM_TASKREC* record = pgm_task_record(task);
    // New modules are expected ahead of the old ones, so this cell marks where they end.
    PGM_INFCELL* before = pgmlnk_task_modules(task);
    // Loading an overlay leaves the task's own program file and program state as they were.
    const int32_t state = pgm_task_state_get(record);
    const std::string programFile = record->fileName;
    const int64_t programTime = record->fileTime;
    const int loaded = pgmcpl_task_compile(task, file, 0, PGMCPL_USE_LOAD);
    // Restored before the result is looked at, so that a failed load leaves them unchanged too.
    pgm_task_state_set(record, state);
    record->fileName = programFile;
    record->fileTime = programTime;
    if (loaded == REAL_TELL_FILNOTFND)
        return loaded;
    if (loaded != OK)
        return overlay_report(task, file, loaded);
    // The stored file name is what lets overlay_module find these modules when they are to be
    // unloaded or saved.
    for (PGM_INFCELL* cell = pgmlnk_task_modules(task); cell != before; cell = cell->next) {
        snprintf(module_of(cell)->module.overlay, sizeof module_of(cell)->module.overlay, "%s", file);
        if (module != nullptr && *module == nullptr)
            *module = module_of(cell);
    }
    return relink(task, "real_overlay_load", pgmlnk_task_modules(task), before);
}

// Erases the file's modules one by one, searching the list afresh after each because it has
// changed. Without a match the result is REAL_TELL_NOOVLMOD. Modules already erased stay erased
// when a later one fails, and the task is not linked here.
int real_overlay_unload(PGM_TASK* task, const char* file)
{
    int result = REAL_TELL_NOOVLMOD;
    while (PGM_SYMBOL* module = overlay_module(task, file)) {
        result = pgmobj_erasemod(task, module);
        // Handed back without an internal error, so that the caller can react to it.
        if (result == REAL_TELL_ACTMOD)
            return result;
        if (result != OK)
            return internal_error(task, __LINE__, "real_overlay_unload", "pgmobj_erasemod", result);
    }
    return result;
}

// Links again only after a complete unload; any other result is returned as it is.
int real_overlay_erase(PGM_TASK* task, const char* file)
{
    const int unloaded = real_overlay_unload(task, file);
    if (unloaded != OK)
        return unloaded;
    return relink(task, "real_overlay_erase");
}

// Without a given module, file serves twice: it names the overlay whose first module is saved and
// the file to write. A module without a name cannot be saved, because pgmobj_savemod is told which
// one by name.
int real_mod_save(PGM_TASK* task, const char* file, int encodeAllowed, int noViewAllowed, PGM_SYMBOL* module)
{
    if (module == nullptr)
        module = overlay_module(task, file);
    if (module == nullptr || module->name[0] == '\0')
        return PGM_TELL_UNKMODNAM;
    PGM_SYMREF name{};
    snprintf(name.name, sizeof name.name, "%s", module->name);
    const int status = pgmobj_savemod(task, file, 0, encodeAllowed, noViewAllowed, &name, 0, nullptr);
    // Results above zero are folded into OK; only negative ones reach the caller.
    return status < 0 ? status : OK;
}

int real_task_save(PGM_TASK* task, const char* file)
{
    const int status = pgmobj_savetask(task, file, 0, 0, 0, nullptr);
    return status < 0 ? status : OK;
}

// Gives the type itself when ndim is 0 and a newly made array type otherwise. The caller must pass
// the result to real_value_type_free with the same ndim, which is how the two cases are told apart
// there. Null means that the type or the count cannot be used.
PGM_SYMBOL* real_value_type(PGM_TASK* task, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes)
{
    if (!usable_value_type(task, type) || !usable_count(ndim))
        return nullptr;
    if (ndim == 0)
        return type;
    return pgmtyp_make_array(task, task->systemScope, type, ndim, sizes);
}

void real_value_type_free(PGM_TASK* task, PGM_SYMBOL* made, int32_t ndim)
{
    // A plain type belongs to the program and must not be freed.
    if (made != nullptr && ndim > 0)
        pgmtyp_free_array(task, &made);
}

// An array value is first checked against the given dimensions and element size; if they do not
// fit, nothing is converted and that status is returned.
int real_valtostr(PGM_TASK* task, const void* value, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                  char* buffer, int32_t size)
{
    PGM_SYMBOL* converted = real_value_type(task, type, ndim, sizes);
    if (converted == nullptr)
        return REAL_TELL_ILLVALTYP;
    int status = OK;
    if (ndim > 0)
        status = iktval_arrcompat(static_cast<const PGM_ARRVAL*>(value), ndim, sizes, pgmtyp_resolve(task, type)->size);
    if (status == OK)
        status = pgmtt_value_text(task, value, converted, buffer, size);
    real_value_type_free(task, converted, ndim);
    return status;
}

// Compiles the text as an expression, checks it against the wanted type and evaluates it into
// value. Each step runs only if the one before succeeded, and the first failure is returned.
int real_strtoval(PGM_TASK* task, const char* text, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                  void* value, PGM_ERROR* error)
{
    if (error != nullptr)
        memset(error, 0, sizeof *error);
    PGM_SYMBOL* converted = real_value_type(task, type, ndim, sizes);
    if (converted == nullptr)
        return REAL_TELL_ILLVALTYP;
    PGM_INFNODE* expression = nullptr;
    PGM_MSG message{};
    int status = pgmcpl_compile_text(task, text, task->taskSymbol, &expression);
    if (status == OK)
        status = pgmtyp_check_expr(task, task->taskSymbol, converted, 0, &expression, 0, &message);
    if (status == OK)
        status = pgmexe_eval(task, expression, value, &message);
    // Only this status has its message copied into error; for other failures the record stays
    // zeroed.
    if (status == REAL_TELL_IKTERROR && error != nullptr)
        pgm_err_fill(task, PGM_ERRCAT_WARNING, &message, error);
    // Reached after success and failure alike, so that neither the expression nor a made array
    // type is left behind.
    pgminf_free(task, &expression);
    real_value_type_free(task, converted, ndim);
    return status;
}

// Valid words run from 1 to REAL_SEMIVAL_WORDS - 1. A second call for the same word replaces its
// routine, and a null routine empties the entry.
int real_semival_install(int32_t word, REAL_SEMIVAL_ROUTINE routine)
{
    if (word <= 0 || word >= REAL_SEMIVAL_WORDS)
        return ERROR;
    semivalRoutines[static_cast<size_t>(word)].store(routine);
    return OK;
}

int real_setsemival(PGM_TASK* task, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                    const REAL_SEMIVAL_DATA* data)
{
    // The type is made only to check the type and the dimensions, and is released at once; the
    // routine itself is not given them.
    PGM_SYMBOL* converted = real_value_type(task, type, ndim, sizes);
    if (converted == nullptr)
        return REAL_TELL_ILLVALTYP;
    real_value_type_free(task, converted, ndim);
    // This cannot be null here, since real_value_type has already resolved the same type
    // successfully.
    PGM_SYMBOL* resolved = pgmtyp_resolve(task, type);
    if (resolved->kind != PGM_SYM_ATOMIC || resolved->valtyp != PGM_SYMVALTYP_SEMIVAL)
        return REAL_TELL_ILLVALTYP;
    const int32_t word = resolved->atomic.semivalWord;
    // The word comes from the type's declaration, so its range is checked before it is used as an
    // index. A type without a word, or without an installed routine, is refused as an illegal
    // value type.
    REAL_SEMIVAL_ROUTINE routine =
        word > 0 && word < REAL_SEMIVAL_WORDS ? semivalRoutines[static_cast<size_t>(word)].load() : nullptr;
    if (routine == nullptr)
        return REAL_TELL_ILLVALTYP;
    return routine(task, REAL_SEMIVAL_SET, data) < 0 ? REAL_TELL_SEMIVALREFUSED : OK;
}

} // namespace vq7
