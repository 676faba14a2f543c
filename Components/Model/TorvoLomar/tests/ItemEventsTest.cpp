/*
 * Checks which changes of an item raise events, on whom, and what the parent is told.
 * ChangedCounter counts the events at one item while RecordingParent keeps the item and line of
 * each report, so a test can see how far a single put travels. Some composites pass a component's
 * change upward and others stop it, but the new value is stored in either case. The last tests
 * cover the line, name and parent that this reporting relies on.
 */
#include "Shared/Testing/RegisteredServer.h"
#include "Shared/Testing/TestItems.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

// Gives the IItem address of an object, for comparing with the item in a report. The local pointer
// releases its reference on return, so the result is good only while the caller holds the object.
IItem* identity(IUnknown* object)
{
    com::ComPtr<IItem> item;
    EXPECT_EQ(object->QueryInterface(IID_IItem, item.putVoid()), S_OK);
    return item.get();
}

// Gives each test a fresh recording parent, so the report counts start at zero.
class ItemEvents : public RegisteredServer {
protected:
    // A robtarget declared on line 12 under a recording parent.
    com::ComPtr<IRobTarget> declaredRobTarget()
    {
        com::ComPtr<IData> data = parsed("TorvoLomar.RobTarget",
                                         "PERS robtarget p1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];");
        EXPECT_EQ(data->put_Line(12), S_OK);
        EXPECT_EQ(data->put_Parent(m_parent.get()), S_OK);
        com::ComPtr<IRobTarget> robTarget;
        // Line and parent were set through IData; the IRobTarget returned is another interface of
        // the same object.
        EXPECT_EQ(data.queryInterface(robTarget), S_OK);
        return robTarget;
    }

    com::ComPtr<RecordingParent> m_parent = RecordingParent::create();
};

TEST_F(ItemEvents, AChangeOfATransReachesTheParentAsAChangeOfTheRobTargetOnItsLine)
{
    com::ComPtr<IRobTarget> robTarget = declaredRobTarget();
    com::ComPtr<IPos> trans;
    ASSERT_EQ(robTarget->trans(trans.put()), S_OK);
    const auto onPos = ChangedCounter::adviseTo(trans.get());
    const auto onRobTarget = ChangedCounter::adviseTo(robTarget.get());

    ASSERT_EQ(trans->put_X(750), S_OK);

    EXPECT_EQ(onPos->count(), 1);
    EXPECT_EQ(onRobTarget->count(), 1);
    ASSERT_EQ(m_parent->reports().size(), 1u);
    EXPECT_EQ(m_parent->reports()[0].first, identity(robTarget.get()));
    EXPECT_EQ(m_parent->reports()[0].second, 12);
    EXPECT_EQ(lineOf(robTarget.get()), "  PERS robtarget p1:=[[750,2,3],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];");
}

TEST_F(ItemEvents, EveryComponentOfARobTargetReportsLikeTrans)
{
    com::ComPtr<IRobTarget> robTarget = declaredRobTarget();
    com::ComPtr<IConfData> robconf;
    com::ComPtr<IOrient> rot;
    com::ComPtr<IExtJoint> extax;
    ASSERT_EQ(robTarget->robconf(robconf.put()), S_OK);
    ASSERT_EQ(robTarget->rot(rot.put()), S_OK);
    ASSERT_EQ(robTarget->extax(extax.put()), S_OK);
    const auto onRobTarget = ChangedCounter::adviseTo(robTarget.get());
    // Reading a component must not count as a change, so the counter is still 0 before the puts
    // start.
    SHORT cfx = 0;
    ASSERT_EQ(robconf->get_cfx(&cfx), S_OK);
    EXPECT_EQ(onRobTarget->count(), 0);

    ASSERT_EQ(robconf->put_cfx(1), S_OK);
    ASSERT_EQ(rot->put_Q2(0.5), S_OK);
    ASSERT_EQ(extax->put_eax_f(10), S_OK);

    // Three components changed once each give three events, with no merging and no doubles.
    EXPECT_EQ(onRobTarget->count(), 3);
    ASSERT_EQ(m_parent->reports().size(), 3u);
    for (const auto& [item, line] : m_parent->reports()) {
        EXPECT_EQ(item, identity(robTarget.get()));
        EXPECT_EQ(line, 12);
    }
}

TEST_F(ItemEvents, AnInlineRobTargetReportsWithoutItemAndLine)
{
    com::ComPtr<IRobTarget> robTarget = create<IRobTarget>("TorvoLomar.RobTarget");
    // Only the parent is set here, with no put_Line. The parent still hears of the change, but
    // gets a null item and line -1 in place of the robtarget and its line.
    ASSERT_EQ(robTarget->put_Parent(m_parent.get()), S_OK);
    com::ComPtr<IPos> trans;
    ASSERT_EQ(robTarget->trans(trans.put()), S_OK);
    ASSERT_EQ(trans->put_Z(1), S_OK);
    ASSERT_EQ(m_parent->reports().size(), 1u);
    EXPECT_EQ(m_parent->reports()[0].first, nullptr);
    EXPECT_EQ(m_parent->reports()[0].second, -1);
}

TEST_F(ItemEvents, AChangeThroughAJointTargetsComponentsFiresNothing)
{
    com::ComPtr<IJointTarget> jointTarget = create<IJointTarget>("TorvoLomar.JointTarget");
    // Line and parent are both set, so the silence below cannot come from a missing one.
    ASSERT_EQ(jointTarget->put_Line(3), S_OK);
    ASSERT_EQ(jointTarget->put_Parent(m_parent.get()), S_OK);
    com::ComPtr<IRobJoint> robax;
    ASSERT_EQ(jointTarget->robax(robax.put()), S_OK);
    const auto onRobJoint = ChangedCounter::adviseTo(robax.get());
    const auto onJointTarget = ChangedCounter::adviseTo(jointTarget.get());

    ASSERT_EQ(robax->put_rax_1(45), S_OK);

    // Even the changed robax raises no event of its own, although the value below shows that the
    // 45 was stored.
    EXPECT_EQ(onRobJoint->count(), 0);
    EXPECT_EQ(onJointTarget->count(), 0);
    EXPECT_TRUE(m_parent->reports().empty());
    EXPECT_EQ(valueOf(jointTarget.get()), "[[45,0,0,0,0,0],[0,0,0,0,0,0]]");
}

TEST_F(ItemEvents, PosesToolsAndWorkObjectsPassNothingOnAndLoadsReportToNobody)
{
    com::ComPtr<IToolData> toolData = create<IToolData>("TorvoLomar.ToolData");
    ASSERT_EQ(toolData->put_Parent(m_parent.get()), S_OK);
    com::ComPtr<IPose> tframe;
    com::ComPtr<IPos> trans;
    com::ComPtr<ILoadData> tload;
    com::ComPtr<IPos> cog;
    ASSERT_EQ(toolData->tframe(tframe.put()), S_OK);
    ASSERT_EQ(tframe->trans(trans.put()), S_OK);
    ASSERT_EQ(toolData->tload(tload.put()), S_OK);
    ASSERT_EQ(tload->cog(cog.put()), S_OK);
    const auto onTrans = ChangedCounter::adviseTo(trans.get());
    const auto onPose = ChangedCounter::adviseTo(tframe.get());
    const auto onLoad = ChangedCounter::adviseTo(tload.get());
    const auto onCog = ChangedCounter::adviseTo(cog.get());
    const auto onTool = ChangedCounter::adviseTo(toolData.get());

    // Three puts at different depths: trans lies under tframe, mass directly on tload, and cog
    // under tload.
    ASSERT_EQ(trans->put_X(1), S_OK);
    ASSERT_EQ(tload->put_mass(2), S_OK);
    ASSERT_EQ(cog->put_Y(3), S_OK);

    // The change of trans is seen on trans and stops before the pose. The two puts under tload
    // give one event on the load and none on cog. Neither branch reaches the tool or its parent.
    EXPECT_EQ(onTrans->count(), 1);
    EXPECT_EQ(onPose->count(), 0);
    EXPECT_EQ(onLoad->count(), 1);
    EXPECT_EQ(onCog->count(), 0);
    EXPECT_EQ(onTool->count(), 0);
    EXPECT_TRUE(m_parent->reports().empty());
    // All three values arrived in the text despite the missing events: x is 1, mass is 2 and the y
    // of cog is 3.
    EXPECT_EQ(valueOf(toolData.get()), "[FALSE,[[1,0,0],[0,0,0,0]],[2,[0,3,0],[0,0,0,0],0,0,0]]");
}

TEST_F(ItemEvents, AnItemWithoutParentAnswersEPendingAndFiresNothing)
{
    com::ComPtr<IPos> pos = create<IPos>("TorvoLomar.Pos");
    ASSERT_EQ(pos->put_Line(4), S_OK);
    const auto counter = ChangedCounter::adviseTo(pos.get());
    // A line alone is not enough: without a parent the report answers E_PENDING. The put below
    // still returns S_OK and stores 5, so callers don't learn from it that nothing was fired.
    EXPECT_EQ(pos->ReportModification(nullptr, -1), E_PENDING);
    EXPECT_EQ(pos->put_X(5), S_OK);
    EXPECT_EQ(counter->count(), 0);
    double x = 0;
    ASSERT_EQ(pos->get_X(&x), S_OK);
    EXPECT_EQ(x, 5);
}

TEST_F(ItemEvents, AFailingSinkDoesNotStopTheOthers)
{
    com::ComPtr<IPos> pos = create<IPos>("TorvoLomar.Pos");
    ASSERT_EQ(pos->put_Parent(m_parent.get()), S_OK);
    // Advised before the listening sink, so that a loop that gave up at the first error in that
    // order would leave the second count at 0.
    const auto failing = ChangedCounter::adviseTo(pos.get(), E_FAIL);
    const auto listening = ChangedCounter::adviseTo(pos.get());
    ASSERT_EQ(pos->put_X(1), S_OK);
    EXPECT_EQ(failing->count(), 1);
    EXPECT_EQ(listening->count(), 1);
    // The failure is kept from the caller, who gets S_OK, and from the parent, who still gets its
    // report.
    EXPECT_EQ(m_parent->reports().size(), 1u);
}

TEST_F(ItemEvents, ANewItemHasNoLineNameOrParentAndShiftsWithTheLinesBelowIt)
{
    com::ComPtr<IPos> pos = create<IPos>("TorvoLomar.Pos");
    LONG line = 0;
    BSTR name;
    com::ComPtr<IItem> parent;
    ASSERT_EQ(pos->get_Line(&line), S_OK);
    ASSERT_EQ(pos->get_Name(&name), S_OK);
    ASSERT_EQ(pos->get_Parent(parent.put()), S_OK);
    EXPECT_EQ(line, -1);
    // The name is an empty string and not a null one, and the two are told apart here.
    EXPECT_FALSE(name.IsNull());
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(parent);

    const struct {
        LONG before;
        int from;
        int by;
        LONG after;
    } shifts[] = {{5, 5, 2, 7}, {4, 5, 2, 4}, {9, 5, -2, 7}, {-1, 0, 3, -1}};
    for (const auto& shift : shifts) {
        ASSERT_EQ(pos->put_Line(shift.before), S_OK);
        ASSERT_EQ(pos->ShiftLines(shift.from, shift.by), S_OK);
        ASSERT_EQ(pos->get_Line(&line), S_OK);
        EXPECT_EQ(line, shift.after) << shift.before << " " << shift.from << " " << shift.by;
    }
}

TEST_F(ItemEvents, ParentPutTwiceKeepsOneParentAndNullClearsIt)
{
    com::ComPtr<IPos> pos = create<IPos>("TorvoLomar.Pos");
    ASSERT_EQ(pos->put_Parent(m_parent.get()), S_OK);
    // Putting the same parent again must not leave a second reference behind, which the count at
    // the end would show.
    ASSERT_EQ(pos->put_Parent(m_parent.get()), S_OK);
    com::ComPtr<IItem> parent;
    ASSERT_EQ(pos->get_Parent(parent.put()), S_OK);
    EXPECT_EQ(parent.get(), identity(m_parent.get()));
    // This pointer holds a reference to the recording parent too, and would spoil the count below
    // if it were kept.
    parent.reset();
    ASSERT_EQ(pos->put_Parent(nullptr), S_OK);
    ASSERT_EQ(pos->get_Parent(parent.put()), S_OK);
    EXPECT_FALSE(parent);
    // The recording parent is held counted: only this test's reference is left.
    EXPECT_EQ(m_parent->AddRef(), 2u);
    // Gives back the reference that AddRef took only to read the count: one held by m_parent and
    // one just added make 2.
    m_parent->Release();
}

} // namespace

} // namespace torvolomartest
