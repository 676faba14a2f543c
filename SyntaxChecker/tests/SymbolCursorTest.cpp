/*
 * Loads small programs into a task and checks which symbols a cursor returns and which status it
 * gives when it cannot go on. A cursor is first set with a view, a place and a specification of
 * the symbols wanted, and is then stepped until the status is no longer 0; setting it again starts
 * a new walk. The first group of tests calls the cursor functions directly on a cursor of the
 * fixture, the second goes through pgm_sym_set and pgm_sym_get, with the system cursor of the task
 * or with user cursors handed out as handles. Loading a program or entering a symbol ends the
 * validity of a cursor set before.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/SymbolSpec.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::anySymbol;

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
        // The 1 after the cursor lets it take a name pattern; prepared with 0 there, it refuses
        // one with PGM_TELL_NOREGEXP.
        pgmsda_cursor_prepare(&m_cursor, 1, 1);
    }
    int setOnModule(const PGM_SYMSPEC& spec)
    {
        PGM_SYMPATH path {};
        path.block = PGM_BLOCK_MOD;
        std::strcpy(path.modnam.name, "m");
        return pgmsda_set_cursor(m_task, &m_cursor, PGM_SYMVIEW_BLOCK, &path, 0, 0, &spec);
    }
    // The names the cursor returns, each after the name of the block it was found in.
    std::vector<std::string> walk(int32_t recursive)
    {
        std::vector<std::string> names;
        PGM_SYMNEXT next {};
        // The guard ends the loop if a cursor does not reach its end. A status other than 0 stops
        // the walk whatever its reason, so callers judge by the names collected.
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
    // Here 32 selects variables and 2048 procedures, which leaves five symbols: total, alpha,
    // beta, a1 and b1.
    spec.symtyp = 32 | 2048;
    ASSERT_EQ(setOnModule(spec), 0);
    const std::vector<std::string> names = walk(1);
    ASSERT_EQ(names.size(), 5u);
    for (const char* routine : {"alpha", "beta"}) {
        size_t at = 0;
        // The order of the symbols within the module is left open, so the routine is searched for.
        // What is fixed is that its own symbols come right after it.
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
    // Total, alpha and beta belong to the module; a1 and b1 lie inside the routines and are left
    // out.
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(SymbolCursors, APatternFilterListsOnlyNamesItMatchesWhole)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    // The names alpha and beta begin with a letter that fits, but the rest of each is no digit, so
    // a match of the beginning alone does not count.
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
    // This pattern is valid, so the refusal is due to the cursor and not to the text.
    std::strcpy(spec.regexp, "a");
    EXPECT_EQ(setOnModule(spec), PGM_TELL_NOREGEXP);
}

TEST_F(SymbolCursors, RangesOutsideTheSpecificationAreInternalErrors)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMSPEC spec = anySymbol();
    spec.symtyp = 0x8000;
    EXPECT_EQ(setOnModule(spec), -1);
    // Starting from a fresh specification makes breakp the one value out of range.
    spec = anySymbol();
    spec.breakp = 4;
    EXPECT_EQ(setOnModule(spec), -1);
    // sys_fail is not part of the fixture and would keep the mark of the internal errors provoked
    // here, so it is put back before the test ends.
    sys_fail = PGM_SYSFAIL_SOUND;
}

TEST_F(SymbolCursors, AnEnteredSymbolInvalidatesTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    // The symbol is entered at the task and not in the module being walked, and the cursor is lost
    // all the same.
    ASSERT_NE(pgmsym_create(m_task, m_task->taskSymbol, PGM_SYM_MODULE, "extra", 0), nullptr);
    PGM_SYMNEXT next {};
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), PGM_TELL_INVCURSOR);
}

TEST_F(SymbolCursors, AReloadedProgramInvalidatesTheCursorSetBefore)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    const std::string file = m_folder.write("other.prg", "MODULE other\n  VAR num x;\nENDMODULE\n").string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    PGM_SYMNEXT next {};
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), PGM_TELL_INVCURSOR);
}

TEST_F(SymbolCursors, AGroupsNameListsEveryMemberNewestFirst)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    PGM_SYMPATH path {};
    path.block = PGM_BLOCK_MOD;
    std::strcpy(path.modnam.name, "m");
    PGM_SYMBOL* module = nullptr;
    ASSERT_EQ(pgmsym_find_path(m_task, &path, &module), 0);
    PGM_SYMBOL* older = pgmsym_create(m_task, module, PGM_SYM_VAR, "twice", 1);
    PGM_SYMBOL* newer = pgmsym_create(m_task, module, PGM_SYM_VAR, "twice", 1);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    PGM_SYMSPEC spec = anySymbol();
    // The name is written in capitals while the symbols were entered in small letters, so this
    // condition compares without regard to case. The cursor is set after both symbols exist,
    // because entering one would invalidate it.
    std::strcpy(spec.symnam.name, "TWICE");
    ASSERT_EQ(setOnModule(spec), 0);
    std::vector<PGM_SYMBOL*> found;
    PGM_SYMNEXT next {};
    // The limit of 3 is one more than expected: a surplus symbol makes the comparison fail, and a
    // cursor that does not end cannot hang the test.
    while (found.size() < 3 && pgmsda_get_next(m_task, &m_cursor, 0, &next) == 0) {
        found.push_back(next.handle.symbol);
        EXPECT_EQ(next.handle.block, module);
    }
    EXPECT_EQ(found, (std::vector<PGM_SYMBOL*> {newer, older}));
}

TEST_F(SymbolCursors, AfterTheEndTheCursorIsNotValid)
{
    ASSERT_NO_FATAL_FAILURE(loadProgram());
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    walk(0);
    PGM_SYMNEXT next {};
    // A walk that ran to its end leaves PGM_TELL_NOCURSOR, unlike the PGM_TELL_INVCURSOR of a
    // cursor overtaken by a change. Setting it again makes it usable.
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), PGM_TELL_NOCURSOR);
    ASSERT_EQ(setOnModule(anySymbol()), 0);
    EXPECT_EQ(pgmsda_get_next(m_task, &m_cursor, 0, &next), 0);
}

// The requests of the task interface on the system cursor and on user cursors.
class CursorRequests : public SymbolCursors {
protected:
    void loadTypedProgram()
    {
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                     "  CONST num limit := 5;\n"
                                     "  VAR num total := 3;\n"
                                     "  VAR num list{3} := [1, 2, 3];\n"
                                     "  VAR num grid{2, 2} := [[1, 2], [3, 4]];\n"
                                     "  VAR pos here := [1, 2, 3];\n"
                                     "  VAR bool flag := TRUE;\n"
                                     "  PROC alpha()\n"
                                     "    VAR num a1;\n"
                                     "  ENDPROC\n"
                                     "ENDMODULE\n"));
        PGM_ERROR error {};
        // Linking and initialising come after loading and in this order; the tests on types and
        // values need the declared types resolved and the initial values in place.
        ASSERT_EQ(pgm_task_link(m_task, 0, &error), OK);
        ASSERT_EQ(pgm_task_init(m_task, &error), OK);
    }
    static PGM_SYMCURSORSET onModule(const PGM_SYMSPEC& spec)
    {
        PGM_SYMCURSORSET set {};
        set.view = PGM_SYMVIEW_BLOCK;
        set.path.block = PGM_BLOCK_MOD;
        std::strcpy(set.path.modnam.name, "m");
        set.spec = spec;
        return set;
    }
    int setSystem(int32_t code, const PGM_SYMSPEC& spec)
    {
        PGM_SYMSETREQ request {};
        request.code = code;
        request.cursor = onModule(spec);
        return pgm_sym_set(m_task, &request);
    }
    // Sorting makes the expected lists independent of the order in which the cursor returns
    // symbols. One request serves the whole walk, since the position is kept in the cursor of the
    // task.
    std::vector<std::string> walkSystem(int32_t recursive)
    {
        std::vector<std::string> names;
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_NEXT;
        request.next.recursive = recursive;
        for (int guard = 0; guard < 1000 && pgm_sym_get(m_task, &request) == 0; ++guard)
            names.emplace_back(request.next.out.symbol.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    PGM_SYMCURSORHANDLE newUserCursor()
    {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_EXCL_USR_CURSOR;
        // Asks for a cursor that accepts a name pattern. The handle cannot be stepped until
        // setUser has given it a view and a specification.
        request.excl.regexpUse = 1;
        EXPECT_EQ(pgm_sym_get(m_task, &request), 0);
        return request.excl.handle;
    }
    int setUser(const PGM_SYMCURSORHANDLE& handle, const PGM_SYMSPEC& spec)
    {
        PGM_SYMSETREQ request {};
        request.code = PGM_SYMSET_USR_CURSOR;
        request.usrCursor.handle = handle;
        request.usrCursor.set = onModule(spec);
        return pgm_sym_set(m_task, &request);
    }
    int nextUser(const PGM_SYMCURSORHANDLE& handle, std::string* name = nullptr)
    {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_USR_NEXT;
        request.usrNext.handle = handle;
        const int status = pgm_sym_get(m_task, &request);
        if (name != nullptr)
            *name = request.usrNext.out.symbol.name;
        return status;
    }
    int freeUser(const PGM_SYMCURSORHANDLE& handle)
    {
        PGM_SYMSETREQ request {};
        request.code = PGM_SYMSET_USR_CURSOR_FREE;
        request.usrFree = handle;
        return pgm_sym_set(m_task, &request);
    }
    // The type mask covers constants with 16 and variables with 32. In arrdim a bit stands for a
    // number of dimensions: 1 for plain data, 2 for one dimension and 4 for two, so 6 would select
    // lists and grids.
    static PGM_SYMSPEC dataOfType(const char* type, int32_t arrdim)
    {
        PGM_SYMSPEC spec = anySymbol();
        spec.symtyp = 16 | 32 | 64;
        std::strcpy(spec.dattyp.name, type);
        spec.arrdim = arrdim;
        return spec;
    }
};

TEST_F(CursorRequests, TheSystemCursorWalksThroughTheTaskInterface)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    PGM_SYMSPEC spec = anySymbol();
    spec.symtyp = 2048;
    ASSERT_EQ(setSystem(PGM_SYMSET_CURSOR, spec), 0);
    EXPECT_EQ(walkSystem(0), (std::vector<std::string> {"alpha"}));
    // The first walk used the cursor up, so a second one without setting it again finds nothing.
    EXPECT_EQ(walkSystem(0), (std::vector<std::string> {}));
}

TEST_F(CursorRequests, ATypeConditionAndADimensionMaskSelectTheData)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    const struct {
        const char* type;
        int32_t arrdim;
        std::vector<std::string> names;
    } cases[] = {
        {"num", 15, {"grid", "limit", "list", "total"}},
        {"num", 1, {"limit", "total"}},
        {"num", 2, {"list"}},
        {"num", 4, {"grid"}},
        {"pos", 15, {"here"}},
        {"bool", 14, {}},
    };
    // Setting the cursor anew for each case restarts the walk. The bool case is empty because flag
    // has no dimensions and 14 leaves out bit 1.
    for (const auto& c : cases) {
        ASSERT_EQ(setSystem(PGM_SYMSET_CURSOR, dataOfType(c.type, c.arrdim)), 0) << c.type;
        EXPECT_EQ(walkSystem(0), c.names) << c.type << " " << c.arrdim;
    }
}

TEST_F(CursorRequests, AnUnknownTypeNameIsRefusedWithTheFindStatus)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    // The type name is looked up when the cursor is set, so the error appears before the first
    // step.
    EXPECT_LT(setSystem(PGM_SYMSET_CURSOR, dataOfType("nosuchtype", 15)), 0);
}

TEST_F(CursorRequests, AValueConditionComparesTheBytesAtItsOffset)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    PGM_SYMSPEC spec = anySymbol();
    spec.symtyp = 16 | 32;
    spec.valoff = 4;
    spec.vallen = 0;
    // A length of 0 is no condition for code 7 either: every symbol passes.
    ASSERT_EQ(setSystem(PGM_SYMSET_CURSOR_VALUE, spec), 0);
    EXPECT_EQ(walkSystem(0), (std::vector<std::string> {"flag", "grid", "here", "limit", "list", "total"}));

    // A num is held as a float, so the condition compares the first four bytes with 3.0. The value
    // of total fits; list, grid and here begin with 1, and limit is 5.
    const float three = 3.0F;
    spec.valoff = 0;
    spec.vallen = sizeof three;
    std::memcpy(spec.value, &three, sizeof three);
    ASSERT_EQ(setSystem(PGM_SYMSET_CURSOR_VALUE, spec), 0);
    EXPECT_EQ(walkSystem(0), (std::vector<std::string> {"total"}));
    // Code 1 clears the value length: the same specification selects every symbol again.
    ASSERT_EQ(setSystem(PGM_SYMSET_CURSOR, spec), 0);
    EXPECT_EQ(walkSystem(0).size(), 6u);
}

TEST_F(CursorRequests, UserCursorsAreHandedOutSetWalkedAndFreed)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    const PGM_SYMCURSORHANDLE first = newUserCursor();
    const PGM_SYMCURSORHANDLE second = newUserCursor();
    EXPECT_EQ(first.id, 2);
    EXPECT_EQ(second.id, 3);
    PGM_SYMSPEC spec = anySymbol();
    std::strcpy(spec.regexp, "t.*");
    ASSERT_EQ(setUser(first, spec), 0);
    std::string name;
    EXPECT_EQ(nextUser(first, &name), 0);
    EXPECT_EQ(name, "total");
    EXPECT_EQ(nextUser(first), PGM_TELL_NOMOREOBJ);
    // The second cursor was handed out but not set, which gives another status than the first one
    // reaching its end.
    EXPECT_EQ(nextUser(second), PGM_TELL_NOCURSOR);
    EXPECT_EQ(pgmsda_usr_cursor_view(m_task, &first), 0);
    ASSERT_EQ(setUser(second, spec), 0);
    EXPECT_EQ(pgmsda_usr_cursor_view(m_task, &second), PGM_SYMVIEW_BLOCK);
    EXPECT_EQ(freeUser(second), 0);
    // After the release both calls fail, but differently: setting reports PGM_TELL_NOCURSOR and
    // stepping PGM_TELL_INVCURSOR. The first cursor is not affected and can be set again.
    EXPECT_EQ(setUser(second, spec), PGM_TELL_NOCURSOR);
    EXPECT_EQ(nextUser(second), PGM_TELL_INVCURSOR);
    EXPECT_EQ(setUser(first, spec), 0);
}

TEST_F(CursorRequests, AHandleWhoseIdDiffersIsRefusedAndFreesNothing)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    const PGM_SYMCURSORHANDLE handle = newUserCursor();
    ASSERT_EQ(setUser(handle, anySymbol()), 0);
    PGM_SYMCURSORHANDLE wrong = handle;
    wrong.id = handle.id + 1;
    EXPECT_EQ(setUser(wrong, anySymbol()), PGM_TELL_NOCURSOR);
    EXPECT_EQ(nextUser(wrong), PGM_TELL_INVCURSOR);
    // Freeing with a wrong id returns 0 as well, so the status does not tell whether something was
    // freed. The last step with the true handle shows that its cursor survived.
    EXPECT_EQ(freeUser(wrong), 0);
    PGM_SYMCURSORHANDLE stray = handle;
    // Here the id is right, but the pointer leads to the fixture's own cursor, which the task did
    // not hand out.
    stray.cursor = &m_cursor;
    EXPECT_EQ(nextUser(stray), PGM_TELL_INVCURSOR);
    EXPECT_EQ(nextUser(handle), 0);
}

TEST_F(CursorRequests, CodesOutsideTheTablesAreInternalErrors)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    PGM_SYMSETREQ set {};
    set.code = 10;
    EXPECT_EQ(pgm_sym_set(m_task, &set), -1);
    PGM_SYMGETREQ get {};
    get.code = 17;
    EXPECT_EQ(pgm_sym_get(m_task, &get), -1);
    sys_fail = PGM_SYSFAIL_SOUND;
}

TEST_F(CursorRequests, TheObjectViewListsWhatIsVisibleAtTheObjectCursor)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                 "  VAR num total;\n"
                                 "  VAR num other;\n"
                                 "  PROC alpha()\n"
                                 "    VAR num total;\n"
                                 "    VAR num a1;\n"
                                 "    a1 := total;\n"
                                 "  ENDPROC\n"
                                 "ENDMODULE\n"));
    PGM_SYMSETREQ request {};
    request.code = PGM_SYMSET_CURSOR;
    request.cursor.view = PGM_SYMVIEW_OBJECT;
    request.cursor.source = 0xFF;
    request.cursor.spec = anySymbol();
    request.cursor.spec.symtyp = 32;
    request.cursor.spec.pdfcat = 2;
    // The object view needs a place to look from, and the object cursor has not been put on
    // anything yet.
    EXPECT_EQ(pgm_sym_set(m_task, &request), PGM_TELL_NOOBJ);

    PGM_SYMREF module {};
    std::strcpy(module.name, "m");
    // The cursor moves from the module to the routine and then into it, each step starting from
    // where the previous one ended.
    ASSERT_EQ(pgm_cursor_to_module(m_task, &module), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, 8, "alpha"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, 14, nullptr), 0);
    const struct {
        int32_t source;
        std::vector<std::string> names;
    } cases[] = {
        {0xFF, {"alpha.a1", "alpha.total", "m.other"}},
        {PGM_BLOCK_MOD, {"m.other"}},
        {PGM_BLOCK_MODRTN, {"alpha.a1", "alpha.total"}},
    };
    // The source is a mask of block kinds. The total of alpha hides the one of the module, and
    // m.total stays hidden even when the module is the sole source asked for.
    for (const auto& c : cases) {
        request.cursor.source = c.source;
        ASSERT_EQ(pgm_sym_set(m_task, &request), 0);
        std::vector<std::string> names;
        PGM_SYMGETREQ next {};
        next.code = PGM_SYMGET_NEXT;
        for (int guard = 0; guard < 1000 && pgm_sym_get(m_task, &next) == 0; ++guard)
            names.push_back(std::string(next.next.out.handle.block->name) + "." + next.next.out.symbol.name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.source;
    }
    // 256 lies just above 0xFF, the mask that takes in the sources used before.
    request.cursor.source = 256;
    EXPECT_EQ(pgm_sym_set(m_task, &request), -1);
    sys_fail = PGM_SYSFAIL_SOUND;
}

TEST_F(CursorRequests, TheStackViewOfAStillTaskHasNoFrame)
{
    ASSERT_NO_FATAL_FAILURE(loadTypedProgram());
    PGM_SYMSETREQ request {};
    request.code = PGM_SYMSET_CURSOR;
    request.cursor = onModule(anySymbol());
    request.cursor.view = PGM_SYMVIEW_STACK;
    // The program is loaded and initialised but not started, so there is no call frame to look at,
    // and the refused setting leaves the cursor without a view.
    EXPECT_EQ(pgm_sym_set(m_task, &request), PGM_TELL_NOSUCHFRM);
    EXPECT_EQ(pgmsda_cursor_view(m_task), 0);
}

} // namespace
} // namespace vq7
