/*
 * Drives a small program to a known statement and checks what symbol and cursor requests report
 * about its stack frames. The fixture loads the program, starts it and steps it into the FOR body
 * of work, so a test begins with two live frames. Tests then ask through request structures: a
 * cursor set on a frame and read entry by entry, values by name or by handle, and block, argument
 * and data records. The expected numbers follow from the program text in SetUp, so a change to
 * that text or to the stop point changes them too.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/SymbolSpec.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

constexpr int kFrameStepLimit = 1000;

// A running program held at the first pass of the loop in work: frame 1 is work (its FOR body), frame 2 main.
class SymbolFrames : public testing_support::ConfiguredTask {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because load and the requests after it work on
        // the m_task it provides.
        ConfiguredTask::SetUp();
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                     "  VAR num total := 0;\n"
                                     "  PERS num stored := 7;\n"
                                     "  VAR num list{3} := [4, 5, 6];\n"
                                     "  PERS num pair{2} := [8, 9];\n"
                                     "  PROC main()\n"
                                     "    VAR num base := 5;\n"
                                     "    work 3, total, stored, list, pair;\n"
                                     "    total := total + 100;\n"
                                     "  ENDPROC\n"
                                     "  PROC work(num count, VAR num sum, PERS num kept, num values{*}, PERS num saved{*})\n"
                                     "    VAR num inner := 4;\n"
                                     "    FOR i FROM 1 TO 2 DO\n"
                                     "      sum := sum + i;\n"
                                     "      FOR j FROM 1 TO 1 DO\n"
                                     "        inner := inner + j;\n"
                                     "      ENDFOR\n"
                                     "    ENDFOR\n"
                                     "  ENDPROC\n"
                                     "ENDMODULE\n"));
        // The order matters: the loaded module is linked, then initialised, then the program
        // counter is put on main, and only then is the task started. Each step is asserted, since
        // the frame requests of the tests need an executing task.
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
        const PGM_TASKSETREQ onMain {PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
        ASSERT_EQ(pgm_task_set(m_task, &onMain), OK);
        ASSERT_EQ(pgm_task_start(m_task), OK);
        // Stops with sum := sum + i as the current statement of frame 1 and not yet carried out.
        // So i is 1, inner is 4, and sum, which stands for total, is still 0.
        ASSERT_TRUE(runTo(PGMINF_ASSSMT));
    }

    // Runs to the first statement of the kind in work; for a FOR statement, the one of the loop variable.
    bool runTo(int32_t kind, const char* loopVariable = nullptr)
    {
        // The limit keeps a program that never reaches the wanted statement from hanging the test;
        // the function then returns false.
        for (int step = 0; step < kFrameStepLimit; ++step) {
            // PGM_SUCC_POLL means there is more to execute, and any other result ends the search.
            // Because a step is executed before the place is looked at, a second call moves on
            // from the statement where the first one stopped.
            if (pgm_task_execute(m_task) != PGM_SUCC_POLL)
                return false;
            PGM_INFNODE* statement = nullptr;
            PGM_SYMBOL* routine = nullptr;
            // The order of the conditions matters: routine and statement are read only after the
            // frame request has returned OK. Assignments in main do not stop the search, because
            // the routine of frame 1 must be work.
            if (pgmexe_frame_pc(m_task, 1, &statement, &routine) != OK || std::string(routine->name) != "work" ||
                statement->kind != kind)
                continue;
            // The symbol in word[1] is read only when a loop variable is given, so a caller passes
            // one just with PGMINF_FORSMT.
            if (loopVariable == nullptr || std::string(statement->word[1].sym->name) == loopVariable)
                return true;
        }
        return false;
    }

    // Builds a request for length bytes of the named datum in the frame. The name is copied
    // without a length check, so it must fit symnam.
    static PGM_SYMVALUEREQ frameValue(int32_t frame, const char* name, int32_t length)
    {
        PGM_SYMVALUEREQ request {};
        request.stackframe = frame;
        std::strcpy(request.symnam.name, name);
        request.vallen = length;
        // A preset that no successful read leaves as a byte count, so a test can see that a
        // refused request did not touch the field.
        request.moved = -1;
        return request;
    }

    int get(PGM_SYMVALUEREQ* value)
    {
        return testing_support::getValue(m_task, value);
    }
    int set(const PGM_SYMVALUEREQ& value)
    {
        return testing_support::setValue(m_task, value);
    }

    // Reads a num as its four bytes and copies them into a float, since the request carries values
    // as raw bytes. A failed read is reported under the name of the datum but does not stop the
    // test.
    float numOf(int32_t frame, const char* name)
    {
        PGM_SYMVALUEREQ value = frameValue(frame, name, 4);
        EXPECT_EQ(get(&value), 0) << name;
        float number = 0;
        std::memcpy(&number, value.value, sizeof number);
        return number;
    }

    // The cursor is kept by the task, not by the caller: later PGM_SYMGET_NEXT requests go on from
    // it, and setting another one replaces it.
    int setStackCursor(int32_t frame, const PGM_SYMSPEC& spec)
    {
        PGM_SYMSETREQ set {};
        set.code = PGM_SYMSET_CURSOR;
        set.cursor.view = PGM_SYMVIEW_STACK;
        set.cursor.stackframe = frame;
        set.cursor.spec = spec;
        return pgm_sym_set(m_task, &set);
    }

    // The names the system cursor lists, with the kind of block each was found in.
    std::vector<std::string> listed()
    {
        // Reading uses the cursor up, as the loop runs until a request returns something other
        // than 0. Set the cursor again before each further listing. An entry looks like
        // "64:count", with path.block before the colon.
        std::vector<std::string> names;
        PGM_SYMGETREQ next {};
        next.code = PGM_SYMGET_NEXT;
        while (pgm_sym_get(m_task, &next) == 0)
            names.push_back(std::to_string(next.next.out.path.block) + ":" + next.next.out.symbol.name);
        return names;
    }

    // Narrows the cursor to one name and takes the handle of the first match. This replaces any
    // cursor a test had set before.
    PGM_SYMHANDLE stackHandle(int32_t frame, const char* name)
    {
        PGM_SYMSPEC spec = testing_support::anySymbol();
        std::strcpy(spec.symnam.name, name);
        EXPECT_EQ(setStackCursor(frame, spec), 0);
        PGM_SYMGETREQ next {};
        next.code = PGM_SYMGET_NEXT;
        EXPECT_EQ(pgm_sym_get(m_task, &next), 0) << name;
        return next.next.out.handle;
    }
};

TEST_F(SymbolFrames, TheStackViewListsTheLoopBlockThenTheRoutineOfTheFrame)
{
    ASSERT_EQ(setStackCursor(1, testing_support::anySymbol()), 0);
    std::vector<std::string> names = listed();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "128:i");
    // Only the place of the loop variable is checked by position. The names of the routine are
    // sorted first, so the test does not depend on the order in which its table yields them.
    std::vector<std::string> routine(names.begin() + 1, names.end());
    std::sort(routine.begin(), routine.end());
    EXPECT_EQ(routine, (std::vector<std::string> {"64:count", "64:inner", "64:kept", "64:saved", "64:sum", "64:values"}));

    // The inner FOR statement is current but its block is not entered yet, so i is listed and j is
    // not.
    ASSERT_TRUE(runTo(PGMINF_FORSMT, "j"));
    ASSERT_EQ(setStackCursor(1, testing_support::anySymbol()), 0);
    names = listed();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "128:i") << "on the inner FOR statement the frame is still in the outer loop's body";
    EXPECT_EQ(std::count(names.begin(), names.end(), "128:j"), 0);

    // Frame 2 is main, whose only datum is base. There is no frame 3, so setting a cursor there
    // already fails, before anything is listed.
    ASSERT_EQ(setStackCursor(2, testing_support::anySymbol()), 0);
    EXPECT_EQ(listed(), std::vector<std::string> {"64:base"});
    EXPECT_EQ(setStackCursor(3, testing_support::anySymbol()), PGM_TELL_NOSUCHFRM);
}

TEST_F(SymbolFrames, AValueConditionReadsTheFrame)
{
    // The specification lets every symbol pass, so the value alone decides. Of the frame's data
    // only count holds 3; i is 1, inner is 4 and sum reads 0.
    PGM_SYMSPEC spec = testing_support::anySymbol();
    const float three = 3.0F;
    spec.vallen = 4;
    std::memcpy(spec.value, &three, sizeof three);
    PGM_SYMSETREQ set {};
    // This code, unlike PGM_SYMSET_CURSOR, makes the cursor compare the vallen bytes in spec.value
    // with the data of the frame.
    set.code = PGM_SYMSET_CURSOR_VALUE;
    set.cursor.view = PGM_SYMVIEW_STACK;
    set.cursor.stackframe = 1;
    set.cursor.spec = spec;
    ASSERT_EQ(pgm_sym_set(m_task, &set), 0);
    EXPECT_EQ(listed(), std::vector<std::string> {"64:count"});
}

TEST_F(SymbolFrames, FrameDataIsReadByNameFromTheFrameOfTheRequest)
{
    EXPECT_EQ(numOf(1, "i"), 1.0F);
    EXPECT_EQ(numOf(1, "count"), 3.0F);
    EXPECT_EQ(numOf(1, "inner"), 4.0F);
    // sum is a VAR parameter bound to total, which is still 0 because the first addition has not
    // been executed.
    EXPECT_EQ(numOf(1, "sum"), 0.0F);
    EXPECT_EQ(numOf(2, "base"), 5.0F);

    // A name is sought in the given frame only: base belongs to the caller, total to the module,
    // and work is the routine itself. Frames count from 1, so with two of them alive both 0 and 3
    // are refused.
    const struct {
        int32_t frame;
        const char* name;
        int status;
    } refused[] = {
        {1, "base", PGM_TELL_UNKSYMNAM},
        {1, "total", PGM_TELL_UNKSYMNAM},
        {1, "work", PGM_TELL_UNKSYMNAM},
        {3, "count", PGM_TELL_NOSUCHFRM},
        {0, "count", PGM_TELL_NOSUCHFRM},
    };
    for (const auto& c : refused) {
        PGM_SYMVALUEREQ value = frameValue(c.frame, c.name, 4);
        EXPECT_EQ(get(&value), c.status) << c.frame << " " << c.name;
        EXPECT_EQ(value.moved, -1) << c.name;
    }
}

TEST_F(SymbolFrames, AnArgumentPassedByPersistentReadsAsItsReferenceAndIsNotWritten)
{
    // The argument is read as a reference of three 32-bit words, 12 bytes, and not as the stored
    // number 7. The first word is the id of the shared data base.
    PGM_SYMVALUEREQ value = frameValue(1, "kept", 12);
    ASSERT_EQ(get(&value), 0);
    int32_t words[3] = {};
    std::memcpy(words, value.value, sizeof words);
    EXPECT_EQ(words[0], m_sdbid);
    EXPECT_GE(words[1], 0);
    EXPECT_EQ(words[2], 0);
    // One byte more than the 12 of the reference is refused, which pins the exact size.
    PGM_SYMVALUEREQ over = frameValue(1, "kept", 13);
    EXPECT_EQ(get(&over), PGM_TELL_ILLVALLEN);
    // Even a write of a plain num's four bytes is refused, so the reference cannot be overwritten
    // through the frame.
    EXPECT_EQ(set(frameValue(1, "kept", 4)), PGM_TELL_SETPER);
}

TEST_F(SymbolFrames, WritingAVarArgumentWritesTheCallersVariable)
{
    // The call bound sum to total, so 40 written through frame 1 shows up in the module variable.
    PGM_SYMVALUEREQ value = frameValue(1, "sum", 4);
    const float forty = 40.0F;
    std::memcpy(value.value, &forty, sizeof forty);
    ASSERT_EQ(set(value), 0);
    EXPECT_EQ(numValue("total"), 40.0F);

    // count received the literal 3 by value. Writing it changes the copy in the frame, and total
    // keeps the 40 from the step before.
    PGM_SYMVALUEREQ count = frameValue(1, "count", 4);
    std::memcpy(count.value, &forty, sizeof forty);
    ASSERT_EQ(set(count), 0);
    EXPECT_EQ(numOf(1, "count"), 40.0F);
    EXPECT_EQ(numValue("total"), 40.0F) << "an IN argument is a copy of its own";
}

TEST_F(SymbolFrames, AHandleOfTheStackViewReadsTheFrameItNames)
{
    // The handle identifies the datum, while the stackframe field of the request selects the
    // frame. The same handle therefore works for frame 1 and is refused for frame 2.
    const PGM_SYMHANDLE handle = stackHandle(1, "inner");
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_VALUE_BY_HANDLE;
    request.handleValue.stackframe = 1;
    request.handleValue.handle = handle;
    request.handleValue.vallen = 4;
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    float inner = 0;
    std::memcpy(&inner, request.handleValue.value, sizeof inner);
    EXPECT_EQ(inner, 4.0F);
    request.handleValue.stackframe = 2;
    EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_TELL_UNKSYMNAM) << "main has no such datum";
}

TEST_F(SymbolFrames, BlocksAndArgumentsOfFrameSymbols)
{
    PGM_SYMGETREQ block {};
    block.code = PGM_SYMGET_BLOCK;
    block.block.stackframe = 1;
    std::strcpy(block.block.symnam.name, "i");
    ASSERT_EQ(pgm_sym_get(m_task, &block), 0);
    EXPECT_EQ(block.block.path.block, PGM_BLOCK_FOR);
    EXPECT_STREQ(block.block.path.rtnnam.name, "work");
    // Only the name changes between the two requests: i is found in the loop block, count one
    // level further out in the routine. For i the path still names the routine around the loop.
    std::strcpy(block.block.symnam.name, "count");
    ASSERT_EQ(pgm_sym_get(m_task, &block), 0);
    EXPECT_EQ(block.block.path.block, PGM_BLOCK_MODRTN);

    // Only kept is passed as a persistent. inner is a local variable and no parameter, so its
    // request fails and the preset -1 must still be there afterwards.
    const struct {
        const char* name;
        int status;
        int32_t persistent;
    } arguments[] = {
        {"kept", 0, 1},
        {"count", 0, 0},
        {"sum", 0, 0},
        {"inner", PGM_TELL_NOTPARNAM, -1},
    };
    for (const auto& c : arguments) {
        PGM_SYMGETREQ arg {};
        arg.code = PGM_SYMGET_ARG;
        arg.arg.stackframe = 1;
        arg.arg.persistent = -1;
        std::strcpy(arg.arg.symnam.name, c.name);
        EXPECT_EQ(pgm_sym_get(m_task, &arg), c.status) << c.name;
        EXPECT_EQ(arg.arg.persistent, c.persistent) << c.name;
    }
}

TEST_F(SymbolFrames, DataRecordsAndDataReferencesOfFrameSymbols)
{
    PGM_SYMGETREQ data {};
    data.code = PGM_SYMGET_DATA;
    data.data.stackframe = 1;
    std::strcpy(data.data.symnam.name, "inner");
    ASSERT_EQ(pgm_sym_get(m_task, &data), 0);
    // symtyp holds a bit for the class of the symbol, not the kind number itself, hence the
    // conversion of PGM_SYM_VAR.
    EXPECT_EQ(data.data.data.symtyp, pgmsda_class_bit(PGM_SYM_VAR));
    EXPECT_EQ(data.data.data.data.heap, 0);

    PGM_SYMGETREQ name {};
    name.code = PGM_SYMGET_NAME;
    name.name.stackframe = 2;
    // A data reference may be a bare name without an index; it yields both the symbol and the name
    // of its type.
    std::strcpy(name.name.dataref, "base");
    ASSERT_EQ(pgm_sym_get(m_task, &name), 0);
    EXPECT_STREQ(name.name.symbol.name, "base");
    EXPECT_STREQ(name.name.dattyp.name, "num");
}

TEST_F(SymbolFrames, TheObjectCursorGoesToTheStatementOfAFrame)
{
    constexpr int32_t ASSIGNMENT_CLASS = 21;
    constexpr int32_t PROC_CALL_CLASS = 27;
    // Frame 1 stands at the assignment in the loop, so the block of the cursor is the FOR symbol
    // and not the routine.
    ASSERT_EQ(pgm_cursor_to_pc(m_task, 1), 0);
    EXPECT_EQ(pgm_cursor_current(m_task)->objectClass, ASSIGNMENT_CLASS);
    PGM_SYMBOL* loop = pgmpos_block(m_task);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->kind, PGM_SYM_FOR);

    // The statement of a calling frame is the call that is still under way, here the call of work
    // in main.
    ASSERT_EQ(pgm_cursor_to_pc(m_task, 2), 0);
    EXPECT_EQ(pgm_cursor_current(m_task)->objectClass, PROC_CALL_CLASS);
    EXPECT_STREQ(pgmpos_block(m_task)->name, "main");

    EXPECT_EQ(pgm_cursor_to_pc(m_task, 3), PGM_TELL_NOSUCHFRM);
    EXPECT_EQ(pgm_cursor_current(m_task)->objectClass, PROC_CALL_CLASS) << "a failed placement keeps the cursor";
}

// values{*} and saved{*} declare no size of their own. The sizes 3 and 2 come from list and pair,
// and a dimension that is not there reads as 0.
TEST_F(SymbolFrames, AnOpenArrayParameterTakesTheShapeOfItsArgument)
{
    PGM_SYMGETREQ arg {};
    arg.code = PGM_SYMGET_ARG;
    arg.arg.stackframe = 1;
    std::strcpy(arg.arg.symnam.name, "values");
    ASSERT_EQ(pgm_sym_get(m_task, &arg), 0);
    EXPECT_EQ(arg.arg.persistent, 0);
    EXPECT_EQ(arg.arg.dim[0], 3);
    EXPECT_EQ(arg.arg.dim[1], 0);
    std::strcpy(arg.arg.symnam.name, "saved");
    ASSERT_EQ(pgm_sym_get(m_task, &arg), 0);
    EXPECT_EQ(arg.arg.persistent, 1);
    EXPECT_EQ(arg.arg.dim[0], 2) << "the header of a persistent argument is in the shared data base";

    // The array header is followed by 4 bytes and then by three elements of 4 bytes, 16 bytes
    // after the header in all. The last element begins 4 bytes before the end, at header + 12, and
    // holds 6.
    const int32_t wholeValue = PGM_TYP_ARRAY_HEADER + 4 + 3 * 4;
    PGM_SYMVALUEREQ value = frameValue(1, "values", 4);
    value.offset = wholeValue - 4;
    ASSERT_EQ(get(&value), 0);
    float last = 0;
    std::memcpy(&last, value.value, sizeof last);
    EXPECT_EQ(last, 6.0F);
    // A read of the whole array plus one byte is refused, so the length is checked against the
    // actual argument.
    value = frameValue(1, "values", wholeValue + 1);
    EXPECT_EQ(get(&value), PGM_TELL_ILLVALLEN);

    // Element n lies at header + 4 + 4 * (n - 1), so {2} gives + 4 and {3} gives + 8 past the
    // first 4 bytes. An index beyond the argument's size or a second index is an error, and offset
    // then stays at the 0 of the cleared request.
    const struct {
        const char* text;
        int status;
        int32_t offset;
    } references[] = {
        {"values{2}", 0, PGM_TYP_ARRAY_HEADER + 4 + 4},
        {"values{3}", 0, PGM_TYP_ARRAY_HEADER + 4 + 8},
        {"values{4}", PGM_TELL_DRFERR, 0},
        {"values{1, 1}", PGM_TELL_DRFERR, 0},
        {"saved{2}", 0, PGM_TYP_ARRAY_HEADER + 4 + 4},
        {"saved{3}", PGM_TELL_DRFERR, 0},
    };
    for (const auto& c : references) {
        PGM_SYMGETREQ name {};
        name.code = PGM_SYMGET_NAME;
        name.name.stackframe = 1;
        std::strcpy(name.name.dataref, c.text);
        EXPECT_EQ(pgm_sym_get(m_task, &name), c.status) << c.text;
        EXPECT_EQ(name.name.offset, c.offset) << c.text;
    }
}

TEST_F(SymbolFrames, FramesAreReadOnlyWhileTheTaskExecutesOrIsStopped)
{
    // Starting with PGM_SUCC_POLL lets the loop run its first step; it ends at the first other
    // result or at the step limit.
    int result = PGM_SUCC_POLL;
    for (int step = 0; step < kFrameStepLimit && result == PGM_SUCC_POLL; ++step)
        result = pgm_task_execute(m_task);
    ASSERT_EQ(result, PGM_SUCC_EOMAIN);
    // The loop in work adds 1 and 2 to total through sum, and main then adds 100, which makes 103.
    EXPECT_EQ(numValue("total"), 103.0F);
    // Once the task has been made ready again it is no longer in a state that has frames to read.
    // The request is refused for the state, not for a missing frame.
    ASSERT_EQ(pgm_task_ready(m_task, 0), OK);
    PGM_SYMVALUEREQ value = frameValue(1, "count", 4);
    EXPECT_EQ(get(&value), PGM_TELL_ILLPGMSTATE);
}

} // namespace
} // namespace vq7
