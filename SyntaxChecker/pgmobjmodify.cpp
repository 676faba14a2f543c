/*
 * Switches the optional parts of a program object on and off. pgmobj_switch_part looks the part up
 * in the class's part table and sends it one of three ways: keywords change a word or an access
 * mode, arguments of a call are placed by their parameter, and other parts are handled through
 * their slot. Switching such a part on puts in a placeholder; switching it off moves its contents
 * to the kill buffer, replacing what was there. Lists whose keyword can stand with nothing after
 * it have a flag word beside them, which has to change together with the list.
 */
#include "SyntaxChecker/pgmobjmodify.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmobjedit.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/pgmvpt.h"

namespace vq7 {

namespace {

// An optional argument's word that marks its value part as a variable reference.
constexpr int OPTARG_VRF_FLAG = 2;
// Buffers are numbered from 1, so this one is the first element of the cut array.
constexpr int32_t KILL_BUFFER = 1;

// Relies on the routine classes having neighbouring codes from PGM_OBJ_FUNRDN to PGM_OBJ_TRPRDN; a
// class put in between would count as a routine.
bool is_routine(int32_t objectClass)
{
    return objectClass >= PGM_OBJ_FUNRDN && objectClass <= PGM_OBJ_TRPRDN;
}

// The word before a list that says its keyword was written (the list may be empty then); -1 for a list without one.
int flag_word(int32_t objectClass, int32_t part)
{
    // The class has to be tested along with the part: PGM_CHD_ESMTS is the error handler of a
    // routine here, but the ELSE branch of an IF further down.
    if (is_routine(objectClass) && part == PGM_CHD_ESMTS)
        return PGMINF_RTN_ERROR_FLAG;
    if (objectClass == PGM_OBJ_PRCRDN && part == PGM_CHD_BSMTS)
        return PGMINF_RTN_BACKWARD_FLAG;
    if (objectClass == PGM_OBJ_ITESMT && part == PGM_CHD_ESMTS)
        return PGMINF_ITE_ELSE_FLAG;
    if (objectClass == PGM_OBJ_TSTSMT && part == PGM_CHD_SMTS)
        return PGMINF_TST_DEFAULT_FLAG;
    return -1;
}

int32_t access_mode(int32_t part)
{
    switch (part) {
    case PGM_CHD_VAR:
        return PGM_ACCESS_VARREF;
    case PGM_CHD_PERS:
        return PGM_ACCESS_PERSREF;
    // Whatever is neither VAR nor PERS is taken as INOUT, so only access keywords may be passed
    // in.
    default:
        return PGM_ACCESS_INOUTREF;
    }
}

// LOCAL of a module's declaration moves its symbol between the module's own table and the task's; inside a routine the
// keyword is all there is.
void switch_local(PGM_TASK* task, PGM_INFNODE* object, bool on)
{
    // The word in the node is set even for a declaration without a symbol, because it records the
    // written keyword.
    object->word[1].integer = on ? 1 : 0;
    PGM_SYMBOL* symbol = object->word[0].sym;
    if (symbol == nullptr)
        return;
    // Set before the symbol is declared again, since pgmsym_declare is given no flag of its own.
    symbol->local = on ? 1 : 0;
    PGM_SYMBOL* scope = symbol->parent;
    // A symbol that was not in the table is not declared afresh either.
    if (scope == nullptr || scope->kind != PGM_SYM_MODULE || pgmsym_remove(task, scope, symbol) == nullptr)
        return;
    pgmsym_declare(task, scope, symbol);
}

int switch_keyword(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, int32_t part, bool on)
{
    if (part == PGM_CHD_LOCAL) {
        switch_local(task, object, on);
        return 0;
    }
    if (objectClass == PGM_OBJ_REQPAR || objectClass == PGM_OBJ_ALTPAR) {
        // The access modes exclude one another in a single field, so switching one on replaces
        // another, and switching off falls back to passing by value.
        object->word[0].sym->param.mode = on ? access_mode(part) : PGM_ACCESS_VALUE;
        return 0;
    }
    return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "No such part type");
}

PGM_INFNODE* placeholder(PGM_TASK* task, int32_t kind)
{
    PGM_INFNODE* node = pgminf_new(task, PGMINF_PHR);
    if (node != nullptr)
        node->word[0].integer = kind;
    return node;
}

int switch_on(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, const PGM_PARTDEF& def, PGM_INFWORD* slot)
{
    PGM_INFNODE* phr = placeholder(task, def.placeholder);
    if (phr == nullptr)
        return PGM_TELL_MEMFULL;
    if ((def.flags & PGM_PART_LIST) == 0) {
        // The slot is overwritten without freeing, which is why the part has to be absent when it
        // is switched on.
        slot->node = phr;
        // An expression and a variable reference share the same slot of an optional argument; this
        // word is what tells them apart.
        if (objectClass == PGM_OBJ_OPTARG)
            object->word[OPTARG_VRF_FLAG].integer = def.code == PGM_CHD_VRF ? 1 : 0;
        return 0;
    }
    // The placeholder goes in front: a list a, b becomes placeholder, a, b. An empty list works
    // the same way.
    PGM_INFCELL* cell = pgminf_pair(task, slot->list, phr);
    if (cell == nullptr) {
        // No list owns the placeholder yet, so it has to be freed here.
        pgminf_free(task, &phr);
        return PGM_TELL_MEMFULL;
    }
    slot->list = cell;
    if (const int flag = flag_word(objectClass, def.code); flag >= 0)
        object->word[flag].integer = 1;
    return 0;
}

// The named element of a list taken out of it; none when no element has the name.
PGM_INFCELL* take_named(PGM_INFCELL** list, const char* name)
{
    // Walks the links instead of the cells, so taking out the first element needs no special case.
    for (PGM_INFCELL** link = list; *link != nullptr; link = &(*link)->next) {
        const PGM_INFNODE* item = (*link)->item;
        if (item != nullptr && item->word[0].sym != nullptr && pgm_name_equal(item->word[0].sym->name, name) != 0) {
            PGM_INFCELL* taken = *link;
            *link = taken->next;
            // Cut off from its followers, otherwise the rest of the list would go into the kill
            // buffer with it.
            taken->next = nullptr;
            return taken;
        }
    }
    return nullptr;
}

// What a switch takes out goes into the kill buffer, unbound with kept values.
int to_kill_buffer(PGM_TASK* task, PGM_INFCELL* taken, int32_t placeholderKind)
{
    // Unbinding comes first, so that the buffer does not hold objects still tied to symbols of the
    // program.
    pgmlnk_unbind_list(task, taken, 1);
    pgmobj_clear_buffer(task, KILL_BUFFER);
    PGM_CUTBUFFER* kill = &task->editBlock->cut[KILL_BUFFER - 1];
    kill->list = taken;
    // An empty buffer carries kind 0. The status below is the same whether or not something was
    // taken.
    kill->placeholder = taken != nullptr ? placeholderKind : 0;
    return PGM_SUCC_TOKILLBUF;
}

// A routine's BACKWARD or ERROR part switched off takes the windows on it along.
void close_part_windows(PGM_TASK* task, const PGM_INFNODE* object, int32_t objectClass, int32_t part)
{
    if (!is_routine(objectClass))
        return;
    if (part == PGM_CHD_BSMTS)
        pgmvpt_close_window10(task, object);
    else if (part == PGM_CHD_ESMTS)
        pgmvpt_close_window11(task, object);
}

// Takes the part's contents (or the named element of a named list) into the kill buffer, unbound with kept values.
int switch_off(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, const PGM_PARTDEF& def, PGM_INFWORD* slot,
               const char* name)
{
    const bool list = (def.flags & PGM_PART_LIST) != 0;
    PGM_INFCELL* taken = nullptr;
    // Without a name the whole list goes; for a part that is no list the name is ignored.
    if (list && name != nullptr && name[0] != '\0') {
        taken = take_named(&slot->list, name);
        // Returns before the kill buffer is cleared, so a wrong name does not cost its old
        // contents.
        if (taken == nullptr)
            return PGM_TELL_CHDNOTPRES;
    } else if (list) {
        taken = slot->list;
        slot->list = nullptr;
        // Cleared only when the whole list goes. Taking out one element by name leaves the flag,
        // because the keyword stays written even if the list becomes empty.
        if (const int flag = flag_word(objectClass, def.code); flag >= 0)
            object->word[flag].integer = 0;
        close_part_windows(task, object, objectClass, def.code);
    } else {
        // The buffer holds lists, so a single node is wrapped in a cell. The cell is made before
        // the slot is cleared: if memory runs out, the part is still in place.
        taken = slot->node != nullptr ? pgminf_cell(task, slot->node) : nullptr;
        if (slot->node != nullptr && taken == nullptr)
            return PGM_TELL_MEMFULL;
        slot->node = nullptr;
        if (objectClass == PGM_OBJ_OPTARG)
            object->word[OPTARG_VRF_FLAG].integer = 0;
    }
    return to_kill_buffer(task, taken, def.placeholder);
}

// The parameter of the called procedure that an argument is for; none when it names none.
PGM_SYMBOL* parameter_of(PGM_TASK* task, PGM_SYMBOL* procedure, const PGM_INFNODE* argument)
{
    const PGM_SYMBOL* named = argument != nullptr ? argument->word[0].sym : nullptr;
    return named != nullptr ? pgmsym_lookup_param(task, procedure, named->name) : nullptr;
}

bool is_switch(PGM_TASK* task, PGM_SYMBOL* parameter)
{
    return pgmtyp_equal(task, parameter->type, pgmtyp_predefined(task, PGM_SYMIKTTYP_SWITCH), 1) != 0;
}

PGM_INFNODE* optional_argument(PGM_TASK* task, PGM_SYMBOL* parameter)
{
    PGM_INFNODE* argument = pgminf_new(task, PGMINF_OPTARG);
    if (argument == nullptr)
        return nullptr;
    argument->word[0].sym = parameter;
    // The node keeps a count of its own on the parameter it names.
    pgmsym_ref(task, parameter);
    // An argument for a switch has no value part; others get an expression placeholder. The caller
    // reads a null result as out of memory.
    if (!is_switch(task, parameter) && (argument->word[1].node = placeholder(task, PGM_PHR_EXP)) == nullptr)
        pgminf_free(task, &argument);
    return argument;
}

// The argument of a call for an optional parameter named by the request: added in parameter order, or taken out.
int switch_argument(PGM_TASK* task, PGM_INFNODE* call, const char* name, bool on)
{
    PGM_SYMBOL* procedure = call->word[0].sym;
    // Arguments can be matched to parameters only once the call is bound to a procedure whose
    // parameters are known.
    if (procedure == nullptr || procedure->kind != PGM_SYM_PROC || !procedure->routine.parametersKnown)
        return PGM_TELL_PARNOTLNK;
    PGM_SYMBOL* parameter = pgmsym_lookup_param(task, procedure, name);
    if (parameter == nullptr)
        return PGM_TELL_NOTOBJCHD;
    if (parameter->kind == PGM_SYM_REQPAR)
        return PGM_TELL_REQPAR;
    PGM_INFCELL** present = nullptr;
    PGM_INFCELL** after = nullptr;
    bool alternative = false;
    PGM_INFCELL** link = &call->word[1].list;
    // One walk finds three things: the argument itself, an alternative to it, and the place where
    // it would go. Arguments that match no parameter are passed over.
    for (; *link != nullptr; link = &(*link)->next) {
        const PGM_SYMBOL* other = parameter_of(task, procedure, (*link)->item);
        if (other == parameter)
            present = link;
        else if (other != nullptr && other->param.parnum == parameter->param.parnum)
            alternative = true;
        // Remembers the first argument with a higher number. With arguments for parameters 1, 2
        // and 4, adding 3 points this at the link to 4, so the new cell goes between 2 and 4.
        if (after == nullptr && other != nullptr && other->param.parnum > parameter->param.parnum)
            after = link;
    }
    if (!on) {
        if (present == nullptr)
            return PGM_TELL_PARNOTPRES;
        PGM_INFCELL* taken = *present;
        *present = taken->next;
        taken->next = nullptr;
        return to_kill_buffer(task, taken, PGM_PHR_ARG);
    }
    if (present != nullptr)
        return PGM_TELL_PARPRES;
    if (alternative)
        return PGM_TELL_ALTPARPRES;
    // With no higher number present, link stands on the null at the end of the list, and the
    // argument is appended.
    PGM_INFCELL** at = after != nullptr ? after : link;
    PGM_INFNODE* argument = optional_argument(task, parameter);
    PGM_INFCELL* cell = argument != nullptr ? pgminf_pair(task, *at, argument) : nullptr;
    if (cell == nullptr) {
        pgminf_free(task, &argument);
        return PGM_TELL_MEMFULL;
    }
    *at = cell;
    return 0;
}

// A named list of the module or a routine takes no name when a placeholder is put in.
int named_insert_status(int32_t part)
{
    switch (part) {
    case PGM_CHD_TDNS:
        return PGM_TELL_INSNAMTDN;
    case PGM_CHD_DDNS:
        return PGM_TELL_INSNAMDDN;
    default:
        return PGM_TELL_INSNAMRDN;
    }
}

} // namespace

int pgmobj_switch_part(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, int32_t part, const char* name,
                       bool on)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    // The index is used unchecked, so the class must have the part, as the header asks.
    const PGM_PARTDEF def = table.parts[pgm_obj_part_index(task, objectClass, part)];
    // Keywords come first because they have no slot: the word lookup below does not apply to them.
    if ((def.flags & PGM_PART_ATTRIBUTE) != 0)
        return switch_keyword(task, object, objectClass, part, on);
    const bool named = name != nullptr && name[0] != '\0';
    // Has to stand before the general rule for names, since a call's argument may be switched on
    // by name while the lists below refuse that.
    if (objectClass == PGM_OBJ_PRCSMT && part == PGM_CHD_ARGS && named)
        return switch_argument(task, object, name, on);
    if (on && named && (def.flags & PGM_PART_BYNAME) != 0)
        return named_insert_status(part);
    const int word = pgm_obj_part_word(task, objectClass, part);
    if (word < 0)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "No such part type");
    PGM_INFWORD* slot = &object->word[word];
    if (on)
        return switch_on(task, object, objectClass, def, slot);
    return switch_off(task, object, objectClass, def, slot, name);
}

} // namespace vq7
