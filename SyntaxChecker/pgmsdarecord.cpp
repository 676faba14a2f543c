/*
 * Turns a symbol into the flat data record handed to a caller. The symbol is found by name, in a
 * static scope or in a stack frame, or taken from a checked handle; both ways end in fill_record,
 * which clears the record and lets the symbol's kind choose the function that fills the kind's own
 * part. Those functions set only what applies, so they depend on the clearing. What is not yet
 * known for an unlinked symbol is given as zero, an empty name or -1.
 */
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmsymchanged.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

template <size_t N>
void copy_text(char (&out)[N], const char* text)
{
    std::snprintf(out, N, "%s", text);
}

// The code is the slot in the task's predefined types, compared by address. The search starts at
// slot 1, which leaves 0 free to mean that the type is not predefined.
int32_t type_code(PGM_TASK* task, const PGM_SYMBOL* type)
{
    for (int32_t code = 1; code < PGM_PREDEF_SLOTS; ++code) {
        if (task->predefined[code] == type)
            return code;
    }
    return 0;
}

// A data symbol's, parameter's or component's type: linked, the element type with its origin and its dimensions;
// not linked, the name of the type referred to (empty when generated) alone.
void data_type(PGM_TASK* task, const PGM_SYMBOL* symbol, PGM_SYMTYPENAME* name, int16_t* ndim, int32_t* dim)
{
    *name = PGM_SYMTYPENAME {};
    // Both start at zero, so an unlinked symbol reports no dimensions and sizes of 0.
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    int16_t count = 0;
    if (!symbol->linked || symbol->type == nullptr) {
        if (symbol->type != nullptr && !pgmsym_is_generated(task, symbol->type->name))
            copy_text(name->name.name, symbol->type->name);
    } else {
        pgmtyp_get_dims(task, symbol->type, &count, sizes);
        pgmsda_type_name(task, pgmtyp_elem_type(task, symbol->type), &name->name, &name->origin);
    }
    if (ndim != nullptr)
        *ndim = count;
    // The whole array is copied whatever the count, so a caller's dim must have room for
    // PGM_TYP_MAXDIMS entries.
    if (dim != nullptr)
        std::memcpy(dim, sizes, sizeof sizes);
}

void atomic_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_ATOMIC* r)
{
    r->size = s->size;
    r->valtyp = s->valtyp;
    // A type that is not a semi-value type is its own base; the base name then stays empty from
    // the clearing in fill_record.
    PGM_SYMBOL* base = pgmtyp_semival_base(task, s);
    if (base != s)
        pgmsda_type_name(task, base, &r->base.name, &r->base.origin);
    r->builtin = s->builtin;
    r->typeCode = type_code(task, s);
    r->key = static_cast<int32_t>(s->key);
    copy_text(r->cfglnk, s->cfglnk);
}

void record_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_RECORD* r)
{
    r->local = s->local;
    r->size = s->linked ? s->size : 0;
    r->valtyp = s->linked ? s->valtyp : 0;
    // -1 says the number of components is not known yet, which differs from a linked record with 0
    // components.
    r->nrofcomp = static_cast<int16_t>(s->linked ? pgmsym_component_count(task, s) : -1);
    r->builtin = s->builtin;
    r->typeCode = type_code(task, s);
    r->key = static_cast<int32_t>(s->key);
    copy_text(r->cfglnk, s->cfglnk);
}

void alias_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_ALIAS* r)
{
    r->linked = s->linked;
    r->local = s->local;
    data_type(task, s, &r->dattyp, nullptr, nullptr);
    r->builtin = s->builtin;
    r->typeCode = type_code(task, s);
    r->key = static_cast<int32_t>(s->key);
    copy_text(r->cfglnk, s->cfglnk);
}

void component_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_COMPONENT* r)
{
    r->linked = s->linked;
    data_type(task, s, &r->dattyp, nullptr, nullptr);
    r->comnum = s->comp.comnum;
    r->offset = s->comp.offset;
    copy_text(r->cfglnk, s->cfglnk);
}

void data_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_DATA* r)
{
    r->linked = s->linked;
    r->local = s->local;
    data_type(task, s, &r->dattyp, &r->ndim, r->dim);
    const bool persistent = s->kind == PGM_SYM_PERS || s->kind == PGM_SYM_ROPERS;
    r->perid = persistent ? s->data.perid : 0;
    // A loop variable counts as read-only too, although its kind is neither a read-only variable
    // nor a read-only persistent.
    r->readonly = s->kind == PGM_SYM_ROVAR || s->kind == PGM_SYM_LOOPVAR || s->kind == PGM_SYM_ROPERS ? 1 : 0;
    r->builtin = s->builtin;
    // Constants and persistents are reported as heap data without regard to the frame flag; for
    // the other kinds the flag decides.
    r->heap = s->kind == PGM_SYM_CONST || persistent || !s->data.frame ? 1 : 0;
}

void param_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_PARAM* r)
{
    r->linked = s->linked;
    data_type(task, s, &r->dattyp, &r->ndim, nullptr);
    r->req = s->kind == PGM_SYM_REQPAR ? 1 : 0;
    r->mode = s->param.mode;
    r->parnum = s->param.parnum;
    r->altnum = s->param.altnum;
    copy_text(r->cfglnk, s->cfglnk);
    r->heap = 0;
}

void routine_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_ROUTINE* r)
{
    r->linked = s->linked;
    r->local = s->local;
    // Only a function has a result type. For procedures and traps the type name stays empty.
    if (s->kind == PGM_SYM_FUNC)
        data_type(task, s, &r->dattyp, nullptr, nullptr);
    // As with record components, -1 stands for an unknown count and 0 for a routine without
    // parameters.
    r->npar = static_cast<int16_t>(s->routine.parametersKnown ? pgmsym_param_count(task, s) : -1);
    r->breakpoint = s->routine.breakpoint;
    r->key = static_cast<int32_t>(s->key);
    copy_text(r->cfglnk, s->cfglnk);
    r->builtin = s->builtin;
}

void module_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_MODULE* r)
{
    std::memcpy(r->attribute, s->module.attribute, sizeof r->attribute);
    copy_text(r->file, s->module.file);
    r->fileTime = s->module.fileTime;
    r->changed = pgmsym_module_changed(task, s, 0);
    copy_text(r->overlay, s->module.overlay);
}

void task_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMREC_TASK* r)
{
    copy_text(r->file, s->task.file);
    r->fileTime = s->task.fileTime;
    // This number comes from the system scope, not from the task symbol being described.
    r->sdbid = task->systemScope->system.sdbid;
}

int fill_record(PGM_TASK* task, PGM_SYMBOL* s, PGM_SYMDATAREC* r)
{
    // Needed before the switch: labels and FOR symbols get nothing beyond the common fields, and
    // several of the functions below leave fields unset.
    std::memset(r, 0, sizeof *r);
    r->symtyp = pgmsda_class_bit(s->kind);
    r->named = pgmsym_is_generated(task, s->name) ? 0 : 1;
    switch (s->kind) {
    case PGM_SYM_ATOMIC: atomic_record(task, s, &r->atomic); return 0;
    case PGM_SYM_RECORD: record_record(task, s, &r->record); return 0;
    case PGM_SYM_ALIAS: alias_record(task, s, &r->alias); return 0;
    case PGM_SYM_COMP: component_record(task, s, &r->component); return 0;
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR: param_record(task, s, &r->param); return 0;
    case PGM_SYM_LABEL:
    case PGM_SYM_FOR: return 0;
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP: routine_record(task, s, &r->routine); return 0;
    case PGM_SYM_MODULE: module_record(task, s, &r->module); return 0;
    case PGM_SYM_TASK: task_record(task, s, &r->task); return 0;
    // These kinds give -1, while array levels and system scopes in the default branch give
    // PGM_TELL_UNKSYMNAM. In both cases symtyp and named are already written.
    case PGM_SYM_ALIASENTRY:
    case PGM_SYM_GROUP:
    case PGM_SYM_REFERENCE: return -1;
    default:
        if (s->kind >= PGM_SYM_CONST && s->kind <= PGM_SYM_ROPERS) {
            data_record(task, s, &r->data);
            return 0;
        }
        // Array levels and system scopes.
        return PGM_TELL_UNKSYMNAM;
    }
}

} // namespace

int pgmsda_get_data(PGM_TASK* task, PGM_SYMDATAGET* request)
{
    PGM_SYMBOL* symbol = nullptr;
    // The heap flag decides which half of the request counts: the block path for static data, or
    // the frame number for data on the stack.
    const int status = request->heap
                           ? pgmsda_resolve_static(task, &request->path, &request->symnam, &symbol)
                           : pgmsda_resolve_frame(task, request->stackframe, &request->symnam, &symbol, nullptr);
    if (status != 0)
        return status;
    return fill_record(task, symbol, &request->data);
}

int pgmsda_handle_data(PGM_TASK* task, PGM_SYMHANDLEDATAGET* request)
{
    // The handle must pass this check before its symbol is followed; a non-zero status of either
    // sign ends the request.
    if (int status = pgmsda_check_handle(task, request->handle))
        return status;
    return fill_record(task, request->handle.symbol, &request->data);
}

} // namespace vq7
