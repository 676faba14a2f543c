/*
 * Exercises the symbol tables of a task: creating, finding, grouping, declaring and removing
 * symbols, and turning blocks into paths and back. Most tests build a fresh SymbolTask, add
 * symbols to its system, shared, task or module scopes and compare the pointers that lookups
 * return. Two kinds of lookup are set against each other: pgmsym_table_lookup shows what stands in
 * one table, while pgmsym_lookup and pgmsym_lookup_chain follow alias entries and outer scopes.
 * Symbols taken out of a table, and references held by a test, have to be given back by the test
 * itself.
 */
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/SymbolTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::SymbolTask;

TEST(SymbolTable, SameNamesInAnyCaseFormAGroupNewestFirstAndRemovalDissolvesIt)
{
    SymbolTask t;
    PGM_SYMBOL* first = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "Count", 1);
    PGM_SYMBOL* second = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "COUNT", 1);
    // With two symbols of one name the lookup returns a group symbol instead of either of them.
    // Its members count from 1, newest first, and a number past the last one gives null.
    PGM_SYMBOL* group = pgmsym_lookup(t.task(), t.sys(), "count");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->kind, PGM_SYM_GROUP);
    EXPECT_STREQ(group->name, "count");
    EXPECT_EQ(pgmsym_member(t.task(), group, 1), second);
    EXPECT_EQ(pgmsym_member(t.task(), group, 2), first);
    EXPECT_EQ(pgmsym_member(t.task(), group, 3), nullptr);
    EXPECT_EQ(pgmsym_is_defined(t.task(), t.sys(), "COUNT", 1), 1);

    // The extra reference keeps second alive after its removal, so that the pointer can still be
    // compared and then released at the end of the test.
    pgmsym_ref(t.task(), second);
    EXPECT_EQ(pgmsym_remove(t.task(), t.sys(), second), second);
    // With one member left the group is gone, and the lookup returns that symbol directly.
    EXPECT_EQ(pgmsym_lookup(t.task(), t.sys(), "count"), first);
    // With a last argument of 1 a lone symbol does not count as defined: the answer was 1 while
    // two shared the name and is 0 with one left. A last argument of 0 does count a lone symbol.
    EXPECT_EQ(pgmsym_is_defined(t.task(), t.sys(), "COUNT", 1), 0);
    pgmsym_release(t.task(), &second);
}

TEST(SymbolTable, AGlobalOfAnEnteredModuleStandsInTheTaskWithAnAliasEntryInTheModule)
{
    SymbolTask t;
    PGM_SYMBOL* module = t.module("mod1", 1);
    PGM_SYMBOL* global = pgmsym_create(t.task(), module, PGM_SYM_VAR, "glob", 0);
    ASSERT_NE(global, nullptr);
    // Looking at the two tables one by one shows the difference: the symbol itself stands in the
    // task, and the module holds an entry of kind PGM_SYM_ALIASENTRY. A normal lookup from the
    // module resolves that entry to the symbol.
    PGM_SYMBOL* inTask = pgmsym_table_lookup(t.taskSymbol()->scope, "glob");
    PGM_SYMBOL* inModule = pgmsym_table_lookup(module->scope, "GLOB");
    EXPECT_EQ(inTask, global);
    ASSERT_NE(inModule, nullptr);
    EXPECT_EQ(inModule->kind, PGM_SYM_ALIASENTRY);
    EXPECT_EQ(pgmsym_lookup(t.task(), module, "glob"), global);

    // A module made with 0 is not entered in the task, so its global stays in its own table and
    // the task knows nothing of it.
    PGM_SYMBOL* compiling = t.module("mod2", 0);
    PGM_SYMBOL* kept = pgmsym_create(t.task(), compiling, PGM_SYM_VAR, "kept", 0);
    EXPECT_EQ(pgmsym_table_lookup(compiling->scope, "kept"), kept);
    EXPECT_EQ(pgmsym_table_lookup(t.taskSymbol()->scope, "kept"), nullptr);

    // Removal through the module has to clear both places; a leftover alias entry would lead to a
    // symbol that is gone.
    pgmsym_remove(t.task(), module, global);
    EXPECT_EQ(pgmsym_table_lookup(t.taskSymbol()->scope, "glob"), nullptr);
    EXPECT_EQ(pgmsym_table_lookup(module->scope, "glob"), nullptr);
}

TEST(SymbolTable, DeclaringACompiledModuleExportsItsGlobalsOnly)
{
    SymbolTask t;
    // The module is built by hand so that it has a scope but no place in the task yet. Its count
    // starts at 0, so the 1 seen after pgmsym_declare is the reference that declaring adds.
    PGM_SYMBOL* module = pgmsym_new(t.task(), PGM_SYM_MODULE, "mod1");
    module->scope = pgmsym_table_new(t.task(), PGM_SYMTAB_BUCKETS);
    module->refcount = 0;
    PGM_SYMBOL* global = pgmsym_create(t.task(), module, PGM_SYM_PROC, "shown", 0);
    PGM_SYMBOL* local = pgmsym_create(t.task(), module, PGM_SYM_PROC, "hidden", 1);
    ASSERT_EQ(pgmsym_table_lookup(t.taskSymbol()->scope, "shown"), nullptr);
    // Declaring moves the global into the task's table and leaves an alias entry behind, while the
    // local stays visible from the module only.
    ASSERT_EQ(pgmsym_declare(t.task(), t.taskSymbol(), module), OK);
    EXPECT_EQ(pgmsym_refcount(t.task(), module), 1);
    EXPECT_EQ(pgmsym_table_lookup(t.taskSymbol()->scope, "shown"), global);
    EXPECT_EQ(pgmsym_table_lookup(module->scope, "shown")->kind, PGM_SYM_ALIASENTRY);
    EXPECT_EQ(pgmsym_table_lookup(t.taskSymbol()->scope, "hidden"), nullptr);
    EXPECT_EQ(pgmsym_lookup(t.task(), module, "hidden"), local);
    int fallback = 0;
    EXPECT_EQ(pgmsym_lookup_chain(t.task(), module, "SHOWN", &fallback), global);
}

TEST(SymbolTable, SwappedScopesNameTheirNewOwners)
{
    SymbolTask t;
    PGM_SYMBOL* first = t.module("first", 1);
    PGM_SYMBOL* second = t.module("second", 1);
    PGM_SYMBOL* a = pgmsym_create(t.task(), first, PGM_SYM_VAR, "a", 1);
    PGM_SYMBOL* b = pgmsym_create(t.task(), second, PGM_SYM_VAR, "b", 1);
    // The two modules trade whole tables. Because a symbol's parent is found through its table,
    // the tables must name their new owners: a was created in first and now belongs to second.
    pgmsym_swap_scope(t.task(), first, second);
    EXPECT_EQ(pgmsym_lookup(t.task(), first, "b"), b);
    EXPECT_EQ(pgmsym_lookup(t.task(), second, "a"), a);
    EXPECT_EQ(pgmsym_parent(t.task(), a), second);
    EXPECT_EQ(pgmsym_parent(t.task(), b), first);
}

TEST(SymbolTable, NamesAreCutTo16AndHashedByTheirFoldedEnds)
{
    SymbolTask t;
    // The 20 letters are cut to the first 16, and the symbol is then found under those 16 in any
    // case.
    PGM_SYMBOL* symbol = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "abcdefghijklmnopqrst", 1);
    EXPECT_STREQ(symbol->name, "abcdefghijklmnop");
    PGM_SYMBOL* unnamed = pgmsym_new(t.task(), PGM_SYM_VAR, nullptr);
    EXPECT_STREQ(unnamed->name, "");
    // This symbol was never put in a table, so it is deleted directly instead of being removed
    // from a scope.
    pgmsym_delete(t.task(), &unnamed);
    EXPECT_EQ(pgmsym_lookup(t.task(), t.sys(), "ABCDEFGHIJKLMNOP"), symbol);
    // The letter is folded to 'A', 65, so b is 16640. That leaves 11 modulo 241, and 11 * 11 gives
    // the hash 121.
    const uint32_t b = 256u * 'A';
    EXPECT_EQ(pgmsym_hash("a", 241), (b * b) % 241);
    // Folding covers letters beyond ASCII too: the bytes E9 and C9 are the two cases of one letter
    // and must hash alike.
    EXPECT_EQ(pgmsym_hash("Ab\xe9", 241), pgmsym_hash("aB\xc9", 241));
}

// Names that the first and last two characters do not tell apart, as a generated program has them by thousands.
TEST(SymbolTable, AFullTableGrowsAndStillFindsVisitsAndTakesEachNameOnce)
{
    SymbolTask t(false, 8'000'000);
    PGM_SYMBOL* module = t.module("big", 1);
    constexpr int names = 4000;
    // symbols[n] holds the symbol of the name "p" + n + "x1", so the index alone gives the
    // expected result later on.
    std::vector<PGM_SYMBOL*> symbols;
    for (int n = 0; n < names; ++n)
        symbols.push_back(pgmsym_create(t.task(), module, PGM_SYM_VAR, ("p" + std::to_string(n) + "x1").c_str(), 1));
    PGM_SYMTAB* table = module->scope;
    // The table must really have grown, or the checks below would say nothing about growth.
    ASSERT_GT(table->buckets, PGM_SYMTAB_BUCKETS);
    for (int n = 0; n < names; ++n)
        ASSERT_EQ(pgmsym_lookup(t.task(), module, ("P" + std::to_string(n) + "X1").c_str()), symbols[n]) << n;

    // Equal sizes together with a count of 1 for each symbol prove that the iterator skips none
    // and repeats none.
    std::map<PGM_SYMBOL*, int> visits;
    PGM_SYMITER iterator;
    pgmsym_iter_init(t.task(), table, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(t.task(), &iterator))
        ++visits[symbol];
    EXPECT_EQ(visits.size(), symbols.size());
    EXPECT_TRUE(std::all_of(visits.begin(), visits.end(), [](const auto& visit) { return visit.second == 1; }));
    // By their first and last two characters alone these names fall into ten sets, and those
    // beginning with p1, p2 and p3 have 1111 names each. A longest chain of at most 16 shows that
    // the grown table spreads them by more than that.
    int longest = 0;
    for (int32_t i = 0; i < table->buckets; ++i) {
        int length = 0;
        for (PGM_SYMNODE* node = table->bucket[i]; node != nullptr; node = node->next)
            ++length;
        longest = std::max(longest, length);
    }
    EXPECT_LE(longest, 16);

    // Grouping goes by name and not by kind, so a procedure joins the variable of the same name,
    // and as the newer one it comes first.
    PGM_SYMBOL* twin = pgmsym_create(t.task(), module, PGM_SYM_PROC, "P17X1", 1);
    PGM_SYMBOL* group = pgmsym_lookup(t.task(), module, "p17x1");
    ASSERT_EQ(group->kind, PGM_SYM_GROUP);
    EXPECT_EQ(pgmsym_member(t.task(), group, 1), twin);
    EXPECT_EQ(pgmsym_member(t.task(), group, 2), symbols[17]);
    // Takes out every even number, so the group at 17 and the symbol at 3999 must survive.
    // pgmsym_table_take hands the entry over to the caller, which then has to delete it.
    for (int n = 0; n < names; n += 2) {
        PGM_SYMBOL* entry = nullptr;
        ASSERT_EQ(pgmsym_table_take(t.task(), table, symbols[n], &entry), 1) << n;
        EXPECT_EQ(pgmsym_lookup(t.task(), module, ("p" + std::to_string(n) + "x1").c_str()), nullptr) << n;
        pgmsym_delete(t.task(), &entry);
    }
    EXPECT_EQ(pgmsym_lookup(t.task(), module, "p17x1"), group);
    EXPECT_EQ(pgmsym_lookup(t.task(), module, "p3999x1"), symbols[3999]);
}

// One name asks tables of several sizes on its way out: a grown module, then the task and the system scopes.
TEST(SymbolTable, ALookupThroughScopesOfEverySizeFindsTheNameWhereItStands)
{
    SymbolTask t(false, 8'000'000);
    PGM_SYMBOL* module = t.module("big", 1);
    for (int n = 0; n < 2000; ++n)
        pgmsym_create(t.task(), module, PGM_SYM_VAR, ("p" + std::to_string(n) + "x1").c_str(), 1);
    ASSERT_GT(module->scope->buckets, PGM_SYMTAB_BUCKETS);
    // A global of an entered module stands in the task's table, so finding it from the module
    // leads out of the large table into another one.
    PGM_SYMBOL* global = pgmsym_create(t.task(), module, PGM_SYM_VAR, "Glob_7", 0);
    PGM_SYMBOL* system = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "SysName", 1);
    PGM_SYMBOL* shared = pgmsym_create(t.task(), t.shr(), PGM_SYM_VAR, "ShrName", 1);
    PGM_SYMBOL* inModule = pgmsym_table_lookup(module->scope, "p1234x1");
    ASSERT_NE(inModule, nullptr);

    // The names are written in another case than at creation, apart from p2000x1, which is one
    // past the last name created and must not be found in any scope.
    const std::vector<std::pair<const char*, PGM_SYMBOL*>> cases = {
        {"P1234X1", inModule}, {"GLOB_7", global}, {"sysname", system}, {"SHRNAME", shared}, {"p2000x1", nullptr}};
    for (const auto& [name, expected] : cases) {
        // Preset to -1, so the 0 expected afterwards shows that the lookup wrote it, even for the
        // name that is not found.
        int fallback = -1;
        EXPECT_EQ(pgmsym_lookup_chain(t.task(), module, name, &fallback), expected) << name;
        EXPECT_EQ(fallback, 0) << name;
    }
}

// A table is passed by when no name in it starts like the one sought; the first character is folded like the rest.
TEST(SymbolTable, ATableIsSearchedForEveryNameThatMayStartOneOfItsNames)
{
    SymbolTask t;
    PGM_SYMBOL* routine = pgmsym_create(t.task(), t.sys(), PGM_SYM_PROC, "Paint", 1);
    routine->scope = pgmsym_table_new(t.task(), 0);
    PGM_SYMBOL* umlaut = pgmsym_create(t.task(), routine, PGM_SYM_VAR, "\xc4rger", 1);
    PGM_SYMBOL* lower = pgmsym_create(t.task(), routine, PGM_SYM_VAR, "count", 1);
    PGM_SYMBOL* upper = pgmsym_create(t.task(), routine, PGM_SYM_VAR, "COUNT", 1);
    // Put in and taken out again, so that a lookup for a name starting with z finds nothing even
    // though the table once held one.
    PGM_SYMBOL* gone = pgmsym_create(t.task(), routine, PGM_SYM_VAR, "zone", 1);
    PGM_SYMBOL* entry = nullptr;
    ASSERT_EQ(pgmsym_table_take(t.task(), routine->scope, gone, &entry), 1);
    pgmsym_delete(t.task(), &entry);
    PGM_SYMBOL* group = pgmsym_lookup(t.task(), routine, "Count");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(pgmsym_member(t.task(), group, 1), upper);
    EXPECT_EQ(pgmsym_member(t.task(), group, 2), lower);

    // A matching first character only admits the table to the search: "\xe4rge" starts like a name
    // in it and still finds nothing. "Paint" has no match for its start in the routine's own table
    // and is found in the scope outside.
    const std::vector<std::pair<const char*, PGM_SYMBOL*>> cases = {
        {"\xe4rger", umlaut}, {"\xc4RGER", umlaut}, {"cOUNT", group}, {"zone", nullptr}, {"\xe4rge", nullptr},
        {"Paint", routine}, {"argent", nullptr}};
    // The fallback argument may be null when the caller does not need it.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(pgmsym_lookup_chain(t.task(), routine, name, nullptr), expected) << name;
}

TEST(SymbolTable, AReferenceSymbolIsSharedByNameAndDeletedAtItsLastRelease)
{
    SymbolTask t;
    // The state of the heap is taken before the first reference, so the comparison at the end
    // shows that the last release gave everything back.
    const auto before = t.heapState();
    PGM_SYMBOL* first = pgmsym_reference(t.task(), t.sys(), "unknown");
    PGM_SYMBOL* second = pgmsym_reference(t.task(), t.sys(), "UNKNOWN");
    // The second request, in another case, returns the same symbol and raises its count to 2. One
    // release therefore leaves it in the references table, and the next one takes it out.
    ASSERT_EQ(first, second);
    EXPECT_EQ(pgmsym_refcount(t.task(), first), 2);
    pgmsym_release(t.task(), &first);
    EXPECT_EQ(pgmsym_table_lookup(t.sys()->system.references, "unknown"), second);
    pgmsym_release(t.task(), &second);
    EXPECT_EQ(pgmsym_table_lookup(t.sys()->system.references, "unknown"), nullptr);
    EXPECT_EQ(t.heapState(), before);
}

TEST(SymbolTable, SystemScopesFallBackToEachOther)
{
    SymbolTask t;
    PGM_SYMBOL* shared = pgmsym_create(t.task(), t.shr(), PGM_SYM_VAR, "shared", 1);
    PGM_SYMBOL* own = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "own", 1);
    // fallback tells the two directions apart: from the system scope to the shared one it is 0,
    // from the shared scope to the system one it is 1.
    int fallback = -1;
    EXPECT_EQ(pgmsym_lookup_chain(t.task(), t.sys(), "shared", &fallback), shared);
    EXPECT_EQ(fallback, 0);
    EXPECT_EQ(pgmsym_lookup_chain(t.task(), t.shr(), "own", &fallback), own);
    EXPECT_EQ(fallback, 1);
    EXPECT_EQ(pgmsym_is_defined(t.task(), t.sys(), "shared", 0), 1);
    EXPECT_EQ(pgmsym_is_defined(t.task(), t.shr(), "own", 0), 1);
}

// Gives each path test a fresh task and a way to write names as the references that the find
// functions take.
class SymbolPaths : public ::testing::Test {
protected:
    PGM_SYMREF ref(const char* name)
    {
        PGM_SYMREF r{};
        snprintf(r.name, sizeof r.name, "%s", name);
        return r;
    }
    SymbolTask t;
};

TEST_F(SymbolPaths, PathsOfBlocksLeadBackToThem)
{
    PGM_SYMBOL* module = t.module("mod1", 1);
    PGM_SYMBOL* routine = pgmsym_create(t.task(), module, PGM_SYM_PROC, "main", 1);
    // A routine or loop needs a table of its own before symbols can be created in it, so each
    // scope is set up before the next level.
    routine->scope = pgmsym_table_new(t.task(), 0);
    PGM_SYMBOL* loop = pgmsym_create(t.task(), routine, PGM_SYM_FOR, "FOR#1", 1);
    loop->scope = pgmsym_table_new(t.task(), 0);
    // Each block is turned into a path and sought again; getting the same pointer back shows that
    // the path is unambiguous for modules, routines and loops.
    for (PGM_SYMBOL* block : {module, routine, loop}) {
        PGM_SYMPATH path;
        pgmsym_path(t.task(), block, &path);
        PGM_SYMBOL* found = nullptr;
        EXPECT_EQ(pgmsym_find_path(t.task(), &path, &found), OK) << block->name;
        EXPECT_EQ(found, block);
    }
    PGM_SYMPATH path;
    pgmsym_path(t.task(), loop, &path);
    // The path of a loop also carries the module and the routine around it, without which the loop
    // could not be found again.
    EXPECT_EQ(path.block, PGM_BLOCK_FOR);
    EXPECT_STREQ(path.modnam.name, "mod1");
    EXPECT_STREQ(path.rtnnam.name, "main");
}

TEST_F(SymbolPaths, LocalRoutinesOfAHidingModuleAreNotFound)
{
    PGM_SYMBOL* module = t.module("mod1", 1);
    pgmsym_create(t.task(), module, PGM_SYM_PROC, "hidden", 1);
    const PGM_SYMREF modnam = ref("mod1");
    const PGM_SYMREF rtnnam = ref("hidden");
    PGM_SYMBOL* found = nullptr;
    EXPECT_EQ(pgmsym_find_rtn(t.task(), &modnam, &rtnnam, &found), OK);
    // The routine was found just before, so this attribute alone makes the difference. The module
    // stays known, and the error names the routine; only a missing module gives
    // PGM_TELL_UNKMODNAM.
    module->module.attribute[PGM_MOD_HIDING_ATTRIBUTE] = 1;
    EXPECT_EQ(pgmsym_find_rtn(t.task(), &modnam, &rtnnam, &found), PGM_TELL_UNKRTNNAM);
    const PGM_SYMREF missing = ref("nomod");
    EXPECT_EQ(pgmsym_find_mod(t.task(), &missing, &found), PGM_TELL_UNKMODNAM);
}

TEST_F(SymbolPaths, ABlockKindOutsideTheTableIsASystemFailure)
{
    PGM_SYMPATH path{};
    // This number stands for none of the block kinds, so the search ends in an internal error and
    // returns -1 instead of one of the usual status codes.
    path.block = 3;
    PGM_SYMBOL* found = nullptr;
    int status = 0;
    // sys_fail is global. It is set before the call because the failure is expected to change it
    // to 0, and it is set again at the end so that later tests do not start with the failed state.
    sys_fail = PGM_SYSFAIL_SOUND;
    const std::string out = captured_stdout([&] { status = pgmsym_find_path(t.task(), &path, &found); });
    EXPECT_EQ(status, -1);
    EXPECT_NE(out.find("Task TASK1: Internal error in pgm_sym_set/get - No such block type"), std::string::npos);
    EXPECT_NE(out.find("SYS FAIL - from pgmsym,"), std::string::npos);
    EXPECT_EQ(sys_fail, 0);
    sys_fail = PGM_SYSFAIL_SOUND;
}

TEST(GeneratedNames, CountersPerKindAndPerBlockKind)
{
    SymbolTask t;
    char text[PGM_NAME_MAXLEN + 1];
    // Variables and labels are numbered separately, while required and optional parameters share
    // one counter, so the optional one gets 2. A reference carries no number.
    const struct {
        int32_t kind;
        const char* name;
    } names[] = {{PGM_SYM_VAR, "<var1>"}, {PGM_SYM_VAR, "<var2>"}, {PGM_SYM_LABEL, "<lab1>"},
                 {PGM_SYM_REQPAR, "<par1>"}, {PGM_SYM_OPTPAR, "<par2>"}, {PGM_SYM_REFERENCE, "<ref>"}};
    for (const auto& n : names) {
        pgmsym_gen_name(t.task(), n.kind, text);
        EXPECT_STREQ(text, n.name);
    }
    // A kind without a generated name is answered with 0.
    EXPECT_EQ(pgmsym_gen_name(t.task(), PGM_SYM_TASK, text), 0);

    PGM_SYMBOL* module = t.module("mod1", 1);
    // Block names are counted for each kind within their parent block: CAR starts at 1 beside two
    // ARR names, and under the system symbol ARR starts at 1 again.
    const struct {
        int32_t kind;
        const char* name;
    } blocks[] = {{PGM_SYM_ARRAY, "ARR#1"}, {PGM_SYM_ARRAY, "ARR#2"}, {PGM_SYM_OPENARRAY, "CAR#1"}};
    for (const auto& b : blocks) {
        pgmsym_gen_blockname(t.task(), module, b.kind, text);
        EXPECT_STREQ(text, b.name);
    }
    pgmsym_gen_blockname(t.task(), t.sys(), PGM_SYM_ARRAY, text);
    EXPECT_STREQ(text, "ARR#1");
}

} // namespace
} // namespace vq7
