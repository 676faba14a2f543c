/*
 * Exercises the installation of the built-in types, constants and routines into a task's symbol
 * scopes, and the refusal of descriptors that break the rules. The fixture sets up a text database
 * and a shared data base first, then a symbol task that is pointed at that data base. Most tests
 * install the archive, add or look up symbols in the system or shared scope, and compare results,
 * captured log text and sometimes the heap state before and after. Two tests at the end need no
 * fixture: one loads the built library, the other scans names.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tests/SymbolTask.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::SymbolTask;

// Fixture texts come from the source tree, whereas pgmbtn.eng itself is read from the program
// folder.
std::string fixture(const char* name)
{
    return ::testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name;
}

// The text database as a check sets it up, with further packages for other languages: 1 where num and bool have
// one name, 2 empty (as every language but English is in a check), 3 where Dim's name is no identifier. And the
// check's shared data base.
class TextsAndData {
    // Four packages need twice the block of a check's two.
    static constexpr uint32_t kTextBytes = 400000;
    // sdb_open is given no name below, so it finds the data base by this owner number.
    static constexpr int32_t kOwner = 4711;

public:
    // The blocks are vectors of int32_t, which keeps them aligned for 32-bit fields; hence the
    // byte counts divided by 4. EXPECT is used throughout because the ASSERT macros return from
    // the function, which a constructor does not allow.
    TextsAndData()
        : m_texts(kTextBytes / 4)
        , m_data(300000 / 4)
    {
        tx_init(0, m_texts.data(), kTextBytes, 4, 5003);
        EXPECT_EQ(tx_load((::testing_support::BuildFolders::programFolder() + "/pgmbtn.eng").c_str(), 0), 0);
        EXPECT_EQ(tx_load(fixture("pgmbtn_two_names_alike.eng").c_str(), 1), 0);
        EXPECT_EQ(tx_load(fixture("pgmbtn_name_not_identifier.eng").c_str(), 3), 0);
        // Package 0, the English one, is the current language when a test starts.
        EXPECT_EQ(tx_switch(0), 0);
        EXPECT_EQ(sdb_init(0, m_data.data(), 300000, 1), 0);
        sdbid = sdb_new("PGMTT", kOwner, 100, 20);
        EXPECT_GE(sdbid, 0);
        // Variables can be created only in an open data base, so creating it is not enough.
        EXPECT_EQ(sdb_open(nullptr, kOwner), sdbid);
    }
    int sdbid = -1;

private:
    std::vector<int32_t> m_texts;
    std::vector<int32_t> m_data;
};

class BuiltinArchive : public ::testing::Test {
protected:
    // data is declared before task, so the data bases exist before the task is built and outlive
    // it on destruction. The archive is not installed here: some tests must switch the language or
    // record the heap state beforehand.
    BuiltinArchive()
        : task(std::make_unique<SymbolTask>(false))
    {
        t().sdbid = data.sdbid;
        t().systemScope->system.sdbid = data.sdbid;
    }
    PGM_TASK& t() { return *task->task(); }
    PGM_SYMBOL* sys() { return task->sys(); }
    int install() { return pgm_config_archive(&t()); }
    // kind is passed on unchecked, which lets a test hand in a kind that does not exist.
    PGM_SYMBOL* installData(PGM_SYMBOL* scope, int32_t kind, const PGM_SYMDEF_DATA& descriptor)
    {
        return pgmsym_install_desc(&t(), scope, PGM_BTN_RESOURCE, kind, &descriptor, data.sdbid, 0);
    }
    PGM_SYMBOL* installRoutine(const PGM_SYMDEF_ROUTINE& descriptor)
    {
        return pgmsym_install_desc(&t(), sys(), PGM_BTN_RESOURCE, PGM_SYMDEF_PRC, &descriptor, data.sdbid, 0);
    }
    TextsAndData data;
    std::unique_ptr<SymbolTask> task;
};

// A text of pgmbtn.eng that names no type: "counter" types are made under it.
constexpr int16_t TXT_COUNTER_TYPE = 229;

// Only fills the handler field of the descriptors made here; no test calls it.
int handler(PGM_TASK*, int)
{
    return 1;
}

// An initialiser for num values. Copying the bytes makes no demand on the alignment of value.
void store_three(PGM_TASK*, void* value)
{
    const float three = 3;
    memcpy(value, &three, sizeof three);
}

// Sizes add up from the components: pos is three nums of 4 bytes, 12 in all; orient is four, 16;
// pose is a pos followed by an orient, 28.
TEST_F(BuiltinArchive, InstallsThePredefinedTypesWithTheirNamesAndSizes)
{
    ASSERT_EQ(install(), OK);
    const struct {
        int32_t code;
        const char* name;
        int32_t kind;
        int32_t size;
    } types[] = {{PGM_SYMIKTTYP_ANY, "anytype#", PGM_SYM_ATOMIC, 0},
                 {PGM_SYMIKTTYP_NUM, "num", PGM_SYM_ATOMIC, 4},
                 {PGM_SYMIKTTYP_BOOL, "bool", PGM_SYM_ATOMIC, 4},
                 {PGM_SYMIKTTYP_STRING, "string", PGM_SYM_ATOMIC, 88},
                 {PGM_SYMIKTTYP_SWITCH, "switch", PGM_SYM_ATOMIC, 0},
                 {PGM_SYMIKTTYP_POS, "pos", PGM_SYM_RECORD, 12},
                 {PGM_SYMIKTTYP_ORIENT, "orient", PGM_SYM_RECORD, 16},
                 {PGM_SYMIKTTYP_POSE, "pose", PGM_SYM_RECORD, 28},
                 {PGM_SYMIKTTYP_ERRNUM, "errnum", PGM_SYM_ALIAS, 4},
                 {PGM_SYMIKTTYP_INTNUM, "intnum", PGM_SYM_ALIAS, 4},
                 {PGM_SYMIKTTYP_TASKID, "taskid", PGM_SYM_ATOMIC, 4}};
    for (const auto& type : types) {
        PGM_SYMBOL* symbol = pgmtyp_predefined(&t(), type.code);
        ASSERT_NE(symbol, nullptr) << type.name;
        EXPECT_STREQ(symbol->name, type.name);
        EXPECT_EQ(symbol->kind, type.kind) << type.name;
        EXPECT_EQ(symbol->size, type.size) << type.name;
        // The lookup by name and the table of predefined types must lead to the same symbol, not
        // to two equal ones.
        EXPECT_EQ(pgmsym_lookup(&t(), sys(), type.name), symbol);
    }
    // Components are numbered from 1, so this is the second one of pose, which starts right after
    // the 12 bytes of the first.
    EXPECT_EQ(pgmsym_component(&t(), pgmtyp_predefined(&t(), PGM_SYMIKTTYP_POSE), 2)->comp.offset, 12);
    EXPECT_STREQ(t().errnoSymbol->name, "ERRNO");
    EXPECT_EQ(t().errnoSymbol->type, pgmtyp_predefined(&t(), PGM_SYMIKTTYP_ERRNUM));
    EXPECT_STREQ(t().intnoSymbol->name, "INTNO");
    // Installing also creates an identifier for the task itself, named after TASK1 and placed in
    // the shared scope rather than the system scope.
    PGM_SYMBOL* taskId = pgmsym_lookup(&t(), task->shr(), "TASK1Id");
    ASSERT_NE(taskId, nullptr);
    EXPECT_EQ(taskId->type, pgmtyp_predefined(&t(), PGM_SYMIKTTYP_TASKID));
}

TEST_F(BuiltinArchive, ConstantsCarryTheirErrorNumbersAndRoutinesTheirHandlersAndParameters)
{
    ASSERT_EQ(install(), OK);
    const struct {
        const char* name;
        float value;
    } constants[] = {{"ERR_ARGNOTPER", 141}, {"ERR_DIVZERO", 194}, {"ERR_UNKINO", 243}};
    for (const auto& c : constants) {
        PGM_SYMBOL* constant = pgmsym_lookup(&t(), sys(), c.name);
        ASSERT_NE(constant, nullptr) << c.name;
        EXPECT_EQ(constant->kind, PGM_SYM_CONST);
        // Exact comparison is sound here, since whole numbers this small have an exact float
        // representation.
        EXPECT_EQ(*static_cast<const float*>(constant->data.value), c.value);
    }
    PGM_SYMBOL* dim = pgmsym_lookup(&t(), sys(), "Dim");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->kind, PGM_SYM_FUNC);
    EXPECT_EQ(dim->type, pgmtyp_predefined(&t(), PGM_SYMIKTTYP_NUM));
    EXPECT_STREQ(pgmsym_find_param(&t(), dim, 2, 0)->name, "dimno");
    EXPECT_EQ(dim->routine.argumentBytes, 16);
    PGM_SYMBOL* brk = pgmsym_lookup(&t(), sys(), "Break");
    ASSERT_NE(brk, nullptr);
    // The int argument selects the execution mode: Break asks for a stop in mode 1 and returns 1
    // in mode 4.
    EXPECT_EQ(brk->routine.handler(&t(), 1), PGM_BTN_STOP_REQUEST);
    EXPECT_EQ(brk->routine.handler(&t(), 4), 1);
}

// The symbol exists only in the shared scope, yet installing the same name in the system scope is
// refused as ambiguous.
TEST_F(BuiltinArchive, ANameOfTheSharedScopeIsTakenForTheTasksOwn)
{
    ASSERT_EQ(install(), OK);
    ASSERT_NE(pgmsym_create(&t(), task->shr(), PGM_SYM_VAR, "shared", 1), nullptr);
    const PGM_SYMDEF_DATA shared{1, 0, {0, 0, 0}, "shared", nullptr, 0, 0};
    PGM_SYMBOL* again = nullptr;
    const std::string out = captured_stdout([&] { again = installData(sys(), PGM_SYMDEF_VAR, shared); });
    EXPECT_EQ(again, nullptr);
    EXPECT_NE(out.find("Ambiguous symbol name shared"), std::string::npos) << out;
}

TEST_F(BuiltinArchive, AlternativesShareANumberAndSwitchesAreOptionalInParameters)
{
    ASSERT_EQ(install(), OK);
    // The first field tells whether a parameter is required, the third is the text number of its
    // type (4 is switch), the fifth that of its name, and the sixth marks an alternative to the
    // parameter before it. So x and y share number 1 as alternatives 1 and 2, while z gets number
    // 2 and alternative 0 because it stands alone.
    const PGM_SYMDEF_PARAM params[] = {{0, PGM_ACCESS_IN, 1, 0, 5, 0, nullptr},
                                       {0, PGM_ACCESS_IN, 4, 0, 6, 1, nullptr},
                                       {1, PGM_ACCESS_IN, 1, 0, 7, 0, nullptr}};
    const PGM_SYMDEF_ROUTINE routine{0, 24, handler, params, 3, 0, nullptr};
    // The routine's name is text 24, Break, so the built-in of that name has to go first.
    ASSERT_NE(pgmsym_remove(&t(), sys(), pgmsym_lookup(&t(), sys(), "Break")), nullptr);
    PGM_SYMBOL* installed = installRoutine(routine);
    ASSERT_NE(installed, nullptr);
    const struct {
        const char* name;
        int parnum;
        int altnum;
    } expected[] = {{"x", 1, 1}, {"y", 1, 2}, {"z", 2, 0}};
    for (const auto& e : expected) {
        PGM_SYMBOL* param = pgmsym_lookup(&t(), installed, e.name);
        ASSERT_NE(param, nullptr) << e.name;
        EXPECT_EQ(param->param.parnum, e.parnum) << e.name;
        EXPECT_EQ(param->param.altnum, e.altnum) << e.name;
    }
    EXPECT_EQ(pgmsym_param_count(&t(), installed), 3);

    // Each case breaks one rule: a required switch, a switch with another transfer mode than IN,
    // and an alternative with no parameter before it.
    const struct {
        PGM_SYMDEF_PARAM param;
        const char* message;
    } refused[] = {{{1, PGM_ACCESS_IN, 4, 0, 5, 0, nullptr}, "Switch only allowed for optional parameter (not for x)"},
                   {{0, PGM_ACCESS_VAR, 4, 0, 5, 0, nullptr}, "must have transfer mode IN (specified value 2)"},
                   {{0, PGM_ACCESS_IN, 1, 0, 5, 1, nullptr}, "'alt' must not be set"}};
    for (const auto& r : refused) {
        const PGM_SYMDEF_ROUTINE bad{0, 27, handler, &r.param, 1, 0, nullptr};
        // Text 27 is ISleep. Removing the built-in frees the name, so the refusal comes from the
        // parameter, and the lookup below can show that nothing was installed.
        pgmsym_remove(&t(), sys(), pgmsym_lookup(&t(), sys(), "ISleep"));
        PGM_SYMBOL* result = nullptr;
        const std::string out = captured_stdout([&] { result = installRoutine(bad); });
        EXPECT_EQ(result, nullptr) << r.message;
        EXPECT_NE(out.find(r.message), std::string::npos) << out;
        EXPECT_EQ(pgmsym_lookup(&t(), sys(), "ISleep"), nullptr);
    }
}

TEST_F(BuiltinArchive, APersistentStoredWithOtherDimensionsIsRefusedAndLeavesNoVariable)
{
    ASSERT_EQ(install(), OK);
    // An array value is stored with a header of element size, number of dimensions and dimension,
    // followed by its elements: here 12 + 12 = 24 bytes.
    struct {
        int32_t elementSize = 4;
        int32_t ndim = 1;
        int32_t dim = 3;
        float values[3] = {};
    } stored;
    int32_t perid = -1;
    ASSERT_EQ(sdb_variable_new(data.sdbid, "table", nullptr, 1, PGM_BTN_RESOURCE, 1, &stored, sizeof stored, &perid),
              0);
    // Same name, type and number of dimensions, but 2 elements instead of the stored 3.
    const PGM_SYMDEF_DATA other{1, 1, {2, 0, 0}, "table", store_three, 0, 0};
    PGM_SYMBOL* result = nullptr;
    const std::string out = captured_stdout([&] { result = installData(sys(), PGM_SYMDEF_PER, other); });
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(out.find("Persistent type mismatch for table"), std::string::npos) << out;
    // The count is still the one held by the creation above, so the refused install kept no
    // reference.
    EXPECT_EQ(sdb_variable(data.sdbid, perid)->refCount, 1);

    const PGM_SYMDEF_DATA same{1, 1, {3, 0, 0}, "table", store_three, 0, 0};
    PGM_SYMBOL* persistent = installData(sys(), PGM_SYMDEF_PER, same);
    ASSERT_NE(persistent, nullptr);
    // A matching descriptor joins the existing variable instead of creating another, which raises
    // the count to 2; uninstalling gives back just that one reference.
    EXPECT_EQ(persistent->data.perid, perid);
    EXPECT_EQ(sdb_variable(data.sdbid, perid)->refCount, 2);
    pgmsym_uninstall(&t(), sys(), &persistent, data.sdbid);
    EXPECT_EQ(sdb_variable(data.sdbid, perid)->refCount, 1);
}

// Language numbers of pgmsym_set_language are one higher than the package numbers of the text
// database: 2 selects package 1, where num and bool are both called tal. The renaming is carried
// out in spite of the error, and the shared name then leads to a group.
TEST_F(BuiltinArchive, RenamingTwoBuiltInsAlikeGroupsThemAndFails)
{
    ASSERT_EQ(install(), OK);
    PGM_SYMBOL* num = pgmtyp_predefined(&t(), PGM_SYMIKTTYP_NUM);
    int status = 0;
    const std::string out = captured_stdout([&] { status = pgmsym_set_language(&t(), sys(), 2); });
    EXPECT_EQ(status, PGM_TELL_SYMTRAERR);
    EXPECT_NE(out.find("Ambiguous symbol name tal"), std::string::npos) << out;
    PGM_SYMBOL* group = pgmsym_lookup(&t(), sys(), "tal");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->kind, PGM_SYM_GROUP);
    EXPECT_STREQ(num->name, "tal");

    // Going back to language 1 dissolves the clash, and num is found under its own name again.
    EXPECT_EQ(pgmsym_set_language(&t(), sys(), 1), OK);
    EXPECT_EQ(pgmsym_lookup(&t(), sys(), "num"), num);
}

// Language 3 is the empty package 2. Symbols, record components and parameters must all keep the
// names they had, and the lookups must return the same symbols as before.
TEST_F(BuiltinArchive, ALanguageWhoseNamesAreNotLoadedKeepsEveryName)
{
    ASSERT_EQ(install(), OK);
    PGM_SYMBOL* dim = pgmsym_lookup(&t(), sys(), "Dim");
    PGM_SYMBOL* pos = pgmtyp_predefined(&t(), PGM_SYMIKTTYP_POS);
    EXPECT_EQ(pgmsym_set_language(&t(), sys(), 3), OK);
    EXPECT_EQ(pgmsym_set_language(&t(), task->shr(), 3), OK);
    EXPECT_EQ(pgmsym_lookup(&t(), sys(), "Dim"), dim);
    EXPECT_EQ(pgmsym_lookup(&t(), sys(), "pos"), pos);
    EXPECT_STREQ(pgmsym_component(&t(), pos, 1)->name, "x");
    EXPECT_STREQ(pgmsym_find_param(&t(), dim, 1, 0)->name, "datobj");
}

TEST_F(BuiltinArchive, ANameThatIsNoIdentifierRefusesItsDescriptor)
{
    // tx_switch takes the package number directly, so this is the package where the name of Dim is
    // "Dim x". It has to be selected before the installation, which takes the names from the
    // current language.
    ASSERT_EQ(tx_switch(3), 0);
    int status = 0;
    const std::string out = captured_stdout([&] { status = install(); });
    // Switched back before the checks, so a failing one cannot leave the language changed.
    tx_switch(0);
    EXPECT_EQ(status, PGM_TELL_SYMDEFERR);
    EXPECT_NE(out.find("Symbol name Dim x is not an Ikt identifier"), std::string::npos) << out;
    EXPECT_EQ(pgmsym_lookup(&t(), sys(), "Dim x"), nullptr);
    // One refused descriptor makes the whole call report an error, but others of the archive are
    // installed all the same.
    EXPECT_NE(pgmsym_lookup(&t(), sys(), "IsVar"), nullptr);
}

TEST_F(BuiltinArchive, InstallingAndUninstallingTheArchiveReturnsTheHeap)
{
    const auto before = task->heapState();
    ASSERT_EQ(install(), OK);
    PGM_SYMBOL* taskId = pgmsym_lookup(&t(), task->shr(), "TASK1Id");
    // The task identifier is no archive entry, so the loop below would not reach it; its type is
    // one of the types installed with the archive, so it goes first.
    pgmsym_uninstall(&t(), task->shr(), &taskId, data.sdbid);
    std::vector<const PGM_SYMDEF_ENTRY*> entries;
    for (const PGM_SYMDEF_ENTRY* entry = pgmbtn_archive + 1; entry->kind != PGM_SYMDEF_END; ++entry)
        entries.push_back(entry);
    // Removal runs backwards through the archive, so that what was installed last goes first. Each
    // symbol is found through its descriptor, not its name.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        PGM_SYMBOL* symbol =
            pgmsym_find_desc_symbol(&t(), sys(), PGM_BTN_RESOURCE, (*entry)->kind, (*entry)->descriptor);
        ASSERT_NE(symbol, nullptr);
        pgmsym_uninstall(&t(), sys(), &symbol, data.sdbid);
    }
    EXPECT_EQ(task->heapState(), before);
}

TEST_F(BuiltinArchive, RefusedDataDescriptorsAreReportedAndLeaveNothing)
{
    ASSERT_EQ(install(), OK);
    // Recorded after the archive is in, so the comparison at the end covers only what the refused
    // descriptors might leave behind.
    const auto before = task->heapState();
    // The first descriptor field is the text number of the type: 25 is anytype#, 4 is switch, 24
    // is the routine Break and 229 names no type. Case c2 asks for 4 dimensions where a descriptor
    // has room for 3, and kind 10 is no kind of definition.
    const struct {
        int32_t kind;
        PGM_SYMDEF_DATA descriptor;
        const char* message;
    } cases[] = {
        {PGM_SYMDEF_CON, {1, 0, {0, 0, 0}, "c1", nullptr, 0, 0}, "Missing value initialization function for c1"},
        {PGM_SYMDEF_CON, {1, 4, {1, 1, 1}, "c2", store_three, 0, 0}, "Too many array dimensions for c2"},
        {PGM_SYMDEF_VAR, {25, 0, {0, 0, 0}, "v1", nullptr, 0, 0}, "ANYTYPE# only allowed for parameter (not for v1)"},
        {PGM_SYMDEF_VAR, {4, 0, {0, 0, 0}, "v2", nullptr, 0, 0}, "Switch only allowed for optional parameter"},
        {PGM_SYMDEF_VAR, {24, 0, {0, 0, 0}, "v3", nullptr, 0, 0}, "Break is not a data type name (object v3)"},
        {PGM_SYMDEF_VAR, {1, 0, {0, 0, 0}, "no name", nullptr, 0, 0}, "Symbol name no name is not an Ikt identifier"},
        {PGM_SYMDEF_VAR, {229, 0, {0, 0, 0}, "v4", nullptr, 0, 0}, "Unknown data type name loadoverlay for v4"},
        {PGM_SYMDEF_PER, {13, 0, {0, 0, 0}, "p1", nullptr, 0, 0}, "Missing value initialization function for p1"},
        {10, {1, 0, {0, 0, 0}, "k1", nullptr, 0, 0}, "Unknown symbol definition type 10"},
    };
    for (const auto& c : cases) {
        PGM_SYMBOL* result = nullptr;
        const std::string out = captured_stdout([&] { result = installData(sys(), c.kind, c.descriptor); });
        EXPECT_EQ(result, nullptr) << c.descriptor.name;
        EXPECT_NE(out.find("ELOG - ERROR"), std::string::npos) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    EXPECT_EQ(task->heapState(), before);
}

TEST_F(BuiltinArchive, ASharedVariablePerTaskGetsAValueForEachTask)
{
    ASSERT_EQ(install(), OK);
    // The type must be installed before the variables, as text 229 names no type until then.
    const PGM_SYMDEF_ATOMIC counter{TXT_COUNTER_TYPE, 4, PGM_SYMVALTYP_NONVAL, -1, 0, 0, "counter"};
    ASSERT_NE(pgmsym_install_desc(&t(), task->shr(), PGM_BTN_RESOURCE, PGM_SYMDEF_PRV, &counter, data.sdbid, 0),
              nullptr);
    // The last field asks for one value per task, and that excludes an initialisation function.
    const PGM_SYMDEF_DATA withInitialiser{TXT_COUNTER_TYPE, 0, {0, 0, 0}, "perTask", store_three, 0, 1};
    PGM_SYMBOL* refused = nullptr;
    const std::string out =
        captured_stdout([&] { refused = installData(task->shr(), PGM_SYMDEF_VAR, withInitialiser); });
    EXPECT_EQ(refused, nullptr);
    EXPECT_NE(out.find("Initialization function may not be specified for shared variable perTask"),
              std::string::npos)
        << out;
    const PGM_SYMDEF_DATA perTask{TXT_COUNTER_TYPE, 0, {0, 0, 0}, "perTask", nullptr, 0, 1};
    PGM_SYMBOL* variable = installData(task->shr(), PGM_SYMDEF_VAR, perTask);
    ASSERT_NE(variable, nullptr);
    ASSERT_NE(variable->data.taskValue, nullptr);
    const int slot = t().taskNumber;
    // Installing creates only the table of value pointers. A task's slot stays null until its
    // value is allocated, and is null again once the value is freed.
    EXPECT_EQ(variable->data.taskValue[slot], nullptr);
    EXPECT_EQ(pgmsym_alloc_task_value(&t(), variable), OK);
    EXPECT_NE(variable->data.taskValue[slot], nullptr);
    pgmsym_free_task_value(&t(), variable);
    EXPECT_EQ(variable->data.taskValue[slot], nullptr);
}

TEST_F(BuiltinArchive, AHandlerCalledInAModeItDoesNotKnowIsASystemFailure)
{
    ASSERT_EQ(install(), OK);
    PGM_SYMBOL* dim = pgmsym_lookup(&t(), sys(), "Dim");
    int result = 0;
    const std::string out = captured_stdout([&] { result = dim->routine.handler(&t(), 5); });
    EXPECT_EQ(result, -1);
    EXPECT_NE(out.find("Task TASK1: Internal error in Dim - illegal execution mode 5"), std::string::npos) << out;
    EXPECT_EQ(sys_fail, 0);
    // sys_fail is a global that the failing handler has set to 0; it is put back so that later
    // tests do not start in the failed state.
    sys_fail = PGM_SYSFAIL_SOUND;
}

// Nothing is installed in this test: what is known depends on the archive list of a scope alone,
// and adding to the system scope leaves the shared scope's list untouched.
TEST_F(BuiltinArchive, ArchiveListsKnowTheirArchivesAndDescriptors)
{
    // The descriptor is the array's own address, which the built-in archive does not contain.
    const PGM_SYMDEF_ENTRY other[] = {{PGM_SYMDEF_PRC, &other}, {PGM_SYMDEF_END, nullptr}};
    EXPECT_EQ(pgmsym_archive_known(&t(), sys(), pgmbtn_archive), 0);
    ASSERT_EQ(pgmsym_archive_add(&t(), sys(), pgmbtn_archive), OK);
    EXPECT_EQ(pgmsym_archive_known(&t(), sys(), pgmbtn_archive), 1);
    EXPECT_EQ(pgmsym_archive_known(&t(), sys(), other), 0);
    EXPECT_EQ(pgmsym_desc_known(&t(), sys(), pgmbtn_archive[2].descriptor), 1);
    EXPECT_EQ(pgmsym_desc_known(&t(), sys(), other[0].descriptor), 0);
    EXPECT_EQ(pgmsym_archive_known(&t(), task->shr(), pgmbtn_archive), 0);
}

TEST(SystemFailureWord, IsExportedAndTwoAtLoad)
{
    // The built library is loaded and searched through its own handle, so the word read is the
    // library's and not the copy this program uses. The second lookup must fail, because
    // pgmsym_install_desc is not exported.
    const std::string path = ::testing_support::BuildFolders::programFolder() + "/libVq7SynChk.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto* word = static_cast<const int32_t*>(dlsym(library, "sys_fail"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(*word, 2);
    EXPECT_EQ(dlsym(library, "pgmsym_install_desc"), nullptr);
    dlclose(library);
}

TEST(ScanName, OnlyOneIdentifierThatIsNoReservedWordIsAName)
{
    char name[PGM_NAME_MAXLEN + 1] = "";
    // A reserved word, two words, a name with # and an empty text are all refused. In the last
    // case the hex escape ends before g, which is no hex digit, so the name starts with the byte
    // E4: letters beyond ASCII are accepted.
    const struct {
        const char* text;
        int status;
    } cases[] = {{"counter_1", OK}, {"IF", PGM_TELL_NOTIKTID}, {"a b", PGM_TELL_NOTIKTID},
                 {"anytype#", PGM_TELL_NOTIKTID}, {"", PGM_TELL_NOTIKTID}, {"\xe4gare", OK}};
    for (const auto& c : cases)
        EXPECT_EQ(pgmcpl_scan_name(nullptr, c.text, name), c.status) << c.text;
    // Blanks around the identifier are dropped, and its case is kept.
    EXPECT_EQ(pgmcpl_scan_name(nullptr, " Tal ", name), OK);
    EXPECT_STREQ(name, "Tal");
}

} // namespace
} // namespace vq7
