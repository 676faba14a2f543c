/*
 * Tests moving the program pointer and the object cursor of a stopped program, and what the task
 * reports about its frames. A test starts a program, executes until it polls, stops it and picks a
 * stepping mode; then it moves the pointer with pgm_task_set and looks at frame 1 to see where it
 * stands. The object cursor is a separate position, set through the part and step calls, and
 * becomes the pointer's target when the destination is PGM_PCDEST_OBJECT. Most tests end by
 * running on or by reading program variables, which shows which statements really ran.
 */
#include "RunningFixture.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmtsb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// A cursor move: to a part of the current object (0: none), then this many statements on.
struct CursorMove {
    int32_t part;
    int next;
};

// Holds the helpers for stepping and moving. The pointer ones look at frame 1, the newest frame,
// so their answer changes when a step enters or leaves a routine.
class MovingThePointer : public Running {
protected:
    // Hands the status back unchecked, since many tests expect a refusal.
    int move(int32_t destination)
    {
        const PGM_TASKSETREQ request{PGM_TASKSET_PC, destination, nullptr};
        return pgm_task_set(m_task, &request);
    }

    // Setting a mode can itself move the pointer: a change between forwards and backwards shifts
    // it by one statement, so tests check its place after this call too.
    int setMode(int32_t mode)
    {
        const PGM_TASKSETREQ request{PGM_TASKSET_MODE, mode, nullptr};
        return pgm_task_set(m_task, &request);
    }

    // Gives -1 when the frame has no current statement. Kinds do not tell two assignments apart;
    // pointerStatement() does that by address.
    int32_t statementKind()
    {
        PGM_INFNODE* statement = nullptr;
        PGM_SYMBOL* routine = nullptr;
        EXPECT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
        return statement != nullptr ? statement->kind : -1;
    }

    // A stopped task must be started again for each step. In a stepping mode one execute call is
    // expected to end with PGM_SUCC_STEP, and other results are left to the caller.
    int step()
    {
        EXPECT_EQ(pgm_task_start(m_task), OK);
        return pgm_task_execute(m_task);
    }

    // Steps until frame 1 is the routine's and stands on an assignment.
    void stepToAssignmentIn(const char* routine)
    {
        PGM_TASKGETREQ frame{PGM_TASKGET_FRAME, 1, {0, 0, 0}, nullptr, nullptr};
        // The frame's text is null until the first request, so at least one step is made. The name
        // is tested before the kind, and the limit of ten keeps a program that never gets there
        // from looping for ever.
        for (int i = 0; i < 10 && (frame.text == nullptr || strcmp(frame.text, routine) != 0 ||
                                   statementKind() != PGMINF_ASSSMT); ++i) {
            ASSERT_EQ(step(), PGM_SUCC_STEP) << i;
            ASSERT_EQ(pgm_task_get(m_task, &frame), OK);
        }
        // Reached after ten steps as well, so a routine that was never entered fails here.
        ASSERT_STREQ(frame.text, routine);
    }

    // The object cursor on the first statement of a routine of pointer_object.mod, then moved on.
    void cursorIn(const char* routine, const std::vector<CursorMove>& moves)
    {
        constexpr int32_t kRoutineDeclarationPart = 8;
        constexpr int32_t kNextObject = 13;
        PGM_SYMREF module{};
        // A program whose cursor is placed by this helper must therefore contain a module of this
        // name, which is why the programs written out further down call theirs PointerObject.
        std::strcpy(module.name, "PointerObject");
        ASSERT_EQ(pgm_cursor_to_module(m_task, &module), OK);
        ASSERT_EQ(pgm_cursor_to_part(m_task, kRoutineDeclarationPart, routine), OK);
        ASSERT_EQ(pgm_cursor_to_part(m_task, PGMEXE_PART_STATEMENTS, nullptr), OK);
        // Part 0 stays in the current list. For example {{0, 1}, {PGMEXE_PART_THEN, 0}} goes one
        // statement on, then down to the first statement of that one's THEN part.
        for (const CursorMove& move : moves) {
            if (move.part != 0) {
                ASSERT_EQ(pgm_cursor_to_part(m_task, move.part, nullptr), OK) << move.part;
            }
            for (int i = 0; i < move.next; ++i)
                ASSERT_EQ(pgm_cursor_step(m_task, kNextObject), OK) << i;
        }
    }

    // The statement the cursor stands on, after the moves.
    const PGM_INFNODE* statementAt(const char* routine, const std::vector<CursorMove>& moves)
    {
        cursorIn(routine, moves);
        return pgm_cursor_object(m_task, pgm_cursor_current(m_task));
    }

    // Returns the node itself, so a test can tell by address whether the pointer is on one
    // particular statement.
    const PGM_INFNODE* pointerStatement()
    {
        PGM_INFNODE* statement = nullptr;
        PGM_SYMBOL* routine = nullptr;
        EXPECT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
        return statement;
    }
};

TEST_F(MovingThePointer, StopsAtTheEndsOfAListAndStepsBackOntoExitRefused)
{
    ASSERT_NO_FATAL_FAILURE(start("pointer.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // The program stopped on its first statement, so there is nothing to go back to.
    EXPECT_EQ(move(PGM_PCDEST_PREVSMT), PGM_TELL_PASTBOSMTS) << "before the first statement";
    ASSERT_EQ(setMode(PGM_MODE_OVER), OK);
    ASSERT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED)) << "after a step";
    EXPECT_EQ(statementKind(), PGMINF_EXTSMT);
    // The pointer passes over EXIT without running it; running it would have ended the program.
    ASSERT_EQ(move(PGM_PCDEST_NEXTSMT), OK);
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT);
    // The place after the last statement is a valid position; only the move beyond it is refused.
    ASSERT_EQ(move(PGM_PCDEST_NEXTSMT), OK) << "onto the end of the list";
    EXPECT_EQ(move(PGM_PCDEST_NEXTSMT), PGM_TELL_PASTEOSMTS) << "past it";
    ASSERT_EQ(move(PGM_PCDEST_PREVSMT), OK);
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT);
    ASSERT_EQ(move(PGM_PCDEST_NEXTSMT), OK) << "onto the end again";
    ASSERT_EQ(setMode(PGM_MODE_BACK), OK);
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT) << "turning back moves the pointer onto the statement that ran last";
    ASSERT_EQ(step(), PGM_SUCC_STEP) << "an assignment does nothing backwards";
    EXPECT_EQ(statementKind(), PGMINF_EXTSMT);
    // Unlike an assignment, EXIT cannot be run backwards, so the step fails and the pointer has to
    // stay where it was.
    EXPECT_EQ(step(), PGM_TELL_SMTNOTBACK);
    EXPECT_EQ(statementKind(), PGMINF_EXTSMT) << "EXIT stays on the stack";
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    EXPECT_EQ(numValue("n"), 1);
    // The moves past the assignment and the backward step over it have left x untouched.
    EXPECT_EQ(numValue("x"), 0);
}

TEST_F(MovingThePointer, ForwardsPastTheEndOfALoopBodyGoesOnWithTheLoop)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num x;\n  VAR num n;\n  PROC main()\n    WHILE x < 2 DO\n"
                                 "      x := x + 1;\n    ENDWHILE\n    FOR i FROM 1 TO 3 DO\n      n := n + 1;\n    ENDFOR\n  ENDPROC\n"
                                 "ENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_OVER), OK);
    ASSERT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT) << "in the body";
    // From the body's only statement this goes to the end of the body, and the assignment is
    // passed over, so x is still 0 when the WHILE is reached again.
    ASSERT_EQ(move(PGM_PCDEST_NEXTSMT), OK);
    EXPECT_EQ(move(PGM_PCDEST_NEXTSMT), OK) << "the end of a WHILE body goes on with the WHILE";
    // Two passes of the WHILE body, each a step at its statement and one at its end, then the FOR, then its body.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(step(), PGM_SUCC_STEP) << i;
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT) << "in the FOR body";
    ASSERT_EQ(move(PGM_PCDEST_NEXTSMT), OK);
    EXPECT_EQ(move(PGM_PCDEST_NEXTSMT), OK) << "the end of a FOR body goes on with the FOR";
    ASSERT_EQ(setMode(PGM_MODE_CONT), OK);
    int result = pgm_task_start(m_task);
    // Polls are not the end of the run, so execution is repeated on them; the limit of 50 stops a
    // program that would never finish.
    for (int i = 0; i < 50 && (result == OK || result == PGM_SUCC_POLL); ++i)
        result = pgm_task_execute(m_task);
    EXPECT_EQ(result, PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 2);
    // The first of the three passes was moved over, so only the passes for 2 and 3 add to n.
    EXPECT_EQ(numValue("n"), 2) << "the skipped pass of the FOR body did not count";
}

// The object kinds of a numbered list's position path, newest (the module) first.
std::vector<int32_t> path_kinds(PGM_TASK* task, int list)
{
    std::vector<int32_t> kinds;
    // A null iterator asks for the first entry and comes back null after the last one. The test
    // therefore stands at the end of the loop, so that the last entry is still recorded.
    PGM_OBJNODE* iterator = nullptr;
    do {
        int part = 0;
        void* object = nullptr;
        pgm_objlist_next_n(task, list, &iterator, &part, &object);
        // An entry without an object becomes -1, which keeps the positions of the others in the
        // result.
        kinds.push_back(object != nullptr ? static_cast<PGM_INFNODE*>(object)->kind : -1);
    } while (iterator != nullptr);
    return kinds;
}

TEST_F(MovingThePointer, FramesAndTheProgramPointerAreDescribedWhileSteppingIntoARoutine)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    PGM_TASKGETREQ previous = get_request(PGM_TASKGET_PREVPC, 0);
    EXPECT_EQ(pgm_task_get(m_task, &previous), PGM_TELL_NOPPC) << "nothing ran yet";
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // The same request is sent again after each change of place, and each time the text is that of
    // the innermost construct around the pointer.
    PGM_TASKGETREQ closing = get_request(PGM_TASKGET_CLOSING, 0);
    ASSERT_EQ(pgm_task_get(m_task, &closing), OK);
    EXPECT_STREQ(closing.text, "ENDPROC") << "a statement of main itself";
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    PGM_TASKGETREQ frame = get_request(PGM_TASKGET_FRAME, 1);
    ASSERT_EQ(pgm_task_get(m_task, &frame), OK);
    EXPECT_EQ(static_cast<const PGM_INFNODE*>(frame.object)->kind, PGMINF_ASSSMT);
    EXPECT_EQ(frame.out[0], PGMEXE_FRAMEKIND_STATEMENTS);
    // Frames are counted from the newest, so 2 is the caller. Its statement is the call that has
    // not returned yet.
    PGM_TASKGETREQ caller = get_request(PGM_TASKGET_FRAME, 2);
    ASSERT_EQ(pgm_task_get(m_task, &caller), OK);
    EXPECT_STREQ(caller.text, "main");
    EXPECT_EQ(static_cast<const PGM_INFNODE*>(caller.object)->kind, PGMINF_PRCSMT) << "the call in progress";
    PGM_TASKGETREQ beyond = get_request(PGM_TASKGET_FRAME, 3);
    EXPECT_EQ(pgm_task_get(m_task, &beyond), PGM_TELL_NOSUCHFRM);
    ASSERT_EQ(pgm_task_get(m_task, &closing), OK);
    EXPECT_STREQ(closing.text, "ENDIF");
    EXPECT_EQ(closing.out[0], 51);
    // From the module down to the statement: the assignment sits in an IF, which sits in a FOR of
    // the routine.
    const std::vector<int32_t> shown{PGMINF_MOD, PGMINF_PRCRDN, PGMINF_FORSMT, PGMINF_ITESMT, PGMINF_ASSSMT};
    EXPECT_EQ(path_kinds(m_task, PGMEXE_CURRENT_PC_LIST[PGM_EXLEV_NORMAL]), shown);
    ASSERT_EQ(pgm_task_get(m_task, &previous), OK);
    // The answer is the number of the list that holds the path, and it is passed on to path_kinds
    // below.
    EXPECT_EQ(previous.out[0], PGMEXE_PREVIOUS_PC_LIST[PGM_EXLEV_NORMAL]);
    // One level shorter than the path above, because the previous pointer stood on the IF itself
    // and not inside it.
    const std::vector<int32_t> before{PGMINF_MOD, PGMINF_PRCRDN, PGMINF_FORSMT, PGMINF_ITESMT};
    EXPECT_EQ(path_kinds(m_task, previous.out[0]), before) << "the IF started one step before";
    // The end of a part is a stop of its own, so leaving the THEN part and leaving the loop body
    // take a step each.
    ASSERT_EQ(step(), PGM_SUCC_STEP) << "the end of the THEN part";
    ASSERT_EQ(step(), PGM_SUCC_STEP) << "the end of the FOR body";
    ASSERT_EQ(pgm_task_get(m_task, &closing), OK);
    EXPECT_STREQ(closing.text, "ENDFOR");
}

TEST_F(MovingThePointer, TheObjectCursorGoesToThePreviousProgramPointerOfALevel)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    EXPECT_EQ(pgm_cursor_to_prevpc(m_task, PGM_EXLEV_NORMAL), PGM_TELL_NOPPC) << "nothing ran yet";
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    // The cursor can be set from the previous pointer only once something has run; the same call
    // was refused before the first execute.
    ASSERT_EQ(pgm_cursor_to_prevpc(m_task, PGM_EXLEV_NORMAL), OK);
    // Kept for the last check, which compares addresses after two refused moves.
    const PGM_INFNODE* object = pgm_cursor_object(m_task, pgm_cursor_current(m_task));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, PGMINF_ITESMT) << "the IF started one step before";

    // The trap level exists but has not been entered, which is told apart from a level that has
    // run nothing yet.
    EXPECT_EQ(pgm_cursor_to_prevpc(m_task, PGM_EXLEV_TRAP), PGM_TELL_EXLEVNOTACT);
    EXPECT_LT(pgm_cursor_to_prevpc(m_task, PGM_EXLEV_EVAL), 0) << "a level without pointer lists";
    EXPECT_EQ(pgm_cursor_object(m_task, pgm_cursor_current(m_task)), object) << "a refused move keeps the cursor";
}

struct ObjectMoveCase {
    const char* name;
    std::vector<CursorMove> moves;
    // Expected value of x at the end: the sum of the bits of the statements that run from the
    // target onwards. The THEN case gives 1 + 48 + 64 = 113.
    float x;
};

// From the first statement of main: the pointer is moved to the statement the moves lead to and the program run.
// Every statement of pointer_object.mod adds its own bit to x.
const ObjectMoveCase kObjectMoveCases[] = {
    {"THEN part", {{0, 1}, {PGMEXE_PART_THEN, 0}}, 1 + 48 + 64},
    {"ELSEIF part", {{0, 1}, {PGMEXE_PART_ELSEIF, 0}, {PGMEXE_PART_STATEMENTS, 0}}, 2 + 48 + 64},
    {"ELSE part", {{0, 1}, {PGMEXE_PART_ELSE, 0}}, 4 + 48 + 64},
    {"WHILE body, its condition asked again", {{0, 2}, {PGMEXE_PART_STATEMENTS, 0}}, 8 + 48 + 64},
    {"FOR body, the pass in progress is the last", {{0, 3}, {PGMEXE_PART_STATEMENTS, 0}}, 16 + 64},
    {"CASE part", {{0, 4}, {PGMEXE_PART_CASES, 0}, {PGMEXE_PART_STATEMENTS, 0}}, 32},
    {"DEFAULT part", {{0, 4}, {PGMEXE_PART_STATEMENTS, 0}}, 64},
    {"compact IF", {{0, 5}, {PGMEXE_PART_COMPACT, 0}}, 128},
    {"a statement of the routine's own list", {{0, 6}}, 0},
};

// Each case starts the program anew, so the bits in x come from a single move and the run after
// it.
class ObjectMoves : public MovingThePointer, public ::testing::WithParamInterface<ObjectMoveCase> {};

TEST_P(ObjectMoves, EnterTheCompoundStatementsOnTheWay)
{
    const ObjectMoveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start("pointer_object.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_NO_FATAL_FAILURE(cursorIn("main", c.moves));
    // Taken before the move, so that the pointer can be compared with the very node the cursor
    // stood on.
    const PGM_INFNODE* target = pgm_cursor_object(m_task, pgm_cursor_current(m_task));
    // The pointer goes straight into nested statements, so the loops and branches around the
    // target must be entered as if the program had got there itself. The run below fails if they
    // cannot be finished properly.
    ASSERT_EQ(move(PGM_PCDEST_OBJECT), OK);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_EQ(statement, target);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_log;
    // Entering inside the FOR body gives 16 where the cases that start before the loop give 48, so
    // the passes that were not begun are not made up for.
    EXPECT_EQ(numValue("x"), c.x);
}

INSTANTIATE_TEST_SUITE_P(PointerToCursor, ObjectMoves, ::testing::ValuesIn(kObjectMoveCases),
                         [](const ::testing::TestParamInfo<ObjectMoveCase>& info) {
                             // The case names hold spaces and commas, which GoogleTest does not
                             // accept in test names, so the index is used.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(MovingThePointer, RefusesACursorObjectThePointerCannotStandOn)
{
    ASSERT_NO_FATAL_FAILURE(start("pointer_object.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    const int32_t before = statementKind();
    // Without a cursor there is no target at all, which has its own status; the cases below do
    // have an object, but one the pointer may not stand on.
    pgm_cursor_clear(m_task);
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_NOOBJ);
    // The condition is an expression and not a statement.
    ASSERT_NO_FATAL_FAILURE(cursorIn("main", {{0, 1}, {PGMEXE_PART_EXPR, 0}}));
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "the condition of the IF";
    // The ELSEIF part is a container. The table above goes one level further, to its statements,
    // and is accepted.
    ASSERT_NO_FATAL_FAILURE(cursorIn("main", {{0, 1}, {PGMEXE_PART_ELSEIF, 0}}));
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "an ELSEIF part itself";
    // The target is a proper statement this time, but no frame runs its routine.
    ASSERT_NO_FATAL_FAILURE(cursorIn("other", {}));
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "a routine that is not running";
    EXPECT_EQ(statementKind(), before) << "a refused move leaves the pointer";
}

TEST_F(MovingThePointer, LeavingTheOnlyLevelEndsExecution)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    // The pointer may not be moved while the program executes; the same move succeeds once the
    // task is stopped.
    EXPECT_EQ(move(PGM_PCDEST_PREVEXLEV), PGM_TELL_ILLPGMSTATE) << "executing";
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    EXPECT_EQ(move(PGM_PCDEST_STEPOUT), OK) << "no system routine on top: nothing to do";
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT);
    // With no earlier level to return to, the execution ends and the task drops from initialised
    // back to linked.
    EXPECT_EQ(move(PGM_PCDEST_PREVEXLEV), PGM_SUCC_EXIT);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_LINKED));
    int status = OK;
    // One past the last destination used here reaches the branch for unknown values. The message
    // goes to standard output, so it is captured, and the status is brought out through the
    // reference.
    const std::string out = captured_stdout([&] { status = move(PGM_PCDEST_PREVEXLEV + 1); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(out.find("Internal error in pgm_task_set (pc) - No such destination type"), std::string::npos) << out;
}

// Places the cursor on frame n's statement.
void cursor_on_frame(PGM_TASK* task, int n)
{
    // The frame's path goes into list 0, which is then read and copied to list 1, the one the
    // cursor is set from.
    ASSERT_EQ(pgmexe_frame_list(task, n), OK);
    std::vector<std::pair<int, void*>> newestFirst;
    PGM_OBJNODE* iterator = nullptr;
    do {
        int part = 0;
        void* object = nullptr;
        pgm_objlist_next_n(task, 0, &iterator, &part, &object);
        newestFirst.emplace_back(part, object);
    } while (iterator != nullptr);
    pgm_namlist_clear(task, 1);
    // Entries are read newest first but each one added becomes the newest, so adding them in
    // reverse gives list 1 the same order as list 0.
    for (auto entry = newestFirst.rbegin(); entry != newestFirst.rend(); ++entry)
        pgm_namlist_add(task, 1, entry->first, entry->second, "");
    ASSERT_EQ(pgm_cursor_to_mark(task, 1), OK);
}

TEST_F(MovingThePointer, RewindingStartsAStatementInProgressAgain)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    EXPECT_EQ(move(PGM_PCDEST_REWIND), PGM_TELL_NOOBJ) << "no cursor";
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    ASSERT_EQ(statementKind(), PGMINF_ASSSMT);
    // The assignment has now added 1 to x, and the pointer is at the end of the THEN part with the
    // IF still in progress.
    ASSERT_EQ(step(), PGM_SUCC_STEP) << "x := x + 1 ran";
    // The call in main is in progress too, but only a statement of the newest frame can be started
    // again.
    ASSERT_NO_FATAL_FAILURE(cursor_on_frame(m_task, 2));
    EXPECT_EQ(move(PGM_PCDEST_REWIND), PGM_TELL_ILLPCMOVE) << "the call of an outer frame";
    ASSERT_NO_FATAL_FAILURE(cursor_on_frame(m_task, 1));
    ASSERT_EQ(statementKind(), PGMINF_ITESMT) << "at the end of the THEN part, the IF is the statement";
    // The kind is the same before and after, so only the final value of x shows that the IF was
    // started afresh.
    ASSERT_EQ(move(PGM_PCDEST_REWIND), OK);
    EXPECT_EQ(statementKind(), PGMINF_ITESMT);
    ASSERT_EQ(setMode(PGM_MODE_CONT), OK);
    // main's frame still steps into its next statement after inner returns.
    int result = PGM_SUCC_STEP;
    // Each leftover step stop needs another start. Three rounds are the limit, and a result other
    // than a step ends the loop at once.
    for (int i = 0; i < 3 && result == PGM_SUCC_STEP; ++i) {
        ASSERT_EQ(pgm_task_start(m_task), OK);
        result = run();
    }
    EXPECT_EQ(result, PGM_SUCC_EOMAIN);
    // Without the rewind this program ends with x at 3; the repeated IF adds one more.
    EXPECT_EQ(numValue("x"), 4) << "the first pass's IF ran twice";
}

TEST_F(MovingThePointer, TheStoppedProgramTellsWhichObjectsItStillUses)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    PGM_SYMBOL* inner = pgmsym_lookup(m_task, m_task->taskSymbol, "inner");
    PGM_SYMBOL* addTo = pgmsym_lookup(m_task, m_task->taskSymbol, "addTo");
    PGM_SYMBOL* main = pgmsym_lookup(m_task, m_task->taskSymbol, "main");
    ASSERT_TRUE(inner != nullptr && addTo != nullptr && main != nullptr);
    const auto* innerNode = static_cast<const PGM_INFNODE*>(inner->node);
    // The first statement of inner is its loop, which the pointer is inside at this moment.
    const PGM_INFNODE* loop = innerNode->word[PGMINF_RTN_STATEMENTS].list->item;
    ASSERT_EQ(loop->kind, PGMINF_FORSMT);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_TRUE(pgmexe_obj_on_level(m_task, loop)) << "the FOR runs";
    // The pointer stands on the assignment, but standing on a statement does not count as using
    // it; it has to have been started.
    EXPECT_FALSE(pgmexe_obj_on_level(m_task, statement)) << "the assignment has not started";
    PGM_INFNODE* call = nullptr;
    // Frame 2 gives the call in main that led to inner, a statement that is started but not
    // finished.
    ASSERT_EQ(pgmexe_frame_pc(m_task, 2, &call, &routine), OK);
    int innermost = 0;
    EXPECT_TRUE(pgmexe_level_uses(m_task, call, &innermost));
    EXPECT_TRUE(innermost);
    EXPECT_TRUE(pgmexe_obj_in_use(m_task, innerNode));
    // A routine lower on the stack is in use as much as the one on top; addTo has no frame and is
    // not.
    EXPECT_TRUE(pgmexe_obj_in_use(m_task, static_cast<const PGM_INFNODE*>(main->node)));
    EXPECT_FALSE(pgmexe_obj_in_use(m_task, static_cast<const PGM_INFNODE*>(addTo->node)));
    EXPECT_TRUE(pgmexe_mod_in_use(m_task, inner->parent));
    // Leaving the level drops its frames, so the same questions about inner must now be answered
    // with no.
    ASSERT_EQ(move(PGM_PCDEST_PREVEXLEV), PGM_SUCC_EXIT);
    EXPECT_FALSE(pgmexe_mod_in_use(m_task, inner->parent)) << "nothing runs";
    EXPECT_FALSE(pgmexe_obj_in_use(m_task, innerNode));
}

TEST_F(MovingThePointer, RemovingACallInProgressDropsItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    PGM_SYMBOL* main = pgmsym_lookup(m_task, m_task->taskSymbol, "main");
    ASSERT_NE(main, nullptr);
    // Cuts the list after main's first statement, which takes out the call that inner is running
    // under. The levels do not notice this by themselves and must be refreshed next.
    static_cast<PGM_INFNODE*>(main->node)->word[PGMINF_RTN_STATEMENTS].list->next = nullptr;
    pgmexe_refresh_levels(m_task);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    // The frame of inner is gone together with its call, so main is the newest frame and there is
    // no second one.
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_STREQ(routine->name, "main");
    EXPECT_EQ(pgmexe_frame_pc(m_task, 2, &statement, &routine), PGM_TELL_NOSUCHFRM);
    ASSERT_EQ(setMode(PGM_MODE_CONT), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("n"), 1);
    // The assignment in inner had been reached but not run, and with the call removed it never
    // does.
    EXPECT_EQ(numValue("x"), 0);
}

TEST_F(MovingThePointer, TurningDirectionMovesThePointerOneStatement)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_OVER), OK);
    ASSERT_EQ(step(), PGM_SUCC_STEP);
    // The pointer has gone on to the call, the statement to run next.
    ASSERT_EQ(statementKind(), PGMINF_PRCSMT) << "n := 1 ran";
    // Forwards, the pointer stands on the next statement to run; backwards, on the last one that
    // ran. Turning round shifts it by one for that reason.
    ASSERT_EQ(setMode(PGM_MODE_BACK), OK);
    EXPECT_EQ(statementKind(), PGMINF_ASSSMT) << "back onto the statement that ran";
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    EXPECT_EQ(statementKind(), PGMINF_PRCSMT) << "forwards again";
    // INTO and OVER both run forwards, so changing between them leaves the pointer alone.
    ASSERT_EQ(setMode(PGM_MODE_OVER), OK);
    EXPECT_EQ(statementKind(), PGMINF_PRCSMT) << "no turn, no move";
    int status = OK;
    // One past the last mode is unknown to the task and gives an internal error on standard
    // output.
    const std::string out = captured_stdout([&] { status = setMode(PGM_MODE_BACK + 1); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(out.find("Internal error in pgmexe_setmode - No such execution mode"), std::string::npos) << out;
    ASSERT_EQ(setMode(PGM_MODE_CONT), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    // Turning back and forth ran nothing, so the program ends with the same x as an undisturbed
    // run.
    EXPECT_EQ(numValue("x"), 3);
}

// Does for the path carried in a request what path_kinds does for a numbered list, again with -1
// for a level without an object.
std::vector<int32_t> level_kinds(const std::vector<PGM_POSLEVEL>& path)
{
    std::vector<int32_t> kinds;
    for (const PGM_POSLEVEL& level : path)
        kinds.push_back(level.object != nullptr ? level.object->kind : -1);
    return kinds;
}

TEST_F(MovingThePointer, FramesThePreviousPointerAndTheErrorAreGivenAsPaths)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("inner"));
    PGM_TASKGETREQ frame = get_request(PGM_TASKGET_FRAME, 1);
    ASSERT_EQ(pgm_task_get(m_task, &frame), OK);
    const std::vector<int32_t> inner{PGMINF_MOD, PGMINF_PRCRDN, PGMINF_FORSMT, PGMINF_ITESMT, PGMINF_ASSSMT};
    EXPECT_EQ(level_kinds(frame.path), inner);
    // The part says in which child list of the level above an object lies: the routine among the
    // module's routines, the FOR among the routine's statements.
    EXPECT_EQ(frame.path[1].part, PGM_CHD_RDNS);
    EXPECT_EQ(frame.path[2].part, PGM_CHD_SMTS);
    EXPECT_EQ(frame.level, PGM_EXLEV_NORMAL);
    PGM_TASKGETREQ caller = get_request(PGM_TASKGET_FRAME, 2);
    ASSERT_EQ(pgm_task_get(m_task, &caller), OK);
    // The caller's path is shorter, since the call stands directly in main's own list.
    EXPECT_EQ(level_kinds(caller.path), (std::vector<int32_t>{PGMINF_MOD, PGMINF_PRCRDN, PGMINF_PRCSMT}));
    // The cursor is put on the caller's call before the requests below, so that the last check can
    // show that they leave it there.
    ASSERT_EQ(pgm_cursor_to_pc(m_task, 2), OK);

    PGM_TASKGETREQ previous = get_request(PGM_TASKGET_PREVPC, PGM_EXLEV_NORMAL);
    ASSERT_EQ(pgm_task_get(m_task, &previous), OK);
    EXPECT_EQ(level_kinds(previous.path), (std::vector<int32_t>{PGMINF_MOD, PGMINF_PRCRDN, PGMINF_FORSMT,
                                                                PGMINF_ITESMT}));
    PGM_TASKGETREQ trap = get_request(PGM_TASKGET_PREVPC, PGM_EXLEV_TRAP);
    EXPECT_EQ(pgm_task_get(m_task, &trap), PGM_TELL_NOPPC) << "a level not entered";
    PGM_TASKGETREQ evaluation = get_request(PGM_TASKGET_PREVPC, PGM_EXLEV_EVAL);
    int status = OK;
    // Output is captured because a request for the evaluation level must be answered with a plain
    // status and print nothing.
    const std::string out = captured_stdout([&] { status = pgm_task_get(m_task, &evaluation); });
    EXPECT_EQ(status, PGM_TELL_NOPPC);
    EXPECT_EQ(out, "") << "a level without pointer lists is no internal error";
    const PGM_INFNODE* cursor = pgm_cursor_object(m_task, pgm_cursor_current(m_task));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->kind, PGMINF_PRCSMT) << "the cursor stays on main's call";
}

} // namespace
} // namespace vq7::testing_support

namespace vq7::testing_support {
namespace {

// Part number of the cursor once it has stepped past the last statement of a list, onto the
// closing keyword.
constexpr int32_t kClosingPart = 1;
// Part number that leads from an IF to its THEN statements.
constexpr int32_t kThenPart = 23;

// The pointer put on the closing keyword of a WHILE, an IF and the running routine from inside the WHILE body.
class PointerOnClosingKeywords : public MovingThePointer {
protected:
    void SetUp() override
    {
        MovingThePointer::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE PointerObject\n  VAR num x;\n  VAR num n;\n  PROC main()\n    work;\n"
                                     "    n := 7;\n  ENDPROC\n  PROC work()\n    WHILE x < 2 DO\n      x := x + 1;\n"
                                     "      IF x > 5 THEN\n        n := 9;\n      ENDIF\n      n := n + 2;\n    ENDWHILE\n"
                                     "    RETURN;\n  ENDPROC\nENDMODULE\n"));
        ASSERT_NO_FATAL_FAILURE(startLoaded());
        ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
        ASSERT_EQ(pgm_task_stop(m_task), OK);
        ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
        // Leaves each test with the pointer on the first assignment of the WHILE body, before it
        // has run: x and n are both 0, and main waits in its call of work.
        ASSERT_NO_FATAL_FAILURE(stepToAssignmentIn("work"));
    }
    int32_t cursorPart() { return pgm_cursor_current(m_task)->part; }
};

TEST_F(PointerOnClosingKeywords, OnEndwhileTheNextStepAsksTheConditionAgain)
{
    // Taken first, because finding the statement also moves the cursor, which is placed again on
    // the next line.
    const PGM_INFNODE* bodyFirst = statementAt("work", {{PGMEXE_PART_STATEMENTS, 0}});
    // The body has three statements, so three steps on from the first lead to ENDWHILE.
    ASSERT_NO_FATAL_FAILURE(cursorIn("work", {{PGMEXE_PART_STATEMENTS, 3}}));
    ASSERT_EQ(cursorPart(), kClosingPart);
    ASSERT_EQ(move(PGM_PCDEST_OBJECT), OK);
    EXPECT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(pointerStatement(), bodyFirst) << "x < 2 holds: the body runs again";
    // The assignments to n were passed over by the move, so the jump to ENDWHILE has run none of
    // them.
    EXPECT_EQ(numValue("n"), 0);
}

TEST_F(PointerOnClosingKeywords, OnEndifTheNextStepGoesOnAfterTheIf)
{
    // The statement after the IF is the third of the body, n := n + 2.
    const PGM_INFNODE* afterIf = statementAt("work", {{PGMEXE_PART_STATEMENTS, 2}});
    // One on from the first assignment is the IF, and one past the only statement of its THEN part
    // is ENDIF.
    ASSERT_NO_FATAL_FAILURE(cursorIn("work", {{PGMEXE_PART_STATEMENTS, 1}, {kThenPart, 1}}));
    ASSERT_EQ(cursorPart(), kClosingPart);
    ASSERT_EQ(move(PGM_PCDEST_OBJECT), OK);
    EXPECT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(pointerStatement(), afterIf);
    // The step only puts the pointer on n := n + 2, so that has not run either.
    EXPECT_EQ(numValue("n"), 0) << "the IF's own statement did not run";
}

TEST_F(PointerOnClosingKeywords, OnTheRoutinesEndTheNextStepReturnsFromIt)
{
    // The second statement of main, n := 7, is where work returns to.
    const PGM_INFNODE* afterCall = statementAt("main", {{0, 1}});
    // The routine's own list holds the WHILE and the RETURN, so two steps on reach its ENDPROC.
    // The pointer leaves the loop it was in and RETURN is skipped as well.
    ASSERT_NO_FATAL_FAILURE(cursorIn("work", {{0, 2}}));
    ASSERT_EQ(cursorPart(), kClosingPart);
    ASSERT_EQ(move(PGM_PCDEST_OBJECT), OK);
    EXPECT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(pointerStatement(), afterCall);
    EXPECT_EQ(numValue("x"), 0) << "nothing of work ran";
}

TEST_F(PointerOnClosingKeywords, EndLinesOutsideTheRunningRoutineAreRefusedAndLeaveThePointer)
{
    const PGM_INFNODE* before = pointerStatement();
    // Main also has two statements, so this is its ENDPROC. Main is active, but in frame 2, and
    // the pointer moves within the newest frame.
    ASSERT_NO_FATAL_FAILURE(cursorIn("main", {{0, 2}}));
    ASSERT_EQ(cursorPart(), kClosingPart);
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "ENDPROC of main, whose frame is not the first";
    EXPECT_EQ(pointerStatement(), before);
}

// A routine started on the program pointer but not yet entered: it has no frame, and its local data is not set.
class PointerIntoAnUnenteredRoutine : public MovingThePointer {
protected:
    void SetUp() override
    {
        MovingThePointer::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE PointerObject\n  VAR num x;\n  VAR num n;\n  PROC main()\n"
                                     "    VAR num start := 5;\n    x := 1;\n    IF start > 0 THEN\n      n := start;\n"
                                     "    ENDIF\n    x := x + 10;\n  ENDPROC\n  PROC other()\n    x := 99;\n  ENDPROC\n"
                                     "ENDMODULE\n"));
        ASSERT_NO_FATAL_FAILURE(startLoaded());
        // There is no execute between the start and the stop, unlike in the other fixtures, and
        // that is what leaves main without a frame.
        ASSERT_EQ(pgm_task_stop(m_task), OK);
        ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    }
    // Uses the status as the answer, so a missing frame is no test failure here, as it would be in
    // pointerStatement().
    bool hasFrame()
    {
        PGM_INFNODE* statement = nullptr;
        PGM_SYMBOL* routine = nullptr;
        return pgmexe_frame_pc(m_task, 1, &statement, &routine) == OK;
    }
    // Runs the rest of the program without stepping.
    int runToEnd()
    {
        // Stepping INTO was set by SetUp and would stop the run after each statement.
        EXPECT_EQ(setMode(PGM_MODE_CONT), OK);
        EXPECT_EQ(pgm_task_start(m_task), OK);
        return run();
    }
};

struct UnenteredMoveCase {
    const char* name;
    std::vector<std::vector<CursorMove>> cursorMoves; // each followed by a move onto the cursor object
    int32_t thenDestination;                          // 0: none
    // Values after exactly one step from the chosen place, which show that the statement there was
    // the one to run.
    float xAfterStep;
    float nAfterStep;
    float xAtEnd;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const UnenteredMoveCase& c, std::ostream* out)
{
    *out << c.name;
}

// The local's initial value is in place when the pointer's statement runs: the IF takes its THEN part, n gets 5.
const UnenteredMoveCase kUnenteredMoveCases[] = {
    {"FirstStatement", {{}}, 0, 1, 0, 11},
    {"InsideTheIf", {{{0, 1}, {kThenPart, 0}}}, 0, 0, 5, 10},
    {"MovedTwice", {{}, {{0, 1}, {kThenPart, 0}}}, 0, 0, 5, 10},
    {"ThenOneStatementOn", {{}}, PGM_PCDEST_NEXTSMT, 0, 0, 10},
    {"ThenRewound", {{}}, PGM_PCDEST_REWIND, 1, 0, 11},
};

class UnenteredMoves : public PointerIntoAnUnenteredRoutine,
                       public ::testing::WithParamInterface<UnenteredMoveCase> {};

TEST_P(UnenteredMoves, PutThePointerOnTheStatementAndTheNextStepRunsIt)
{
    const UnenteredMoveCase& c = GetParam();
    // Guards the precondition of the suite: with a frame in place the moves would test the
    // ordinary path.
    ASSERT_FALSE(hasFrame());
    const PGM_INFNODE* target = nullptr;
    // The first move has to enter main so that frame 1 exists for the check below; in the case
    // with two moves the second one then starts from an entered routine.
    for (const std::vector<CursorMove>& moves : c.cursorMoves) {
        target = statementAt("main", moves);
        ASSERT_EQ(move(PGM_PCDEST_OBJECT), OK);
        EXPECT_EQ(pointerStatement(), target);
    }
    if (c.thenDestination != 0) {
        ASSERT_EQ(move(c.thenDestination), OK);
    }
    // For InsideTheIf, x := 1 is skipped and this step runs n := start, giving x 0 and n 5; the
    // rest adds 10 to x. For ThenOneStatementOn the step only tests the IF, so both are still 0.
    EXPECT_EQ(step(), PGM_SUCC_STEP);
    EXPECT_EQ(numValue("x"), c.xAfterStep);
    EXPECT_EQ(numValue("n"), c.nAfterStep);
    EXPECT_EQ(runToEnd(), PGM_SUCC_EOMAIN) << m_log;
    EXPECT_EQ(numValue("x"), c.xAtEnd);
    // The same in each case, since n can get 5 only if start was initialised before the IF or its
    // body ran.
    EXPECT_EQ(numValue("n"), 5);
}

// These names are single words, so they can serve as test names as they are.
INSTANTIATE_TEST_SUITE_P(Cases, UnenteredMoves, ::testing::ValuesIn(kUnenteredMoveCases),
                         [](const ::testing::TestParamInfo<UnenteredMoveCase>& info) { return info.param.name; });

TEST_F(PointerIntoAnUnenteredRoutine, RefusedMovesLeaveTheRoutineUnentered)
{
    ASSERT_NO_FATAL_FAILURE(cursorIn("other", {}));
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "a routine no frame runs";
    ASSERT_NO_FATAL_FAILURE(cursorIn("main", {{0, 1}, {PGMEXE_PART_EXPR, 0}}));
    EXPECT_EQ(move(PGM_PCDEST_OBJECT), PGM_TELL_ILLPCMOVE) << "the condition of the IF";
    // A refused move must not enter main halfway, or the run below would start with a frame
    // already there.
    EXPECT_FALSE(hasFrame());
    EXPECT_EQ(runToEnd(), PGM_SUCC_EOMAIN) << "the program runs whole from its start " << m_log;
    // Main runs from the top, x := 1 and then x := x + 10, so neither refused move skipped a
    // statement.
    EXPECT_EQ(numValue("x"), 11);
    EXPECT_EQ(numValue("n"), 5);
}

} // namespace
} // namespace vq7::testing_support

namespace vq7::testing_support {
namespace {

struct StepIntoCase {
    const char* name;
    // Put directly behind the module name in the program text, so it needs its own brackets; an
    // empty string gives a module without attributes.
    const char* attributes;
    const char* frameAfterStep;
    float xAfterStep;
};

void PrintTo(const StepIntoCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case runs the same program, which differs only in the attributes of the module that holds
// work.
class SteppingIntoAModule : public MovingThePointer, public ::testing::WithParamInterface<StepIntoCase> {};

// Stepping INTO a call of a routine whose module hides it from steps runs the routine as one step.
TEST_P(SteppingIntoAModule, ANostepinOrNoviewModulesRoutineIsSteppedOver)
{
    const StepIntoCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(std::string("MODULE m\n  VAR num x;\n  PROC main()\n    x := 1;\n    work;\n"
                                             "    x := 3;\n  ENDPROC\nENDMODULE\nMODULE helper") +
                                 c.attributes + "\n  PROC work()\n    x := x + 10;\n    x := x + 20;\n  ENDPROC\n"
                                                "ENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_INTO), OK);
    // Steps up to the call in main, five at most. By then x := 1 has run, which is the base of the
    // expected values.
    for (int i = 0; i < 5 && statementKind() != PGMINF_PRCSMT; ++i)
        ASSERT_EQ(step(), PGM_SUCC_STEP) << i;
    ASSERT_EQ(statementKind(), PGMINF_PRCSMT);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(executeToStop(), PGM_SUCC_STEP) << "one step, however many statements the routine runs";
    PGM_TASKGETREQ frame{PGM_TASKGET_FRAME, 1, {0, 0, 0}, nullptr, nullptr};
    ASSERT_EQ(pgm_task_get(m_task, &frame), OK);
    // When the routine is stepped over, the pointer is back in main and x is 1 + 10 + 20 = 31. In
    // the plain module the step stops inside work before its first statement, and x is still 1.
    EXPECT_STREQ(frame.text, c.frameAfterStep);
    EXPECT_EQ(numValue("x"), c.xAfterStep);
}

// The last case is the counterpart: without attributes the step does go into the routine, so the
// other results are due to the attributes.
const StepIntoCase stepIntoCases[] = {
    {"Nostepin", "(NOSTEPIN)", "main", 31},
    {"Noview", "(NOVIEW)", "main", 31},
    {"SysmoduleAndNostepin", "(SYSMODULE, NOSTEPIN)", "main", 31},
    {"Plain", "", "work", 1},
};

INSTANTIATE_TEST_SUITE_P(Modules, SteppingIntoAModule, ::testing::ValuesIn(stepIntoCases),
                         [](const ::testing::TestParamInfo<StepIntoCase>& info) { return info.param.name; });

} // namespace
} // namespace vq7::testing_support
