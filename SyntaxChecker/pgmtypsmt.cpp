/*
 * Checks statements and the lists nested in them, in passes. pgmtyp_stmt_list walks a list and
 * pgmtyp_stmt_check picks the check by statement kind; compound statements call back into them, so
 * the recursion follows the nesting. The passes before the goto pass check expressions, bind names
 * and record the list a label stands in. The goto pass relies on those records and tests just
 * whether jumps stay within such a list, so it has to run later. An error is reported where it is
 * found, and positions of enclosing statements are added while the status travels outwards.
 */
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

namespace vq7 {

namespace {

constexpr int kMsgReturnValueMissing = 21;
constexpr int kMsgIntoOtherList = 23;
constexpr int kMsgLabelTwice = 44;
constexpr int kMsgReturnInProcedure = 52;
constexpr int kMsgRaiseValueInHandler = 53;
constexpr int kMsgTargetNotValue = 55;
constexpr int kMsgTestNotValue = 58;
constexpr int kMsgLabelGroup = 71;
constexpr int kMsgProcedureGroup = 72;
constexpr int kMsgTrapGroup = 73;
constexpr int kMsgNotLabel = 76;
constexpr int kMsgNotProcedure = 79;
constexpr int kMsgNotTrap = 81;
constexpr int kMsgUnknownLabel = 86;
constexpr int kMsgReadOnlyTarget = 93;
constexpr int kMsgRaiseWithoutValue = 95;
constexpr int kMsgRetryOutsideHandler = 96;
constexpr int kMsgTrynextOutsideHandler = 97;
constexpr int kMsgOnlySharedName = 120;
constexpr int kMsgBadInterruptVariable = 157;
constexpr int kMsgUnknownProcedure = 168;
constexpr int kMsgUnknownTrap = 170;

// What every statement of one sweep is checked with.
struct Sweep {
    PGM_TASK* task;
    int silent;
    int pass;
    PGM_SYMBOL* scope;
    int strictNames;
    // May be null, as in pgmtyp_stmt_compile. A return is then treated as standing outside a
    // function, and labels are not tested for a name already in use.
    PGM_SYMBOL* routine;
};

bool is_absent_or_placeholder(const PGM_INFNODE* node)
{
    return node == nullptr || node->kind == PGMINF_PHR;
}

bool collects(PGM_TASK* task)
{
    return task->linkState != nullptr && task->linkState->report;
}

// Called while a status returns from inner to outer statements, so the inner positions are added
// first. Without a link state that wants a report, nothing is stored.
void add_position(PGM_TASK* task, int part, void* object)
{
    if (collects(task))
        pgm_objlist_add(task, part, object);
}

// Gives the type error status in a silent sweep too, so callers can return this result directly
// and silence changes just the output.
int report(const Sweep& s, const PGM_MSG& message, int part, void* object)
{
    if (!s.silent)
        pgmtyp_report(s.task, &message, part, object);
    return PGM_TELL_IKTERROR;
}

int report_plain(const Sweep& s, int number, int part)
{
    PGM_MSG message;
    pgm_msg_make(s.task, &message, number, 0);
    return report(s, message, part, nullptr);
}

int report_sweep_named(const Sweep& s, int number, const char* name, int part)
{
    PGM_MSG message;
    pgm_msg_make(s.task, &message, number, 1, PGM_PARTYPE_STRING, name);
    return report(s, message, part, nullptr);
}

// Checks the expression against the type (none: no expected type); a type error is reported with the part.
int check_against(const Sweep& s, PGM_INFNODE** slot, PGM_SYMBOL* type, int part, int silent, int* known)
{
    *known = 0;
    // A missing expression and a placeholder pass with known 0, so callers must test the slot
    // again before they read a type from it.
    if (is_absent_or_placeholder(*slot))
        return OK;
    PGM_MSG message;
    int status = OK;
    // With a type, the expression is also compared with it. Without one it just gets its own type,
    // and a bare aggregate fails, since it needs an expected type.
    if (type != nullptr) {
        status = pgmtyp_check_typed(s.task, silent, s.scope, type, 0, slot, 0, s.strictNames, nullptr, known,
                                    &message);
    } else {
        PGM_TYPCHK context{s.task, silent, s.scope, nullptr, slot, 0, s.strictNames, nullptr, known, &message};
        status = pgmtyp_check(context);
    }
    if (status == PGM_TELL_IKTERROR && !silent)
        pgmtyp_report(s.task, &message, part, nullptr);
    return status;
}

int check_typed_as(const Sweep& s, PGM_INFNODE** slot, int32_t code, int part)
{
    int known = 0;
    return check_against(s, slot, pgmtyp_predefined(s.task, code), part, s.silent, &known);
}

// Gives the expression its types without a message; what fails here is reported where the value is used.
int type_quietly(const Sweep& s, PGM_INFNODE** slot, int* known)
{
    // Turns a type error into OK but lets other failures, such as a lack of memory, through.
    const int status = check_against(s, slot, nullptr, 0, 1, known);
    return status == PGM_TELL_IKTERROR ? OK : status;
}

int check_list(const Sweep& s, PGM_INFCELL* list, int part, PGM_SYMBOL* scope = nullptr)
{
    return pgmtyp_stmt_list(s.task, s.silent, s.pass, scope != nullptr ? scope : s.scope, s.strictNames, s.routine,
                            list, part);
}

PGM_INFCELL* cell_of(PGM_INFCELL* list, PGM_INFNODE* statement)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (cell->item == statement)
            return cell;
    }
    return nullptr;
}

int check_label(const Sweep& s, PGM_INFCELL* list, PGM_INFNODE* statement)
{
    PGM_SYMBOL* label = statement->word[0].sym;
    // The label's name must not be defined in the routine already. A silent sweep, or one without
    // a routine, skips this test.
    if (!s.silent && s.routine != nullptr && pgmsym_is_defined(s.task, s.routine, label->name, 1))
        return report_sweep_named(s, kMsgLabelTwice, label->name, PGM_CHD_NAME);
    if (pgmsym_is_generated(s.task, label->name))
        return OK;
    // Records which list the label stands in; check_goto_target looks this up in the goto pass.
    const int status = pgmlnk_label_push(s.task, label, list);
    if (status != OK)
        return status;
    if (label->kind == PGM_SYM_LABEL)
        label->node = cell_of(list, statement);
    return OK;
}

// w[0] is the target and w[2] the value; w[1] and w[3] record that target and value have usable
// types. Both flags are cleared first, so an early return leaves them 0 and not as a previous
// check set them.
int check_assignment(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    w[1].integer = 0;
    w[3].integer = 0;
    int known = 0;
    int status = check_against(s, &w[0].node, nullptr, PGM_CHD_TARGET, s.silent, &known);
    if (status != OK)
        return status;
    PGM_SYMBOL* targetType = is_absent_or_placeholder(w[0].node) ? nullptr : w[0].node->word[0].sym;
    if (targetType != nullptr) {
        int assignable = 0;
        pgminf_data_symbol(s.task, w[0].node, &assignable);
        if (!assignable)
            return report_plain(s, kMsgReadOnlyTarget, PGM_CHD_TARGET);
        PGM_SYMBOL* base = pgmtyp_value_base(s.task, targetType);
        if (base->valtyp != PGM_SYMVALTYP_VAL && base->valtyp != PGM_SYMVALTYP_SEMIVAL) {
            char text[PGM_TYP_TEXTSIZE];
            return report_sweep_named(s, kMsgTargetNotValue, pgmtyp_type_text(s.task, targetType, text),
                                      PGM_CHD_TARGET);
        }
        w[1].integer = 1;
    }
    // A typed target sets the expectation for the value, which also gives an aggregate its type.
    // With an untyped target the value is typed on its own, and a type error in it is passed over.
    if (w[1].integer)
        status = check_against(s, &w[2].node, targetType, PGM_CHD_VALUE, s.silent, &known);
    else
        status = type_quietly(s, &w[2].node, &known);
    if (status == OK && !is_absent_or_placeholder(w[2].node) && w[2].node->word[0].sym != nullptr)
        w[3].integer = 1;
    return status;
}

int bind_goto(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_SYMBOL** word = &statement->word[0].sym;
    // Silent sweeps leave the jump unbound, which is why check_goto_target skips them as well:
    // without the bound label it could not find the right list.
    if (s.silent || pgmsym_is_generated(s.task, (*word)->name))
        return OK;
    PGM_SYMBOL* found = pgmsym_lookup_chain(s.task, s.scope, (*word)->name, nullptr);
    if (found == nullptr) {
        pgmtyp_make_reference(s.task, word);
        return report_sweep_named(s, kMsgUnknownLabel, (*word)->name, PGM_CHD_REF);
    }
    if (found->kind == PGM_SYM_GROUP)
        return report_sweep_named(s, kMsgLabelGroup, found->name, PGM_CHD_REF);
    if (found->kind != PGM_SYM_LABEL)
        return report_sweep_named(s, kMsgNotLabel, found->name, PGM_CHD_REF);
    pgmtyp_store_symbol(s.task, word, found);
    return OK;
}

int check_goto_target(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_SYMBOL* label = statement->word[0].sym;
    if (s.silent || pgmsym_is_generated(s.task, label->name))
        return OK;
    PGM_LABELENTRY* entry = pgmlnk_label_find(s.task, label);
    // The label's list must hold the jump, directly or in a nested statement. A jump out of an IF
    // to a label in the surrounding list passes; a jump from that list to a label inside a WHILE
    // body fails, because the body does not hold the jump. A label without an entry is let
    // through.
    if (entry != nullptr && !pgmtyp_list_holds(entry->list, statement))
        return report_plain(s, kMsgIntoOtherList, PGM_CHD_REF);
    return OK;
}

int check_return(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFNODE** value = &statement->word[0].node;
    int known = 0;
    if (s.routine != nullptr && s.routine->kind == PGM_SYM_FUNC) {
        if (*value == nullptr)
            return report_plain(s, kMsgReturnValueMissing, 0);
        // The declared type is relied on once the function is linked. Before that the value is
        // just typed, and a type error in it is passed over.
        if (s.routine->linked && s.routine->type != nullptr)
            return check_against(s, value, s.routine->type, PGM_CHD_VALUE, s.silent, &known);
        return type_quietly(s, value, &known);
    }
    if (*value == nullptr)
        return OK;
    type_quietly(s, value, &known);
    return report_plain(s, kMsgReturnInProcedure, 0);
}

int check_raise(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFNODE** value = &statement->word[0].node;
    // In the body pass a raise needs a value of the errnum type. In the other passes that come
    // here it has to stand alone; a value is still typed, and then the statement is reported.
    if (s.pass == PGMTYP_PASS_BODY) {
        if (*value == nullptr)
            return report_plain(s, kMsgRaiseWithoutValue, 0);
        return check_typed_as(s, value, PGM_SYMIKTTYP_ERRNUM, PGM_CHD_VALUE);
    }
    if (*value == nullptr)
        return OK;
    int known = 0;
    type_quietly(s, value, &known);
    return report_plain(s, kMsgRaiseValueInHandler, 0);
}

int check_connect_target(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFNODE** target = &statement->word[0].node;
    const int status = check_typed_as(s, target, PGM_SYMIKTTYP_INTNUM, PGM_CHD_TARGET);
    if (status != OK || is_absent_or_placeholder(*target) || (*target)->word[0].sym == nullptr)
        return status;
    int assignable = 0;
    PGM_SYMBOL* datum = pgminf_data_symbol(s.task, *target, &assignable);
    // The null test stands before the calls that read the datum. The variable must allow access by
    // reference, be of a kind that pgmtyp_is_intvar accepts, and not be shared.
    if (!pgmtyp_access_ok(s.task, *target, PGM_ACCESS_VARREF) || datum == nullptr ||
        !pgmtyp_is_intvar(s.task, datum) || pgmtyp_is_shared_datum(s.task, datum))
        return report_plain(s, kMsgBadInterruptVariable, PGM_CHD_TARGET);
    return OK;
}

int check_connect(const Sweep& s, PGM_INFNODE* statement)
{
    const int status = check_connect_target(s, statement);
    if (status != OK)
        return status;
    PGM_SYMBOL** word = &statement->word[1].sym;
    if (*word == nullptr || pgmsym_is_generated(s.task, (*word)->name))
        return OK;
    int sharedOnly = 0;
    PGM_SYMBOL* found = pgmsym_lookup_chain(s.task, s.scope, (*word)->name, &sharedOnly);
    if (found == nullptr || sharedOnly) {
        pgmtyp_make_reference(s.task, word);
        // A sweep without strictNames accepts an unknown trap and leaves the reference in the
        // word; a name flagged sharedOnly fails all the same.
        if (!s.strictNames && !sharedOnly)
            return OK;
        return report_sweep_named(s, sharedOnly ? kMsgOnlySharedName : kMsgUnknownTrap, (*word)->name, PGM_CHD_REF);
    }
    if (found->kind == PGM_SYM_GROUP)
        return report_sweep_named(s, kMsgTrapGroup, found->name, PGM_CHD_REF);
    if (found->kind != PGM_SYM_TRAP)
        return report_sweep_named(s, kMsgNotTrap, found->name, PGM_CHD_REF);
    pgmtyp_store_symbol(s.task, word, found);
    return OK;
}

// w[0] is the condition, w[1] the first list, w[2] the ELSEIF parts and w[4] the ELSE list.
// nested_holds reads the same words, so a change of this layout concerns both. The goto pass skips
// the conditions and visits the lists.
int check_if(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    int status = OK;
    if (s.pass != PGMTYP_PASS_GOTO && (status = check_typed_as(s, &w[0].node, PGM_SYMIKTTYP_BOOL, PGM_CHD_VALUE)) != OK)
        return status;
    if ((status = check_list(s, w[1].list, PGM_CHD_THEN)) != OK)
        return status;
    for (PGM_INFCELL* cell = w[2].list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* part = cell->item;
        if (is_absent_or_placeholder(part))
            continue;
        if (s.pass != PGMTYP_PASS_GOTO &&
            (status = check_typed_as(s, &part->word[0].node, PGM_SYMIKTTYP_BOOL, PGM_CHD_VALUE)) != OK) {
            // The failing condition has been reported by now, so the part that encloses it is
            // added after it.
            add_position(s.task, PGM_CHD_ELSEIF, part);
            return status;
        }
        if ((status = check_list(s, part->word[1].list, PGM_CHD_STATEMENTS)) != OK) {
            add_position(s.task, PGM_CHD_ELSEIF, part);
            return status;
        }
    }
    return check_list(s, w[4].list, PGM_CHD_ELSE);
}

int check_compact_if(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    int status = OK;
    if (s.pass != PGMTYP_PASS_GOTO && (status = check_typed_as(s, &w[0].node, PGM_SYMIKTTYP_BOOL, PGM_CHD_VALUE)) != OK)
        return status;
    // The single statement stands in no list, hence the null. For the same reason its position is
    // added here and not by pgmtyp_stmt_list.
    status = pgmtyp_stmt_check(s.task, s.silent, s.pass, s.scope, s.strictNames, s.routine, nullptr, w[1].node);
    if (status == PGM_TELL_IKTERROR)
        add_position(s.task, PGM_CHD_CIFSTMT, nullptr);
    return status;
}

int check_for(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    if (s.pass != PGMTYP_PASS_GOTO) {
        const int parts[] = {PGM_CHD_FROM, PGM_CHD_TO, PGM_CHD_STEP};
        for (int i = 0; i < 3; ++i) {
            if (w[2 + i].node == nullptr)
                continue;
            const int status = check_typed_as(s, &w[2 + i].node, PGM_SYMIKTTYP_NUM, parts[i]);
            if (status != OK)
                return status;
        }
    }
    // The body is checked with the symbol in w[0] as its scope, so its names are looked up from
    // there and not from the scope of the loop statement. If that symbol is null, check_list falls
    // back to the sweep's scope.
    return check_list(s, w[5].list, PGM_CHD_STATEMENTS, w[0].sym);
}

int check_while(const Sweep& s, PGM_INFNODE* statement)
{
    int status = OK;
    if (s.pass != PGMTYP_PASS_GOTO &&
        (status = check_typed_as(s, &statement->word[0].node, PGM_SYMIKTTYP_BOOL, PGM_CHD_VALUE)) != OK)
        return status;
    return check_list(s, statement->word[1].list, PGM_CHD_STATEMENTS);
}

// Case values and the common type of the values that have one.
int check_case_values(const Sweep& s, PGM_INFNODE* test, PGM_INFNODE* part, bool* commonKept)
{
    PGM_INFWORD* w = test->word;
    PGM_SYMBOL* testType = w[1].integer ? w[0].node->word[0].sym : nullptr;
    for (PGM_INFCELL* cell = part->word[0].list; cell != nullptr; cell = cell->next) {
        if (is_absent_or_placeholder(cell->item))
            continue;
        int known = 0;
        const int status = testType != nullptr
                               ? check_against(s, &cell->item, testType, PGM_CHD_VALUE, s.silent, &known)
                               : type_quietly(s, &cell->item, &known);
        if (status != OK) {
            add_position(s.task, PGM_CHD_CASEVALUE, cell->item);
            add_position(s.task, PGM_CHD_CASE, part);
            return status;
        }
        PGM_SYMBOL* type = cell->item->word[0].sym;
        if (!*commonKept)
            continue;
        // One untyped or differing value ends the search for a common type. With values of num,
        // num and string, w[3] becomes num and is cleared at the string, and commonKept stops
        // later values from setting it again.
        if (type == nullptr || (w[3].sym != nullptr && !pgmtyp_equal(s.task, type, w[3].sym, 0))) {
            *commonKept = false;
            w[3].sym = nullptr;
            continue;
        }
        // The two types are equal here, yet they lead to different element type symbols and at
        // least one is an alias; w[4] records that.
        if (w[3].sym != nullptr && pgmtyp_elem_type(s.task, type) != pgmtyp_elem_type(s.task, w[3].sym) &&
            (type->kind == PGM_SYM_ALIAS || w[3].sym->kind == PGM_SYM_ALIAS))
            w[4].integer = 1;
        if (w[3].sym == nullptr)
            w[3].sym = type;
    }
    return OK;
}

int check_test(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    int status = OK;
    if (s.pass != PGMTYP_PASS_GOTO) {
        // Drops the results of a previous check. The goto pass must leave these words alone,
        // because it does not work them out again.
        w[1].integer = 0;
        w[3].sym = nullptr;
        w[4].integer = 0;
        int known = 0;
        if ((status = check_against(s, &w[0].node, nullptr, PGM_CHD_VALUE, s.silent, &known)) != OK)
            return status;
        PGM_SYMBOL* type = is_absent_or_placeholder(w[0].node) ? nullptr : w[0].node->word[0].sym;
        if (type != nullptr) {
            PGM_SYMBOL* base = pgmtyp_value_base(s.task, type);
            if (base->valtyp != PGM_SYMVALTYP_VAL && base->valtyp != PGM_SYMVALTYP_SEMIVAL) {
                char text[PGM_TYP_TEXTSIZE];
                return report_sweep_named(s, kMsgTestNotValue, pgmtyp_type_text(s.task, type, text), PGM_CHD_VALUE);
            }
            w[1].integer = 1;
        }
    }
    // Kept across the cases, because the common type covers the values of the whole statement.
    bool commonKept = true;
    for (PGM_INFCELL* cell = w[2].list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* part = cell->item;
        if (is_absent_or_placeholder(part))
            continue;
        if (s.pass != PGMTYP_PASS_GOTO && (status = check_case_values(s, statement, part, &commonKept)) != OK)
            return status;
        if ((status = check_list(s, part->word[1].list, PGM_CHD_STATEMENTS)) != OK) {
            add_position(s.task, PGM_CHD_CASE, part);
            return status;
        }
    }
    return check_list(s, w[6].list, PGM_CHD_STATEMENTS);
}

int call_failed(const Sweep& s, const PGM_MSG& message, int errorPart, PGM_INFNODE* errorArgument)
{
    if (s.silent)
        return PGM_TELL_IKTERROR;
    pgmtyp_report(s.task, &message, errorPart, nullptr);
    if (errorArgument != nullptr)
        add_position(s.task, PGM_CHD_ARGUMENT, errorArgument);
    return PGM_TELL_IKTERROR;
}

int match_procedure(const Sweep& s, PGM_INFNODE* statement, PGM_SYMBOL* procedure)
{
    PGM_INFCELL* arguments = statement->word[1].list;
    PGM_MSG message;
    int hasPlaceholder = 0;
    int known = 0;
    PGM_INFNODE* errorArgument = nullptr;
    int errorPart = 0;
    const int status = pgmtyp_match_call(s.task, s.silent, s.scope, procedure, arguments, s.strictNames,
                                         &hasPlaceholder, &known, &message, &errorArgument, &errorPart);
    // After an error the arguments are matched once more, silently. The scratch outputs keep the
    // message, part and argument of the first error for the report, but hasPlaceholder is shared,
    // so the second run has the last word on it.
    if (status != OK && !s.silent) {
        PGM_MSG scratch;
        int scratchKnown = 0;
        PGM_INFNODE* scratchArgument = nullptr;
        int scratchPart = 0;
        pgmtyp_match_call(s.task, 1, s.scope, procedure, arguments, s.strictNames, &hasPlaceholder, &scratchKnown,
                          &scratch, &scratchArgument, &scratchPart);
    }
    // A match that is not known leaves the flag at the 0 that check_procedure_call stored, so the
    // call stays marked as unmatched.
    if (known)
        statement->word[2].integer = hasPlaceholder ? 0 : 1;
    if (status == PGM_TELL_IKTERROR)
        return call_failed(s, message, errorPart, errorArgument);
    return status;
}

int check_procedure_call(const Sweep& s, PGM_INFNODE* statement)
{
    // Cleared at once, so the ways out without a match cannot leave the mark of a previous check.
    statement->word[2].integer = 0;
    PGM_SYMBOL** word = &statement->word[0].sym;
    PGM_INFCELL* arguments = statement->word[1].list;
    if (pgmsym_is_generated(s.task, (*word)->name)) {
        if (s.silent)
            pgmtyp_check_args_quiet(s.task, s.scope, arguments);
        return OK;
    }
    int sharedOnly = 0;
    PGM_SYMBOL* found = pgmsym_lookup_chain(s.task, s.scope, (*word)->name, &sharedOnly);
    if (found == nullptr || sharedOnly) {
        pgmtyp_make_reference(s.task, word);
        // There are no parameters to compare with, but the arguments get their types even if the
        // name is reported next.
        pgmtyp_check_args_quiet(s.task, s.scope, arguments);
        if (!s.strictNames && !sharedOnly)
            return OK;
        return report_sweep_named(s, sharedOnly ? kMsgOnlySharedName : kMsgUnknownProcedure, (*word)->name,
                                  PGM_CHD_REF);
    }
    if (found->kind == PGM_SYM_GROUP) {
        if (!s.silent)
            return report_sweep_named(s, kMsgProcedureGroup, found->name, PGM_CHD_REF);
        // The lookup found a group, but the word may still be bound to a procedure of that name
        // from before. A silent sweep matches the call with that one.
        if ((*word)->kind == PGM_SYM_PROC)
            return match_procedure(s, statement, *word);
        pgmtyp_check_args_quiet(s.task, s.scope, arguments);
        return OK;
    }
    if (found->kind != PGM_SYM_PROC) {
        if (s.silent)
            pgmtyp_check_args_quiet(s.task, s.scope, arguments);
        return report_sweep_named(s, kMsgNotProcedure, found->name, PGM_CHD_REF);
    }
    pgmtyp_store_symbol(s.task, word, found);
    return match_procedure(s, statement, found);
}

int check_late_call(const Sweep& s, PGM_INFNODE* statement)
{
    PGM_INFWORD* w = statement->word;
    int status = check_typed_as(s, &w[1].node, PGM_SYMIKTTYP_STRING, PGM_CHD_VALUE);
    if (status != OK)
        return status;
    // The procedure is given by a string expression, so there are no parameters to match; the
    // arguments are checked on their own.
    PGM_INFCELL* arguments = pgmlnk_late_arguments(s.task, statement);
    PGM_MSG message;
    PGM_INFNODE* errorArgument = nullptr;
    int errorPart = 0;
    status = pgmtyp_check_args_late(s.task, s.silent, s.scope, arguments, s.strictNames, &message, &errorArgument,
                                    &errorPart);
    if (status == PGM_TELL_IKTERROR)
        return call_failed(s, message, errorPart, errorArgument);
    return status;
}

int check_body_statement(const Sweep& s, PGM_INFCELL* list, PGM_INFNODE* statement)
{
    switch (statement->kind) {
    case PGMINF_LABSMT:
        return check_label(s, list, statement);
    case PGMINF_ASSSMT:
        return check_assignment(s, statement);
    case PGMINF_GTOSMT:
        return bind_goto(s, statement);
    case PGMINF_RETSMT:
        return check_return(s, statement);
    case PGMINF_RSESMT:
        return check_raise(s, statement);
    case PGMINF_RTYSMT:
        // An error in the body pass, accepted in the other passes that come here.
        return s.pass == PGMTYP_PASS_BODY ? report_plain(s, kMsgRetryOutsideHandler, 0) : OK;
    case PGMINF_TNXSMT:
        return s.pass == PGMTYP_PASS_BODY ? report_plain(s, kMsgTrynextOutsideHandler, 0) : OK;
    case PGMINF_CNTSMT:
        return check_connect(s, statement);
    case PGMINF_PRCSMT:
        return check_procedure_call(s, statement);
    case PGMINF_PRESMT:
        return check_late_call(s, statement);
    default:
        return ERROR;
    }
}

bool holds_in(PGM_INFCELL* list, PGM_INFNODE* statement);

// Searches the lists of a compound statement by the same word layout that the checks use. The
// parts of IF and test statements have their kind tested first, since such a list may also hold
// empty cells and placeholders, which the checks skip too.
bool nested_holds(PGM_INFNODE* item, PGM_INFNODE* statement)
{
    const PGM_INFWORD* w = item->word;
    switch (item->kind) {
    case PGMINF_ITESMT: {
        if (holds_in(w[1].list, statement) || holds_in(w[4].list, statement))
            return true;
        for (PGM_INFCELL* part = w[2].list; part != nullptr; part = part->next) {
            if (part->item != nullptr && part->item->kind == PGMINF_EITSMP && holds_in(part->item->word[1].list, statement))
                return true;
        }
        return false;
    }
    case PGMINF_CIFSMT:
        // The single statement stands in no list, so it is compared directly, and it counts just
        // when it is a jump.
        return w[1].node == statement && statement->kind == PGMINF_GTOSMT;
    case PGMINF_FORSMT:
        return holds_in(w[5].list, statement);
    case PGMINF_WHLSMT:
        return holds_in(w[1].list, statement);
    case PGMINF_TSTSMT: {
        for (PGM_INFCELL* part = w[2].list; part != nullptr; part = part->next) {
            if (part->item != nullptr && part->item->kind == PGMINF_CSESMP && holds_in(part->item->word[1].list, statement))
                return true;
        }
        return holds_in(w[6].list, statement);
    }
    default:
        return false;
    }
}

bool holds_in(PGM_INFCELL* list, PGM_INFNODE* statement)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (cell->item == statement || (cell->item != nullptr && nested_holds(cell->item, statement)))
            return true;
    }
    return false;
}

} // namespace

int pgmtyp_list_holds(PGM_INFCELL* list, PGM_INFNODE* statement)
{
    return holds_in(list, statement) ? 1 : 0;
}

int pgmtyp_label_push(PGM_TASK* task, PGM_SYMBOL* label, PGM_INFCELL* list)
{
    return pgmlnk_label_push(task, label, list);
}

int pgmtyp_stmt_check(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, int strictNames, PGM_SYMBOL* routine,
                      PGM_INFCELL* list, PGM_INFNODE* statement)
{
    if (pass < PGMTYP_PASS_BODY || pass > PGMTYP_PASS_GOTO)
        return ERROR;
    if (statement == nullptr || statement->kind == PGMINF_EXTSMT || statement->kind == PGMINF_COM ||
        statement->kind == PGMINF_PHR)
        return OK;
    const Sweep s{task, silent, pass, scope, strictNames, routine};
    // Compound statements are entered in the goto pass too, because jumps may be nested in them.
    switch (statement->kind) {
    case PGMINF_ITESMT:
        return check_if(s, statement);
    case PGMINF_CIFSMT:
        return check_compact_if(s, statement);
    case PGMINF_FORSMT:
        return check_for(s, statement);
    case PGMINF_WHLSMT:
        return check_while(s, statement);
    case PGMINF_TSTSMT:
        return check_test(s, statement);
    default:
        break;
    }
    if (pass != PGMTYP_PASS_GOTO)
        return check_body_statement(s, list, statement);
    if (statement->kind == PGMINF_GTOSMT)
        return check_goto_target(s, statement);
    // The goto pass has nothing to do for the other simple statements but still tells them from
    // unknown kinds, which relies on their numbering from PGMINF_LABSMT to PGMINF_PRESMT.
    return statement->kind >= PGMINF_LABSMT && statement->kind <= PGMINF_PRESMT ? OK : ERROR;
}

int pgmtyp_stmt_list(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, int strictNames, PGM_SYMBOL* routine,
                     PGM_INFCELL* list, int part)
{
    // check_goto_target does nothing in a silent sweep, so the whole walk can be left out.
    if (silent && pass == PGMTYP_PASS_GOTO)
        return OK;
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        const int status = pgmtyp_stmt_check(task, silent, pass, scope, strictNames, routine, list, cell->item);
        // Added after the positions of anything inside the statement. The walk then stops, so the
        // statements behind a failing one stay unchecked.
        if (status == PGM_TELL_IKTERROR)
            add_position(task, part, cell->item);
        if (status != OK)
            return status;
    }
    return OK;
}

int pgmtyp_stmt_compile(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFNODE* statement)
{
    // Silent, with unknown names tolerated. With no routine a return with a value gives the type
    // error status, and with no list a label has no cell to point at.
    return pgmtyp_stmt_check(task, 1, PGMTYP_PASS_BODY, scope, 0, nullptr, nullptr, statement);
}

// Variables marked as frame data are refused. A parameter is accepted when its mode is one of the
// three reference modes tested here; with another mode it is refused.
int pgmtyp_is_intvar(PGM_TASK*, PGM_SYMBOL* datum)
{
    switch (datum->kind) {
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
    case PGM_SYM_LOOPVAR:
        return datum->data.frame ? 0 : 1;
    case PGM_SYM_CONST:
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
        return 1;
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR:
        return datum->param.mode == PGM_ACCESS_VARREF || datum->param.mode == PGM_ACCESS_PERSREF ||
               datum->param.mode == PGM_ACCESS_INOUTREF;
    default:
        return 0;
    }
}

// A task of its own has no shared task above it, so none of its data is a shared task's instance.
static int pgmtyp_is_root(PGM_TASK* task, PGM_SYMBOL* datum)
{
    PGM_TASK* owner = task->owner;
    if (owner == nullptr || owner == task || owner->taskSymbol == nullptr)
        return 0;
    // A matching name is not enough: the lookup from the owner's task symbol has to end at this
    // very symbol. If it finds another datum of the same name first, the result is 0.
    return pgmsym_lookup_chain(task, owner->taskSymbol, datum->name, nullptr) == datum ? 1 : 0;
}

int pgmtyp_is_shared_datum(PGM_TASK* task, PGM_SYMBOL* datum)
{
    switch (datum->kind) {
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
    case PGM_SYM_LOOPVAR:
        // Frame data, and a variable without a value, count as not shared without asking the owner
        // task.
        return !datum->data.frame && datum->data.value != nullptr ? pgmtyp_is_root(task, datum) : 0;
    case PGM_SYM_CONST:
        return pgmtyp_is_root(task, datum);
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
        return 1;
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR:
        // The other reference modes that pgmtyp_is_intvar accepts do not make a parameter shared.
        return datum->param.mode == PGM_ACCESS_PERSREF;
    default:
        return 0;
    }
}

} // namespace vq7
