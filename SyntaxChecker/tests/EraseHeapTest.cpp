/*
 * Checks that erasing a program gives back the heap memory it took, however far the program had
 * got. Each run takes a snapshot before configuring and another before loading, brings the program
 * to its stage, and erases it as a whole or module by module. The heap must then match the second
 * snapshot, and after the task is freed the first. Each program text runs with both ways of
 * erasing.
 */
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/HeapState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <tuple>

namespace vq7::testing_support {
namespace {

// How far the program gets before it is erased.
enum class Stage { Loaded, Initialised, Ran };

// The whole program at once, or each module by its name.
enum class Erase { Task, Modules };

// The stage belongs to the program, because not every text can be run: some have no main, and
// others are only meant to be loaded.
struct ErasedProgram {
    const char* name;
    const char* text;
    Stage stage;
};

// Each text covers another group of objects. Paths uses names from Shapes, so erasing by module
// removes one while the other may still refer to it. In Ran the first division by 0 goes to the
// handler, which sets divisor to 2 and retries, giving x = 5. The late-bound call then adds 2 to
// n. That run therefore passes through a connected trap, an error and a call by name before the
// erase.
const ErasedProgram kErasedPrograms[] = {
    {"Declarations",
     "MODULE Decl\n"
     "  ALIAS num count;\n"
     "  LOCAL ALIAS bool flag;\n"
     "  CONST num c := 3;\n"
     "  LOCAL CONST string s := \"text\";\n"
     "  VAR num v := 1;\n"
     "  LOCAL VAR bool b;\n"
     "  VAR num grid{2, 3};\n"
     "  LOCAL VAR num row{4};\n"
     "  PERS num p := 4;\n"
     "  LOCAL PERS string ps := \"x\";\n"
     "  VAR count n := 2;\n"
     "  VAR intnum signal;\n"
     "ENDMODULE\n",
     Stage::Loaded},
    {"Routines",
     "MODULE Rtn\n"
     "  VAR num total;\n"
     "  PROC main()\n"
     "    VAR num i;\n"
     "    VAR num list{3};\n"
     "    FOR k FROM 1 TO 3 DO\n"
     "      list{k} := f(k);\n"
     "    ENDFOR\n"
     "  again:\n"
     "    IF i < 2 GOTO again;\n"
     "    TEST i\n"
     "    CASE 1, 2:\n"
     "      i := 2;\n"
     "    DEFAULT:\n"
     "      q total, list;\n"
     "    ENDTEST\n"
     "  ENDPROC\n"
     "  FUNC num f(num a, \\switch twice)\n"
     "    RETURN a + 1;\n"
     "  ENDFUNC\n"
     "  LOCAL PROC q(VAR num x, num y{*})\n"
     "    x := y{1};\n"
     "  ERROR\n"
     "    RETURN;\n"
     "  ENDPROC\n"
     "  TRAP t\n"
     "    total := 0;\n"
     "  ENDTRAP\n"
     "ENDMODULE\n",
     Stage::Loaded},
    {"Records",
     "MODULE Rec\n"
     "  RECORD pair\n"
     "    num a;\n"
     "    num b;\n"
     "  ENDRECORD\n"
     "  LOCAL RECORD outer\n"
     "    pair p;\n"
     "    string name;\n"
     "  ENDRECORD\n"
     "  ALIAS pair twin;\n"
     "  VAR pair one := [1, 2];\n"
     "  VAR twin two{2};\n"
     "  PERS outer o := [[1, 2], \"x\"];\n"
     "ENDMODULE\n",
     Stage::Loaded},
    {"Persistents",
     "MODULE First\n"
     "  PERS num shared := 1;\n"
     "  PERS string label := \"painted\";\n"
     "  PERS num sizes{2, 3} := [[1, 2, 3], [4, 5, 6]];\n"
     "ENDMODULE\n"
     "MODULE Second\n"
     "  PERS num other := 2;\n"
     "  LOCAL PERS bool done := FALSE;\n"
     "ENDMODULE\n",
     Stage::Initialised},
    {"Linked",
     "MODULE Shapes\n"
     "  RECORD corner\n"
     "    num x;\n"
     "    num y;\n"
     "  ENDRECORD\n"
     "  CONST num edges := 4;\n"
     "  VAR corner origin := [0, 0];\n"
     "ENDMODULE\n"
     "MODULE Paths\n"
     "  VAR num n;\n"
     "  PROC main()\n"
     "    FOR i FROM 1 TO edges DO\n"
     "      n := n + Offset(origin.x, i);\n"
     "    ENDFOR\n"
     "  ENDPROC\n"
     "  FUNC num Offset(num value, num by)\n"
     "    RETURN value + by;\n"
     "  ENDFUNC\n"
     "ENDMODULE\n",
     Stage::Initialised},
    {"Ran",
     "MODULE Run\n"
     "  VAR num x;\n"
     "  VAR num n;\n"
     "  VAR num divisor;\n"
     "  VAR intnum signal;\n"
     "  PROC main()\n"
     "    CONNECT signal WITH onSignal;\n"
     "    x := 10 / divisor;\n"
     "    %\"addTo\"% n, 2;\n"
     "  ERROR\n"
     "    IF ERRNO = ERR_DIVZERO THEN\n"
     "      divisor := 2;\n"
     "      RETRY;\n"
     "    ENDIF\n"
     "  ENDPROC\n"
     "  PROC addTo(VAR num target, num amount)\n"
     "    target := target + amount;\n"
     "  ENDPROC\n"
     "  TRAP onSignal\n"
     "    n := INTNO;\n"
     "  ENDTRAP\n"
     "ENDMODULE\n",
     Stage::Ran},
};

// Shows the program's name in GoogleTest's messages instead of the bytes of the struct.
void PrintTo(const ErasedProgram& program, std::ostream* out)
{
    *out << program.name;
}

class EraseHeap : public ConfiguredTask, public ::testing::WithParamInterface<std::tuple<ErasedProgram, Erase>> {
protected:
    // Needs only the heap, so it also works while no task is configured.
    HeapState heapState() { return heapStateOf(m_heap); }

    // Stages build on each other: Ran goes through the link and initialisation of Initialised
    // first, and Loaded needs nothing more than the load already done.
    void advance(Stage stage)
    {
        if (stage == Stage::Loaded)
            return;
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
        if (stage == Stage::Initialised)
            return;
        // Only puts the program pointer on main and starts. startOnMain would link and initialise
        // a second time.
        startAtMain();
        ASSERT_EQ(executeToStop(), PGM_SUCC_EOMAIN);
        // The finished run is closed off before anything is erased.
        ASSERT_EQ(pgm_task_ready(m_task, 0), OK);
    }

    void erase(Erase how)
    {
        if (how == Erase::Task) {
            ASSERT_EQ(pgm_task_erase(m_task, 1), OK);
            return;
        }
        // The names are collected as strings before the first erase, so the loop does not walk the
        // list that the erases are shortening.
        for (const std::string& name : moduleNames()) {
            PGM_SYMREF module{};
            // The module is passed by name in an otherwise zeroed reference, and a name too long
            // for the field would be cut off.
            std::snprintf(module.name, sizeof module.name, "%s", name.c_str());
            ASSERT_EQ(pgm_mod_erase(m_task, &module), OK) << name;
        }
    }
};

TEST_P(EraseHeap, GivesBackWhatTheProgramTook)
{
    const auto& [program, how] = GetParam();
    // Taken before configure, so that the task's own memory is not part of it.
    const HeapState beforeConfig = heapState();
    ASSERT_EQ(configure(m_heap), OK);
    // Separates the program from the task: a difference against this snapshot comes from the load,
    // the run or the erase.
    const HeapState beforeLoad = heapState();
    const std::string file = m_folder.write("main.prg", program.text).string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(advance(program.stage));
    ASSERT_NO_FATAL_FAILURE(erase(how));
    // Asked before the heap is compared, because a module left behind would explain the difference
    // there.
    EXPECT_TRUE(moduleNames().empty());
    EXPECT_EQ(heapState(), beforeLoad);
    // Also runs after a failed comparison above, as those checks are not fatal, so both results
    // are reported.
    ASSERT_EQ(pgm_free(m_task, 0), OK);
    // The fixture must not keep a pointer to the freed task.
    m_task = nullptr;
    EXPECT_EQ(heapState(), beforeConfig);
}

// Six programs with two ways of erasing make twelve tests.
INSTANTIATE_TEST_SUITE_P(Programs, EraseHeap,
                         ::testing::Combine(::testing::ValuesIn(kErasedPrograms),
                                            ::testing::Values(Erase::Task, Erase::Modules)),
                         [](const auto& info) {
                             // Gives names such as RanByModule, which have to differ for every
                             // combination.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Erase::Task ? "ByTask" : "ByModule");
                         });

} // namespace
} // namespace vq7::testing_support
