/*
 * Takes small programs, written to a temporary folder, through configuring, loading or checking,
 * linking, initialising and freeing a task, and compares what each step returns and leaves behind:
 * task state, error record, error position, log output, tree nodes and symbols. The fixtures build
 * on one another: Linking adds the error record, and its subclasses add table rows, a type of
 * their own or system modules. The order of the calls is itself under test, since a link wants a
 * loaded task and an initialisation a linked one, while the program state can refuse each of them
 * separately.
 */
#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The task interface beneath CheckSyntax: configuration on a common heap, the state guard of a load, and what the
// reduction actions leave in the task.

namespace vq7 {
namespace {

using TaskInterface = testing_support::ConfiguredTask;
constexpr uint32_t kHeapBytes = testing_support::ConfiguredTask::kHeapBytes;

TEST_F(TaskInterface, ABlockThatIsNoCommonHeapIsRefused)
{
    // Adding 7 before the division rounds up to whole elements (20 bytes would give 27 / 8 = 3
    // elements, 24 bytes), so the block is never shorter than kHeapBytes and is aligned for
    // uint64_t. Its elements are zero, so it has the size of a heap but nothing that a heap's
    // set-up would have written.
    std::vector<uint64_t> plain((kHeapBytes + 7) / 8);
    EXPECT_EQ(configure(reinterpret_cast<PGM_HEAP*>(plain.data())), PGM_TELL_ILLPGMID);
    EXPECT_EQ(m_task, nullptr);
}

TEST_F(TaskInterface, ALoadIsRefusedUnlessTheTaskIsReady)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder.write("main.prg", "MODULE Main\nENDMODULE\n").string();
    // The program state set here is separate from the task state read below: the load is refused
    // for the first while the second still says empty.
    pgm_state_set(m_task, PGM_STATE_EXEC);
    EXPECT_EQ(pgm_task_load(m_task, file.c_str(), 0), PGM_TELL_ILLPGMSTATE);
    // A refused load must leave no trace, neither a log in Temp nor a changed task state. That is
    // why the identical call succeeds as soon as the program state is READY again.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "Temp" / "pgmcpl1.log"));
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_EMPTY);
    pgm_state_set(m_task, PGM_STATE_READY);
    EXPECT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LOADED);
}

// A check loads as a load does but without the quiet relink after it: the modules are there, their data without
// the values a relink gives them.
TEST_F(TaskInterface, ACheckLoadsTheModulesWithoutGivingTheirDataValues)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder.write("main.prg", "MODULE M1\n  VAR num a := 3;\nENDMODULE\n").string();
    EXPECT_EQ(pgm_task_check(m_task, file.c_str()), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LOADED);
    // The tests walk the tree by position. The task node lists its modules in word[1]; a module
    // node has its symbol in word[0], its types in word[1], its data in word[2] and its routines
    // in word[3]. A list is a chain of cells, each with an item and a next.
    const PGM_INFNODE* module = pgm_task_record(m_task)->taskNode->word[1].list->item;
    EXPECT_STREQ(module->word[0].sym->name, "M1");
    // The declaration says 3, yet the symbol has no value. After a load the same kind of
    // declaration has hasValue 1, as the test of the quiet data pass shows.
    EXPECT_EQ(module->word[2].list->item->word[0].sym->data.hasValue, 0);
}

// A check's task is freed after it and nothing reads a routine's statements or a data value again: they go when
// their module is done (after its AGGDEF section has filled values and call arguments), while the declarations of
// data and routines stay for the modules that follow. A load keeps everything for the link and the run.
TEST_F(TaskInterface, ACheckKeepsTheDeclarationsButNotStatementsAndValues)
{
    // The program has something in each place a check empties: a module variable's value, a
    // local's value, statements, an ERROR handler and an aggregate that is defined only in the
    // AGGDEF section. M2 calls p of M1, so a later module does use a declaration of an earlier
    // one.
    const std::string file = m_folder
                                 .write("main.prg", "MODULE M1\n"
                                                    "  VAR num a := 0;\n"
                                                    "  PROC p(num n)\n"
                                                    "    VAR num i := 2;\n"
                                                    "    FOR k FROM 1 TO n DO\n"
                                                    "      a := a + k;\n"
                                                    "    ENDFOR\n"
                                                    "    MoveL <*1>, v100, fine, tool0;\n"
                                                    "  ERROR\n"
                                                    "    RETRY;\n"
                                                    "  ENDPROC\n"
                                                    "AGGDEF\n"
                                                    "  <*1> := [[1, 2, 3], [1, 0, 0, 0], [0, 0, 0, 0],\n"
                                                    "           [9E9, 9E9, 9E9, 9E9, 9E9, 9E9]];\n"
                                                    "ENDAGGDEF\n"
                                                    "ENDMODULE\n"
                                                    "MODULE M2\n"
                                                    "  PROC main()\n"
                                                    "    p 3;\n"
                                                    "  ENDPROC\n"
                                                    "ENDMODULE\n")
                                 .string();
    // Both ways run over the same source and the same heap, so the expectations below differ by
    // the flag alone. Each round configures a new task and must free it at its end, before the
    // next round configures the heap again.
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "check" : "load");
        ASSERT_EQ(configure(m_heap), OK);
        ASSERT_EQ(check ? pgm_task_check(m_task, file.c_str()) : pgm_task_load(m_task, file.c_str(), 0), OK);
        ASSERT_EQ(moduleNames(), (std::vector<std::string>{"M1", "M2"}));
        const PGM_INFNODE* data = module(1)->word[2].list->item;
        EXPECT_STREQ(data->word[0].sym->name, "a");
        // Comparing with the flag states both halves at once: for the check the value must be gone
        // (true == true), for the load it must still be there (false == false).
        EXPECT_EQ(data->word[3].node == nullptr, check);
        const PGM_INFNODE* routine = module(1)->word[3].list->item;
        EXPECT_STREQ(routine->word[0].sym->name, "p");
        EXPECT_NE(routine->word[PGMINF_RTN_PARAMS].list, nullptr);
        const PGM_INFNODE* local = routine->word[PGMINF_RTN_DATA].list->item;
        EXPECT_STREQ(local->word[0].sym->name, "i");
        EXPECT_EQ(local->word[3].node == nullptr, check);
        // The flag outlives the handler it speaks of: after a check it is still 1 although the
        // handler's statement list is null. Whether a routine has a handler must therefore be read
        // from the flag and not from the list.
        EXPECT_EQ(routine->word[PGMINF_RTN_ERROR_FLAG].integer, 1);
        EXPECT_EQ(routine->word[PGMINF_RTN_STATEMENTS].list == nullptr, check);
        EXPECT_EQ(routine->word[PGMINF_RTN_ERROR].list == nullptr, check);
        ASSERT_EQ(pgm_free(m_task, 0), OK);
        // The pointer is cleared because the task behind it has just been freed; the next round
        // sets it anew.
        m_task = nullptr;
    }
}

TEST_F(TaskInterface, PlaceholderModulesAreNamedAndAggregatesReplaceTheirReferences)
{
    ASSERT_EQ(configure(m_heap), OK);
    const std::string file = m_folder
                                 .write("main.prg", "MODULE <ID>\n"
                                                    "  VAR num a{2} := <*3>;\n"
                                                    "  VAR num b{2} := <*4>;\n"
                                                    "AGGDEF\n"
                                                    "  <*3> := [1, 2];\n"
                                                    "ENDAGGDEF\n"
                                                    "ENDMODULE\n"
                                                    "MODULE <ID>\n"
                                                    "ENDMODULE\n")
                                 .string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    // Both modules are written as <ID>, and the names they get are numbered in the order of the
    // source, which also keeps the two from clashing.
    EXPECT_EQ(moduleNames(), (std::vector<std::string>{"<mod1>", "<mod2>"}));
    PGM_INFNODE* module = pgm_task_record(m_task)->taskNode->word[1].list->item;
    PGM_INFCELL* data = module->word[2].list;
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->next, nullptr);
    // Only <*3> has an entry in the AGGDEF section, so the value of a has become the aggregate
    // node itself. Nothing defines <*4>, so b keeps its placeholder node and the load still
    // succeeds.
    EXPECT_EQ(data->item->word[3].node->kind, PGMINF_AGG);
    EXPECT_EQ(data->next->item->word[3].node->kind, PGMINF_PHR);
}

// Adds what a link or an initialisation reports into. GoogleTest builds a new fixture object for
// each test, so the error record starts zeroed and a number of 0 means that nothing was reported.
class Linking : public TaskInterface {
protected:
    // The error position, innermost pair last.
    std::vector<std::pair<int, void*>> errorPosition()
    {
        std::vector<std::pair<int, void*>> pairs;
        // The loop below reads a pair before it tests for the end, so an empty position has to be
        // caught here.
        if (!pgm_objlist_any(m_task))
            return pairs;
        PGM_OBJNODE* iterator = nullptr;
        // A null iterator asks for the first pair, and the iterator is null again once the last
        // has been handed out. A position of four pairs thus takes four turns. The limit of 20
        // ends the test with a wrong result instead of a hang should the iterator never come back
        // to null.
        do {
            int kind = -1;
            void* object = nullptr;
            pgm_objlist_next(m_task, &iterator, &kind, &object);
            pairs.emplace_back(kind, object);
        } while (iterator != nullptr && pairs.size() < 20);
        return pairs;
    }
    PGM_ERROR m_error{};
};

// What a link of a loaded program returns, the message it reports (0: none) with its error-log line, and the
// program state it leaves.
struct LinkCase {
    // Describes the row; PrintTo shows this text when GoogleTest prints the parameter.
    const char* what;
    const char* program;
    // Also decides the expected task state: OK means the task is linked, anything else that it has
    // stayed loaded.
    int status;
    int message;
    // The text after the prefix "ELOG - ERROR - Task TASK1: ", which the test adds itself. It is
    // compared character by character, so the blank with which a few rows begin is part of the
    // expectation.
    const char* line;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of LinkCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.what;
}

// R1 has a component of R2, R2 one of R3 ... R11 one of num: each round settles one more record, ten are not enough.
const char* const kElevenRecords =
    "MODULE M1\n"
    "  RECORD R1 R2 c; ENDRECORD  RECORD R2 R3 c; ENDRECORD  RECORD R3 R4 c; ENDRECORD\n"
    "  RECORD R4 R5 c; ENDRECORD  RECORD R5 R6 c; ENDRECORD  RECORD R6 R7 c; ENDRECORD\n"
    "  RECORD R7 R8 c; ENDRECORD  RECORD R8 R9 c; ENDRECORD  RECORD R9 R10 c; ENDRECORD\n"
    "  RECORD R10 R11 c; ENDRECORD  RECORD R11 num c; ENDRECORD\n"
    "ENDMODULE\n";

// Names are compared without regard to case, so M1 and m1 clash. A clash within one module and one
// between modules have different numbers: 48 and 42 for routines, 110 and 111 for records, 112 and
// 113 for aliases. Forward references settle in rounds: for a := b + 1 with b := 2 in a later
// module, b settles first and a after it. In the chain of eleven, round 1 settles R11 and round 10
// settles R2, which leaves R1 open, and the message names R2, the type of its component. A new
// failing row must have its failing item in the first module.
const LinkCase kLinkCases[] = {
    {"names across modules are resolved",
     "MODULE M1\n  VAR num a := 1;\n  PROC main()\n    VAR num b := 2;\n    a := b + 1;\n    p2;\n  ENDPROC\n"
     "ENDMODULE\nMODULE M2\n  PROC p2()\n  ENDPROC\nENDMODULE\n",
     OK, 0, ""},
    {"a constant naming one of a later module settles in a later round",
     "MODULE M1\n  CONST num a := b + 1;\nENDMODULE\nMODULE M2\n  CONST num b := 2;\nENDMODULE\n", OK, 0, ""},
    {"a label defined after its GOTO", "MODULE M1\n  PROC main()\n    GOTO done;\n    done:\n  ENDPROC\nENDMODULE\n",
     OK, 0, ""},
    {"two module names alike", "MODULE M1\nENDMODULE\nMODULE m1\nENDMODULE\n",
     PGM_TELL_IKTERROR, 45, "Module name M1 ambiguous"},
    {"two global routines of one name in two modules",
     "MODULE M1\n  PROC p()\n  ENDPROC\nENDMODULE\nMODULE M2\n  PROC p()\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 42, "Global routine name p ambiguous"},
    {"two routines of one name in one module", "MODULE M1\n  PROC p()\n  ENDPROC\n  PROC p()\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 48, "Routine name p ambiguous"},
    {"two global variables of one name", "MODULE M1\n  VAR num x;\nENDMODULE\nMODULE M2\n  VAR num x;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 43, "Global variable name x ambiguous"},
    {"constants naming each other", "MODULE M1\n  CONST num a := b;\n  CONST num b := a;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 106, "Cannot evaluate constant value expression (circular constant references ?)"},
    {"a type error in a statement", "MODULE M1\n  VAR num a;\n  PROC main()\n    a := \"x\";\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 101, "Type mismatch of expected type num and type string"},
    {"a type error in a routine's local data",
     "MODULE M1\n  PROC main()\n    VAR num x := \"s\";\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 101, "Type mismatch of expected type num and type string"},
    {"an unknown label", "MODULE M1\n  PROC main()\n    GOTO nowhere;\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 86, "Reference to unknown label nowhere"},
    {"an unknown procedure", "MODULE M1\n  PROC main()\n    nothere;\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 168, "Reference to unknown procedure nothere"},
    {"a record naming one of a later module settles in a later round",
     "MODULE M1\n  RECORD outer\n    inner i;\n    num n;\n  ENDRECORD\n  VAR outer o;\nENDMODULE\n"
     "MODULE M2\n  RECORD inner\n    num a;\n    bool b;\n  ENDRECORD\nENDMODULE\n",
     OK, 0, ""},
    {"an alias of a record of a later module", "MODULE M1\n  ALIAS pair twin;\n  VAR twin t;\nENDMODULE\n"
     "MODULE M2\n  RECORD pair\n    num a;\n    num b;\n  ENDRECORD\nENDMODULE\n", OK, 0, ""},
    {"a chain of eleven records", kElevenRecords,
     PGM_TELL_IKTERROR, 109, "Cannot determine type of record component R2 (circular type definitions?)"},
    {"two records of one name in one module",
     "MODULE M1\n  RECORD r\n    num a;\n  ENDRECORD\n  RECORD r\n    num b;\n  ENDRECORD\nENDMODULE\n",
     PGM_TELL_IKTERROR, 110, "Record name r is ambiguous"},
    {"two global records of one name in two modules",
     "MODULE M1\n  RECORD r\n    num a;\n  ENDRECORD\nENDMODULE\nMODULE M2\n  RECORD r\n    num b;\n  ENDRECORD\n"
     "ENDMODULE\n",
     PGM_TELL_IKTERROR, 111, " Global record name r ambiguous"},
    {"two aliases of one name in one module", "MODULE M1\n  ALIAS num a;\n  ALIAS bool a;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 112, "Alias name a is ambiguous"},
    {"two global aliases of one name in two modules",
     "MODULE M1\n  ALIAS num a;\nENDMODULE\nMODULE M2\n  ALIAS bool a;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 113, "Global alias name a ambiguous"},
    {"an alias of an alias", "MODULE M1\n  ALIAS num a1;\n  ALIAS a1 a2;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 114, " Type reference of alias name a2 is an alias type"},
    {"aliases naming each other", "MODULE M1\n  ALIAS x y;\n  ALIAS y x;\nENDMODULE\n",
     PGM_TELL_IKTERROR, 115, "Cannot determine type of alias x (circular type definitions?)"},
    {"two components of one name",
     "MODULE M1\n  RECORD r\n    num a;\n    bool a;\n  ENDRECORD\nENDMODULE\n",
     PGM_TELL_IKTERROR, 116, "Record component name a is ambiguous"},
    {"a placeholder among the components",
     "MODULE M1\n  RECORD r\n    num a;\n    <RCP>\n  ENDRECORD\nENDMODULE\n",
     PGM_TELL_IKTERROR, 117, "Place holder for record component not allowed in definition of named record"},
    {"a component of an unknown type",
     "MODULE M1\n  RECORD r\n    nosuch a;\n  ENDRECORD\nENDMODULE\n",
     PGM_TELL_IKTERROR, 92, "Unknown type name nosuch"},
    {"calls matched against the parameters of a later module's routines",
     "MODULE M1\n  PROC main()\n    VAR num n;\n    n := twice(2);\n    p 1, \\b := 2;\n    p 1, \\c;\n  ENDPROC\n"
     "ENDMODULE\nMODULE M2\n  FUNC num twice(num x)\n    RETURN 2 * x;\n  ENDFUNC\n"
     "  PROC p(num a, \\num b | switch c, \\VAR num d{*})\n  ENDPROC\nENDMODULE\n",
     OK, 0, ""},
    {"too few arguments for a routine of the task",
     "MODULE M1\n  PROC main()\n    p 1;\n  ENDPROC\n  PROC p(num a, num b)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 13, "Too few arguments in call to routine p"},
    {"a function of an unknown type", "MODULE M1\n  FUNC nosuch f()\n    RETURN 1;\n  ENDFUNC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 92, "Unknown type name nosuch"},
    {"two parameters of one name", "MODULE M1\n  PROC p(num a, bool a)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 46, "Parameter name a ambiguous"},
    {"a placeholder in open dimensions", "MODULE M1\n  PROC p(num a{<DIM>})\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 61, "Place holder for parameter array dimensions not allowed in definition of named routine"},
    {"a placeholder parameter name", "MODULE M1\n  PROC p(num <ID>)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 62, "Place holder for parameter name not allowed in definition of named routine"},
    {"a placeholder parameter", "MODULE M1\n  PROC p(num a, <PAR>)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 64, "Place holder for parameter not allowed in definition of named routine"},
    {"a switch not passed by value", "MODULE M1\n  PROC p(\\VAR switch s)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 98, "Switch parameter must have transfer mode IN"},
    {"a switch with open dimensions", "MODULE M1\n  PROC p(\\switch s{*})\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 99, "Switch parameter cannot be dimensioned"},
    {"a required switch", "MODULE M1\n  PROC p(switch s)\n  ENDPROC\nENDMODULE\n",
     PGM_TELL_IKTERROR, 100, "Switch only allowed for optional parameter"},
    {"persistents, an array and one of a record of a later module",
     "MODULE M1\n  PERS num q{2} := [1, 2];\n  PERS pair p := [3, 4];\nENDMODULE\n"
     "MODULE M2\n  RECORD pair\n    num a;\n    num b;\n  ENDRECORD\nENDMODULE\n",
     OK, 0, ""},
};

// One test per row, each with its own fixture and task, so that a row that fails neither stops nor
// disturbs the rows after it.
class LinkTable : public Linking, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTable, ReturnsTheStatusReportsTheMessageAndSetsTheState)
{
    const LinkCase& c = GetParam();
    load(c.program);
    // Capturing starts after the load, so the text is the link's alone. It ends before the first
    // expectation, because GoogleTest reports failures on stdout too and they would otherwise
    // vanish into the captured text.
    testing::internal::CaptureStdout();
    const int status = pgm_task_link(m_task, 0, &m_error);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(m_error.number, c.message);
    // A failed link does not throw the program away: the task stays loaded, with its tree and its
    // error position still there to be read.
    EXPECT_EQ(pgm_task_state_get(m_task), c.status == OK ? PGM_TASK_LINKED : PGM_TASK_LOADED);
    // The whole output is compared, so a second message after the first would fail the row as
    // well. A log line begins with its line break and has none at its end.
    if (c.message == 0)
        EXPECT_EQ(output, "");
    else
        EXPECT_EQ(output, std::string("\nELOG - ERROR - Task TASK1: ") + c.line);
    if (c.status != OK) {
        // The error position ends with the module that holds the failing item: in every case here the first.
        PGM_OBJNODE* iterator = nullptr;
        int kind = -1;
        void* object = nullptr;
        // One step of the walk is enough here, since the first pair handed out is the outermost
        // one: kind 0 with the node of the module. The assertion comes first because an empty
        // position has no pair to give.
        ASSERT_TRUE(pgm_objlist_any(m_task));
        pgm_objlist_next(m_task, &iterator, &kind, &object);
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(object, module(1));
    }
}

// The rows are named by their index, as in
// Programs/LinkTable.ReturnsTheStatusReportsTheMessageAndSetsTheState/0, so a row put in the
// middle renumbers those after it for anyone who filters by name.
INSTANTIATE_TEST_SUITE_P(Programs, LinkTable, ::testing::ValuesIn(kLinkCases));

TEST_F(Linking, ALinkedTaskIsLinkedAgainAtOnceWithoutTouchingTheErrorRecord)
{
    load("MODULE M1\n  PROC main()\n  ENDPROC\nENDMODULE\n");
    ASSERT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    // The 7 is a marker. The first link left the record without an error; if the second one
    // cleared or filled the record, the 7 would be gone, so its survival shows that the call
    // returned early on the linked state.
    m_error.number = 7;
    EXPECT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    EXPECT_EQ(m_error.number, 7);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LINKED);
}

TEST_F(Linking, ARecordTakesItsLayoutFromItsComponentsAndAnAliasItsType)
{
    load("MODULE M1\n  RECORD rec\n    num a;\n    string s;\n    bool b;\n  ENDRECORD\n  ALIAS rec twin;\n"
         "  VAR twin t;\nENDMODULE\n");
    ASSERT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    PGM_INFCELL* types = module(1)->word[1].list;
    PGM_SYMBOL* rec = types->item->word[0].sym;
    PGM_SYMBOL* twin = types->next->item->word[0].sym;
    PGM_SYMBOL* str = pgmtyp_predefined(m_task, PGM_SYMIKTTYP_STRING);
    // A num takes 4 bytes, so s starts at 4 and b right behind the string; b takes 4 more, which
    // gives the total of 8 plus the string. If a string had 80 bytes, the offsets would be 0, 4
    // and 84 and the size 88. The stored layout follows the same sum with the string's stored
    // size, so the two must not be mixed.
    const int32_t offsets[] = {0, 4, 4 + str->size};
    const int32_t storedOffsets[] = {0, 4, 4 + str->storedSize};
    // Components are counted from 1 and the arrays from 0, hence the n - 1 below.
    for (int n = 1; n <= 3; ++n) {
        PGM_SYMBOL* component = pgmsym_component(m_task, rec, n);
        ASSERT_NE(component, nullptr) << n;
        EXPECT_EQ(component->linked, 1);
        EXPECT_EQ(component->comp.offset, offsets[n - 1]) << n;
        EXPECT_EQ(component->comp.storedOffset, storedOffsets[n - 1]) << n;
    }
    EXPECT_STREQ(pgmsym_component(m_task, rec, 2)->name, "s");
    EXPECT_EQ(rec->linked, 1);
    EXPECT_EQ(rec->size, 8 + str->size);
    EXPECT_EQ(rec->storedSize, 8 + str->storedSize);
    EXPECT_EQ(rec->valtyp, PGM_SYMVALTYP_VAL);
    EXPECT_EQ(twin->linked, 1);
    // The alias refers to the record's symbol itself and has no components of its own, but it does
    // repeat both sizes, so they can be read without following the type.
    EXPECT_EQ(twin->type, rec);
    EXPECT_EQ(twin->size, rec->size);
    EXPECT_EQ(twin->storedSize, rec->storedSize);
    PGM_SYMBOL* variable = module(1)->word[2].list->item->word[0].sym;
    // Declared through the alias, the variable still gets room for the whole record.
    EXPECT_EQ(variable->data.valueSize, rec->size);
}

TEST_F(Linking, ParametersAreNumberedAndTheLocalDataFollowTheParameterArea)
{
    load("MODULE M1\n  PROC p(num a, \\num b | bool c, VAR num d{*, *})\n    VAR num x;\n    VAR string y;\n"
         "  ENDPROC\nENDMODULE\n");
    ASSERT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    PGM_INFNODE* routine = module(1)->word[3].list->item;
    PGM_SYMBOL* p = routine->word[0].sym;
    // Alternatives share a parameter number and are told apart by altnum: b is 2/1 and c is 2/2,
    // while a parameter without alternatives has altnum 0. Each alternative still has a slot of
    // its own, 8 bytes after the one before, so d, the third parameter, is in the fourth slot at
    // 24.
    struct {
        const char* name;
        int parnum;
        int altnum;
        int slot;
    } const expected[] = {{"a", 1, 0, 0}, {"b", 2, 1, 8}, {"c", 2, 2, 16}, {"d", 3, 0, 24}};
    for (const auto& e : expected) {
        PGM_SYMBOL* parameter = pgmsym_lookup_param(m_task, p, e.name);
        ASSERT_NE(parameter, nullptr) << e.name;
        EXPECT_EQ(parameter->linked, 1) << e.name;
        EXPECT_EQ(parameter->param.parnum, e.parnum) << e.name;
        EXPECT_EQ(parameter->param.altnum, e.altnum) << e.name;
        EXPECT_EQ(parameter->param.slot, e.slot) << e.name;
    }
    PGM_SYMBOL* d = pgmsym_lookup_param(m_task, p, "d");
    // Each open dimension is one type wrapped around the next: d{*, *} is an open array of open
    // arrays of num. The element type is reached by going through both.
    EXPECT_EQ(d->type->kind, PGM_SYM_OPENARRAY);
    EXPECT_EQ(d->type->type->kind, PGM_SYM_OPENARRAY);
    EXPECT_EQ(pgmtyp_elem_type(m_task, d->type), pgmtyp_predefined(m_task, PGM_SYMIKTTYP_NUM));
    EXPECT_EQ(p->routine.parametersKnown, 1);
    // Four slots of 8 bytes make 32. The local data start right there: x takes the 4 bytes from
    // 32, y begins at 36, and the routine's size is 36 plus one string.
    EXPECT_EQ(p->routine.argumentBytes, 32);
    PGM_SYMBOL* y = routine->word[3].list->next->item->word[0].sym;
    EXPECT_EQ(y->data.framePosition, 36);
    EXPECT_EQ(p->size, 36 + pgmtyp_predefined(m_task, PGM_SYMIKTTYP_STRING)->size);
}

// A semi-value type of the task's own, which the basic archive does not have.
class SemiValueLinking : public Linking {
protected:
    // Hides the load of the base class, because the type has to be entered between its two halves:
    // the system scope exists only once the task is configured, and the program that names the
    // type is loaded after that.
    void load(const char* text)
    {
        ASSERT_EQ(configure(m_heap), OK);
        PGM_SYMBOL* semi = pgmsym_create(m_task, m_task->systemScope, PGM_SYM_ATOMIC, "signalnum", 1);
        ASSERT_NE(semi, nullptr);
        semi->valtyp = PGM_SYMVALTYP_SEMIVAL;
        // The type is laid out as a num of 4 bytes and marked as linked by hand, so that it looks
        // like a finished predefined type when the program's declarations refer to it.
        semi->size = semi->storedSize = 4;
        semi->linked = 1;
        semi->type = pgmtyp_predefined(m_task, PGM_SYMIKTTYP_NUM);
        const std::string file = m_folder.write("main.prg", text).string();
        ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    }
};

TEST_F(SemiValueLinking, ARecordComponentIsRefused)
{
    load("MODULE M1\n  RECORD r\n    signalnum s;\n  ENDRECORD\nENDMODULE\n");
    EXPECT_EQ(pgm_task_link(m_task, 0, &m_error), PGM_TELL_IKTERROR);
    EXPECT_EQ(m_error.number, 119);
    // The first text of the error is the name of the refused type, not that of the component s or
    // of the record r.
    EXPECT_STREQ(pgm_err_text(&m_error, 1), "signalnum");
}

TEST_F(SemiValueLinking, AParameterWithOpenDimensionsIsRefusedButOneWithoutIsLinked)
{
    load("MODULE M1\n  PROC p(VAR signalnum s, VAR signalnum t{*})\n  ENDPROC\nENDMODULE\n");
    EXPECT_EQ(pgm_task_link(m_task, 0, &m_error), PGM_TELL_IKTERROR);
    EXPECT_EQ(m_error.number, 121);
    // The parameters are linked in order, so s is already done when t{*} stops the link. A failed
    // link therefore leaves part of the symbols linked, and the linked mark of one symbol says
    // nothing about the whole program.
    EXPECT_EQ(pgmsym_lookup_param(m_task, module(1)->word[3].list->item->word[0].sym, "s")->linked, 1);
}

using Initialising = Linking;

TEST_F(Initialising, ModuleVariablesTakeTheirValuesAndTheTaskIsInited)
{
    load("MODULE M1\n  VAR num a := 3;\n  VAR num b;\n  VAR string s;\n  VAR num w{2} := [4, 5];\n"
         "  PROC main()\n    VAR num x := 2 * 3;\n  ENDPROC\nENDMODULE\n");
    ASSERT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    // The cells follow the order of the declarations: a, b, s, w.
    PGM_INFCELL* data = module(1)->word[2].list;
    PGM_SYMBOL* a = data->item->word[0].sym;
    PGM_SYMBOL* b = data->next->item->word[0].sym;
    PGM_SYMBOL* s = data->next->next->item->word[0].sym;
    PGM_SYMBOL* w = data->next->next->next->item->word[0].sym;
    *static_cast<float*>(a->data.value) = 0;
    *static_cast<float*>(b->data.value) = 7;
    // The load has already given values, so a was set to 0 and b to 7 just above; the 3 and the 0
    // found below can then only come from this call. In the READY state variables are set again
    // even if they have a value, and one declared without a value gets the zero of its type: 0 for
    // a num, length 0 for a string.
    EXPECT_EQ(pgm_task_init(m_task, &m_error), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_INITED);
    EXPECT_EQ(*static_cast<float*>(a->data.value), 3);
    EXPECT_EQ(*static_cast<float*>(b->data.value), 0);
    EXPECT_EQ(static_cast<PGM_STRVAL*>(s->data.value)->length, 0);
    // An empty string still has its capacity set.
    EXPECT_EQ(static_cast<PGM_STRVAL*>(s->data.value)->capacity, IKTVAL_STR_CAPACITY);
    const char* value = static_cast<const char*>(w->data.value);
    // The elements do not start at the value's first byte but 4 bytes behind the array header;
    // from there they lie one float after the other, 4 and then 5.
    const float* elements = reinterpret_cast<const float*>(value + PGM_TYP_ARRAY_HEADER + 4);
    EXPECT_EQ(elements[0], 4);
    EXPECT_EQ(elements[1], 5);
    for (PGM_SYMBOL* variable : {a, b, s, w})
        EXPECT_EQ(variable->data.hasValue, 1) << variable->name;
}

TEST_F(Initialising, TheStatesGuardIt)
{
    load("MODULE M1\n  VAR num a := 3;\nENDMODULE\n");
    // Two guards with different answers: here the task is loaded but not linked, so the task state
    // refuses; further down the task is linked and the program state EXEC refuses. The error
    // record is optional in these calls.
    EXPECT_EQ(pgm_task_init(m_task, nullptr), PGM_TELL_ILLTSKSTATE);
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    pgm_state_set(m_task, PGM_STATE_EXEC);
    EXPECT_EQ(pgm_task_init(m_task, nullptr), PGM_TELL_ILLPGMSTATE);
    pgm_state_set(m_task, PGM_STATE_READY);
    EXPECT_EQ(pgm_task_init(m_task, nullptr), OK);
    // An initialised task may be initialised again, and it stays in the same state.
    EXPECT_EQ(pgm_task_init(m_task, nullptr), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_INITED);
}

TEST_F(Initialising, AStoppedTaskInitialisesOnlyTheVariablesItHasNotYet)
{
    load("MODULE M1\n  VAR num old := 1;\n  VAR num added := 2;\nENDMODULE\n");
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    PGM_SYMBOL* old = module(1)->word[2].list->item->word[0].sym;
    PGM_SYMBOL* added = module(1)->word[2].list->next->item->word[0].sym;
    *static_cast<float*>(old->data.value) = 10;
    *static_cast<float*>(added->data.value) = 20;
    // Clearing the mark makes added look like a variable that came in while the program was
    // stopped; old keeps its mark.
    added->data.hasValue = 0;
    pgm_state_set(m_task, PGM_STATE_STOPPED);
    // In the STOPPED state the mark decides. The value 10 of old survives because it counts as the
    // running program's data, while added goes from 20 back to the 2 of its declaration. In the
    // READY state both would be set again.
    EXPECT_EQ(pgm_task_init(m_task, nullptr), OK);
    EXPECT_EQ(*static_cast<float*>(old->data.value), 10);
    EXPECT_EQ(*static_cast<float*>(added->data.value), 2);
    pgm_state_set(m_task, PGM_STATE_READY);
}

TEST_F(Initialising, AValueThatCannotBeEvaluatedFailsWithItsPlace)
{
    load("MODULE M1\n  PROC main()\n    VAR num x := 1 / 0;\n  ENDPROC\nENDMODULE\n");
    // The link passes because 1 / 0 has the right type; the division is first carried out by the
    // initialisation, which also evaluates the values of a routine's local data although main
    // never runs.
    ASSERT_EQ(pgm_task_link(m_task, 0, &m_error), OK);
    testing::internal::CaptureStdout();
    EXPECT_EQ(pgm_task_init(m_task, &m_error), PGM_TELL_IKTERROR);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nELOG - ERROR - Task TASK1: Division by zero");
    EXPECT_EQ(m_error.number, 194);
    // The failed initialisation falls back to no earlier state than the one it started from, so
    // the program need not be linked again.
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LINKED);
    PGM_INFNODE* routine = module(1)->word[3].list->item;
    PGM_INFNODE* declaration = routine->word[3].list->item;
    // The position leads from the outside in: the module, the routine main, the declaration of x,
    // and last a pair of kind 12 that has no object. The order of the pairs is part of the
    // expectation.
    const std::vector<std::pair<int, void*>> expected{
        {0, module(1)}, {8, routine}, {7, declaration}, {12, nullptr}};
    EXPECT_EQ(errorPosition(), expected);
}

TEST_F(Initialising, TheQuietDataPassOfALoadReportsNothingAndGivesTheValuesItCan)
{
    // Unlike in the link table, capturing starts before the load, because the pass under test runs
    // inside it.
    testing::internal::CaptureStdout();
    load("MODULE M1\n  VAR num a := 3;\n  VAR num z := 1 / 0;\n  VAR num u := nosuch;\nENDMODULE\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    PGM_INFCELL* data = module(1)->word[2].list;
    EXPECT_EQ(*static_cast<float*>(data->item->word[0].sym->data.value), 3);
    EXPECT_EQ(data->item->word[0].sym->data.hasValue, 1);
    // z cannot be evaluated, so it stays without a value while the load still succeeds. The
    // absence of the mark is what remains of the failure, since neither the log nor the error
    // position mentions it.
    EXPECT_EQ(data->next->item->word[0].sym->data.hasValue, 0);
    EXPECT_FALSE(pgm_objlist_any(m_task));
}

// Modules installed in the task's system scope, as an install of system modules leaves them before their link.
class SystemModules : public Linking {
protected:
    void TearDown() override
    {
        // These nodes hang in no module list of the task, so the fixture has to free them itself.
        // It does so before the base class tears down, as the call needs m_task.
        for (PGM_INFNODE*& node : m_nodes)
            pgminf_free(m_task, &node);
        Linking::TearDown();
    }
    // Builds a module by hand: the symbol in the system scope with a table of its own, and a node
    // that points to it and is pointed back to. The node's pointer is counted as a reference to
    // the symbol. The node is also remembered for TearDown.
    PGM_SYMBOL* systemModule(const char* name, int changed)
    {
        PGM_SYMBOL* symbol = pgmsym_create(m_task, m_task->systemScope, PGM_SYM_MODULE, name, 0);
        symbol->scope = pgmsym_table_new(m_task, PGM_SYMTAB_BUCKETS);
        PGM_INFNODE* node = pgminf_new(m_task, PGMINF_MOD);
        pgmsym_ref(m_task, symbol);
        node->word[0].sym = symbol;
        symbol->node = node;
        symbol->module.changed = changed;
        m_nodes.push_back(node);
        return symbol;
    }
    std::vector<PGM_INFNODE*> m_nodes;
};

TEST_F(SystemModules, OnlyChangedModulesAreLinkedAndANameOfTheSharedScopeIsTaken)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_SYMBOL* shared = pgmsym_shared_scope(m_task);
    // Makes sure of the precondition: the name has to be in the shared scope already, or the clash
    // further down could not happen.
    ASSERT_NE(pgmsym_lookup_scope(m_task, shared, "TASK1Id"), nullptr);
    systemModule("SysOne", 1);
    // The clash is there from the start, but with changed at 0 the module is passed over and the
    // first link succeeds.
    PGM_SYMBOL* clashing = systemModule("TASK1Id", 0);
    m_error.number = 7;
    EXPECT_EQ(pgmlnk_sysmod_link(m_task, m_task->systemScope, &m_error), OK);
    // The 7 is gone: this link clears the error record when it starts or succeeds, unlike the link
    // of an already linked task, which leaves the record alone.
    EXPECT_EQ(m_error.number, 0);
    clashing->module.changed = 1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(pgmlnk_sysmod_link(m_task, m_task->systemScope, &m_error), PGM_TELL_IKTERROR);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nELOG - ERROR - Task TASK1: Module name TASK1Id ambiguous");
    EXPECT_EQ(m_error.number, 45);
    // The failure leaves no error position, whereas a failed link of the task's own modules does.
    EXPECT_FALSE(pgm_objlist_any(m_task));
}

TEST_F(Linking, TheStatesGuardTheLink)
{
    ASSERT_EQ(configure(m_heap), OK);
    // Nothing is loaded yet, so the task state refuses the link, with another status than the
    // program state gives below.
    EXPECT_EQ(pgm_task_link(m_task, 0, nullptr), PGM_TELL_ILLTSKSTATE);
    const std::string file = m_folder.write("main.prg", "MODULE M1\nENDMODULE\n").string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    pgm_state_set(m_task, PGM_STATE_EXEC);
    EXPECT_EQ(pgm_task_link(m_task, 0, nullptr), PGM_TELL_ILLPGMSTATE);
    pgm_state_set(m_task, PGM_STATE_STOPPED);
    // A stopped program may be linked, while an executing one may not. The refusal before it has
    // left the task loaded, so no new load is needed.
    EXPECT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LINKED);
    pgm_state_set(m_task, PGM_STATE_READY);
}

TEST_F(Linking, TheQuietRelinkReportsNothingAndKeepsTheState)
{
    // The program gathers mistakes from several passes: constants in a circle, an unknown label,
    // an unknown procedure, two routines main and two modules of one name. In the table above each
    // of these alone makes pgm_task_link fail.
    load("MODULE M1\n  CONST num a := b;\n  CONST num b := a;\n  PROC main()\n    GOTO nowhere;\n    nothere;\n"
         "  ENDPROC\n  PROC main()\n  ENDPROC\nENDMODULE\nMODULE m1\nENDMODULE\n");
    testing::internal::CaptureStdout();
    // The quiet relink returns OK all the same, so its status does not tell whether the program is
    // correct. The task stays loaded, and a proper link must still follow.
    EXPECT_EQ(pgmlnk_task_relink(m_task, 1), OK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(pgm_task_state_get(m_task), PGM_TASK_LOADED);
    EXPECT_FALSE(pgm_objlist_any(m_task));
}

// Programs whose link builds array types in the task scope (the quiet relink that ends every load); freeing the
// task gives the whole heap back.
const char* const kArrayPrograms[] = {
    "MODULE M1\n  VAR num w{2};\nENDMODULE\n",
    "MODULE M1\n  PERS num q{2} := [1, 2];\nENDMODULE\n",
    "MODULE M1\n  LOCAL VAR num m{2, 3};\n  VAR num w{2};\nENDMODULE\nMODULE M2\n  VAR bool b{4};\nENDMODULE\n",
    "MODULE M1\n  RECORD outer\n    inner i;\n    nosuch n;\n  ENDRECORD\n  ALIAS inner twin;\n  VAR twin t{2};\n"
    "ENDMODULE\nMODULE M2\n  RECORD inner\n    num a;\n  ENDRECORD\nENDMODULE\n",
    "MODULE M1\n  FUNC num f(num a{*}, \\VAR bool b{*, *} | num c)\n    VAR num x{3};\n    RETURN a{1};\n  ENDFUNC\n"
    "  PROC p(nosuch n{*})\n  ENDPROC\nENDMODULE\n",
};

// The parameter is the program text itself, taken from kArrayPrograms.
class FreeAfterLink : public Linking, public ::testing::WithParamInterface<const char*> {};

TEST_P(FreeAfterLink, GivesTheHeapBackWhole)
{
    // A local task head with nothing but its heap set, because the heap is measured while no task
    // exists: before the load and after the free.
    PGM_TASKHEAD head{};
    head.heap = m_heap;
    int32_t freeBefore = 0;
    int32_t holesBefore = 0;
    pgm_heap_stat(&head, &freeBefore, &holesBefore);
    load(GetParam());
    // The load has already ended with such a relink. Running it again shows that building the
    // array types a second time loses no block either.
    ASSERT_EQ(pgmlnk_task_relink(m_task, 1), OK);
    EXPECT_EQ(pgm_free(m_task, 0), OK);
    m_task = nullptr;
    int32_t freeAfter = 0;
    int32_t holesAfter = 0;
    pgm_heap_stat(&head, &freeAfter, &holesAfter);
    EXPECT_EQ(freeAfter, freeBefore);
    // The count of holes matters beside the bytes: the same number of free bytes could also lie
    // scattered in pieces. No tidy is called here, so the free itself must leave the space joined
    // as it was.
    EXPECT_EQ(holesAfter, holesBefore);
}

// The heap goes next, so the program stays in it; what the task holds outside it goes (the sanitizers' run finds
// a leak), and the task's semaphore is given back.
TEST_P(FreeAfterLink, BeforeTheHeapsReleaseFreesAllButTheProgramsBlocks)
{
    load(GetParam());
    ASSERT_EQ(pgmlnk_task_relink(m_task, 1), OK);
    // Read while the program is loaded, because the reference here is the loaded heap and not the
    // empty one: some bytes have to come back, but the program's own blocks may stay.
    const uint32_t freeLoaded = m_heap->freeBytes;
    EXPECT_EQ(pgm_free_before_heap_release(m_task, 0), OK);
    m_task = nullptr;
    EXPECT_GT(m_heap->freeBytes, freeLoaded);
    // The semaphore can be taken here only if the free has given it back.
    EXPECT_EQ(os_sem_wait(m_taskSemaphore, 0), OK);
}

// Each program runs through both tests of the fixture, so the five programs make ten tests.
INSTANTIATE_TEST_SUITE_P(ArrayDeclarations, FreeAfterLink, ::testing::ValuesIn(kArrayPrograms));

TEST(LinkPasses, OnlyPassesOneToEightButSevenRun)
{
    // 0 and 9 lie just outside the range and the unused pass inside it. The task is null, so the
    // number has to be refused before the task is looked at; a pass that does run must not be
    // added to this list.
    for (int pass : {0, PGMLNK_PASS_UNUSED, 9})
        EXPECT_EQ(pgmlnk_pass(nullptr, 1, pass, nullptr, 0, nullptr), ERROR) << pass;
}

} // namespace
} // namespace vq7
