// A program rich in number forms (signs, exponents, trailing points, values near a double's limits), every
// kind of value LomarOp rewrites and the real-world lines, mirrored and offset with every value selected:
// the output is pinned byte for byte, so that work on speed cannot change a byte.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

class RichProgram : public LomarOpTest {
protected:
    void SetUp() override
    {
        LomarOpTest::SetUp();
        Library().SelectAllValues();
    }

    std::string Output() const { return testing_support::TemporaryFolder::read(Folder().file("output.mod")); }
    void OpenFiles()
    {
        const auto input = Folder().write("input.mod", Fixture("rich_program.mod"));
        ASSERT_EQ(Library().SetInputFileName(input.string()), kSucceeded);
        ASSERT_EQ(Library().SetOutputFileName(Folder().file("output.mod").string()), kSucceeded);
    }
};

} // namespace

TEST_F(RichProgram, MirroredInBothPlanesComesOutAsPinned)
{
    const struct {
        int plane;
        double offset;
        const char* expected;
    } cases[] = {
        {0, 0.0, "rich_program_mirrored_xz_at_0.mod"},
        {1, 250.0, "rich_program_mirrored_yz_at_250.mod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        OpenFiles();
        EXPECT_EQ(Library().Mirror(c.plane, 0, c.offset), kSucceeded);
        EXPECT_EQ(Output(), Fixture(c.expected));
    }
}

TEST_F(RichProgram, OffsetAndRotatedComesOutAsPinned)
{
    const struct {
        int component;
        double value;
        const char* expected;
    } cases[] = {
        {0, 12.5, "rich_program_x_plus_12.5.mod"},
        {3, 10.0, "rich_program_rz_plus_10.mod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Library().OperationsClear();
        ASSERT_EQ(Library().OperationsAdd(c.component, 0, c.value), kSucceeded);
        OpenFiles();
        EXPECT_EQ(Library().OperationsDo(), kSucceeded);
        EXPECT_EQ(Output(), Fixture(c.expected));
    }
}

// The file is read and written in pieces: a CR LF, a statement, a string or a comment may straddle the
// place where one piece ends, wherever that is, and comes out whole.
TEST_F(RichProgram, StatementsAndLineEndsAcrossPiecesComeOutUnchanged)
{
    std::string target = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]]";
    std::string longArray = target;
    for (int index = 0; index < 1000; ++index)
        longArray += ",\r\n    " + target;
    const std::string body = "MODULE Long\r\n"
                             + [] {
                                   std::string crlf;
                                   for (int line = 0; line < 150000; ++line)
                                       crlf += "\r\n";
                                   return crlf;
                               }()
                             + "  VAR robtarget row{1001}:=[" + longArray + "];  ! ; \"\r\n"
                             + "  VAR string s:=\"" + std::string(300000, ';') + "\";\r\n"
                             + "  ! " + std::string(300000, '!') + "\r\n"
                             + "  PROC main()\r\n    MoveL " + target + ", v100, z10, tool0;\r\n  ENDPROC\r\nENDMODULE\r\n";
    ASSERT_EQ(Library().OperationsAdd(0, 0, 0.0), kSucceeded);
    for (const std::string& shift : {std::string(), std::string(" ")}) {
        SCOPED_TRACE("shifted by " + std::to_string(shift.size()));
        const std::string program = shift + body;
        const auto run = OperateText(program);
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_TRUE(run.output == program) << "output of " << run.output.size() << " bytes differs";
    }
}
