/*
 * Tests the viewports of a task, which render a module, a routine or a part of one into numbered
 * lines and remember where each object was drawn. Most tests load a program, open a window on the
 * current viewport and then read lines, positions or status codes back. Viewport lines count from
 * 1 at the top of the window, so scrolling changes which text a line number means. Later fixtures
 * add edits that close windows and a cursor that is placed by line and column. Selecting a
 * viewport makes it the target of the calls that follow, and the tests rely on that order.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmcursorinfo.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmvpt.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

// The three viewports of a task: windows of a fixed number of lines onto a module or a routine.

namespace vq7 {
namespace {

// Shared base of the viewport tests. Routines are addressed by their position in the module,
// counted from 1, and rendered text is read one line at a time.
class Viewports : public testing_support::ConfiguredTask {
protected:
    // A module with a routine of the given number of statements and a routine with empty BACKWARD-less ERROR part.
    void loadRoutine(int statements)
    {
        // Routine 1 is p and routine 2 is q. A window on p has two lines more than the number of
        // statements, for its header and its ENDPROC.
        std::string text = "MODULE m\n  PROC p()\n";
        for (int n = 1; n <= statements; ++n)
            text += "    x:=" + std::to_string(n) + ";\n";
        text += "  ENDPROC\n\n  PROC q()\n  ERROR\n  ENDPROC\nENDMODULE\n";
        // A fatal failure leaves only the function it occurs in, so the callers wrap loadRoutine
        // in the same macro to stop as well.
        ASSERT_NO_FATAL_FAILURE(load(text));
    }
    const PGM_INFNODE* routine(int n)
    {
        // Word 3 of the module node heads the linked list of routines. The walk has no end check,
        // so n must not exceed the number of routines loaded.
        PGM_INFCELL* cell = module(1)->word[3].list;
        for (int i = 1; i < n; ++i)
            cell = cell->next;
        return cell->item;
    }
    std::string line(int32_t number, int32_t column = 1, int* status = nullptr)
    {
        // 80 is the largest capacity that pgmvpt_line_text accepts; 81 is refused with
        // PGM_TELL_OUTBUF.
        char text[80];
        const int result = pgmvpt_line_text(m_task, number, column, text, sizeof text);
        if (status != nullptr)
            *status = result;
        // Negative results are returned as text in angle brackets, so a refused line cannot be
        // mistaken for an empty one. Success codes other than OK still give the text.
        return result < 0 ? "<" + std::to_string(result) + ">" : std::string(text);
    }
};

TEST_F(Viewports, ANewViewportHasNoLinesUntilItsFirstRenderingGivesItNine)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    EXPECT_EQ(pgmvpt_current(m_task)->size, 0);
    EXPECT_EQ(pgmvpt_current(m_task)->kind, PGM_WINDOW_NONE);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    EXPECT_EQ(pgmvpt_current(m_task)->size, PGMVPT_FIRST_SIZE);
    EXPECT_EQ(line(1), "PROC p()");
    EXPECT_EQ(line(2), "  x:=1;");
    EXPECT_EQ(line(3), "ENDPROC");
    // The routine has three lines, so the fourth of the nine viewport lines exists but is empty.
    EXPECT_EQ(line(4), "");
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_BOTWIN, 0), OK);
    EXPECT_EQ(pgmvpt_top_line(m_task), 1);
}

TEST_F(Viewports, SizesAreOneToFiftyAndBuffersOnlyGrow)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    EXPECT_EQ(pgmvpt_set_size(m_task, 50), OK);
    // Shrinking changes only the size; the 50 slots made for the larger size are kept.
    EXPECT_EQ(pgmvpt_set_size(m_task, 5), OK);
    EXPECT_EQ(pgmvpt_current(m_task)->size, 5);
    EXPECT_EQ(pgmvpt_current(m_task)->slots, 50);
    EXPECT_EQ(pgmvpt_set_size(m_task, 51), PGM_TELL_ILLVPSIZ);
    EXPECT_EQ(pgmvpt_set_size(m_task, 0), PGM_TELL_ILLVPSIZ);
    // The two refused sizes leave the last accepted one in force.
    EXPECT_EQ(pgmvpt_current(m_task)->size, 5);
    // A task has three viewports, so 4 is the first number past them.
    EXPECT_EQ(pgmvpt_select(m_task, 4), PGM_TELL_NOSUCHVP);
}

TEST_F(Viewports, ADeltaPastTheEndShowsTheLastLineAtTheBottomAndBackPastTheStartTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(18));
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    // The routine has 18 + 2 = 20 lines. With nine lines shown, the last possible top is 20 - 9 +
    // 1 = 12, and the status tells that the move was cut short.
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, 100), PGM_SUCC_LTDELTA);
    EXPECT_EQ(pgmvpt_top_line(m_task), 12);
    EXPECT_EQ(line(9), "ENDPROC");
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, -100), PGM_SUCC_LTDELTA);
    EXPECT_EQ(line(1), "PROC p()");
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, 3), OK);
    EXPECT_EQ(line(1), "  x:=3;");
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, -2), OK);
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, 0), OK);
    EXPECT_EQ(line(1), "  x:=1;");
}

TEST_F(Viewports, WindowsShowTheirPartOfTheModuleFromColumnOne)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(2));
    // A window on the statements alone starts them at column 1, without the indentation they have
    // inside the routine.
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_SMTS, module(1), routine(1)), OK);
    EXPECT_EQ(line(1), "x:=1;");
    EXPECT_EQ(line(3), "");
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_BODY, module(1), routine(2)), OK);
    // q has no ordinary statements, so its body begins with the ERROR keyword.
    EXPECT_EQ(line(1), "ERROR");
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_ESMTS, module(1), routine(2)), OK);
    // An ERROR part without statements can be opened and gives a window with no lines, whereas a
    // part the routine does not have is refused, as the next call shows.
    EXPECT_EQ(pgmvpt_current(m_task)->rendered, 0);
    EXPECT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_BSMTS, module(1), routine(2)), PGM_TELL_NOBACKPART);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_MOD, module(1), nullptr), OK);
    EXPECT_EQ(line(1), "MODULE m");
    EXPECT_EQ(line(6), "");
    EXPECT_EQ(line(7), "  PROC q()");
}

TEST_F(Viewports, RenderingRecordsTheWindowLineAndColumnOfEveryObject)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    const PGM_TEXTPOS& table = pgmvpt_current(m_task)->positions;
    // Word 4 of a routine node heads its statement list, and the first item is the single
    // assignment.
    const PGM_INFNODE* assignment = routine(1)->word[4].list->item;
    // Finds the recorded window line and column of an object. The pair 0, 0 means it is not in the
    // list, since real lines and columns count from 1.
    auto entry = [](const PGM_TEXTOBJPOS* list, int32_t count, const void* object) {
        for (int32_t n = 0; n < count; ++n) {
            if (list[n].object == object)
                return std::make_pair(list[n].tag, list[n].column);
        }
        return std::make_pair(0, 0);
    };
    EXPECT_EQ(entry(table.objectStart, table.objectStarts, routine(1)), std::make_pair(1, 1));
    EXPECT_EQ(entry(table.objectEnd, table.objectEnds, routine(1)), std::make_pair(3, 7));
    EXPECT_EQ(entry(table.objectStart, table.objectStarts, assignment), std::make_pair(2, 3));
    EXPECT_EQ(entry(table.objectEnd, table.objectEnds, assignment), std::make_pair(2, 7));
    EXPECT_EQ(pgmtt_textpos_overflow(&table), 0);
}

TEST_F(Viewports, LineTextHonoursColumnsAndCapacities)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    int status = 0;
    EXPECT_EQ(line(2, 3, &status), "x:=1;");
    EXPECT_EQ(status, OK);
    // The line has seven characters, so column 8 is just past its end. This gives an empty text
    // and a success code of its own, not an error.
    EXPECT_EQ(line(2, 8, &status), "");
    EXPECT_EQ(status, PGM_SUCC_PASTEOL);
    char text[81];
    EXPECT_EQ(pgmvpt_line_text(m_task, 2, 1, text, 81), PGM_TELL_OUTBUF);
    // Four bytes leave room for three characters and the terminator, so the text is cut and the
    // status says so.
    EXPECT_EQ(pgmvpt_line_text(m_task, 2, 1, text, 4), PGM_SUCC_LINEFULL);
    EXPECT_STREQ(text, "  x");
    // The window has nine lines, so 10 is outside it, and column 0 is refused because columns
    // count from 1.
    EXPECT_EQ(line(10), "<" + std::to_string(PGM_TELL_LINOUTVP) + ">");
    EXPECT_EQ(line(1, 0), "<" + std::to_string(PGM_TELL_COLOUTVP) + ">");
}

TEST_F(Viewports, ALineLongerThanTheBufferIsNotShown)
{
    std::string sum = "1";
    // Starting from one character and growing by two, the sum ends at 3001 characters, all in one
    // statement and thus on one line.
    while (sum.size() < 3000)
        sum += "+1";
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  PROC p()\n    x:=" + sum + ";\n  ENDPROC\nENDMODULE\n"));
    ASSERT_EQ(pgmvpt_set_size(m_task, 2), OK);
    const PGM_INFNODE* routine = module(1)->word[3].list->item;
    // The rendering reports the full buffer but keeps what was written before it. The header can
    // still be read, while the long line answers with a status of its own.
    EXPECT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine), PGM_TELL_VPBUFFULL);
    EXPECT_EQ(line(1), "PROC p()");
    EXPECT_EQ(line(2), "<" + std::to_string(PGM_TELL_LINNOTPRNT) + ">");
}

TEST_F(Viewports, AfterAChangeTheTopStaysOnTheLineThatShowedWhatItShowed)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(5));
    ASSERT_EQ(pgmvpt_set_size(m_task, 3), OK);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    ASSERT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, 3), OK);
    ASSERT_EQ(line(1), "  x:=3;");
    // Points at the head of the statement list inside the routine node, so the edits below change
    // the loaded program itself. The cast is needed because routine returns a const node.
    PGM_INFCELL** statements = &const_cast<PGM_INFNODE*>(routine(1))->word[4].list;
    // The cell is unlinked before its item and then the cell itself are freed, so the list does
    // not lead to freed memory. The viewports are not told, which is why pgmvpt_update_all has to
    // follow.
    auto removeFirst = [&] {
        PGM_INFCELL* cell = *statements;
        *statements = cell->next;
        pgminf_free(m_task, &cell->item);
        pgminf_free_cell(m_task, &cell);
    };
    removeFirst();
    EXPECT_EQ(pgmvpt_update_all(m_task), OK);
    EXPECT_EQ(line(1), "  x:=3;");
    // With one statement gone the same text stands one line higher, so the top has moved from 4 to
    // 3 to stay on it.
    EXPECT_EQ(pgmvpt_top_line(m_task), 3);
    // Removes the four statements still left of the five. The line that was at the top no longer
    // exists, and the window falls back to the header.
    for (int n = 0; n < 4; ++n)
        removeFirst();
    EXPECT_EQ(pgmvpt_update_all(m_task), OK);
    EXPECT_EQ(line(1), "PROC p()");
    EXPECT_EQ(line(2), "ENDPROC");
}

TEST_F(Viewports, RequestsNameModulesAndRoutinesAndDescribeTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(2));
    // The same request is reused throughout, so fields set earlier stay in force. typ holds a
    // window kind or a destination, depending on the function.
    PGM_VPSETREQ set{};
    set.function = PGM_VPSET_VIEWPORT;
    set.vp = 2;
    ASSERT_EQ(pgm_vp_set(m_task, &set), OK);
    set.function = PGM_VPSET_WINDOW;
    set.typ = PGM_WINDOW_SMTS;
    // Names are found without regard to case: M and P are asked for, and the answers below give m
    // and p as they were declared.
    set.module = PGM_SYMREF{"M", 0};
    set.routine = PGM_SYMREF{"nosuch", 0};
    EXPECT_EQ(pgm_vp_set(m_task, &set), PGM_TELL_UNKRTNNAM);
    set.routine = PGM_SYMREF{"P", 0};
    ASSERT_EQ(pgm_vp_set(m_task, &set), OK);
    PGM_VPGETREQ get{};
    get.function = PGM_VPGET_VIEWPORT;
    ASSERT_EQ(pgm_vp_get(m_task, &get), OK);
    EXPECT_EQ(get.number, 2);
    get.function = PGM_VPGET_WINDOW;
    ASSERT_EQ(pgm_vp_get(m_task, &get), OK);
    EXPECT_EQ(get.kind, PGM_WINDOW_SMTS);
    EXPECT_STREQ(get.module.name, "m");
    EXPECT_STREQ(get.routine.name, "p");
    // The window covers only the two statements, not the header or ENDPROC.
    EXPECT_EQ(get.lines, 2);
    get.function = PGM_VPGET_DATA;
    get.vline = 2;
    get.vcolumn = 1;
    get.linlen = 80;
    ASSERT_EQ(pgm_vp_get(m_task, &get), OK);
    EXPECT_STREQ(get.text, "x:=2;");
    get.linlen = 81;
    EXPECT_EQ(pgm_vp_get(m_task, &get), PGM_TELL_OUTBUF);
    set.function = PGM_VPSET_WINPOS;
    set.typ = PGM_VPDEST_OBJECT;
    // No object has been made current yet, so there is nothing to place the window on.
    EXPECT_EQ(pgm_vp_set(m_task, &set), PGM_TELL_NOOBJ);
    get.function = PGM_VPGET_ERROR;
    EXPECT_EQ(pgm_vp_get(m_task, &get), PGM_TELL_NOERR);
    set.function = PGM_VPSET_WINDOW;
    set.typ = PGM_WINDOW_NONE;
    ASSERT_EQ(pgm_vp_set(m_task, &set), OK);
    get.function = PGM_VPGET_WINPOS;
    EXPECT_EQ(pgm_vp_get(m_task, &get), PGM_TELL_NOWIN);
    get.function = PGM_VPGET_OBJECT;
    EXPECT_EQ(pgm_vp_get(m_task, &get), PGM_TELL_NOWIN);
}

TEST_F(Viewports, RemovingARoutineClosesEveryWindowOnIt)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    // Viewport 2 stays closed from the start, and viewport 3 is still selected after the loop, so
    // the last check of this test applies to a window that was closed by the call.
    for (int vp : {1, 3}) {
        ASSERT_EQ(pgmvpt_select(m_task, vp), OK);
        ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_SMTS, module(1), routine(1)), OK);
    }
    pgmvpt_close_object(m_task, routine(1));
    for (const PGM_VIEWPORT& vp : m_task->vpBlock->viewport)
        EXPECT_EQ(vp.kind, PGM_WINDOW_NONE);
    EXPECT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_TOPWIN, 0), PGM_TELL_NOWIN);
}

// The program of the object edits: a function, a procedure with an ERROR part and main calling both.
class ViewportsOnEditedRoutines : public Viewports {
protected:
    // The routines are numbered in the order of the text: 1 is twice, 2 is bump with its ERROR
    // part, and 3 is main. The tests use these numbers with openWindow and routine.
    void SetUp() override
    {
        Viewports::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE Calls\n  VAR num count := 0;\n  FUNC num twice(num value)\n"
                                     "    RETURN value * 2;\n  ENDFUNC\n  PROC bump(VAR num target, num amount)\n"
                                     "    target := target + amount;\n  ERROR\n    RETURN;\n  ENDPROC\n"
                                     "  PROC main()\n    bump count, twice(3);\n  ENDPROC\nENDMODULE\n"));
    }
    // The chosen viewport stays selected afterwards, so later calls such as line read the window
    // opened last.
    void openWindow(int vp, int32_t kind, int n)
    {
        ASSERT_EQ(pgmvpt_select(m_task, vp), OK);
        ASSERT_EQ(pgmvpt_set_window(m_task, kind, module(1), routine(n)), OK);
    }
    // Sends one edit request for module Calls. Fields not passed stay zero, so leaving out the
    // last argument switches a part off when the code is PGM_OBJSET_MODIFY.
    int edit(int32_t code, int32_t destination = 0, int32_t child = 0, const char* name = "", int32_t on = 0)
    {
        PGM_OBJSETREQ request {};
        request.code = code;
        request.flag = on;
        request.destination = destination;
        request.child = child;
        request.buffer = 2;
        std::snprintf(request.childName.name, sizeof request.childName.name, "%s", name);
        std::snprintf(request.module.name, sizeof request.module.name, "Calls");
        return pgm_obj_set(m_task, &request);
    }
    // The cursor first goes to the module and then to the routine of that name among its children,
    // so the result does not depend on where it was before.
    void placeOnRoutine(const char* name)
    {
        ASSERT_EQ(edit(PGM_OBJSET_POS, PGM_OBJDEST_MOD), OK);
        ASSERT_EQ(edit(PGM_OBJSET_POS, PGM_OBJDEST_CHILD, PGM_CHD_RDNS, name), OK);
    }
    // Collects the window kinds in viewport order, so a single comparison shows both what was
    // closed and what was left open.
    std::array<int32_t, PGMVPT_VIEWPORTS> kinds()
    {
        std::array<int32_t, PGMVPT_VIEWPORTS> kinds {};
        for (size_t n = 0; n < kinds.size(); ++n)
            kinds[n] = m_task->vpBlock->viewport[n].kind;
        return kinds;
    }
};

TEST_F(ViewportsOnEditedRoutines, ACutRoutineClosesEveryWindowOnItBeforeItsBufferIsCleared)
{
    // Viewport 2 shows only the statements and the others the whole routine, so closing has to
    // work for both kinds of window.
    for (int vp : {1, 2, 3})
        ASSERT_NO_FATAL_FAILURE(openWindow(vp, vp == 2 ? PGM_WINDOW_SMTS : PGM_WINDOW_RTN, 1));
    ASSERT_NO_FATAL_FAILURE(placeOnRoutine("twice"));
    // Edits may return success codes above OK, so the check accepts these too.
    ASSERT_GE(edit(PGM_OBJSET_CUT), OK);
    // The kinds are read between the cut and the clearing of the buffer, so it is the cut that
    // must have closed the windows. The outer parentheses keep the commas of the array from
    // splitting the macro arguments.
    EXPECT_EQ(kinds(), (std::array<int32_t, 3> {PGM_WINDOW_NONE, PGM_WINDOW_NONE, PGM_WINDOW_NONE}));
    ASSERT_EQ(edit(PGM_OBJSET_CLEARBUF), OK);
    PGM_VPGETREQ get {};
    get.function = PGM_VPGET_WINDOW;
    EXPECT_EQ(pgm_vp_get(m_task, &get), OK);
    EXPECT_EQ(get.kind, PGM_WINDOW_NONE);
}

TEST_F(ViewportsOnEditedRoutines, ClosingOnARoutineNoWindowShowsChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openWindow(1, PGM_WINDOW_RTN, 3));
    ASSERT_NO_FATAL_FAILURE(openWindow(2, PGM_WINDOW_ESMTS, 2));
    pgmvpt_close_object(m_task, routine(1));
    // Viewport 2 shows the ERROR statements of this very routine and stays open, and so does
    // viewport 1 in the next call, although it shows the whole routine passed there. Both calls
    // are thus narrower than pgmvpt_close_object.
    pgmvpt_close_window10(m_task, routine(2));
    pgmvpt_close_window11(m_task, routine(3));
    EXPECT_EQ(kinds(), (std::array<int32_t, 3> {PGM_WINDOW_RTN, PGM_WINDOW_ESMTS, PGM_WINDOW_NONE}));
}

TEST_F(ViewportsOnEditedRoutines, SwitchingOffAnErrorOrBackwardPartClosesOnlyTheWindowsOnThatPart)
{
    ASSERT_NO_FATAL_FAILURE(placeOnRoutine("bump"));
    // bump is loaded without a BACKWARD part, and a window on a missing part is refused, so the
    // part is switched on before viewport 3 opens on it.
    ASSERT_GE(edit(PGM_OBJSET_MODIFY, 0, PGM_CHD_BSMTS, "", 1), OK);
    ASSERT_NO_FATAL_FAILURE(openWindow(1, PGM_WINDOW_ESMTS, 2));
    ASSERT_NO_FATAL_FAILURE(openWindow(3, PGM_WINDOW_BSMTS, 2));
    // Opened last so that viewport 2 is the selected one; both readings of the first line come
    // from this window on main.
    ASSERT_NO_FATAL_FAILURE(openWindow(2, PGM_WINDOW_RTN, 3));
    const std::string mainFirstLine = line(1);
    ASSERT_NO_FATAL_FAILURE(placeOnRoutine("bump"));
    ASSERT_GE(edit(PGM_OBJSET_MODIFY, 0, PGM_CHD_ESMTS), OK);
    // Only the window on the ERROR statements has closed; the one on the BACKWARD part of the same
    // routine goes with the second edit.
    EXPECT_EQ(kinds(), (std::array<int32_t, 3> {PGM_WINDOW_NONE, PGM_WINDOW_RTN, PGM_WINDOW_BSMTS}));
    ASSERT_GE(edit(PGM_OBJSET_MODIFY, 0, PGM_CHD_BSMTS), OK);
    EXPECT_EQ(kinds(), (std::array<int32_t, 3> {PGM_WINDOW_NONE, PGM_WINDOW_RTN, PGM_WINDOW_NONE}));
    // Rendering again after both edits shows that the window on main, which was not touched, still
    // gives the same text.
    ASSERT_EQ(pgmvpt_render(m_task), OK);
    EXPECT_EQ(line(1), mainFirstLine);
}

// What each line of a module window shows first: the object that begins there, or a part that begins before it.
TEST_F(Viewports, ALineGivesTheFirstObjectItRecordsUnlessAPartBeginsBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE Shapes\n  CONST num sizes{3} := [1, 2, 3];\n  VAR num total := 0;\n\n"
                                 "  FUNC num scaled(num value, \\num by)\n    RETURN value;\n  ENDFUNC\n\n"
                                 "  PROC main()\n    total := -sizes{2} + scaled(total \\by:=2) DIV 2;\n  ENDPROC\n"
                                 "ENDMODULE\n"));
    ASSERT_EQ(pgmvpt_set_size(m_task, 16), OK);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_MOD, module(1), nullptr), OK);
    struct Case {
        int32_t line;
        int status;
        int32_t shownKind;
        int32_t partCode; // 0: the object itself
        const char* what;
    };
    // The cases cover a line where an object begins, a line where only a part is recorded, empty
    // lines, and the numbers just outside the window at 0 and 17.
    const Case cases[] = {
        {1, OK, PGMINF_MOD, 0, "MODULE Shapes"},
        {2, OK, PGMINF_CONDDN, 0, "a declaration"},
        {4, PGM_TELL_NOVPOBJ, 0, 0, "the blank line after the data"},
        {5, OK, PGMINF_FUNRDN, 0, "a routine header"},
        {6, OK, PGMINF_REQPAR, PGMTT_PART_TYPE, "a parameter: its type part, no object begins there"},
        {9, OK, PGMINF_RETSMT, 0, "a statement"},
        {10, OK, PGMINF_FUNRDN, PGMTT_PART_CLOSING, "ENDFUNC: the routine's closing keyword"},
        {13, OK, PGMINF_ASSSMT, 0, "an assignment, its target part at the same column"},
        {15, OK, PGMINF_MOD, PGMTT_PART_CLOSING, "ENDMODULE"},
        {16, PGM_TELL_NOVPOBJ, 0, 0, "below the contents"},
        {0, PGM_TELL_LINOUTVP, 0, 0, "above the window"},
        {17, PGM_TELL_LINOUTVP, 0, 0, "below the window"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an answer left from the line before cannot satisfy the checks.
        const void* object = nullptr;
        const void* partObject = nullptr;
        int32_t partCode = 0;
        EXPECT_EQ(pgmvpt_line_object(m_task, c.line, &object, &partObject, &partCode), c.status) << c.what;
        if (c.status != OK)
            continue;
        // When no object begins on the line, the part's owner is looked at instead, so ENDFUNC
        // leads to the function it closes.
        const auto* shown = static_cast<const PGM_INFNODE*>(object != nullptr ? object : partObject);
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_EQ(shown->kind, c.shownKind) << c.what;
        EXPECT_EQ(partCode, c.partCode) << c.what;
        // The object is null exactly when a part code is given, so a caller can tell the two
        // answers apart by either of them.
        EXPECT_EQ(object == nullptr, c.partCode != 0) << c.what;
    }
}

TEST_F(Viewports, ALineOfAClosedOrCutBufferWindowIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(loadRoutine(1));
    const void* object = nullptr;
    const void* partObject = nullptr;
    int32_t partCode = 0;
    EXPECT_EQ(pgmvpt_line_object(m_task, 1, &object, &partObject, &partCode), PGM_TELL_NOWIN);
    // The kind is written straight into the viewport, without a cut, which is enough to show that
    // the kind alone decides the refusal.
    pgmvpt_current(m_task)->kind = PGM_WINDOW_CUTBUF;
    EXPECT_EQ(pgmvpt_line_object(m_task, 1, &object, &partObject, &partCode), PGM_TELL_TOCUTBUF);
}

// A routine window on p; the cursor is placed by viewport line and column and the spans are read back.
class ViewportPlaces : public Viewports {
protected:
    void SetUp() override
    {
        Viewports::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num x;\n  PROC p()\n    x:=1;\n    IF x>0 THEN\n      q;\n"
                                     "    ENDIF\n  ENDPROC\n\n  PROC q()\n  ENDPROC\nENDMODULE\n"));
        ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(1)), OK);
    }
    // Places the cursor through the general object request, with the line and column taken
    // relative to the selected viewport.
    int placeAt(int32_t line, int32_t column)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_POS;
        request.destination = PGM_OBJDEST_VPPOS;
        request.viewportLine = line;
        request.viewportColumn = column;
        return pgm_obj_set(m_task, &request);
    }
    // Class and part code of the cursor's place, 0 and 0 when it has none.
    std::pair<int32_t, int32_t> cursorPlace()
    {
        const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
        return node != nullptr ? std::make_pair(node->objectClass, node->part) : std::make_pair(0, 0);
    }
    int span(int32_t function, PGM_VPGETREQ* request)
    {
        *request = PGM_VPGETREQ {};
        // The request is cleared before it is filled, so positions from an earlier call cannot
        // pass as new results. The stack frame number is set for every function, though it is
        // meant for the stack lookup.
        request->function = function;
        request->stackframe = 1;
        return pgm_vp_get(m_task, request);
    }
};

// PROC p() / x:=1; / IF x>0 THEN / q; / ENDIF / ENDPROC, the body indented by two.
TEST_F(ViewportPlaces, APositionAtALineAndColumnTakesThePartElseTheInnermostObjectThere)
{
    struct Case {
        int32_t line;
        int32_t column;
        int32_t objectClass;
        int32_t part;
        const char* what;
    };
    const Case cases[] = {
        {1, 1, PGM_OBJ_PRCRDN, PGM_CHD_RDNS, "the PROC keyword: the routine"},
        {1, 6, PGM_OBJ_NAM, PGM_CHD_NAM, "the routine's name"},
        {2, 3, PGM_OBJ_VRF, PGM_CHD_VRF, "the assignment's target"},
        {2, 6, PGM_OBJ_EXP, PGM_CHD_EXP, "the assigned value"},
        {2, 7, PGM_OBJ_ASSSMT, PGM_CHD_SMTS, "the semicolon: the statement"},
        {2, 40, PGM_OBJ_PRCRDN, PGM_CHD_RDNS, "past the end of a line: the routine around it"},
        {3, 6, PGM_OBJ_EXP, PGM_CHD_EXP, "the condition"},
        {4, 5, PGM_OBJ_REF, PGM_CHD_REF, "the called routine's name"},
        {5, 4, PGM_OBJ_ITESMT, PGM_CHD_SMTS, "ENDIF: the IF it closes"},
        {6, 1, PGM_OBJ_PRCRDN, PGM_CHD_RDNS, "ENDPROC: the routine"},
    };
    // The cursor is not reset between the cases, so each placing must work from wherever the one
    // before left it.
    for (const Case& c : cases) {
        EXPECT_EQ(placeAt(c.line, c.column), OK) << c.what;
        EXPECT_EQ(cursorPlace(), std::make_pair(c.objectClass, c.part)) << c.what;
    }
}

TEST_F(ViewportPlaces, APositionOutsideTheViewportIsRefusedAndTheCursorStays)
{
    ASSERT_EQ(placeAt(2, 7), OK);
    const auto before = cursorPlace();
    EXPECT_EQ(placeAt(0, 1), PGM_TELL_LINOUTVP);
    EXPECT_EQ(placeAt(PGMVPT_FIRST_SIZE + 1, 1), PGM_TELL_LINOUTVP);
    EXPECT_EQ(placeAt(2, 0), PGM_TELL_COLOUTVP);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_NONE, nullptr, nullptr), OK);
    EXPECT_EQ(placeAt(2, 7), PGM_TELL_NOWIN);
    // The place is compared only after all the refusals, the one with the closed window included,
    // so none of them may have moved the cursor.
    EXPECT_EQ(cursorPlace(), before);
}

TEST_F(ViewportPlaces, TheSpanOfTheCurrentObjectGivesItsLinesAndColumnsOrWhyItIsNotShown)
{
    struct Case {
        int32_t placeLine;
        int32_t placeColumn;
        int32_t delta; // the window's top moved by this many lines, in a window of three lines when not 0
        int status;
        std::array<int32_t, 4> span;
        const char* what;
    };
    const Case cases[] = {
        {2, 3, 0, OK, {2, 3, 2, 3}, "the assignment's target"},
        {2, 7, 0, OK, {2, 3, 2, 7}, "a statement"},
        {1, 6, 0, OK, {1, 6, 1, 6}, "a name, a part of the routine"},
        {3, 3, 0, OK, {3, 3, 5, 7}, "an IF from its line to ENDIF"},
        {1, 1, 0, OK, {1, 1, 6, 7}, "the routine"},
        {1, 1, 1, OK, {0, 0, 4, 0}, "the routine, its header scrolled out and its end below the window"},
        {3, 3, 3, OK, {0, 0, 2, 7}, "the IF, begun above the window"},
        {2, 7, 2, PGM_TELL_OBJNOTINVP, {0, 0, 0, 0}, "a statement scrolled out"},
    };
    for (const Case& c : cases) {
        // An earlier case may have left a small, scrolled window. The size and the top are
        // restored first, because the placing lines of the table count from the routine's header.
        ASSERT_EQ(pgmvpt_set_size(m_task, PGMVPT_FIRST_SIZE), OK);
        ASSERT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_TOPWIN, 0), OK);
        ASSERT_EQ(placeAt(c.placeLine, c.placeColumn), OK) << c.what;
        if (c.delta != 0) {
            // The window shrinks and scrolls only after the cursor is placed, so the object may be
            // out of sight by the time its span is asked for.
            ASSERT_EQ(pgmvpt_set_size(m_task, 3), OK);
            ASSERT_EQ(pgmvpt_set_position(m_task, PGM_VPDEST_DELTA, c.delta), OK) << c.what;
        }
        PGM_VPGETREQ request {};
        EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), c.status) << c.what;
        if (c.status == OK) {
            EXPECT_EQ((std::array<int32_t, 4> {request.startLine, request.startColumn, request.endLine,
                                               request.endColumn}),
                      c.span)
                << c.what;
        }
    }
}

TEST_F(ViewportPlaces, LookingForAFrameOrTheErrorLeavesTheCursorAndItsExpressionAlone)
{
    ASSERT_EQ(placeAt(2, 6), OK);
    PGM_CURSORINFO info {};
    // Asks about the expression under the cursor before the lookups. That element 1 can still be
    // read at the end shows that they have not disturbed it.
    ASSERT_EQ(pgm_cursor_info(m_task, nullptr, 0, &info), OK);
    PGM_VPGETREQ request {};
    // No program is running and no error is recorded, so both lookups fail, and the cursor must
    // still be on the assigned value.
    EXPECT_EQ(span(PGM_VPGET_STACK, &request), PGM_TELL_NOSUCHFRM);
    EXPECT_EQ(span(PGM_VPGET_ERROR, &request), PGM_TELL_NOERR);
    EXPECT_EQ(cursorPlace(), std::make_pair(PGM_OBJ_EXP, PGM_CHD_EXP));
    PGM_EXPELEMENT element {};
    EXPECT_EQ(pgm_exp_element(m_task, 1, &element), OK);
}

TEST_F(ViewportPlaces, TargetsOutsideTheWindowOrMissingAreTold)
{
    PGM_VPGETREQ request {};
    // No cursor has been placed yet, which is a different answer from an object that lies outside
    // the window.
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), PGM_TELL_NOOBJ);
    ASSERT_EQ(placeAt(7, 1), OK) << "below the routine's lines: the module around the window";
    EXPECT_EQ(cursorPlace().first, PGM_OBJ_MOD);
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), OK) << "the module encloses the window";
    EXPECT_EQ((std::array<int32_t, 4> {request.startLine, request.startColumn, request.endLine, request.endColumn}),
              (std::array<int32_t, 4> {0, 0, 7, 0}));
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_IN), OK);
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), PGM_TELL_OBJOUTWIN) << "the module's name is not in a routine";
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_MOD, module(1), nullptr), OK);
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), OK);
    EXPECT_EQ((std::array<int32_t, 4> {request.startLine, request.startColumn, request.endLine, request.endColumn}),
              (std::array<int32_t, 4> {1, 8, 1, 8}));
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_SMTS, module(1), routine(2)), OK);
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), PGM_TELL_OBJOUTWIN);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_NONE, nullptr, nullptr), OK);
    EXPECT_EQ(span(PGM_VPGET_OBJECT, &request), PGM_TELL_NOWIN);
}

TEST_F(ViewportPlaces, AWindowPlacedOnTheCurrentObjectCentresItsLineWhereTheContentsAllow)
{
    struct Case {
        int32_t placeRoutine; // the cursor is placed in a routine window on this routine
        int32_t placeLine;
        int32_t placeColumn;
        int32_t window;
        int32_t windowRoutine;
        int32_t size;
        int status;
        int32_t top;
        const char* what;
    };
    const Case cases[] = {
        {1, 2, 7, PGM_WINDOW_RTN, 1, 9, PGM_SUCC_NOTCENTER, 1, "the first statement in nine lines"},
        {1, 4, 5, PGM_WINDOW_RTN, 1, 3, OK, 3, "a call's name: the call's line in the middle"},
        {1, 5, 4, PGM_WINDOW_RTN, 1, 3, OK, 2, "an IF from its first line"},
        {1, 1, 1, PGM_WINDOW_RTN, 1, 3, PGM_SUCC_NOTCENTER, 1, "the routine's header"},
        {2, 1, 1, PGM_WINDOW_MOD, 0, 5, OK, 9, "the last routine of the module in five lines"},
        {2, 1, 1, PGM_WINDOW_MOD, 0, 7, PGM_SUCC_NOTCENTER, 7, "filled up to ENDMODULE"},
        {2, 1, 1, PGM_WINDOW_RTN, 1, 9, PGM_TELL_OBJNOTINWIN, 1, "another routine"},
        {1, 7, 1, PGM_WINDOW_RTN, 1, 9, PGM_TELL_OBJNOTINWIN, 1, "the module around the routine"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(pgmvpt_set_size(m_task, PGMVPT_FIRST_SIZE), OK);
        // The cursor is placed in a window on the routine that contains the object, and only then
        // is the window under test opened, so the two may show different things.
        ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, module(1), routine(c.placeRoutine)), OK);
        ASSERT_EQ(placeAt(c.placeLine, c.placeColumn), OK) << c.what;
        // Routine 0 in the table stands for none, as a window on the whole module takes no
        // routine.
        ASSERT_EQ(pgmvpt_set_window(m_task, c.window, module(1), c.windowRoutine ? routine(c.windowRoutine) : nullptr),
                  OK);
        ASSERT_EQ(pgmvpt_set_size(m_task, c.size), OK);
        PGM_VPSETREQ request {};
        request.function = PGM_VPSET_WINPOS;
        request.typ = PGM_VPDEST_OBJECT;
        EXPECT_EQ(pgm_vp_set(m_task, &request), c.status) << c.what;
        EXPECT_EQ(pgmvpt_top_line(m_task), c.top) << c.what;
    }
}

} // namespace
} // namespace vq7
