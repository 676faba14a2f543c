/*
 * Checks MoveC alone, the move that takes two points: the circle point and then the end point. One
 * test reads lines and looks at the switches and the fixed properties, the other stores two
 * targets by index and reads them back. Reading is covered but not writing, which answers
 * E_NOTIMPL.
 */
#include "Shared/Testing/RegisteredServer.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class MoveC : public RegisteredServer {
protected:
    com::ComPtr<IMoveC> parsed(const std::string& line, int expected = parseOk)
    {
        const auto move = create<IMoveC>("TorvoLomar.MoveC");
        int result = -1;
        EXPECT_EQ(move->Parse(bstr(line), &result), S_OK) << line;
        EXPECT_EQ(result, expected) << line;
        return move;
    }
};

TEST_F(MoveC, ParseTakesTheCirclePointBeforeTheToPoint)
{
    struct Case {
        std::string line;
        int result;
    };
    // Five arguments are needed. The line that would do for a MoveL has four and is refused, since
    // one of the two points is missing.
    const Case cases[] = {
        {"MoveC p10,p20,v100,z10,tool0;", parseOk},
        {"    MoveC \\Conc,p10,p20,v100\\V:=200,z10\\Z:=5,tool0\\WObj:=wobj1;", parseOk},
        {"MoveC p10,v100,z10,tool0;", parseNotOk},
        {"MoveC p10,p20,v100,z10,tool0,x;", parseNotOk},
    };
    for (const Case& c : cases)
        parsed(c.line, c.result);

    const auto move = parsed("    MoveC \\Conc,p10,p20,v100\\V:=200,z10\\Z:=5,tool0\\WObj:=wobj1;");
    com::ComPtr<IRobTarget> target;
    move->get_CirPoint(target.put());
    // Without a parent a name resolves to nothing.
    EXPECT_FALSE(target);
    double v = 0, z = 0;
    move->get_V(&v);
    move->get_Z(&z);
    EXPECT_EQ(v, 200.0);
    EXPECT_EQ(z, 5.0);
    VARIANT_BOOL flag = 0;
    move->get_HasWObj(&flag);
    EXPECT_EQ(flag, 1);
    // Both start at values the checks below would reject, so a getter that leaves them alone is
    // noticed.
    LONG count = 0, type = -1;
    move->get_SubMovements(&count);
    move->get_MovementType(&type);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type, moveCircular);
    BSTR line;
    EXPECT_EQ(move->GetAsLine(&line), E_NOTIMPL);
}

TEST_F(MoveC, MovementZeroIsTheCirclePoint)
{
    const auto move = parsed("MoveC p10,p20,v100,z10,tool0;");
    const auto circle = create<IRobTarget>("TorvoLomar.RobTarget");
    const auto to = create<IRobTarget>("TorvoLomar.RobTarget");
    ASSERT_EQ(move->put_Movement(0, circle.get()), S_OK);
    ASSERT_EQ(move->put_Movement(1, to.get()), S_OK);
    // Only index 0 means the circle point. The other indexes tried here, even 2 and -1, give the
    // end point and not an error.
    for (const int index : {1, 2, -1}) {
        com::ComPtr<IRobTarget> got;
        move->get_Movement(index, got.put());
        EXPECT_EQ(got.get(), to.get()) << index;
    }
    com::ComPtr<IRobTarget> got;
    move->get_Movement(0, got.put());
    EXPECT_EQ(got.get(), circle.get());
    // CirPoint and movement 0 are two ways to the same stored object, so a put through one is seen
    // through the other.
    com::ComPtr<IRobTarget> cirPoint;
    move->get_CirPoint(cirPoint.put());
    EXPECT_EQ(cirPoint.get(), circle.get());
}

} // namespace

} // namespace torvolomartest
