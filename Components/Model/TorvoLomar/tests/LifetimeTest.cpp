/*
 * Checks that items free each other properly, using the server's own answer to whether it can
 * unload as the leak detector. S_FALSE means something is still alive and S_OK that nothing is, so
 * a single forgotten reference makes a test fail. The cases are composites with components, a
 * component that outlives its owner, and two items that are each other's parent.
 */
#include "Shared/Testing/RegisteredServer.h"
#include "Shared/Testing/TestItems.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

using Lifetime = RegisteredServer;

TEST_F(Lifetime, ReleasingParsedCompositesFreesTheirComponents)
{
    {
        com::ComPtr<IData> robTarget = parsed("TorvoLomar.RobTarget",
                                              "PERS robtarget p1:=[[500,0,300],[0,0,1,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];");
        com::ComPtr<IData> toolData = parsed("TorvoLomar.ToolData",
                                             "PERS tooldata t1:=[TRUE,[[0,0,0],[1,0,0,0]],[1,[0,0,0],[1,0,0,0],0,0,0]];");
        com::ComPtr<IData> wobjData = parsed("TorvoLomar.WObjData",
                                             "PERS wobjdata w1:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];");
        // Shows that living items do hold the server, without which the S_OK after the block would
        // prove nothing.
        EXPECT_EQ(serverCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(serverCanUnloadNow(), S_OK);
}

TEST_F(Lifetime, AComponentKeptFromAReleasedRobTargetActsAsOneWithoutParent)
{
    // Declared outside the block so that it outlives the robtarget it came from.
    com::ComPtr<IPos> trans;
    {
        com::ComPtr<IRobTarget> robTarget = create<IRobTarget>("TorvoLomar.RobTarget");
        ASSERT_EQ(robTarget->put_Line(12), S_OK);
        ASSERT_EQ(robTarget->trans(trans.put()), S_OK);
        // Kept inside the block, as a parent pointer that lived longer would keep the robtarget
        // alive.
        com::ComPtr<IItem> parent;
        ASSERT_EQ(trans->get_Parent(parent.put()), S_OK);
        EXPECT_TRUE(parent);
    }
    const auto counter = ChangedCounter::adviseTo(trans.get());
    // The orphaned trans still takes and stores the value, but fires nothing.
    EXPECT_EQ(trans->put_X(5), S_OK);
    EXPECT_EQ(counter->count(), 0);
    EXPECT_EQ(trans->ReportModification(nullptr, -1), E_PENDING);
    com::ComPtr<IItem> parent;
    ASSERT_EQ(trans->get_Parent(parent.put()), S_OK);
    EXPECT_FALSE(parent);
    EXPECT_EQ(valueOf(trans.get()), "[5,0,0]");
    EXPECT_EQ(serverCanUnloadNow(), S_FALSE);
    trans.reset();
    EXPECT_EQ(serverCanUnloadNow(), S_OK);
}

TEST_F(Lifetime, AnItemGivenAnotherItemOfTheServerAsParentDoesNotKeepItAlive)
{
    com::ComPtr<IPos> pos = create<IPos>("TorvoLomar.Pos");
    {
        com::ComPtr<IRobTarget> parent = create<IRobTarget>("TorvoLomar.RobTarget");
        ASSERT_EQ(pos->put_Parent(parent.get()), S_OK);
        // Each item is now the parent of the other. Were both links counted, neither object could
        // ever be freed and the last check would stay at S_FALSE.
        ASSERT_EQ(parent->put_Parent(pos.get()), S_OK);
    }
    com::ComPtr<IItem> parent;
    ASSERT_EQ(pos->get_Parent(parent.put()), S_OK);
    EXPECT_FALSE(parent);
    pos.reset();
    EXPECT_EQ(serverCanUnloadNow(), S_OK);
}

} // namespace

} // namespace torvolomartest
