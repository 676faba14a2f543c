/*
 * Walks a module's type declarations once per call, either clearing their linked flags or trying
 * to settle each record and alias. pgmlnk_types hands each declaration to record_pass or
 * alias_pass, which share the settings in TypePass; a record also gathers a Layout component by
 * component. The linked flag on the symbols carries progress from one round to the next. *settled
 * is only ever lowered to 0, so a caller that reads it has to preset it. On an error each level
 * adds its own position on the way out, innermost first.
 */
#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <algorithm>

// Passes 2 and 3: record and alias types of a module. Records and aliases may name types declared later, also in
// other modules, so pass 3 runs in rounds; a record takes its layout only once every component's type is settled.

namespace vq7 {

namespace {

constexpr int kMsgRecordUnsettled = 109;
constexpr int kMsgRecordTwiceInModule = 110;
constexpr int kMsgRecordTwiceInTask = 111;
constexpr int kMsgAliasTwiceInModule = 112;
constexpr int kMsgAliasTwiceInTask = 113;
constexpr int kMsgAliasOfAlias = 114;
constexpr int kMsgAliasUnsettled = 115;
constexpr int kMsgComponentTwice = 116;
constexpr int kMsgComponentPlaceholder = 117;
constexpr int kMsgSemiValueComponent = 119;

// Error-position parts of type declarations.
constexpr int kPartTypeDeclarations = 32;
constexpr int kPartComponents = 33;

// Words of a record declaration.
constexpr int kRecordLocal = 1;
constexpr int kRecordComponents = 2;

// What one walk over a module's declarations shares. The record and alias passes take it by value,
// so raising quiet for one generated name leaves the checks on the other declarations untouched.
struct TypePass {
    PGM_TASK* task;
    int quiet;
    PGM_SYMBOL* taskSymbol;
    PGM_SYMBOL* module;
    int round;
};

bool last_round(const TypePass& p)
{
    return p.round >= PGMLNK_ROUNDS;
}

// Round 1's checks of a record or alias name in its module and, for a global one, in the task.
int type_names(const TypePass& p, PGM_SYMBOL* type, int local, int inModule, int inTask)
{
    // Names are compared in round 1 only, but before the callers test linked, so a type that is
    // already settled still has its name checked.
    if (p.quiet || p.round != 1)
        return OK;
    if (pgmlnk_held_twice(p.task, p.module, type->name))
        return pgmlnk_name_taken(p.task, inModule, type->name);
    // A local type is compared within its module alone; the task scope matters only for a global
    // one.
    if (!local && pgmlnk_held_twice(p.task, p.taskSymbol, type->name))
        return pgmlnk_name_taken(p.task, inTask, type->name);
    return OK;
}

// Returns PGM_TELL_IKTERROR after reporting, the status on which the callers up the chain add the
// positions of the enclosing nodes.
int named_message(PGM_TASK* task, int number, const char* name, int part)
{
    PGM_MSG message{};
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    pgmtyp_report(task, &message, part, nullptr);
    return PGM_TELL_IKTERROR;
}

// What is left unsettled: another round may settle it; in quiet mode the last round counts it as done.
int unsettled(const TypePass& p, int* settled)
{
    // Three of the four cases ask for another round; only a quiet last round leaves *settled as it
    // was.
    if (!last_round(p) || !p.quiet)
        *settled = 0;
    return OK;
}

// Running totals of one attempt at a record. Each attempt starts from zero and walks all
// components again, so sizes from an earlier round are never added twice.
struct Layout {
    int32_t size = 0;
    int32_t storedSize = 0;
    int32_t valtyp = PGM_SYMVALTYP_VAL;
    int16_t number = 0;
};

// One component: 1 when it is settled and added to the layout, 0 when the record waits; a failing status.
int component(const TypePass& p, PGM_SYMBOL* record, PGM_SYMBOL* member, Layout* layout, int* done)
{
    *done = 0;
    // Counted before the checks, and comment nodes never get here, so two components with a
    // comment between them are numbered 1 and 2.
    ++layout->number;
    if (!p.quiet && pgmlnk_held_twice(p.task, record, member->name))
        return pgmlnk_name_taken(p.task, kMsgComponentTwice, member->name);
    PGM_SYMBOL* type = nullptr;
    int known = 0;
    const int status = pgmtyp_resolve_typeref(p.task, p.quiet, p.module, &member->type, 0, 0, &type, &known);
    // An OK status with an unknown type is the waiting case: *done stays 0 and the caller ends its
    // walk at this component.
    if (status != OK || !known)
        return status;
    // In quiet mode a semi-value component raises no message but leaves *done at 0, so its record
    // never gets a layout.
    if (type->valtyp == PGM_SYMVALTYP_SEMIVAL)
        return p.quiet ? OK : named_message(p.task, kMsgSemiValueComponent, type->name, PGM_CHD_TYPE);
    pgmlnk_take_type(p.task, &member->type, type);
    // The offsets are the totals before this component is added, so the first component stands at
    // 0. This must come before the sizes below are raised.
    member->comp.offset = layout->size;
    member->comp.storedOffset = layout->storedSize;
    member->comp.comnum = layout->number;
    member->linked = 1;
    // The sum is formed in 64 bits, since two 32-bit sizes could overflow before pgmtyp_size_of
    // sees them.
    layout->size = pgmtyp_size_of(int64_t{layout->size} + type->size);
    layout->storedSize = pgmtyp_size_of(int64_t{layout->storedSize} + type->storedSize);
    // The record takes the highest value type among its components, starting from
    // PGM_SYMVALTYP_VAL.
    layout->valtyp = std::max(layout->valtyp, type->valtyp);
    *done = 1;
    return OK;
}

// Walks the components in order; stops at the first one that is not settled, whose node it leaves in *waiting.
int components(const TypePass& p, PGM_SYMBOL* record, PGM_INFCELL* list, Layout* layout, PGM_INFNODE** waiting)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* item = cell->item;
        if (item->kind == PGMINF_COM)
            continue;
        *waiting = item;
        if (item->kind == PGMINF_PHR) {
            // Quietly, a placeholder only makes the record wait: *waiting already points to it,
            // and that is how the caller tells this OK from a finished walk.
            if (p.quiet)
                return OK;
            pgmlnk_message(p.task, kMsgComponentPlaceholder, kPartComponents, item);
            return PGM_TELL_IKTERROR;
        }
        if (item->kind != PGMINF_RCP)
            return ERROR;
        int done = 0;
        const int status = component(p, record, item->word[0].sym, layout, &done);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(p.task, kPartComponents, item);
        // Later components cannot be placed while this one has no size, so the walk ends with
        // *waiting still set.
        if (status != OK || !done)
            return status;
    }
    *waiting = nullptr;
    return OK;
}

int record_unsettled(const TypePass& p, PGM_INFNODE* waiting, int* settled)
{
    // Only a real component in the last checking round is an error; a quiet pass or an earlier
    // round goes the ordinary waiting way.
    if (!last_round(p) || p.quiet || waiting == nullptr || waiting->kind != PGMINF_RCP)
        return unsettled(p, settled);
    named_message(p.task, kMsgRecordUnsettled, pgmlnk_type_name(p.task, waiting->word[0].sym->type), PGM_CHD_TYPE);
    // The walk in components ended with OK and added no position, so the component's position is
    // added here.
    pgmlnk_add_position(p.task, kPartComponents, waiting);
    return PGM_TELL_IKTERROR;
}

int record_pass(TypePass p, PGM_INFNODE* node, int* settled)
{
    PGM_SYMBOL* record = node->word[0].sym;
    p.quiet = p.quiet || pgmsym_is_generated(p.task, record->name);
    int status = type_names(p, record, static_cast<int>(node->word[kRecordLocal].integer), kMsgRecordTwiceInModule,
                            kMsgRecordTwiceInTask);
    if (status != OK || record->linked)
        return status;
    Layout layout;
    PGM_INFNODE* waiting = nullptr;
    status = components(p, record, node->word[kRecordComponents].list, &layout, &waiting);
    if (status != OK)
        return status;
    if (waiting != nullptr)
        return record_unsettled(p, waiting, settled);
    // Written only after a complete walk; until then the record stays unlinked even if some of its
    // components are already marked linked.
    record->size = layout.size;
    record->storedSize = layout.storedSize;
    record->valtyp = layout.valtyp;
    record->linked = 1;
    return OK;
}

int alias_pass(TypePass p, PGM_INFNODE* node, int* settled)
{
    PGM_SYMBOL* alias = node->word[0].sym;
    p.quiet = p.quiet || pgmsym_is_generated(p.task, alias->name);
    int status = type_names(p, alias, alias->local, kMsgAliasTwiceInModule, kMsgAliasTwiceInTask);
    if (status != OK || alias->linked)
        return status;
    PGM_SYMBOL* type = nullptr;
    int known = 0;
    status = pgmtyp_resolve_typeref(p.task, p.quiet, p.module, &alias->type, 0, 0, &type, &known);
    if (status != OK)
        return status;
    if (!known) {
        if (!last_round(p) || p.quiet)
            return unsettled(p, settled);
        return named_message(p.task, kMsgAliasUnsettled, pgmlnk_type_name(p.task, alias->type), PGM_CHD_TYPE);
    }
    // An alias has to name a type directly. Quietly this counts as unsettled, and the alias stays
    // unlinked.
    if (type->kind == PGM_SYM_ALIAS)
        return p.quiet ? unsettled(p, settled) : named_message(p.task, kMsgAliasOfAlias, alias->name, PGM_CHD_TYPE);
    pgmlnk_take_type(p.task, &alias->type, type);
    alias->valtyp = type->valtyp;
    alias->size = type->size;
    alias->storedSize = type->storedSize;
    alias->linked = 1;
    return OK;
}

// Clears the marks that make the passes return early; a record left linked would keep its old
// layout. Components are cleared along with their record.
void reset(PGM_INFNODE* node)
{
    node->word[0].sym->linked = 0;
    if (node->kind != PGMINF_RECTDN)
        return;
    for (PGM_INFCELL* cell = node->word[kRecordComponents].list; cell != nullptr; cell = cell->next) {
        if (cell->item->kind == PGMINF_RCP)
            cell->item->word[0].sym->linked = 0;
    }
}

} // namespace

int pgmlnk_types(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, PGM_INFNODE* module, int round,
                 int* settled)
{
    const TypePass p{task, quiet, taskSymbol, module->word[0].sym, round};
    for (PGM_INFCELL* cell = module->word[1].list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* node = cell->item;
        if (node->kind == PGMINF_COM || node->kind == PGMINF_PHR)
            continue;
        if (node->kind != PGMINF_RECTDN && node->kind != PGMINF_ALITDN)
            return ERROR;
        if (pass == PGMLNK_PASS_TYPES_RESET) {
            reset(node);
            continue;
        }
        const int status = node->kind == PGMINF_RECTDN ? record_pass(p, node, settled) : alias_pass(p, node, settled);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartTypeDeclarations, node);
        // The first failing declaration ends the pass; those after it are not visited in this
        // call.
        if (status != OK)
            return status;
    }
    return OK;
}

} // namespace vq7
