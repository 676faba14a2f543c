/*
 * Matches the arguments of a routine call to its parameters and checks their types and whether
 * they may be passed by reference. The matcher walks parameter positions from 1 alongside the
 * argument list: a required position uses up one argument, an optional one takes none or more. The
 * shared inputs and result pointers travel through the helpers in one structure, and the first
 * error ends the walk with a message, the argument and the part at fault. A separate late check
 * goes over argument values alone, without a routine to match them to.
 */
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <vector>

namespace vq7 {

namespace {

constexpr int kMsgOptionalTwice = 1;
constexpr int kMsgExcluding = 2;
constexpr int kMsgOptionalForRequired = 3;
constexpr int kMsgNotAnyRef = 4;
constexpr int kMsgNotInoutRef = 5;
constexpr int kMsgMissingValue = 6;
constexpr int kMsgOptionalMisplaced = 7;
constexpr int kMsgOptionalInRequired = 8;
constexpr int kMsgRequiredInConditional = 9;
constexpr int kMsgRequiredInOptional = 10;
constexpr int kMsgNamedMisplaced = 11;
constexpr int kMsgSwitchValue = 12;
constexpr int kMsgTooFew = 13;
constexpr int kMsgTooMany = 14;
constexpr int kMsgNotConditionalRef = 77;
constexpr int kMsgNotOptional = 78;
constexpr int kMsgNotRequired = 80;
constexpr int kMsgUnknownOptional = 87;
constexpr int kMsgUnknownRequired = 90;
constexpr int kMsgNotPersRef = 141;
constexpr int kMsgNotVarRef = 142;

// The text a message shows for an argument whose name is a placeholder.
constexpr const char* kPlaceholderName = "<ID>";

// What one match works with.
struct Match {
    PGM_TASK* task;
    // When nonzero, a type error in a value does not refuse the call, and the access checks and
    // switch value checks are left out. Errors in names and positions are still reported.
    int silent;
    PGM_SYMBOL* scope;
    PGM_SYMBOL* routine;
    int strictNames;
    // Set to 1 when a placeholder argument is passed over or a generated parameter name is
    // accepted.
    int* hasPlaceholder;
    // Cleared by fail, and set to 1 by match_missing once the arguments are used up and no
    // required parameter is left.
    int* known;
    // Not null, as pgmtyp_match_call puts a local message here when the caller gives none.
    PGM_MSG* message;
    // Receives null when the error concerns the call as a whole, such as too few arguments.
    PGM_INFNODE** errorArgument;
    int* errorPart;
};

// Records where the error stands and returns the error status, so callers can return its result
// directly. It makes no message; that must be done before.
int fail(const Match& m, PGM_INFNODE* argument, int part)
{
    *m.known = 0;
    *m.errorArgument = argument;
    *m.errorPart = part;
    return PGM_TELL_IKTERROR;
}

int fail_named(const Match& m, int number, const char* name, PGM_INFNODE* argument, int part)
{
    pgm_msg_make(m.task, m.message, number, 1, PGM_PARTYPE_STRING, name);
    return fail(m, argument, part);
}

// word[0] holds the written name's symbol until the argument is bound, and the parameter's symbol
// afterwards, so this must be read before pgmtyp_store_symbol.
const char* argument_name(const PGM_INFNODE* argument)
{
    return argument->word[0].sym != nullptr ? argument->word[0].sym->name : "";
}

bool is_placeholder(const PGM_INFNODE* node)
{
    return node != nullptr && node->kind == PGMINF_PHR;
}

// The strict comparison still resolves aliases, so a parameter whose type is an alias of the
// switch type counts as a switch.
bool is_switch(const Match& m, PGM_SYMBOL* parameter)
{
    return pgmtyp_equal(m.task, parameter->type, pgmtyp_predefined(m.task, PGM_SYMIKTTYP_SWITCH), 1) != 0;
}

// Called after pgmtyp_access_ok has refused. That function accepts every mode outside the four
// reference modes, so the default case here stands for PGM_ACCESS_ANYREF.
int access_message(int32_t mode)
{
    switch (mode) {
    case PGM_ACCESS_VARREF:
        return kMsgNotVarRef;
    case PGM_ACCESS_PERSREF:
        return kMsgNotPersRef;
    case PGM_ACCESS_INOUTREF:
        return kMsgNotInoutRef;
    default:
        return kMsgNotAnyRef;
    }
}

// Checks the value of an argument against its parameter; part is where a type error stands.
int check_value(const Match& m, PGM_INFNODE* argument, PGM_SYMBOL* parameter, int part)
{
    // The checker gets the address of the node pointer, so callers read word[1] again after this
    // call instead of keeping an earlier copy.
    PGM_INFNODE** slot = &argument->word[1].node;
    // A missing value is not an error here: whether one is needed depends on the parameter, which
    // take_optional decides.
    if (*slot == nullptr || is_placeholder(*slot))
        return OK;
    int known = 0;
    const int status =
        pgmtyp_check_typed(m.task, m.silent, m.scope, parameter->type, parameter->param.mode != PGM_ACCESS_VALUE,
                           slot, 0, m.strictNames, nullptr, &known, m.message);
    if (status == PGM_TELL_IKTERROR && !m.silent)
        return fail(m, argument, part);
    // Statuses other than a type error go up unchanged, without an argument or part recorded.
    if (status != OK && status != PGM_TELL_IKTERROR)
        return status;
    // Only a type error in a silent run gets here; it clears known but lets the matching go on.
    if (status != OK)
        *m.known = 0;
    return OK;
}

// The required parameter's argument: bound, typed, and its access mode checked.
int match_required(const Match& m, PGM_INFNODE* argument, PGM_SYMBOL* parameter, bool* stop)
{
    // With word[2] at 0, the argument binds by position alone and its name is not looked up.
    // Otherwise the name must denote this very parameter.
    if (argument->word[2].integer != 0) {
        const char* written = argument_name(argument);
        if (pgmsym_is_generated(m.task, written)) {
            *m.hasPlaceholder = 1;
        } else {
            PGM_SYMBOL* named = pgmsym_lookup_param(m.task, m.routine, written);
            if (named == nullptr)
                return fail_named(m, kMsgUnknownRequired, written, argument, PGM_CHD_REF);
            // The tests run from the most telling message to the least: a required parameter out
            // of place, an optional parameter in a required argument, then a name that is neither.
            if (named->kind == PGM_SYM_REQPAR && named != parameter)
                return fail_named(m, kMsgNamedMisplaced, named->name, argument, PGM_CHD_REF);
            if (named->kind == PGM_SYM_OPTPAR)
                return fail_named(m, kMsgOptionalInRequired, named->name, argument, PGM_CHD_REF);
            if (named != parameter)
                return fail_named(m, kMsgNotRequired, named->name, argument, PGM_CHD_REF);
        }
    }
    // Binding comes before the value check, so the argument keeps its parameter even if the value
    // is refused.
    pgmtyp_store_symbol(m.task, &argument->word[0].sym, parameter);
    const int status = check_value(m, argument, parameter, PGM_CHD_VALUE);
    PGM_INFNODE* value = argument->word[1].node;
    // The access check is left for loud runs with a real value whose word[0] symbol is set;
    // otherwise the status of the value check is final.
    if (status != OK || m.silent || value == nullptr || is_placeholder(value) || value->word[0].sym == nullptr)
        return status;
    if (!*m.known) {
        *stop = true;
        return OK;
    }
    if (!pgmtyp_access_ok(m.task, value, parameter->param.mode))
        return fail_named(m, access_message(parameter->param.mode), parameter->name, argument, PGM_CHD_VALUE);
    return OK;
}

// Every path here is an error; the lookup only picks the message. No argument is recorded, so the
// error stands for the whole call.
int optional_at_required(const Match& m, PGM_INFNODE* argument, PGM_SYMBOL* parameter)
{
    const char* written = argument_name(argument);
    if (pgmsym_is_generated(m.task, written)) {
        // A generated name means nothing to the user, so the message shows the placeholder text
        // instead.
        pgm_msg_make(m.task, m.message, kMsgOptionalForRequired, 2, PGM_PARTYPE_STRING, parameter->name,
                     PGM_PARTYPE_STRING, kPlaceholderName);
        return fail(m, nullptr, 0);
    }
    PGM_SYMBOL* named = pgmsym_lookup_param(m.task, m.routine, written);
    if (named != nullptr && named->kind == PGM_SYM_REQPAR)
        return fail_named(m, kMsgRequiredInOptional, named->name, nullptr, 0);
    // The parameter exists, but at another position than the one reached.
    if (named != nullptr && named->kind == PGM_SYM_OPTPAR)
        return fail_named(m, kMsgOptionalMisplaced, named->name, nullptr, 0);
    pgm_msg_make(m.task, m.message, kMsgOptionalForRequired, 2, PGM_PARTYPE_STRING, parameter->name,
                 PGM_PARTYPE_STRING, named != nullptr ? named->name : written);
    return fail(m, nullptr, 0);
}

// The conditional value of \p ? v must name an optional parameter of the calling routine.
int check_conditional(const Match& m, PGM_INFNODE* argument, PGM_SYMBOL* parameter)
{
    // The value is first checked against the type of the parameter it would be passed to; what
    // kind of datum it names is checked only in a loud run.
    const int status = check_value(m, argument, parameter, PGM_CHD_TARGET);
    PGM_INFNODE* value = argument->word[1].node;
    if (status != OK || m.silent || value == nullptr || is_placeholder(value) || value->word[0].sym == nullptr)
        return status;
    int assignable = 0;
    PGM_SYMBOL* datum = pgminf_data_symbol(m.task, value, &assignable);
    if (datum != nullptr && datum->kind == PGM_SYM_REQPAR)
        return fail_named(m, kMsgRequiredInConditional, datum->name, argument, PGM_CHD_TARGET);
    if (datum != nullptr && datum->kind == PGM_SYM_GROUP)
        return ERROR;
    if (datum == nullptr || datum->kind != PGM_SYM_OPTPAR) {
        // The datum is null when the name is not data, so the name node is fetched again to show
        // in the message. An expression without a name gives an empty text.
        PGM_INFNODE* name = pgminf_find_kind20(m.task, value);
        return fail_named(m, kMsgNotConditionalRef, name != nullptr ? name->word[1].sym->name : "", argument,
                          PGM_CHD_TARGET);
    }
    return OK;
}

// Optional parameters with the same parnum are alternatives for one position. Either one plain
// argument takes it, or any number of conditional ones.
struct Position {
    int32_t parnum;
    // Arguments accepted so far, including those with a generated name, which are not in taken.
    int counter;
    // Set once a plain argument is taken, after which conditional ones are refused.
    PGM_SYMBOL* lastPlain;
    std::vector<PGM_INFNODE*> taken;
};

// One optional argument at the position; false in `takes` when it belongs to a later position.
int take_optional(const Match& m, PGM_INFNODE* argument, Position* at, bool* takes)
{
    *takes = true;
    const char* written = argument_name(argument);
    if (pgmsym_is_generated(m.task, written)) {
        *m.hasPlaceholder = 1;
        // Counted although nothing is bound, so a plain argument for the same position is refused
        // after it.
        ++at->counter;
        return OK;
    }
    PGM_SYMBOL* named = pgmsym_lookup_param(m.task, m.routine, written);
    if (named == nullptr)
        return fail_named(m, kMsgUnknownOptional, written, argument, PGM_CHD_REF);
    if (named->kind == PGM_SYM_REQPAR)
        return fail_named(m, kMsgRequiredInOptional, named->name, argument, PGM_CHD_REF);
    if (named->kind != PGM_SYM_OPTPAR)
        return fail_named(m, kMsgNotOptional, named->name, argument, PGM_CHD_REF);
    // The argument stays in the list and is offered to the next position. One meant for an earlier
    // position also leaves here; it finds no place later and is reported at the next required
    // parameter, or as one argument too many.
    if (named->param.parnum != at->parnum) {
        *takes = false;
        return OK;
    }
    const bool conditional = argument->word[2].integer != 0;
    for (PGM_INFNODE* earlier : at->taken) {
        // The same parameter may be given twice only if both arguments are conditional.
        if (earlier->word[0].sym == named && !(conditional && earlier->word[2].integer != 0))
            return fail_named(m, kMsgOptionalTwice, named->name, argument, PGM_CHD_REF);
    }
    // Must be done before the argument joins taken, since the test for repeats compares the bound
    // symbols.
    pgmtyp_store_symbol(m.task, &argument->word[0].sym, named);
    int status = OK;
    if (conditional) {
        // The message names the plain argument already taken, not the conditional one being
        // refused.
        if (at->lastPlain != nullptr)
            return fail_named(m, kMsgExcluding, at->lastPlain->name, argument, PGM_CHD_REF);
        status = check_conditional(m, argument, named);
    } else {
        // A plain argument must be the first at its position.
        if (at->counter > 0)
            return fail_named(m, kMsgExcluding, named->name, argument, PGM_CHD_REF);
        PGM_INFNODE* value = argument->word[1].node;
        // A switch is given by its name alone and takes no value, whereas any other optional
        // parameter needs one.
        if (is_switch(m, named) && value != nullptr && !m.silent)
            return fail_named(m, kMsgSwitchValue, named->name, argument, PGM_CHD_VALUE);
        if (!is_switch(m, named) && value == nullptr && !m.silent)
            return fail_named(m, kMsgMissingValue, named->name, argument, PGM_CHD_REF);
        status = check_value(m, argument, named, PGM_CHD_VALUE);
        at->lastPlain = named;
    }
    ++at->counter;
    at->taken.push_back(argument);
    return status;
}

// The arguments at an optional position: the cell after them out.
int match_optional(const Match& m, PGM_INFCELL** cell, int32_t parnum)
{
    Position at{parnum, 0, nullptr, {}};
    // The cell moves only past arguments that were taken. If position 2 offers x and y and
    // position 3 offers z, the arguments x and z leave the cell at z after position 2. With no
    // fitting argument the position is simply left out.
    for (; *cell != nullptr; *cell = (*cell)->next) {
        PGM_INFNODE* argument = (*cell)->item;
        if (argument->kind == PGMINF_REQARG)
            return OK;
        // The placeholder is not used up, so it stays available to a required parameter further
        // on.
        if (is_placeholder(argument)) {
            *m.hasPlaceholder = 1;
            return OK;
        }
        if (argument->kind != PGMINF_OPTARG)
            return ERROR;
        bool takes = true;
        const int status = take_optional(m, argument, &at, &takes);
        if (status != OK || !takes)
            return status;
    }
    return OK;
}

int match_missing(const Match& m, int32_t parnum)
{
    // Starts at the first position not yet served. Optional parameters may be left out, so only a
    // required one makes the call too short.
    for (; PGM_SYMBOL* parameter = pgmsym_find_param(m.task, m.routine, parnum, 0); ++parnum) {
        if (parameter->kind == PGM_SYM_REQPAR)
            return fail_named(m, kMsgTooFew, m.routine->name, nullptr, 0);
    }
    *m.known = 1;
    return OK;
}

} // namespace

// Returns OK, an error status with message and position, or plain ERROR for an argument node of a
// kind that cannot stand in an argument list.
int pgmtyp_match_call(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* routine, PGM_INFCELL* arguments,
                      int strictNames, int* hasPlaceholder, int* known, PGM_MSG* message, PGM_INFNODE** errorArgument,
                      int* errorPart)
{
    // Lets the helpers write a message without testing for null. Match keeps a pointer to it, so
    // it must live as long as the whole matching.
    PGM_MSG scratch;
    const Match m{task,  silent, scope, routine, strictNames, hasPlaceholder, known, message != nullptr ? message : &scratch,
                  errorArgument, errorPart};
    *errorArgument = nullptr;
    *errorPart = 0;
    // Without known parameters a silent run has nothing to compare. This return leaves
    // hasPlaceholder as the caller had it.
    if (!routine->routine.parametersKnown && silent) {
        *known = 0;
        return OK;
    }
    *hasPlaceholder = 0;
    *known = 1;
    PGM_INFCELL* cell = arguments;
    // Ends when either list runs out. For required, optional and required parameters with two
    // required arguments, the first goes to position 1, position 2 takes nothing, and the second
    // goes to position 3.
    for (int32_t parnum = 1;; ++parnum) {
        if (cell == nullptr)
            return match_missing(m, parnum);
        PGM_SYMBOL* parameter = pgmsym_find_param(task, routine, parnum, 0);
        // Arguments are left over but there is no parameter to take them.
        if (parameter == nullptr)
            return fail_named(m, kMsgTooMany, routine->name, nullptr, 0);
        if (parameter->kind == PGM_SYM_OPTPAR) {
            const int status = match_optional(m, &cell, parnum);
            if (status != OK)
                return status;
            continue;
        }
        PGM_INFNODE* argument = cell->item;
        cell = cell->next;
        // A placeholder fills one required position without any check of type or access.
        if (is_placeholder(argument)) {
            *hasPlaceholder = 1;
            continue;
        }
        if (argument->kind == PGMINF_OPTARG)
            return optional_at_required(m, argument, parameter);
        if (argument->kind != PGMINF_REQARG)
            return ERROR;
        bool stop = false;
        const int status = match_required(m, argument, parameter, &stop);
        if (status != OK || stop)
            return status;
    }
}

// Finds the datum an expression names, or null if it names none. Assignable is cleared first and
// set only for variables, persistents and parameters, so constants and read-only data are returned
// with 0.
PGM_SYMBOL* pgminf_data_symbol(PGM_TASK* task, PGM_INFNODE* expression, int* assignable)
{
    *assignable = 0;
    PGM_INFNODE* name = pgminf_find_kind20(task, expression);
    PGM_SYMBOL* symbol = name != nullptr ? name->word[1].sym : nullptr;
    // A range test on the symbol kinds: it relies on the data kinds being numbered without gaps
    // from PGM_SYM_CONST to PGM_SYM_OPTPAR.
    if (symbol == nullptr || symbol->kind < PGM_SYM_CONST || symbol->kind > PGM_SYM_OPTPAR)
        return nullptr;
    *assignable = symbol->kind == PGM_SYM_VAR || symbol->kind == PGM_SYM_PERS || symbol->kind == PGM_SYM_REQPAR ||
                  symbol->kind == PGM_SYM_OPTPAR;
    return symbol;
}

int pgmtyp_access_ok(PGM_TASK* task, PGM_INFNODE* expression, int32_t mode)
{
    // Other modes, passing by value among them, accept any expression, even one that names no
    // datum.
    if (mode != PGM_ACCESS_VARREF && mode != PGM_ACCESS_PERSREF && mode != PGM_ACCESS_INOUTREF &&
        mode != PGM_ACCESS_ANYREF)
        return 1;
    int assignable = 0;
    PGM_SYMBOL* datum = pgminf_data_symbol(task, expression, &assignable);
    if (datum == nullptr)
        return 0;
    const int32_t kind = datum->kind;
    // A parameter handed on is judged by the mode it was itself declared with. One declared as
    // PGM_ACCESS_ANYREF is in none of the lists below, so it cannot be handed on by reference.
    if (kind == PGM_SYM_REQPAR || kind == PGM_SYM_OPTPAR) {
        const int32_t own = datum->param.mode;
        switch (mode) {
        case PGM_ACCESS_VARREF:
            return own == PGM_ACCESS_VALUE || own == PGM_ACCESS_VARREF || own == PGM_ACCESS_INOUTREF;
        case PGM_ACCESS_PERSREF:
            return own == PGM_ACCESS_PERSREF || own == PGM_ACCESS_INOUTREF;
        // Covers PGM_ACCESS_INOUTREF and PGM_ACCESS_ANYREF alike.
        default:
            return own == PGM_ACCESS_VALUE || own == PGM_ACCESS_VARREF || own == PGM_ACCESS_PERSREF ||
                   own == PGM_ACCESS_INOUTREF;
        }
    }
    switch (mode) {
    case PGM_ACCESS_VARREF:
        return kind == PGM_SYM_VAR;
    case PGM_ACCESS_PERSREF:
        return kind == PGM_SYM_PERS;
    case PGM_ACCESS_INOUTREF:
        return kind == PGM_SYM_VAR || kind == PGM_SYM_PERS;
    default:
        // PGM_ACCESS_ANYREF also admits constants and read-only data, again by the order of the
        // kinds.
        return kind >= PGM_SYM_CONST && kind <= PGM_SYM_ROPERS;
    }
}

// Checks each argument's value on its own. With no routine given, names, positions and access
// modes are not looked at, and the arguments are not bound to parameters.
int pgmtyp_check_args_late(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFCELL* arguments, int strictNames,
                           PGM_MSG* message, PGM_INFNODE** errorArgument, int* errorPart)
{
    *errorArgument = nullptr;
    *errorPart = 0;
    for (PGM_INFCELL* cell = arguments; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if (is_placeholder(argument))
            continue;
        if (argument->kind != PGMINF_REQARG && argument->kind != PGMINF_OPTARG)
            return ERROR;
        if (argument->word[1].node == nullptr || is_placeholder(argument->word[1].node))
            continue;
        PGM_MSG scratch;
        // The number in the record is read after the check, so one is needed even when the caller
        // wants no message.
        PGM_MSG* record = message != nullptr ? message : &scratch;
        int known = 0;
        PGM_TYPCHK context{task, silent, scope, nullptr, &argument->word[1].node, 0, strictNames, nullptr, &known,
                           record};
        const int status = pgmtyp_check(context);
        // A type error is passed over in a silent run, and in a loud one if it only says that an
        // aggregate's type is unknown, since no parameter is at hand to tell it. Other failures
        // end the check even when silent.
        if (status == PGM_TELL_IKTERROR && (silent || record->number == PGM_MSGNUM_UNKNOWN_AGGREGATE))
            continue;
        if (status != OK) {
            *errorArgument = argument;
            // Uses the same parts as pgmtyp_match_call: the value of a conditional argument stands
            // at the target, any other at the value.
            const bool conditional = argument->kind == PGMINF_OPTARG && argument->word[2].integer != 0;
            *errorPart = conditional ? PGM_CHD_TARGET : PGM_CHD_VALUE;
            return status;
        }
    }
    return OK;
}

} // namespace vq7
