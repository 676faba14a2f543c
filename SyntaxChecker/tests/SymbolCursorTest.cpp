#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

class SymbolCursors : public testing_support::ConfiguredTask {
protected:
    void loadProgram()
    {
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                     "  VAR num total;\n"
                                     "  PROC alpha()\n"
                                     "    VAR num a1;\n"
                                     "  ENDPROC\n"
                                     "  PROC beta()\n"
                                     "    VAR num b1;\n"
                                     "  ENDPROC\n"
                                     "ENDMODULE\n"));
        pgmsda_cursor_prepare(&m_cursor, 1, 1);
    }
    static PGM_SYMSPEC anySymbol()
    {
        PGM_SYMSPEC spec {};
        spec.symtyp = 0x7FFF;
        spec.symcat = 3;
        spec.pdfcat = 3;
        spec.visi = 3;
        spec.arrdim = 15;
        spec.parmod = 31;
        spec.vartyp = 7;
        spec.pertyp = 3;
        spec.breakp = 3;
        return spec;
    }
    int setOnModule(const PGM_SYMSPEC& spec)
    {
        PGM_SYMPATH path {};
        path.block = PGM_BLOCK_MOD;
        std::strcpy(path.modnam.name, "m");
        return pgmsda_set_cursor(m_task, &m_cursor, PGM_SYMVIEW_BLOCK, &path, 0, &spec);
    }
    // The names the cursor returns, each after the name of the block it was found in.
    std::vector<std::string> walk(int32_t recursive)
    {
        std::vector<std::string> names;
        PGM_SYMNEXT next {};
        for (int guard = 0; guard < 1000 && pgmsda_get_next(m_task, &m_cursor, recursive, &next) == 0; ++guard)
            names.push_back(std::string(next.handle.block->name) + "." + next.symbol.name);
        return names;
    }

    PGM_SYMCURSOR m_cursor {};
};

TEST_F(SymbolCursors, ARecursiveBlockViewListsEachRoutineFollowedByItsSymbols)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    spec.symtyp = 32 | 2048;
    ASSERT_EQ(setOnModule(spec), 0);
    const std::vector<std::string> names = walk(1);
    ASSERT_EQ(names.size(), 5u);
    for (const char* routine : {"alpha", "beta"}) {
        size_t at = 0;
        while (at < names.size() && names[at] != std::string("m.") + routine)
            ++at;
        ASSERT_LT(at + 1, names.size()) << routine;
        EXPECT_EQ(names[at + 1].rfind(std::string(routine) + ".", 0), 0u) << names[at + 1];
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "m.total"), names.end());
}

TEST_F(SymbolCursors, AFlatWalkStaysInTheBlock)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    const std::vector<std::string> names = walk(0);
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(SymbolCursors, APatternFilterListsOnlyNamesItMatchesWhole)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    std::strcpy(spec.regexp, "[ab][0-9]*");
    ASSERT_EQ(setOnModule(spec), 0);
    std::vector<std::string> names = walk(1);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"alpha.a1", "beta.b1"}));
}

TEST_F(SymbolCursors, ABadPatternIsRefusedAndACursorWithoutBufferTakesNone)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    std::strcpy(spec.regexp, "(a");
    EXPECT_EQ(setOnModule(spec), PGM_TELL_ERRREGEXP);
    pgmsda_cursor_prepare(&m_cursor, 0, 2);
    std::strcpy(spec.regexp, "a");
    EXPECT_EQ(setOnModule(spec), PGM_TELL_NOREGEXP);
}

TEST_F(SymbolCursors, RangesOutsideTheSpecificationAreInternalErrors)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    spec.symtyp = 0x8000;
    EXPECT_EQ(setOnModule(spec), -1);
    spec = anySymbol();
    spec.breakp = 4;
    EXPECT_EQ(setOnModule(spec), -1);
    sys_fail = PGM_SYSFAIL_SOUND;
}

TEST_F(SymbolCursors, AnEnteredSymbolInvalidatesTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    ASSERT_NE(pgmsym_create(m_task, m_task->taskSymbol, PGM_SYM_MODULE, "extra", 0), nullptr);
    PGM_SYMNEXT next {};
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), PGM_TELL_INVCURSOR);
}

TEST_F(SymbolCursors, AfterTheEndTheCursorIsNotValid)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    walk(0);
    PGM_SYMNEXT next {};
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), PGM_TELL_NOCURSOR);
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), 0);
}

} // namespace
} // namespace vq7
