/*
 * Drives the cursor that walks a loaded program as a tree of objects, and checks the status code
 * and the resting place after each move. Fixtures load a small module into the task, place the
 * cursor by module name and part code, then step, search, mark or limit it by windows. Later
 * groups read what the cursor stands on: its info record, expression elements, call arguments,
 * owner and path. The cursor belongs to the task, so each move starts where the last one ended and
 * the order of calls inside a test matters. The last groups place the cursor by displayed line and
 * walk a whole module forwards and backwards over the closing keywords.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmcursorinfo.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmvpt.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <cstring>
#include <utility>
#include <vector>

namespace vq7 {
namespace {

// Classes of the program-object model the tests meet.
constexpr int32_t MODULE_CLASS = 3;
constexpr int32_t VAR_CLASS = 5;
constexpr int32_t PROC_CLASS = 8;
constexpr int32_t LABEL_CLASS = 13;
constexpr int32_t ASSIGNMENT_CLASS = 21;
constexpr int32_t PROC_CALL_CLASS = 27;
constexpr int32_t REQUIRED_ARGUMENT_CLASS = 30;
constexpr int32_t DECLARATION_VALUE_CLASS = 32;
constexpr int32_t EXPRESSION_PLACE_CLASS = 33;
constexpr int32_t DECLARED_NAME_CLASS = 36;
constexpr int32_t RAISE_CLASS = 15;

// Part codes.
constexpr int32_t DATA_PART = 7;
// Part codes and class codes are separate number spaces that overlap: 8 is both a procedure's
// class and the routine part, and 14 is both the statements part and, further down, the class of
// RETURN. Compare a node's objectClass with the first group and its part with this one.
constexpr int32_t ROUTINE_PART = 8;
constexpr int32_t NAME_PART = 6;
constexpr int32_t VALUE_PART = 12;
constexpr int32_t STATEMENTS_PART = 14;
constexpr int32_t ERROR_PART = 16;

// Keeps one module loaded for navigation tests and wraps the cursor calls they share. The two
// query helpers return -1 when there is no cursor, a value none of the class or part constants
// uses, so a test can expect an absent cursor without touching a null node.
class ObjectCursor : public testing_support::ConfiguredTask {
protected:
    void SetUp() override
    {
        ConfiguredTask::SetUp();
        // The tests rely on this exact shape. counter has no initial value while start and offset
        // have one; main holds a label, an assignment and a call in that order, then an error
        // handler with one statement; helper has a parameter but no statements. Adding or moving a
        // line changes expected positions, neighbours and display lines in several tests.
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                     "  VAR num counter;\n"
                                     "  VAR num start := 1;\n"
                                     "  VAR num offset := 2;\n"
                                     "  PROC main()\n"
                                     "  top:\n"
                                     "    counter := start + 1;\n"
                                     "    helper offset * 2;\n"
                                     "  ERROR\n"
                                     "    RAISE 2;\n"
                                     "  ENDPROC\n"
                                     "  PROC helper(num value)\n"
                                     "  ENDPROC\n"
                                     "ENDMODULE\n"));
    }
    int toModule(const char* name)
    {
        // The reference starts zeroed, so only the name selects the module. The copy is unchecked,
        // so the name has to fit the field of PGM_SYMREF.
        PGM_SYMREF ref {};
        std::strcpy(ref.name, name);
        return pgm_cursor_to_module(m_task, &ref);
    }
    int32_t currentClass()
    {
        const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
        return node != nullptr ? node->objectClass : -1;
    }
    int32_t currentPart()
    {
        const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
        return node != nullptr ? node->part : -1;
    }
    // The cursor on the first statement of main.
    void toFirstStatement()
    {
        // ASSERT macros return only from the function they stand in, so callers wrap this helper
        // in ASSERT_NO_FATAL_FAILURE to stop as well. Entering the statements part without a name
        // lands on the first element of the list, here the label top.
        ASSERT_EQ(toModule("m"), 0);
        ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "main"), 0);
        ASSERT_EQ(pgm_cursor_to_part(m_task, STATEMENTS_PART, nullptr), 0);
    }
};

// Separates two refusals: with no cursor a step reports that there is no object, while on the
// module, the outermost level, there is an object but nowhere to go. A refused step and an unknown
// module name are different codes too.
TEST_F(ObjectCursor, SteppingOutFromTheFirstLevelIsRefused)
{
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT), PGM_TELL_NOOBJ);
    ASSERT_EQ(toModule("m"), 0);
    EXPECT_EQ(currentClass(), MODULE_CLASS);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT), PGM_TELL_CANTSTEP);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), PGM_TELL_CANTSTEP);
    EXPECT_EQ(currentClass(), MODULE_CLASS);
    EXPECT_EQ(toModule("nosuch"), PGM_TELL_UNKMODNAM);
}

// Stepping in lands on the module's name, not on its first declaration. From there four steps go
// name, counter, start, offset, main, so a step crosses from the data part into the routine part
// without leaving the level.
TEST_F(ObjectCursor, SteppingWalksThePartsInTheirOrder)
{
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_IN), 0);
    EXPECT_EQ(currentClass(), DECLARED_NAME_CLASS);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    EXPECT_EQ(currentClass(), VAR_CLASS);
    EXPECT_EQ(currentPart(), DATA_PART);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    EXPECT_EQ(currentClass(), PROC_CLASS);
    // Going back from main reaches offset, the last data declaration, so the crossing between
    // parts works in both directions.
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_PREV), 0);
    EXPECT_EQ(currentClass(), VAR_CLASS);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT), 0);
    EXPECT_EQ(currentClass(), MODULE_CLASS);
}

// The statements and the error handler are separate parts, but stepping treats them as neighbours:
// after label, assignment and call, the next step enters the handler's list, and one step back
// returns to the call.
TEST_F(ObjectCursor, NextFromTheLastStatementGoesToTheErrorHandler)
{
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    EXPECT_EQ(currentClass(), LABEL_CLASS);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    EXPECT_EQ(currentClass(), ASSIGNMENT_CLASS);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    EXPECT_EQ(currentClass(), PROC_CALL_CLASS);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    EXPECT_EQ(currentClass(), RAISE_CLASS);
    EXPECT_EQ(currentPart(), ERROR_PART);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_PREV), 0);
    EXPECT_EQ(currentClass(), PROC_CALL_CLASS);
}

TEST_F(ObjectCursor, PartsThatAreAbsentOrUnknownAreTold)
{
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, DATA_PART, "counter"), 0);
    EXPECT_EQ(currentClass(), VAR_CLASS);
    // counter is declared without a value, so a variable can have this part but this one does not.
    // Part 9 on the next line gets another code, because a variable has no such part at all.
    EXPECT_EQ(pgm_cursor_to_part(m_task, VALUE_PART, nullptr), PGM_TELL_CHDNOTPRES);
    EXPECT_EQ(pgm_cursor_to_part(m_task, 9, nullptr), PGM_TELL_CHDNOTOBJ);
    // Data declarations are looked up by name from the module, so the cursor has to leave counter
    // before it can go to start.
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, DATA_PART, "start"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, VALUE_PART, nullptr), 0);
    EXPECT_EQ(currentClass(), DECLARATION_VALUE_CLASS);
    // The value of a declaration is a leaf; asking it for a part is told as an atomic object
    // rather than as an absent part.
    EXPECT_EQ(pgm_cursor_to_part(m_task, VALUE_PART, nullptr), PGM_TELL_ATOMICOBJ);

    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    // On a label the value part gets yet another code than on a variable that lacks one, while the
    // name part can be entered.
    EXPECT_EQ(pgm_cursor_to_part(m_task, VALUE_PART, nullptr), PGM_TELL_NOTOBJCHD);
    ASSERT_EQ(pgm_cursor_to_part(m_task, NAME_PART, nullptr), 0);
    EXPECT_EQ(currentClass(), DECLARED_NAME_CLASS);

    ASSERT_EQ(toModule("m"), 0);
    EXPECT_EQ(pgm_cursor_to_part(m_task, DATA_PART, "nosuch"), PGM_TELL_UNKDDNNAM);
    EXPECT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "nosuch"), PGM_TELL_UNKRDNNAM);
    ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "helper"), 0);
    // The routine exists but its statement list is empty, which is told as an absent part and not
    // as a successful move to nothing.
    EXPECT_EQ(pgm_cursor_to_part(m_task, STATEMENTS_PART, nullptr), PGM_TELL_CHDNOTPRES);
}

// Marks are numbered 1 to 8, and the numbers just outside, 0 and 9, are refused both for going to
// a mark and for setting one. A number in range that was never set has its own code.
TEST_F(ObjectCursor, MarksOutsideOneToEightOrUnsetAreRefusedAndASetMarkIsFoundAgain)
{
    EXPECT_EQ(pgm_cursor_to_mark(m_task, 0), PGM_TELL_NOSUCHMARK);
    EXPECT_EQ(pgm_cursor_to_mark(m_task, 9), PGM_TELL_NOSUCHMARK);
    EXPECT_EQ(pgm_cursor_set_mark(m_task, 9), PGM_TELL_NOSUCHMARK);
    EXPECT_EQ(pgm_cursor_to_mark(m_task, 3), PGM_TELL_MARKNOTSET);

    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    PGM_INFNODE* marked = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    // The object pointer is kept before the cursor leaves, so that the return can be compared by
    // identity and not only by class.
    ASSERT_EQ(pgmpos_current(m_task, &marked, &holder, &part), 1);
    ASSERT_EQ(pgm_cursor_set_mark(m_task, 3), 0);
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_to_mark(m_task, 3), 0);
    PGM_INFNODE* object = nullptr;
    ASSERT_EQ(pgmpos_current(m_task, &object, &holder, &part), 1);
    EXPECT_EQ(object, marked);
    EXPECT_EQ(part, STATEMENTS_PART);
    EXPECT_EQ(currentClass(), ASSIGNMENT_CLASS);
    // Stepping back from the restored place reaches the label, which shows that the mark brings
    // back the place in the statement list as well as the object.
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_PREV), 0);
    EXPECT_EQ(currentClass(), LABEL_CLASS);
}

TEST_F(ObjectCursor, ANameOnlyInsideAnArgumentIsFoundInTheCallsArgumentPart)
{
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "main"), 0);
    // The direction argument is 0 for forward and 1 for backward. The capitals match the
    // lower-case name in the program, so names are compared without regard to case.
    ASSERT_EQ(pgm_cursor_find(m_task, 0, "OFFSET"), 0);
    EXPECT_EQ(currentClass(), EXPRESSION_PLACE_CLASS);
    EXPECT_EQ(currentPart(), VALUE_PART);
    // offset appears in main only within the argument offset * 2. The cursor therefore stands on
    // the argument's expression, whose parents lead through the argument to the call; the asserts
    // guard each parent before it is followed.
    const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
    ASSERT_NE(node->parent, nullptr);
    EXPECT_EQ(node->parent->objectClass, REQUIRED_ARGUMENT_CLASS);
    ASSERT_NE(node->parent->parent, nullptr);
    EXPECT_EQ(node->parent->parent->objectClass, PROC_CALL_CLASS);
    // Backward from there the declaration of the name comes first.
    ASSERT_EQ(pgm_cursor_find(m_task, 1, "offset"), 0);
    EXPECT_EQ(currentClass(), DECLARED_NAME_CLASS);
    EXPECT_EQ(pgm_cursor_current(m_task)->parent->objectClass, VAR_CLASS);
}

// A failed search in either direction must put the cursor back on its starting object, because the
// search may pass many objects before it gives up.
TEST_F(ObjectCursor, ANameNotFoundLeavesTheCursorWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    EXPECT_EQ(pgm_cursor_find(m_task, 0, "nowhere"), PGM_TELL_NAMNOTFND);
    EXPECT_EQ(currentClass(), LABEL_CLASS);
    EXPECT_EQ(pgm_cursor_find(m_task, 1, "nowhere"), PGM_TELL_NAMNOTFND);
    EXPECT_EQ(currentClass(), LABEL_CLASS);
}

// Each limit pairs a window kind with the node it belongs to, and a step that would leave it is
// told as outside the window. The limits are passed with each call, so the same cursor can be
// tried against several windows in turn.
TEST_F(ObjectCursor, WindowLimitsKeepStepsInsideTheWindow)
{
    ASSERT_EQ(toModule("m"), 0);
    // The module is the head of its own list, so the list head's item gives the node that the
    // limit needs.
    const PGM_INFNODE* moduleNode = pgm_cursor_current(m_task)->listHead->item;
    const PGM_CURSORLIMIT wholeModule {PGM_WINDOW_MOD, moduleNode};
    // Without limits the same two steps from the module are refused as impossible steps; with a
    // window given, the window's code is told instead.
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT, &wholeModule, 1), PGM_TELL_OUTWINDOW);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, &wholeModule, 1), PGM_TELL_OUTWINDOW);

    ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "main"), 0);
    PGM_INFNODE* routine = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    ASSERT_EQ(pgmpos_current(m_task, &routine, &holder, &part), 1);
    const PGM_CURSORLIMIT oneRoutine {PGM_WINDOW_RTN, routine};
    // helper follows main in the module, so this step would succeed without the limit. The refusal
    // comes from the window alone.
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, &oneRoutine, 1), PGM_TELL_OUTWINDOW);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT, &oneRoutine, 1), PGM_TELL_OUTWINDOW);

    const PGM_CURSORLIMIT statements {PGM_WINDOW_SMTS, routine};
    const PGM_CURSORLIMIT body {PGM_WINDOW_BODY, routine};
    ASSERT_EQ(pgm_cursor_to_part(m_task, STATEMENTS_PART, nullptr), 0);
    // The label is the first statement, so a step back would leave the list; the body window
    // likewise forbids stepping out to the routine itself.
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_PREV, &statements, 1), PGM_TELL_OUTWINDOW);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_OUT, &body, 1), PGM_TELL_OUTWINDOW);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, &statements, 1), 0);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, &statements, 1), 0);
    EXPECT_EQ(currentClass(), PROC_CALL_CLASS);
    // The statement window ends at the call. The same step succeeds under the body window below,
    // which also covers the error handler.
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, &statements, 1), PGM_TELL_OUTWINDOW);
    // The body window goes on into the error handler, its last list, and stops after it.
    const PGM_CURSORLIMIT both[] = {oneRoutine, body};
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, both, 2), 0);
    EXPECT_EQ(currentClass(), RAISE_CLASS);
    EXPECT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT, both, 2), PGM_TELL_OUTWINDOW);
    // counter is named only in its declaration and in the assignment, both before RAISE. The
    // forward search does not wrap round to them, and the cursor stays.
    EXPECT_EQ(pgm_cursor_find(m_task, 0, "counter", both, 2), PGM_TELL_NAMNOTFND);
    EXPECT_EQ(currentClass(), RAISE_CLASS);
}

using ErrorPosition = testing_support::ConfiguredTask;

// Linking fails because TRUE is assigned to a num. Before the link there is no error position to
// go to; afterwards the cursor can be placed on it, or the position can be described without any
// cursor.
TEST_F(ErrorPosition, TheCursorGoesToTheStatementTheLinkerRefused)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                 "  PROC main()\n"
                                 "    VAR num count;\n"
                                 "    count := 1;\n"
                                 "    count := TRUE;\n"
                                 "  ENDPROC\n"
                                 "ENDMODULE\n"));
    EXPECT_EQ(pgm_cursor_to_error(m_task), PGM_TELL_NOERR);
    PGM_POSITION position {};
    EXPECT_EQ(pgmpos_walk_error(m_task, &position), 0);
    PGM_ERROR error {};
    // Standard output is captured around the link only to keep its messages out of the test's
    // output; the text is thrown away.
    testing::internal::CaptureStdout();
    ASSERT_EQ(pgm_task_link(m_task, 0, &error), PGM_TELL_IKTERROR);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(pgm_cursor_to_error(m_task), 0);
    const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
    // The cursor may land on a part inside the refused statement, so the loop climbs the parents
    // until it meets the assignment, or ends on null if there is none.
    while (node != nullptr && node->objectClass != ASSIGNMENT_CLASS)
        node = node->parent;
    ASSERT_NE(node, nullptr);
    // The second assignment of the list.
    ASSERT_NE(node->predecessor, nullptr);
    // A predecessor that is also the list head means the node is the second of its list, so it is
    // count := TRUE and not the valid assignment before it.
    EXPECT_EQ(node->predecessor, node->listHead);

    pgm_cursor_clear(m_task);
    ASSERT_EQ(pgmpos_walk_error(m_task, &position), 1);
    EXPECT_EQ(position.code, 1) << "in a routine";
    EXPECT_EQ(position.owner->kind, PGMINF_PRCRDN);
    EXPECT_EQ(pgm_cursor_current(m_task), nullptr) << "describing the error position leaves the cursor";
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

constexpr int32_t NO_WINDOW = 0;

// Each row sets a window and asks for its first object (first is 1) or its last (first is 0). For
// example, the last object of the statement window is the call, but that of the body window is
// RAISE, since the body includes the error handler.
TEST_F(ObjectCursor, AWindowPlacesTheCursorOnItsFirstOrLastObject)
{
    PGM_INFNODE* m = module(1);
    // By the order in the source, the list in word 3 starts with main, followed by helper.
    const PGM_INFNODE* main = m->word[3].list->item;
    const struct {
        int32_t kind;
        int first;
        int status;
        int32_t objectClass;
    } cases[] = {
        {NO_WINDOW, 1, PGM_TELL_NOWIN, -1},
        {PGM_WINDOW_MOD, 1, 0, MODULE_CLASS},
        {PGM_WINDOW_MDD, 1, 0, VAR_CLASS},
        {PGM_WINDOW_RTN, 0, 0, PROC_CLASS},
        {PGM_WINDOW_SMTS, 1, 0, LABEL_CLASS},
        {PGM_WINDOW_SMTS, 0, 0, PROC_CALL_CLASS},
        {PGM_WINDOW_BODY, 1, 0, LABEL_CLASS},
        {PGM_WINDOW_BODY, 0, 0, RAISE_CLASS},
        {PGM_WINDOW_ESMTS, 1, 0, RAISE_CLASS},
        {PGM_WINDOW_RDD, 1, PGM_TELL_EMPTYWIN, -1},
    };
    for (const auto& c : cases) {
        // Clearing first makes a refused placement visible as class -1 instead of the previous
        // row's object. Only the cursor is cleared and no row removes a window, so the row without
        // a window has to stay first.
        pgm_cursor_clear(m_task);
        if (c.kind != NO_WINDOW) {
            // Window kinds from PGM_WINDOW_RTN upwards belong to a routine and are given main;
            // lower kinds concern the module and get null. This depends on the numeric order of
            // the kinds.
            ASSERT_EQ(pgmvpt_set_window(m_task, c.kind, m, c.kind >= PGM_WINDOW_RTN ? main : nullptr), 0) << c.kind;
        }
        EXPECT_EQ(pgm_cursor_to_window(m_task, c.first), c.status) << c.kind << " " << c.first;
        EXPECT_EQ(currentClass(), c.objectClass) << c.kind << " " << c.first;
    }

    // The last data declaration of the module, and the first one's neighbour, are the same object.
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_MDD, m, nullptr), 0);
    ASSERT_EQ(pgm_cursor_to_window(m_task, 0), 0);
    PGM_INFNODE* last = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    ASSERT_EQ(pgmpos_current(m_task, &last, &holder, &part), 1);
    EXPECT_STREQ(last->word[0].sym->name, "offset");
}

// The position request keeps steps and name searches inside the windows of the current viewport that it names.
TEST_F(ObjectCursor, APositionRequestStepsInsideTheViewportWindowsItNames)
{
    PGM_INFNODE* m = module(1);
    // Unlike the limits in the earlier test, the window is stored in the viewport, and the request
    // below only names the kinds that apply.
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_SMTS, m, m->word[3].list->item), 0);
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_POS;
    request.destination = PGM_OBJDEST_STEPPREV;
    request.window[0] = PGM_WINDOW_NONE;
    request.window[2] = PGM_WINDOW_SMTS;
    // The label is the first statement, so the previous step would leave the statement window and
    // the cursor has to stay.
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_OUTWINDOW);
    EXPECT_EQ(currentClass(), LABEL_CLASS);
    request.destination = PGM_OBJDEST_NAMENEXT;
    std::strcpy(request.text, "counter");
    EXPECT_EQ(pgm_obj_set(m_task, &request), 0) << "a name inside the window";
    std::strcpy(request.text, "helper");
    // The viewport was given the statement window together with main, and naming the routine
    // window here bounds the search by main.
    request.window[2] = PGM_WINDOW_RTN;
    EXPECT_EQ(pgm_obj_set(m_task, &request), 0) << "the call in main";
    // The routine name in a call has class 37, one above the class of a name in a declaration.
    // That tells the call in main from the declaration of helper, where the last search ends.
    EXPECT_EQ(currentClass(), DECLARED_NAME_CLASS + 1);
    // The request is unchanged, but the search now starts from the name just found. Nothing after
    // it in main is called helper, so it fails until the window is dropped.
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_NAMNOTFND) << "the routine helper lies outside main";
    request.window[2] = 0;
    EXPECT_EQ(pgm_obj_set(m_task, &request), 0) << "without a window the routine is found";
    EXPECT_EQ(currentClass(), DECLARED_NAME_CLASS);
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

// Must stay equal to DECLARED_NAME_CLASS above, as both stand for the same class.
constexpr int32_t DECLARED_NAME = 36;

// Reuses the module and the helpers of ObjectCursor to check what is reported about the object
// under the cursor.
class CursorInfo : public ObjectCursor {
protected:
    PGM_CURSORINFO info(char* buffer = nullptr, int32_t capacity = 0, int* status = nullptr)
    {
        // The record starts zeroed, so a field the call leaves alone reads as 0 or an empty
        // string. The result code is handed out only when the caller passes a status pointer.
        PGM_CURSORINFO out {};
        const int result = pgm_cursor_info(m_task, buffer, capacity, &out);
        if (status != nullptr)
            *status = result;
        return out;
    }
    // The cursor on the value of the assignment in main.
    void toAssignedValue()
    {
        ASSERT_NO_FATAL_FAILURE(toFirstStatement());
        ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
        ASSERT_EQ(pgm_cursor_to_part(m_task, VALUE_PART, nullptr), 0);
    }
};

// With no cursor the info record stays empty, while the expression and call queries answer with
// the codes they also use when the cursor is on something unsuitable.
TEST_F(CursorInfo, WithoutACursorEveryOutputIsEmpty)
{
    const PGM_CURSORINFO out = info();
    EXPECT_EQ(out.objectClass, 0);
    EXPECT_EQ(out.textTag, PGM_INFOTEXT_NONE);
    EXPECT_EQ(out.partCount, 0);
    PGM_EXPELEMENT element {};
    EXPECT_EQ(pgm_exp_element(m_task, 1, &element), PGM_TELL_NOEXPPART);
    PGM_CURSORCALLINFO call {};
    EXPECT_EQ(pgm_cursor_callinfo(m_task, &call), PGM_TELL_NOTRTNCAL);
}

TEST_F(CursorInfo, AStatementTellsItsPartsParentAndPlaceInItsList)
{
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    const PGM_CURSORINFO out = info();
    EXPECT_EQ(out.objectClass, ASSIGNMENT_CLASS);
    EXPECT_EQ(out.parentClass, PROC_CLASS);
    EXPECT_EQ(out.part, STATEMENTS_PART);
    // Positions count from 1: the assignment follows the label and precedes the call, so it is 2
    // of 3. The error handler's statement is not counted in that length.
    EXPECT_EQ(out.position, 2);
    EXPECT_EQ(out.length, 3);
    ASSERT_GT(out.partCount, 0);
    int held = 0;
    // Adding up the held entries counts the parts that are present, whatever order the parts are
    // listed in.
    for (int i = 0; i < out.partCount; ++i)
        held += out.held[i];
    EXPECT_EQ(held, 2) << "the target and the value";
}

TEST_F(CursorInfo, AnExpressionGivesItsTextTypeAndElements)
{
    ASSERT_NO_FATAL_FAILURE(toAssignedValue());
    // Six bytes hold five characters and the terminator, so start+1 is cut to start in the buffer
    // while the record itself keeps the whole text.
    char buffer[6] = {};
    const PGM_CURSORINFO out = info(buffer, sizeof buffer);
    EXPECT_EQ(out.objectClass, EXPRESSION_PLACE_CLASS);
    EXPECT_EQ(out.textTag, PGM_INFOTEXT_HELD | PGM_INFOTEXT_BUFFER);
    EXPECT_STREQ(out.text, "start+1");
    EXPECT_STREQ(buffer, "start") << "cut to the caller's capacity";
    EXPECT_EQ(out.expressionKind, 8) << "a binary operator";
    EXPECT_STREQ(out.typeName.name, "num");

    const struct {
        int32_t n;
        int status;
        int32_t kind;
        const char* name;
    } elements[] = {
        {1, 0, PGM_EXPELEM_OPERATOR, ""},
        {2, 0, PGM_EXPELEM_OPERAND, "start"},
        {3, 0, PGM_EXPELEM_OPERAND, ""},
        {4, PGM_TELL_ILLINDEX, 0, ""},
        {0, PGM_TELL_ILLINDEX, 0, ""},
    };
    // Elements are numbered from 1 with the operator before its operands: +, start, 1. The literal
    // is an operand with an empty name. Indexes 0 and 4 lie just outside and leave the zeroed
    // element untouched.
    for (const auto& c : elements) {
        PGM_EXPELEMENT element {};
        EXPECT_EQ(pgm_exp_element(m_task, c.n, &element), c.status) << c.n;
        EXPECT_EQ(element.kind, c.kind) << c.n;
        EXPECT_STREQ(element.name.name, c.name) << c.n;
    }
    pgm_cursor_clear(m_task);
    PGM_EXPELEMENT element {};
    EXPECT_EQ(pgm_exp_element(m_task, 1, &element), PGM_TELL_NOEXPPART) << "clearing the cursor ends the selection";
}

TEST_F(CursorInfo, DeclarationsAndNamesTellTheirSymbol)
{
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, DATA_PART, "offset"), 0);
    PGM_CURSORINFO out = info();
    EXPECT_EQ(out.objectClass, VAR_CLASS);
    EXPECT_STREQ(out.objectName.name, "offset");
    EXPECT_EQ(out.objectPath.block, PGM_BLOCK_MOD);
    EXPECT_STREQ(out.objectPath.modnam.name, "m");
    EXPECT_STREQ(out.typeName.name, "num");
    // offset is the third data declaration; the name before the declarations and the routines
    // after them are not part of this count.
    EXPECT_EQ(out.position, 3);

    ASSERT_EQ(pgm_cursor_to_part(m_task, NAME_PART, nullptr), 0);
    out = info();
    EXPECT_EQ(out.objectClass, DECLARED_NAME);
    EXPECT_EQ(out.textTag, PGM_INFOTEXT_NAME);
    EXPECT_STREQ(out.text, "offset");
}

TEST_F(CursorInfo, ACallTellsItsRoutineAndTheParametersOfItsArguments)
{
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    PGM_CURSORCALLINFO call {};
    // The assignment comes just before the call and is refused, so the query does not look ahead
    // to the next statement.
    EXPECT_EQ(pgm_cursor_callinfo(m_task, &call), PGM_TELL_NOTRTNCAL);
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    ASSERT_EQ(pgm_cursor_callinfo(m_task, &call), 0);
    EXPECT_STREQ(call.routine.name, "helper");
    EXPECT_STREQ(call.module.name, "m");
    ASSERT_EQ(call.count, 1);
    // Parameter numbers count from 1, so the single argument belongs to the first parameter of
    // helper.
    EXPECT_EQ(call.args[0].parnum, 1);
    EXPECT_EQ(call.args[0].altnum, 0);
    const PGM_CURSORINFO out = info();
    EXPECT_EQ(out.textTag, PGM_INFOTEXT_ROUTINE);
    EXPECT_EQ(out.routine.block, PGM_BLOCK_MODRTN);
    EXPECT_STREQ(out.routine.rtnnam.name, "helper");
}

class CursorComment : public testing_support::ConfiguredTask {
};

TEST_F(CursorComment, ACommentIsCopiedWholeOrCutToTheBuffer)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                 "  PROC main()\n"
                                 "    Stop;\n"
                                 "    !a comment\n"
                                 "  ENDPROC\n"
                                 "ENDMODULE\n"));
    PGM_SYMREF name {};
    std::strcpy(name.name, "m");
    ASSERT_EQ(pgm_cursor_to_module(m_task, &name), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "main"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, STATEMENTS_PART, nullptr), 0);
    // The comment is a statement of its own in the list, reached by one step from Stop.
    ASSERT_EQ(pgm_cursor_step(m_task, PGM_CURSOR_NEXT), 0);
    // The text has nine characters without its exclamation mark. Capacity 10 is the exact fit with
    // the terminator; capacity 9 leaves room for eight characters and turns the status into the
    // buffer-full code, though the cut text is still delivered.
    const struct {
        int32_t capacity;
        int status;
        const char* text;
    } cases[] = {
        {32, 0, "a comment"},
        {10, 0, "a comment"},
        {9, PGM_SUCC_COMBUFFULL, "a commen"},
    };
    for (const auto& c : cases) {
        char buffer[32] = {};
        PGM_CURSORINFO out {};
        EXPECT_EQ(pgm_cursor_info(m_task, buffer, c.capacity, &out), c.status) << c.capacity;
        EXPECT_EQ(out.textTag, PGM_INFOTEXT_BUFFER);
        EXPECT_STREQ(buffer, c.text) << c.capacity;
    }
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

using Positions = ObjectCursor;

// Each row moves from the module to a routine, a part, or both, and checks the described position.
// The code is 0 outside routines, 1 in a routine and 3 in its error handler; the owner is the
// routine once one is entered, otherwise the module.
TEST_F(Positions, APositionTellsItsOwnerAndWhereInARoutineItLies)
{
    PGM_INFNODE* m = module(1);
    const PGM_INFNODE* main = m->word[3].list->item;
    const PGM_INFNODE* helper = m->word[3].list->next->item;
    const struct {
        const char* routine;
        int32_t part;
        const char* element;
        int32_t code;
        const PGM_INFNODE* owner;
        int32_t at;
    } cases[] = {
        {nullptr, 0, nullptr, 0, m, 0},
        {nullptr, DATA_PART, "offset", 0, m, DATA_PART},
        {"main", 0, nullptr, 1, main, ROUTINE_PART},
        {"main", STATEMENTS_PART, nullptr, 1, main, STATEMENTS_PART},
        {"main", ERROR_PART, nullptr, 3, main, ERROR_PART},
        {"helper", 0, nullptr, 1, helper, ROUTINE_PART},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(toModule("m"), 0);
        if (c.routine != nullptr) {
            ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, c.routine), 0);
        }
        if (c.part != 0) {
            // The element name is null for statements and handlers, which are entered at their
            // first element, and is given only for the data declaration.
            ASSERT_EQ(pgm_cursor_to_part(m_task, c.part, c.element), 0) << c.part;
        }
        PGM_POSITION position {};
        ASSERT_EQ(pgmpos_find(m_task, &position), 1);
        EXPECT_EQ(position.code, c.code) << c.part;
        EXPECT_EQ(position.owner, c.owner) << c.part;
        EXPECT_EQ(position.part, c.at) << c.part;
    }
    pgm_cursor_clear(m_task);
    PGM_POSITION position {};
    EXPECT_EQ(pgmpos_find(m_task, &position), 0);
    EXPECT_EQ(position.object, nullptr);
}

void collect(void* context, const PGM_POSLEVEL& level)
{
    // The context has to be the address of a vector of PGM_POSLEVEL, as the walks below pass it;
    // the cast cannot check this. The level is copied, so it stays readable after the callback
    // returns.
    static_cast<std::vector<PGM_POSLEVEL>*>(context)->push_back(level);
}

TEST_F(Positions, AMarkIsWalkedLevelByLevelWithoutMovingTheCursor)
{
    ASSERT_EQ(toModule("m"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "main"), 0);
    ASSERT_EQ(pgm_cursor_to_part(m_task, ERROR_PART, nullptr), 0);
    std::vector<int32_t> path;
    PGM_POSITER iterator {};
    PGM_POSLEVEL level {};
    // A zeroed iterator starts the walk, and levels arrive from the outermost inwards: the module
    // with part 0, then main, then the handler's statement.
    while (pgmpos_prev(m_task, &iterator, &level))
        path.push_back(level.part);
    EXPECT_EQ(path, (std::vector<int32_t> {0, ROUTINE_PART, ERROR_PART}));
    // This reads level after the call that ended the loop, so it counts on that last call leaving
    // the level of RAISE in place.
    const PGM_INFNODE* raise = level.object;
    ASSERT_EQ(pgm_cursor_set_mark(m_task, 1), 0);

    // The cursor is moved away from the marked object first, so the walk can only get RAISE from
    // the mark, and a moved cursor would show.
    ASSERT_NO_FATAL_FAILURE(toFirstStatement());
    std::vector<PGM_POSLEVEL> walked;
    ASSERT_EQ(pgmpos_walk_obj(m_task, 1, collect, &walked), 0);
    ASSERT_EQ(walked.size(), 3U);
    EXPECT_EQ(walked.back().object, raise);
    EXPECT_EQ(walked.back().part, ERROR_PART);
    EXPECT_EQ(currentClass(), LABEL_CLASS) << "the cursor stays";

    walked.clear();
    // Walking an unset mark succeeds without calling back, unlike moving the cursor to one, which
    // is refused. A number out of range is refused here as well.
    EXPECT_EQ(pgmpos_walk_obj(m_task, 2, collect, &walked), 0);
    EXPECT_TRUE(walked.empty());
    EXPECT_EQ(pgmpos_walk_obj(m_task, 9, collect, &walked), PGM_TELL_NOSUCHMARK);
    EXPECT_EQ(pgmpos_walk(m_task, collect, &walked), 0) << "no error position";
    EXPECT_TRUE(walked.empty());
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

TEST_F(ObjectCursor, ALineOfTheWindowPlacesTheCursorOnTheObjectItShows)
{
    PGM_INFNODE* m = module(1);
    const PGM_INFNODE* main = m->word[3].list->item;
    EXPECT_EQ(pgm_cursor_to_line(m_task, 1), PGM_TELL_NOWIN);
    ASSERT_EQ(pgmvpt_set_size(m_task, 10), 0);
    ASSERT_EQ(pgmvpt_set_window(m_task, PGM_WINDOW_RTN, m, main), 0);
    const struct {
        int32_t line;
        int status;
        int32_t objectClass;
    } cases[] = {
        {1, 0, PROC_CLASS},
        {3, 0, ASSIGNMENT_CLASS},
        {4, 0, PROC_CALL_CLASS},
        {6, 0, RAISE_CLASS},
        {0, PGM_TELL_LINOUTVP, RAISE_CLASS},
        {11, PGM_TELL_LINOUTVP, RAISE_CLASS},
        {9, PGM_TELL_NOVPOBJ, RAISE_CLASS},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pgm_cursor_to_line(m_task, c.line), c.status) << c.line;
        EXPECT_EQ(currentClass(), c.objectClass) << c.line << ": a refused line keeps the cursor";
    }
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

constexpr int32_t CLOSING_CLASS = 2;
constexpr int32_t RETURN_CLASS = 14;
constexpr int32_t CLOSING_PART = 1;
constexpr int32_t THEN_PART = 23;

// Pre-order walks over routines whose statements hold no parts, so that each step is one object or keyword.
class ClosingKeywordWalk : public testing_support::ConfiguredTask {
protected:
    void SetUp() override
    {
        ConfiguredTask::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE w\n  VAR num x;\n  PROC p()\n    IF x > 0 THEN\n      RETURN;\n"
                                     "    ENDIF\n    RETURN;\n  ENDPROC\n  PROC q()\n    RETURN;\n  ENDPROC\n"
                                     "ENDMODULE\n"));
        PGM_SYMREF ref {};
        std::strcpy(ref.name, "w");
        ASSERT_EQ(pgm_cursor_to_module(m_task, &ref), 0);
        ASSERT_EQ(pgm_cursor_to_part(m_task, ROUTINE_PART, "p"), 0);
        ASSERT_EQ(pgm_cursor_to_part(m_task, STATEMENTS_PART, nullptr), 0);
        // The first statement of p is the IF, so its THEN part can be entered directly; the walks
        // start on the RETURN inside it.
        ASSERT_EQ(pgm_cursor_to_part(m_task, THEN_PART, nullptr), 0);
    }
    // As the test terminal's obj_forward and obj_backward.
    int forward()
    {
        // Children come first, then the next sibling, then the next sibling of the nearest parent
        // that has one. From ENDIF, for instance, stepping in and on both fail, stepping out
        // reaches the IF, and the next step gives the RETURN after it. On failure the cursor is
        // not restored; it has climbed to the outermost object.
        if (step(PGM_CURSOR_IN) == 0)
            return 0;
        while (step(PGM_CURSOR_NEXT) != 0) {
            if (step(PGM_CURSOR_OUT) != 0)
                return PGM_TELL_CANTSTEP;
        }
        return 0;
    }
    int backward()
    {
        // Reverses the forward order: an object without a predecessor gives way to its parent.
        // Otherwise the loop goes down to the last child of the last child, so going back from the
        // header of q enters p and ends on its ENDPROC.
        if (step(PGM_CURSOR_PREV) != 0)
            return step(PGM_CURSOR_OUT);
        while (step(PGM_CURSOR_IN) == 0) {
            while (step(PGM_CURSOR_NEXT) == 0) {
            }
        }
        return 0;
    }
    int step(int32_t direction) { return pgm_cursor_step(m_task, direction, nullptr, 0); }
    std::pair<int32_t, int32_t> place()
    {
        // Needs a cursor, since the node is read without a test for null.
        const PGM_CURSORNODE* node = pgm_cursor_current(m_task);
        return {node->objectClass, node->part};
    }
};

// Walks the table forwards and then backwards over the same places. Each closing keyword must be
// met once on the way, after the last statement it closes and before whatever follows.
TEST_F(ClosingKeywordWalk, StepsStandOnTheClosingKeywordsOfStatementsAndRoutinesBothWays)
{
    struct Place {
        int32_t objectClass;
        int32_t part;
        const char* what;
    };
    const Place walk[] = {
        {RETURN_CLASS, THEN_PART, "the last statement of the IF body"},
        {CLOSING_CLASS, CLOSING_PART, "ENDIF"},
        {RETURN_CLASS, STATEMENTS_PART, "the statement after the IF"},
        {CLOSING_CLASS, CLOSING_PART, "ENDPROC"},
        {PROC_CLASS, ROUTINE_PART, "the next routine's header"},
    };
    const size_t count = sizeof walk / sizeof walk[0];
    for (size_t n = 0; n < count; ++n) {
        EXPECT_EQ(place(), std::make_pair(walk[n].objectClass, walk[n].part)) << "forward to " << walk[n].what;
        if (n + 1 < count) {
            ASSERT_EQ(forward(), 0) << "from " << walk[n].what;
        }
    }
    for (size_t n = count - 1; n > 0; --n) {
        ASSERT_EQ(backward(), 0) << "from " << walk[n].what;
        EXPECT_EQ(place(), std::make_pair(walk[n - 1].objectClass, walk[n - 1].part)) << "back to " << walk[n - 1].what;
    }
}

TEST_F(ClosingKeywordWalk, AClosingKeywordHoldsNothingToStepInto)
{
    ASSERT_EQ(forward(), 0);
    ASSERT_EQ(place(), std::make_pair(CLOSING_CLASS, CLOSING_PART));
    EXPECT_EQ(step(PGM_CURSOR_IN), PGM_TELL_CANTSTEP);
    // The closing keyword is the last child of its statement, so there is no next step, although a
    // RETURN follows the IF one level up.
    EXPECT_EQ(step(PGM_CURSOR_NEXT), PGM_TELL_CANTSTEP);
    EXPECT_EQ(place(), std::make_pair(CLOSING_CLASS, CLOSING_PART));
    PGM_OBJGETREQ request {};
    request.code = PGM_OBJGET_POS;
    ASSERT_EQ(pgm_obj_get(m_task, &request), 0);
    EXPECT_EQ(request.outKind, CLOSING_CLASS);
    EXPECT_EQ(request.outPlaceholder, 0);
    // Stepping out of ENDIF gives the IF statement, which shows that the keyword belongs to the
    // statement it closes and not to the list around it.
    ASSERT_EQ(step(PGM_CURSOR_OUT), 0);
    EXPECT_EQ(pgm_cursor_object(m_task, pgm_cursor_current(m_task))->kind, PGMINF_ITESMT);
}

TEST_F(ClosingKeywordWalk, AModuleHasNoClosingKeywordToStandOn)
{
    std::pair<int32_t, int32_t> last = place();
    int steps = 0;
    // last is updated only after a successful step, so it keeps the final place reached before the
    // walk fails. The limit of 100 ends the loop if the walk should ever go round in circles.
    while (forward() == 0 && ++steps < 100)
        last = place();
    EXPECT_EQ(last, std::make_pair(CLOSING_CLASS, CLOSING_PART)) << "the walk ends on ENDPROC, not ENDMODULE";
    EXPECT_EQ(place(), std::make_pair(MODULE_CLASS, 0)) << "a failed walk steps out to the module";
}

} // namespace
} // namespace vq7
