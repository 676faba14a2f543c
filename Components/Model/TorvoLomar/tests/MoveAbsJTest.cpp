/*
 * Checks MoveAbsJ alone: reading a line, writing it back, and changing its optional switches
 * through the put methods. The fixture's parsed makes an object from a line and checks the
 * verdict, and lineOf writes it out again, so most tests compare two lines of text. Switches that
 * are not touched must survive the round trip as they were read.
 */
#include "Shared/Testing/RegisteredServer.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class MoveAbsJ : public RegisteredServer {
protected:
    // The object is returned even when the line was refused. Calls that expect parseNotOk drop it
    // and serve as plain checks.
    com::ComPtr<IMoveAbsJ> parsed(const std::string& line, int expected = parseOk)
    {
        const auto move = create<IMoveAbsJ>("TorvoLomar.MoveAbsJ");
        int result = -1;
        EXPECT_EQ(move->Parse(bstr(line), &result), S_OK) << line;
        EXPECT_EQ(result, expected) << line;
        return move;
    }
    static std::string lineOf(IMoveAbsJ* move)
    {
        BSTR line;
        EXPECT_EQ(move->GetAsLine(&line), S_OK);
        return utf8(line);
    }
};

TEST_F(MoveAbsJ, LinesAreWrittenBackAsRead)
{
    const std::string lines[] = {
        "    MoveAbsJ jpos10,v1000,z50,tool0;",
        "    MoveAbsJ \\Conc,jpos10\\NoEOffs,v1000\\V:=500\\T:=4,z50\\Z:=40\\Inpos:=inpos20,tool0\\WObj:=wobj0;",
        "    MoveAbsJ jpos10,v1000\\V:=vfast\\T,z50,tool0\\ID:=7;! home",
        "    MoveAbsJ [[0,0,0,0,30,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v1000,fine,tool0;",
    };
    for (const std::string& line : lines)
        EXPECT_EQ(lineOf(parsed(line).get()), line);
    // The indentation is not kept: a tab comes back as four blanks.
    EXPECT_EQ(lineOf(parsed("\tMoveAbsJ jpos10,v1000,z50,tool0;").get()), "    MoveAbsJ jpos10,v1000,z50,tool0;");
}

TEST_F(MoveAbsJ, ParseReadsTheSwitches)
{
    const auto move =
        parsed("MoveAbsJ \\Conc,jpos10\\NoEOffs,v1000\\V:=500\\T:=4,z50\\Z:=40\\Inpos:=inpos20,tool0\\WObj:=wobj0;");
    VARIANT_BOOL flag = 0;
    double value = 0;
    move->get_Conc(&flag);
    EXPECT_EQ(flag, 1);
    move->get_NoEOffs(&flag);
    EXPECT_EQ(flag, 1);
    move->get_T(&value);
    EXPECT_EQ(value, 4.0);
    move->get_Z(&value);
    EXPECT_EQ(value, 40.0);
    move->get_HasWObj(&flag);
    EXPECT_EQ(flag, 1);
    // Refused in turn: three arguments, five arguments, an empty argument, blanks around a comma,
    // and an open quote that swallows the closing ';'.
    parsed("MoveAbsJ jpos10,v1000,z50;", parseNotOk);
    parsed("MoveAbsJ jpos10,v1000,z50,tool0,x;", parseNotOk);
    parsed("MoveAbsJ jpos10,,z50,tool0;", parseNotOk);
    parsed("MoveAbsJ jpos10 , v1000 ,z50,tool0;", parseNotOk);
    parsed("MoveAbsJ jpos10,v1000,z50,tool0\\ID:=\";", parseNotOk);
}

TEST_F(MoveAbsJ, FlagPutsOfAnyNonZeroValueSetThePresets)
{
    struct Case {
        HRESULT (IMoveAbsJ::*put)(VARIANT_BOOL);
        VARIANT_BOOL value;
        std::string written;
    };
    // Setting a flag on a bare move writes a preset value: 500 for V, 2 for T, 80 for Z.
    // VARIANT_TRUE is -1, so the puts must test for non-zero and not for one certain value; 1, 5
    // and -1 all count as set. Clearing a flag that is not set changes nothing.
    const Case cases[] = {
        {&IMoveAbsJ::put_HasV, 1, "    MoveAbsJ j,v1\\V:=500,z1,t1;"},
        {&IMoveAbsJ::put_HasV, VARIANT_TRUE, "    MoveAbsJ j,v1\\V:=500,z1,t1;"},
        {&IMoveAbsJ::put_HasT, 1, "    MoveAbsJ j,v1\\T:=2,z1,t1;"},
        {&IMoveAbsJ::put_HasZ, VARIANT_TRUE, "    MoveAbsJ j,v1,z1\\Z:=80,t1;"},
        {&IMoveAbsJ::put_NoEOffs, VARIANT_TRUE, "    MoveAbsJ j\\NoEOffs,v1,z1,t1;"},
        {&IMoveAbsJ::put_Conc, 5, "    MoveAbsJ \\Conc,j,v1,z1,t1;"},
        {&IMoveAbsJ::put_HasT, 0, "    MoveAbsJ j,v1,z1,t1;"},
    };
    for (const Case& c : cases) {
        const auto move = parsed("MoveAbsJ j,v1,z1,t1;");
        EXPECT_EQ((move.get()->*c.put)(c.value), S_OK);
        EXPECT_EQ(lineOf(move.get()), c.written) << c.written;
    }
    const auto move = parsed("MoveAbsJ j,v1\\V:=vfast\\T:=3,z1,t1;");
    // Clearing HasT hides the switch but keeps its value: get_T still gives 3, while \T is gone
    // from the line written below.
    move->put_HasT(0);
    double t = 0;
    move->get_T(&t);
    EXPECT_EQ(t, 3.0);
    move->put_V(800);
    EXPECT_EQ(lineOf(move.get()), "    MoveAbsJ j,v1\\V:=800,z1,t1;");
}

} // namespace

} // namespace torvolomartest
