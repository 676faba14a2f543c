/*
 * Builds new program objects and renames existing ones by way of program text and symbol tables. A
 * new object starts as a skeleton text put together from keyword rows and separators;
 * pgmobj_build_skeleton compiles it with the start token of the placeholder kind and takes the one
 * resulting node out. A name change goes through pgmobj_set_name, which keeps the symbol, replaces
 * it or points a slot at a new reference, depending on what the place holds. A failed fragment
 * compile is undone by comparing the scope's symbols before and after. Nothing here binds
 * references: new ones wait for the next link.
 */
#include "SyntaxChecker/pgmobjexpand.h"

#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobjcopy.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq7 {

namespace {

// Keyword rows of the compiler's keyword table; skeletons are written in the task's language.
constexpr int KW_FUNC = 15;
constexpr int KW_ENDFUNC = 16;
constexpr int KW_PROC = 17;
constexpr int KW_ENDPROC = 18;
constexpr int KW_TRAP = 19;
constexpr int KW_ENDTRAP = 20;
constexpr int KW_RCP = 23;
constexpr int KW_ALIAS = 25;
constexpr int KW_RECORD = 26;
constexpr int KW_ENDRECORD = 27;
constexpr int KW_CONST = 29;
constexpr int KW_VAR = 30;
constexpr int KW_PERS = 31;
constexpr int KW_ALT = 34;
constexpr int KW_SMT = 36;
constexpr int KW_CONNECT = 38;
constexpr int KW_WITH = 39;
constexpr int KW_EXIT = 40;
constexpr int KW_GOTO = 41;
constexpr int KW_RAISE = 42;
constexpr int KW_RETRY = 43;
constexpr int KW_RETURN = 44;
constexpr int KW_TRYNEXT = 45;
constexpr int KW_IF = 46;
constexpr int KW_THEN = 47;
constexpr int KW_ELSE = 48;
constexpr int KW_ELSEIF = 50;
constexpr int KW_ENDIF = 51;
constexpr int KW_FOR = 52;
constexpr int KW_FROM = 53;
constexpr int KW_TO = 54;
constexpr int KW_DO = 56;
constexpr int KW_ENDFOR = 57;
constexpr int KW_WHILE = 58;
constexpr int KW_ENDWHILE = 59;
constexpr int KW_TEST = 60;
constexpr int KW_CSE = 61;
constexpr int KW_CASE = 62;
constexpr int KW_DEFAULT = 63;
constexpr int KW_ENDTEST = 64;
// In the skeletons these rows fill positions whose content is still to be chosen, as KW_SMT,
// KW_CSE, KW_ALT and KW_RCP do.
constexpr int KW_ID = 73;
constexpr int KW_EXP = 74;
constexpr int KW_VRF = 75;

// A piece of skeleton text: a keyword row, or (as a negative row) one of the separators below.
constexpr int SEP_SEMICOLON = -1;
constexpr int SEP_ASSIGN = -2;
constexpr int SEP_COLON = -3;
constexpr int SEP_PARENS = -4;
constexpr int SEP_LINE = -5;
constexpr int SEP_BACKSLASH = -6;
constexpr int SEP_PERCENT = -7;

// SEP_PERCENT has no case of its own: the default gives its text, so a new separator needs a case
// here or it comes out as a percent sign.
const char* separator(int piece)
{
    switch (piece) {
    case SEP_SEMICOLON: return ";";
    case SEP_ASSIGN: return ":=";
    case SEP_COLON: return ":";
    case SEP_PARENS: return "()";
    case SEP_LINE: return "\n";
    case SEP_BACKSLASH: return "\\";
    default: return "%";
    }
}

// A keyword is followed by a blank and a separator by nothing, so neighbouring keywords stay apart
// without the lists having to say so. {KW_RETURN, KW_EXP, SEP_SEMICOLON} gives the text of row 44,
// a blank, the text of row 74, a blank and the semicolon.
std::string skeleton(PGM_TASK* task, std::initializer_list<int> pieces)
{
    std::string text;
    for (const int piece : pieces) {
        if (piece < 0) {
            text += separator(piece);
            continue;
        }
        const char* keyword = pgm_keyword_text(task, piece);
        // A row without text adds just the blank; the gap then shows up as a failed compile of the
        // skeleton, not as a crash here.
        text += keyword != nullptr ? keyword : "";
        text += ' ';
    }
    return text;
}

// RETURN holds a value only inside a function, RAISE an error number only outside an error handler.
std::string keyword_statement(PGM_TASK* task, int keyword, bool withValue)
{
    return withValue ? skeleton(task, {keyword, KW_EXP, SEP_SEMICOLON}) : skeleton(task, {keyword, SEP_SEMICOLON});
}

// Declarations, parameters and record components. A kind that is not listed gives an empty text,
// which pgmobj_build_skeleton turns into an internal error.
std::string declaration_text(PGM_TASK* task, int32_t objectKind)
{
    switch (objectKind) {
    case PGM_OBJ_CONDDN: return skeleton(task, {KW_CONST, KW_ID, KW_ID, SEP_ASSIGN, KW_EXP, SEP_SEMICOLON});
    case PGM_OBJ_VARDDN: return skeleton(task, {KW_VAR, KW_ID, KW_ID, SEP_SEMICOLON});
    case PGM_OBJ_PERDDN: return skeleton(task, {KW_PERS, KW_ID, KW_ID, SEP_ASSIGN, KW_EXP, SEP_SEMICOLON});
    case PGM_OBJ_FUNRDN:
        return skeleton(task, {KW_FUNC, KW_ID, KW_ID, SEP_PARENS, SEP_LINE, KW_SMT, SEP_LINE, KW_ENDFUNC});
    case PGM_OBJ_PRCRDN: return skeleton(task, {KW_PROC, KW_ID, SEP_PARENS, SEP_LINE, KW_SMT, SEP_LINE, KW_ENDPROC});
    case PGM_OBJ_TRPRDN: return skeleton(task, {KW_TRAP, KW_ID, SEP_LINE, KW_SMT, SEP_LINE, KW_ENDTRAP});
    case PGM_OBJ_REQPAR:
    // A required parameter and an alternative have the same text; what sets them apart is the
    // start token, which comes from the placeholder kind of the place and not from the object
    // kind.
    case PGM_OBJ_ALTPAR: return skeleton(task, {KW_ID, KW_ID});
    case PGM_OBJ_OPTPAR: return skeleton(task, {SEP_BACKSLASH, KW_ALT});
    case PGM_OBJ_ALITDN: return skeleton(task, {KW_ALIAS, KW_ID, KW_ID, SEP_SEMICOLON});
    case PGM_OBJ_RECTDN: return skeleton(task, {KW_RECORD, KW_ID, SEP_LINE, KW_RCP, SEP_LINE, KW_ENDRECORD});
    case PGM_OBJ_RCP: return skeleton(task, {KW_ID, KW_ID, SEP_SEMICOLON});
    default: return {};
    }
}

// Statements, their parts and arguments; a kind not found here is passed on to declaration_text,
// so the two switches together form one table and a kind belongs in one of them.
std::string statement_text(PGM_TASK* task, const PGM_OBJPLACE& place, int32_t objectKind)
{
    // At module level there is no routine, so the null test has to come first.
    const bool inFunction = place.routine != nullptr && place.routine->kind == PGM_SYM_FUNC;
    switch (objectKind) {
    case PGM_OBJ_LABSMT: return skeleton(task, {KW_ID, SEP_COLON});
    case PGM_OBJ_RETSMT: return keyword_statement(task, KW_RETURN, inFunction);
    case PGM_OBJ_RSESMT: return keyword_statement(task, KW_RAISE, !place.inHandler);
    case PGM_OBJ_RTYSMT: return keyword_statement(task, KW_RETRY, false);
    case PGM_OBJ_TNXSMT: return keyword_statement(task, KW_TRYNEXT, false);
    case PGM_OBJ_EXTSMT: return keyword_statement(task, KW_EXIT, false);
    case PGM_OBJ_CNTSMT: return skeleton(task, {KW_CONNECT, KW_VRF, KW_WITH, KW_ID, SEP_SEMICOLON});
    case PGM_OBJ_GTOSMT: return skeleton(task, {KW_GOTO, KW_ID, SEP_SEMICOLON});
    case PGM_OBJ_ASSSMT: return skeleton(task, {KW_VRF, SEP_ASSIGN, KW_EXP, SEP_SEMICOLON});
    case PGM_OBJ_ITESMT:
        return skeleton(task, {KW_IF, KW_EXP, KW_THEN, SEP_LINE, KW_SMT, SEP_LINE, KW_ELSE, SEP_LINE, KW_SMT,
                               SEP_LINE, KW_ENDIF});
    // The compact form takes one statement and has no THEN or ENDIF, so it is written without line
    // breaks.
    case PGM_OBJ_CIFSMT: return skeleton(task, {KW_IF, KW_EXP, KW_SMT});
    case PGM_OBJ_WHLSMT:
        return skeleton(task, {KW_WHILE, KW_EXP, KW_DO, SEP_LINE, KW_SMT, SEP_LINE, KW_ENDWHILE});
    case PGM_OBJ_FORSMT:
        return skeleton(task, {KW_FOR, KW_ID, KW_FROM, KW_EXP, KW_TO, KW_EXP, KW_DO, SEP_LINE, KW_SMT, SEP_LINE,
                               KW_ENDFOR});
    case PGM_OBJ_TSTSMT:
        // One case row and a DEFAULT branch are both written, so the new statement starts with
        // each of its parts present.
        return skeleton(task, {KW_TEST, KW_EXP, SEP_LINE, KW_CSE, SEP_LINE, KW_DEFAULT, SEP_COLON, SEP_LINE, KW_SMT,
                               SEP_LINE, KW_ENDTEST});
    case PGM_OBJ_PRCSMT: return skeleton(task, {KW_ID, SEP_SEMICOLON});
    // Comes out as a percent sign, the expression row with its blank, a percent sign and the
    // semicolon.
    case PGM_OBJ_PRESMT: return skeleton(task, {SEP_PERCENT, KW_EXP, SEP_PERCENT, SEP_SEMICOLON});
    // This and the next kind are branches of a larger statement, not statements: they compile only
    // with the start token of their own list, $EITLST$ or $CSELST$.
    case PGM_OBJ_EITSMP: return skeleton(task, {KW_ELSEIF, KW_EXP, KW_THEN, SEP_LINE, KW_SMT});
    case PGM_OBJ_CSESMP: return skeleton(task, {KW_CASE, KW_EXP, SEP_COLON, SEP_LINE, KW_SMT});
    case PGM_OBJ_REQARG: return skeleton(task, {KW_EXP});
    case PGM_OBJ_OPTARG: return skeleton(task, {SEP_BACKSLASH, KW_ID, SEP_ASSIGN, KW_EXP});
    default: return declaration_text(task, objectKind);
    }
}

// The symbols the scope declares, a group by its members and a global by the symbol its entry stands for.
std::vector<PGM_SYMBOL*> declared_in(PGM_TASK* task, PGM_SYMBOL* scope)
{
    std::vector<PGM_SYMBOL*> symbols;
    if (scope == nullptr || scope->scope == nullptr)
        return symbols;
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, scope->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        // Members are numbered from 1 and the first null ends them, so a group with two members
        // adds two symbols and asks three times. The group symbol itself is not listed.
        for (int n = 1; symbol->kind == PGM_SYM_GROUP && pgmsym_member(task, symbol, n) != nullptr; ++n)
            symbols.push_back(pgmsym_member(task, symbol, n));
        if (symbol->kind == PGM_SYM_ALIASENTRY)
            symbols.push_back(symbol->type);
        else if (symbol->kind != PGM_SYM_GROUP)
            symbols.push_back(symbol);
    }
    return symbols;
}

// Compares addresses, not names: a symbol newly made under a known name still counts as new.
bool listed(const std::vector<PGM_SYMBOL*>& symbols, const PGM_SYMBOL* symbol)
{
    for (const PGM_SYMBOL* known : symbols) {
        if (known == symbol)
            return true;
    }
    return false;
}

// Takes the one object out of what a fragment compiled to; the rest (there is none for a skeleton) is freed.
PGM_INFNODE* single_object(PGM_TASK* task, PGM_INFNODE* node, PGM_INFCELL* list)
{
    // A fragment yields either a node or a list. A list is accepted only with exactly one cell;
    // with two, node stays null, the whole list is freed and the caller reports that it did not
    // get one object.
    if (node == nullptr && list != nullptr && list->next == nullptr) {
        node = list->item;
        // The cell lets go of its item first, otherwise freeing the list below would free the node
        // being returned.
        list->item = nullptr;
    }
    pgminf_free_list(task, &list);
    return node;
}

// The declared symbol leaves its table under the old name and enters it again under the new one, keeping every
// count: the table's own count is held across.
int rename_in_place(PGM_TASK* task, PGM_SYMBOL* symbol, const char* name)
{
    PGM_SYMBOL* scope = symbol->parent;
    if (scope == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Declaration without scope");
    // Stays 1 in scopes other than a module; for a module the flag is asked for while the symbol
    // is still entered, so that it goes back into the same table.
    int local = 1;
    if (scope->kind == PGM_SYM_MODULE)
        pgmsym_local_flag(task, symbol, &local);
    // Without this extra count the removal could drop the last one and delete the symbol that is
    // renamed and entered again below.
    pgmsym_ref(task, symbol);
    pgmsym_remove(task, scope, symbol);
    // The name is overwritten while the symbol is in no table, so no table holds it under a name
    // it no longer has. The field's size bounds the copy.
    std::snprintf(symbol->name, sizeof symbol->name, "%s", name);
    return pgmsym_enter(task, scope, symbol, local);
}

// Whether a declaration of the kind can be declared anew under another name: one that owns no table of symbols.
bool redeclarable(int32_t kind)
{
    switch (kind) {
    case PGM_SYM_ALIAS:
    case PGM_SYM_CONST:
    case PGM_SYM_VAR:
    case PGM_SYM_PERS:
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR:
    case PGM_SYM_COMP:
        return true;
    default:
        return false;
    }
}

// A declaration with a name of its own leaves that name to the code that uses it: a new symbol of the same kind
// and attributes takes the new name and the declaration, the old one goes to the unbound references (keeping a
// persistent's value in the declaration), so that uses of the old name no longer link.
int redeclare(PGM_TASK* task, PGM_INFWORD* slot, PGM_SYMBOL* old, const char* name)
{
    auto* declaration = static_cast<PGM_INFNODE*>(old->node);
    PGM_SYMBOL* scope = old->parent;
    // Kinds that own a table are refused, since a fresh symbol would start without it; callers
    // sort these out beforehand with pgmobj_renamed_by_text.
    if (!redeclarable(old->kind) || declaration == nullptr || scope == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not yet implemented");
    PGM_SYMBOL* fresh = pgmsym_new(task, old->kind, name);
    if (fresh == nullptr)
        return PGM_TELL_MEMFULL;
    fresh->local = old->local;
    fresh->valtyp = old->valtyp;
    // The parameter data is meaningful for these two kinds only; it carries the access mode and
    // the parameter number.
    if (old->kind == PGM_SYM_REQPAR || old->kind == PGM_SYM_OPTPAR)
        fresh->param = old->param;
    fresh->node = declaration;
    int local = 1;
    if (scope->kind == PGM_SYM_MODULE)
        pgmsym_local_flag(task, old, &local);
    // Entering comes before any change to the old symbol, so a name the scope refuses leaves the
    // declaration as it was.
    if (int status = pgmsym_enter(task, scope, fresh, local); status != 0) {
        pgmsym_remove(task, scope, fresh);
        return status;
    }
    // Has to run while the declaration still stands under the old symbol, because the references
    // to be loosened are those bound to it.
    pgmlnk_unbind(task, declaration, 1);
    // The declaration owns the type through its symbol: the unbinding dropped a generated array type, the link
    // makes one again for the new symbol.
    fresh->type = old->type;
    // Type and node now belong to the fresh symbol. The old one may live on for the code that
    // still names it, and must not reach or give up what it handed over.
    old->type = nullptr;
    old->node = nullptr;
    // This count is for the slot, which takes over the fresh symbol two lines below.
    pgmsym_ref(task, fresh);
    pgmsym_release(task, &slot->sym);
    slot->sym = fresh;
    return 0;
}

// A reference names what it refers to only; the link binds it in the scope of its place.
int refer_by_name(PGM_TASK* task, PGM_SYMBOL** slot, const char* name)
{
    // The new reference is made before the old one is released, so running out of memory leaves
    // the slot with what it had.
    PGM_SYMBOL* reference = pgmsym_reference(task, task->systemScope, name);
    if (reference == nullptr)
        return PGM_TELL_MEMFULL;
    pgmsym_release(task, slot);
    *slot = reference;
    return 0;
}

// The type of a declaration is named anew; an array type made for it is made again by the link.
int retype(PGM_TASK* task, PGM_SYMBOL* declared, const char* name)
{
    // A generated array type belongs to this declaration alone and has to go before the slot is
    // overwritten, or nothing would lead to it any more.
    pgmtyp_drop_generated(task, declared->parent, &declared->type);
    return refer_by_name(task, &declared->type, name);
}

bool identifier_char(char c)
{
    // The cast keeps characters above 127 from reaching isalnum as negative values, for which its
    // behaviour is undefined.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether program text holds the name as an identifier; strings and comments name nothing.
bool text_names(const std::string& text, const char* name)
{
    std::string word;
    // Each branch moves the position on by at least one character, so the scan ends for any text.
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // A doubled quote inside a string needs no special case: "a""b" is read as two strings
        // side by side, and the quotes still pair up. A string without an end swallows the rest of
        // the text.
        if (c == '"') {
            const std::size_t end = text.find('"', at + 1);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '!') {
            const std::size_t end = text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (identifier_char(c)) {
            const std::size_t begin = at;
            // Takes the longest run, so the name is compared with whole words. Looking for reg1 in
            // "reg10 := 5; ! reg1" finds nothing: reg10 is a different word, 5 does not start with
            // a letter, and the comment is skipped.
            while (at < text.size() && identifier_char(text[at]))
                ++at;
            word.assign(text, begin, at - begin);
            // Words that start with a digit, such as 16 or 1E5, or with an underscore are not
            // taken for identifiers.
            if (std::isalpha(static_cast<unsigned char>(word[0])) != 0 && pgm_name_equal(word.c_str(), name) != 0)
                return true;
        } else {
            ++at;
        }
    }
    return false;
}

} // namespace

bool pgmobj_renamed_by_text(PGM_TASK* task, const PGM_SYMBOL* declared)
{
    // What remains after three exclusions: modules are renamed in place, redeclarable kinds get a
    // fresh symbol, and a generated name is replaced in place whatever the kind.
    return declared->kind != PGM_SYM_MODULE && !redeclarable(declared->kind) &&
           pgmsym_is_generated(task, declared->name) == 0;
}

bool pgmobj_routine_uses_name(PGM_TASK* task, PGM_SYMBOL* routine, const char* name)
{
    auto* declaration = static_cast<PGM_INFNODE*>(routine->node);
    if (declaration == nullptr)
        return false;
    // The text writer takes a list, so the declaration is wrapped in a cell on the stack; the null
    // link keeps it to this one routine.
    PGM_INFCELL single {nullptr, declaration};
    std::string text;
    // A routine that cannot be written out is taken to use the name: the edit is refused rather than risked.
    if (pgmobj_objects_text(task, &single, PGM_PHR_RDN, &text) != 0)
        return true;
    return text_names(text, name);
}

int pgmobj_set_name(PGM_TASK* task, const PGM_CURSORNODE* node, int32_t placeholderKind, const char* text,
                    char* oldName)
{
    char name[PGM_NAME_MAXLEN + 1];
    // The text is scanned before anything is looked up or changed, so a text that is no identifier
    // leaves the program and oldName untouched.
    if (int status = pgmcpl_scan_name(task, text, name); status != 0)
        return status;
    // An explicit holder goes before the symbol in the slot; a place with neither cannot carry a
    // name.
    PGM_SYMBOL* holder = node->holder != nullptr ? node->holder : node->slot != nullptr ? node->slot->sym : nullptr;
    if (holder == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Name place without symbol");
    // Placeholder kinds from PGM_PHR_VALTYP up show the name of the holder's type, not of the
    // holder. This relies on the numeric order of the kinds.
    const PGM_SYMBOL* named = placeholderKind >= PGM_PHR_VALTYP ? pgmtyp_elem_type(task, holder->type) : holder;
    // Copied before the switch, since the branches below overwrite the name or release its symbol.
    // oldName needs room for PGM_CUTBUFFER_NAMELEN characters and the terminator; a longer name is
    // cut, a missing one gives an empty text.
    std::snprintf(oldName, PGM_CUTBUFFER_NAMELEN + 1, "%s", named != nullptr ? named->name : "");
    switch (placeholderKind) {
    case PGM_PHR_NAM:
        // A module keeps its symbol even when the name is its own: it owns a table of symbols,
        // which redeclare would refuse.
        if (holder->kind == PGM_SYM_MODULE)
            return rename_in_place(task, holder, name);
        if (!pgmsym_is_generated(task, holder->name))
            return redeclare(task, node->slot, holder, name);
        // The symbol stays the same object, so references already bound to a generated name follow
        // the change without a new link.
        return rename_in_place(task, holder, name);
    case PGM_PHR_REF:
        return refer_by_name(task, &node->slot->sym, name);
    default:
        return retype(task, holder, name);
    }
}

// The count is stored in a single node: 2 gives one node with 2 in word 0, while 0 and 4 are
// refused before anything is allocated.
int pgmobj_build_dimensions(PGM_TASK* task, int32_t count, PGM_INFNODE** object)
{
    *object = nullptr;
    if (count < 1 || count > PGM_OBJ_MOSTDIMS)
        return PGM_TELL_ILLDIM;
    *object = pgminf_new(task, PGMINF_DIMSTAR);
    if (*object == nullptr)
        return PGM_TELL_MEMFULL;
    (*object)->word[0].integer = count;
    return 0;
}

const char* pgmobj_fragment_start(int32_t placeholderKind)
{
    switch (placeholderKind) {
    case PGM_PHR_DDN: return "$DDNLST$";
    case PGM_PHR_RDN: return "$RDNLST$";
    case PGM_PHR_PAR: return "$PARLST$";
    case PGM_PHR_ALT: return "$ALTLST$";
    case PGM_PHR_SMT: return "$SMTLST$";
    case PGM_PHR_SSMT: return "$SSMT$";
    case PGM_PHR_EIT: return "$EITLST$";
    case PGM_PHR_CSE: return "$CSELST$";
    case PGM_PHR_ARG: return "$ARGLST$";
    case PGM_PHR_RCP: return "$CDNLST$";
    case PGM_PHR_TDN: return "$TDNLST$";
    // Both expression kinds are read by the same start token, so the fragment compile does not
    // tell them apart.
    case PGM_PHR_CEXP:
    case PGM_PHR_EXP: return "$EXP$";
    case PGM_PHR_LEXP: return "$LEXP$";
    case PGM_PHR_VRF: return "$DRF$";
    case PGM_PHR_DIM: return "$DIM$";
    default: return nullptr;
    }
}

int pgmobj_compile_fragment(PGM_TASK* task, const char* text, const char* start, PGM_SYMBOL* scope,
                            PGM_SYMBOL* routine, PGM_INFNODE** node, PGM_INFCELL** list)
{
    // Taken before the compile, because a failing one may already have declared some of its names.
    const std::vector<PGM_SYMBOL*> before = declared_in(task, scope);
    const int status = pgmcpl_compile_text(task, text != nullptr ? text : "", start, scope, routine, node, list);
    // Any status other than 0 counts as a failure here, a positive one too, and leads to the
    // clean-up.
    if (status == 0)
        return 0;
    // The loop runs over a copied list, so taking symbols out of the scope does not disturb it. If
    // the scope held a and b before and holds a, b and c now, only c is removed.
    for (PGM_SYMBOL* symbol : declared_in(task, scope)) {
        if (!listed(before, symbol))
            pgmsym_remove(task, scope, symbol);
    }
    return status;
}

int pgmobj_build_skeleton(PGM_TASK* task, const PGM_OBJPLACE& place, int32_t objectKind, PGM_INFNODE** object)
{
    *object = nullptr;
    const std::string text = statement_text(task, place, objectKind);
    const char* start = pgmobj_fragment_start(place.placeholderKind);
    // Two gaps end here: an object kind without a skeleton and a placeholder kind without a start
    // token. Both are caught before the scope is touched.
    if (text.empty() || start == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not yet implemented");
    // Both start out null, since the compile may fill one and single_object looks at both.
    PGM_INFNODE* node = nullptr;
    PGM_INFCELL* list = nullptr;
    if (int status = pgmobj_compile_fragment(task, text.c_str(), start, place.scope, place.routine, &node, &list);
        status != 0)
        return status;
    *object = single_object(task, node, list);
    return *object != nullptr ? 0 : pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not one object");
}

} // namespace vq7
