// OperationsDo: one arithmetic operation on the selected robtargets.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

// Selects inline values and auto-names up front, so p1 and the targets inside instructions pass
// the filter and the tests deal with arithmetic alone.
class Operations : public LomarOpTest {
protected:
    void SetUp() override
    {
        // The base class loads the library that the filter calls below go to.
        LomarOpTest::SetUp();
        // Clearing has to come first, since it would also drop the two selections that follow.
        Library().FilterClear();
        Library().FilterIncludeImmediateData();
        Library().FilterIncludeAllAutonamed();
    }
};

} // namespace

TEST_F(Operations, ChangeTheSelectedComponent)
{
    // Arithmetic 0 to 3 add, subtract, multiply and divide: 2-5 gives -3 and 10/4 gives 2.5. 4
    // raises a value to at least the operand, so 50 becomes 100 and 150 stays; 5 lowers it to at
    // most the operand. 9 changes nothing. Component 4 is the angle about Y: 10 degrees added to
    // no rotation give cos 5° = 0.996195 and sin 5° = 0.0871557. Component 6 is the first external
    // axis. 12 changes no component, yet the target is still rewritten, so 1.0 becomes 1.
    const struct {
        int component;
        int arithmetic;
        double value;
        const char* target;
        const char* expected;
    } cases[] = {
        {0, 0, 5, "[[10,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[15,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {1, 1, 5, "[[10,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[10,-3,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {0, 2, 5, "[[10,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[50,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {0, 3, 4, "[[10,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[2.5,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {2, 4, 100, "[[1,2,50],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[1,2,100],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {2, 4, 100, "[[1,2,150],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[1,2,150],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {2, 5, 100, "[[1,2,150],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[1,2,100],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {0, 9, 100, "[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", "[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {4, 0, 10, "[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]",
         "[[1,2,3],[0.996195,0,0.0871557,0],[0,0,0,0],[0,0,0,0,0,0]]"},
        {6, 0, 10, "[[1,2,3],[1,0,0,0],[0,0,0,0],[5,9E9,0,0,0,0]]", "[[1,2,3],[1,0,0,0],[0,0,0,0],[15,9e+09,0,0,0,0]]"},
        {12, 0, 10, "[[1.0,2,3],[1,0,0,0],[1,-2,3,0],[9E9,9E9,9E9,9E9,9E9,9E9]]",
         "[[1,2,3],[1,0,0,0],[1,-2,3,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " component " + std::to_string(c.component) + " arithmetic " +
                     std::to_string(c.arithmetic));
        // Each call replaces the operation before it: the second row subtracts from y and expects
        // x still at 10, without the 5 added by the first row.
        EXPECT_EQ(Library().OperationsAdd(c.component, c.arithmetic, c.value), kSucceeded);
        const auto run = OperateText(Crlf("PERS robtarget p1:=" + std::string(c.target) + ";\n"));
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_EQ(run.output, Crlf("PERS robtarget p1:=" + std::string(c.expected) + ";\n"));
    }
}

// Every written form of a number reads as the value its digits say, whichever way it is read, and is written back
// as "%g" writes that value; a text that is no number, or one no double holds, leaves its target as it stands.
TEST_F(Operations, NumbersOfEveryWrittenFormAreRewrittenAsTheirValue)
{
    // Six significant digits are kept, so 0.1234567 becomes 0.123457. An exponent below -4 or
    // above 5 switches to the e form: 0.000123 stays as it is, 0.0000123 becomes 1.23e-05, and
    // 1E0005 is written as 100000. 4.9e-324 reads as the smallest positive double, while 1e400 and
    // 1e-400 lie outside the range and leave the target alone.
    const struct {
        const char* written;
        const char* rewritten; // null: the target stays as written
    } cases[] = {
        {"+2", "2"},
        {"1.", "1"},
        {".5", "0.5"},
        {"-0", "-0"},
        {"007", "7"},
        {"0.1234567", "0.123457"},
        {"0.000123", "0.000123"},
        {"0.0000123", "1.23e-05"},
        {"123456789012345", "1.23457e+14"},
        {"1234567890123456789", "1.23457e+18"},
        {"9E+09", "9e+09"},
        {"9e9", "9e+09"},
        {"1.5E-3", "0.0015"},
        {"25e-1", "2.5"},
        {"1E22", "1e+22"},
        {"1E23", "1e+23"},
        {"1e-22", "1e-22"},
        {"4.9e-324", "4.94066e-324"},
        {"1E0005", "100000"},
        {"1E", nullptr},
        {"1e400", nullptr},
        {"1e-400", nullptr},
        {"--1", nullptr},
        {".", nullptr},
    };
    // Component 12 changes no value, so any difference in the output comes from reading and
    // writing the number.
    ASSERT_EQ(Library().OperationsAdd(12, 0, 0.0), kSucceeded);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The written form stands only in x; the other numbers already look as they would be
        // written back.
        const std::string target = "PERS robtarget p1:=[[" + std::string(c.written) + ",2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n";
        const std::string expected = c.rewritten == nullptr
                                         ? target
                                         : "PERS robtarget p1:=[[" + std::string(c.rewritten) +
                                               ",2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n";
        const auto run = OperateText(Crlf(target));
        // A target that cannot be read does not fail the run, unlike a division by zero.
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_EQ(run.output, Crlf(expected));
    }
}

TEST_F(Operations, ReachBothTargetsOfCircleMovesButNoJointTargets)
{
    // Adding 1 turns the two x values of the MoveC into 1 and 6. The joint values start at 0, so
    // one taken for a position would show as 1.
    Library().OperationsAdd(0, 0, 1);
    const auto run = OperateText(Crlf("MoveC [[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], "
                                      "[[5,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], v100, z1, tool0;\n"
                                      "MoveAbsJ [[0,0,0,0,0,0],[0,0,0,0,0,0]], v100, z1, tool0;\n"
                                      "CONST jointtarget j1:=[[0,0,0,0,0,0],[0,0,0,0,0,0]];\n"));
    EXPECT_EQ(run.result, kSucceeded);
    EXPECT_EQ(run.output, Crlf("MoveC [[1,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], "
                               "[[6,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], v100, z1, tool0;\n"
                               "MoveAbsJ [[0,0,0,0,0,0],[0,0,0,0,0,0]], v100, z1, tool0;\n"
                               "CONST jointtarget j1:=[[0,0,0,0,0,0],[0,0,0,0,0,0]];\n"));
}

// A value divided by 0 has no number a program could hold: it stays and the run reports failure.
TEST_F(Operations, DivisionByZeroLeavesTheValueAndFails)
{
    // Divides y, here 2, by 0.
    Library().OperationsAdd(1, 3, 0.0);
    const std::string program = Crlf("PERS robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"
                                     "MoveL [[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]], v100, z1, tool0;\n");
    const auto run = OperateText(program);
    EXPECT_EQ(run.result, kFailed);
    // The declaration and the inline target both keep their text, and the output is complete
    // despite the failure.
    EXPECT_EQ(run.output, program);
}

TEST_F(Operations, TheOperationStaysUntilClearedAndClearingAddsZeroToX)
{
    Library().OperationsAdd(0, 0, 1);
    const std::string program = Crlf("PERS robtarget p1:=[[1.00,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n");
    EXPECT_EQ(OperateText(program).output, Crlf("PERS robtarget p1:=[[2,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"));
    // Both runs start from the same program, not from the last output, so 1.00+1 gives 2 again
    // only if the operation is still set.
    EXPECT_EQ(OperateText(program).output, Crlf("PERS robtarget p1:=[[2,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"));
    // The answer is 0 although the clear takes effect, as the next run shows.
    EXPECT_EQ(Library().OperationsClear(), kFailed);
    // Adding zero still rewrites the target, which turns 1.00 into 1.
    EXPECT_EQ(OperateText(program).output, Crlf("PERS robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];\n"));
}
