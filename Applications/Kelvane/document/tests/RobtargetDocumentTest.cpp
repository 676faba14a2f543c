#include "Applications/Kelvane/document/CDlgChangeData.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Platform/App/CCmdUI.h"
#include "Applications/Kelvane/document/tests/OpenDocumentTest.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Platform/App/CView.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelvane::CKelvaneDoc;

using kelvane_testing::Robtarget;

// A dispatch sink of _IRobtargetDataEvents that writes down what it hears.
class EventSink : public com::ObjectRoot, public com::DispatchImpl<EventSink> {
public:
    // The map lists the event interface's own identifier next to IDispatch because a connection
    // point asks a sink for the interface it fires. A dispinterface is called through IDispatch,
    // so both entries lead to the same base.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        // Static storage is what lets the returned span stay valid after the function ends; a
        // plain local array would be gone by then.
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<EventSink, IDispatch>(),
            com::interfaceEntryFor<EventSink, IDispatch>(KelvaneLib::DIID__IRobtargetDataEvents),
        };
        return map;
    }
    using Member = com::DispatchMember<EventSink>;
    // Each row ties a dispatch id to the method that Invoke should reach. An event without a row
    // here leaves no trace in heard, so a test that wants to see another event needs both a method
    // and a row.
    static std::span<const Member> dispatchMembers()
    {
        namespace events = KelvaneLib::dispid::IRobtargetDataEvents;
        static constexpr Member members[] = {
            Member::method<&EventSink::RobtargetModified>(u"RobtargetModified", events::RobtargetModified),
            Member::method<&EventSink::SelectionChanged>(u"SelectionChanged", events::SelectionChanged),
            Member::method<&EventSink::DocumentSynchronized>(u"DocumentSynchronized", events::DocumentSynchronized),
        };
        return members;
    }
    HRESULT RobtargetModified(const BSTR& name)
    {
        // The name is written as the event delivered it, so a test can see which spelling the
        // document reports.
        heard.push_back("RobtargetModified " + name.toAnsi());
        return S_OK;
    }
    HRESULT SelectionChanged()
    {
        heard.push_back("SelectionChanged");
        return S_OK;
    }
    HRESULT DocumentSynchronized()
    {
        heard.push_back("DocumentSynchronized");
        return S_OK;
    }

    // Entries stand in order of arrival and pile up until a test clears them, so clear the list
    // before checking that a call stays silent.
    std::vector<std::string> heard;
};

class RobtargetDocumentTest : public kelvane_testing::OpenDocumentTest {
protected:
    // Finds the move on a zero-based program line and gives its target position in world
    // coordinates, with the work object taken into account. The line must hold a move, since the
    // result of the cast is used directly.
    kvmath::CVector3 WorldTarget(int line)
    {
        auto* move = dynamic_cast<kelvane::CLomar_Move*>(document.GetProgram().FindItemByLine(line));
        return kelvane::LomarTargetMatrix::Position(move->GetToPointInWorld(document.GetProgram()));
    }

};

// The frame is turned about Z and has an offset in both of its parts, so a conversion that forgot
// the rotation or one of the offsets would show. By hand, the origin of w1 lies at (100,210,0) in
// the world, and a world point at zero has the coordinates (-210,100,0) in it.
TEST_F(RobtargetDocumentTest, ChangeWorkobjectKeepsEveryTargetWhereItWasInTheWorld)
{
    Open({"MODULE M",
          "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,200,0],[0.7071068,0,0,0.7071068]],[[10,0,0],[1,0,0,0]]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "50,20,30", "0,1,0,0"), "  PROC main()",
          "    MoveL p1,v500,z10,tool0;", "    MoveL p2,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
          "  ENDPROC", "ENDMODULE"});
    const kvmath::CVector3 before[] = {WorldTarget(5), WorldTarget(6)};
    document.GetTargetExchange().ExchangeWorkObject("wobj0", "w1");
    EXPECT_EQ(document.GetLine(5), "    MoveL p1,v500,z10,tool0\\WObj:=w1;");
    // The tolerance absorbs the rounding of the quaternion 0.7071068 and of the coordinates
    // written back as text.
    for (int index = 0; index < 2; ++index) {
        const kvmath::CVector3 after = WorldTarget(5 + index);
        EXPECT_NEAR(after.GetX(), before[index].GetX(), 1e-6) << index;
        EXPECT_NEAR(after.GetY(), before[index].GetY(), 1e-6) << index;
        EXPECT_NEAR(after.GetZ(), before[index].GetZ(), 1e-6) << index;
    }
}

// Drives the exchange through the menu command and its dialog, where the test above calls the
// exchange directly.
TEST_F(RobtargetDocumentTest, ChangeWorkobjectOffersTheDeclaredAndTheBuiltInFrameAndExchangesTheChosenOnes)
{
    Open({"MODULE M", "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];",
          Robtarget("p1", "0,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    std::vector<std::string> offered;
    // The handler is registered before the command is routed, because the command does not return
    // until the modal dialog is closed. What the handler sees goes into offered, which outlives
    // the dialog.
    testing_support::ModalDialogWatch::whenShown("258", [&offered](QDialog& dialog) {
        auto& change = static_cast<kelvane::CDlgChangeData&>(dialog);
        for (int row = 0; row < change.m_new->count(); ++row)
            offered.push_back(change.m_new->item(row)->text().toStdString());
        EXPECT_EQ(change.windowTitle(), "Exchange Workobject");
        // Only the old frame is picked by hand; the new one stays at the row the dialog itself
        // selected. The changed move shows that this means from wobj0 to w1.
        change.m_old->setCurrentRow(1);
        change.accept();
    });
    ASSERT_TRUE(document.routeCommand(kelvane::ID_CHANGE_WORKOBJECT));
    EXPECT_EQ(offered, (std::vector<std::string>{"w1", "wobj0"}));
    EXPECT_EQ(document.GetLine(4), "    MoveL p1,v500,z10,tool0\\WObj:=w1;");
}

// Covers three refusals: no work object declared at all, no tool declared at all, and a tool
// declared but not the one asked for. The first two get a general message, the third names the
// missing tool.
TEST_F(RobtargetDocumentTest, AnExchangeWithoutFramesOrWithAnUndefinedOneIsRefusedAndChangesNothing)
{
    const std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"), "  PROC main()",
                                              "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    prompts.answerMessageBox(IDOK);
    document.GetTargetExchange().ExchangeWorkObject("wobj0", "w1");
    prompts.answerMessageBox(IDOK);
    document.GetTargetExchange().ExchangeToolData("tool0", "tGun");
    EXPECT_EQ(Lines(), program);

    std::vector<std::string> withTool = program;
    // Inserting at position 1 puts the tool right behind the MODULE line, so the file now has a
    // tool and the check for the requested name is reached.
    withTool.insert(withTool.begin() + 1,
                    "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];");
    Open(withTool);
    prompts.answerMessageBox(IDOK);
    document.GetTargetExchange().ExchangeToolData("tool0", "tOther");
    EXPECT_EQ(Lines(), withTool);

    // The recorded prompts run on across both calls of Open, so the list holds all three warnings
    // in the order in which they were raised.
    std::vector<std::string> shown;
    for (const platform::RecordedPrompt& prompt : prompts.prompts()) {
        EXPECT_EQ(prompt.caption, "Warning");
        EXPECT_EQ(prompt.icon, MB_ICONEXCLAMATION);
        shown.push_back(prompt.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"No workobjects defined in this file.", "No tools defined in this file.",
                                               "Tool tOther is not defined in this file."}));
}

// Positions along a segment are carried over as fractions of its X extent. The segment ran from 0
// to -400, so the brush change at -200 lies at 0.5 and the event at -100 lies at 0.25. After the
// exchange it runs from 200 to -200, which gives 200 - 0.5 * 400 = 0 and 200 - 0.25 * 400 = 100.
TEST_F(RobtargetDocumentTest, ASetBrushHalfwayAlongAPaintSegmentStaysHalfwayAfterTheToolExchange)
{
    Open({"MODULE M", "  PERS tooldata tGun:=[TRUE,[[200,0,0],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "-400,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "    SetBrush 3\\X:=-200;", "    PaintL p2,v500\\E1:=[0,-100,4],z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.GetTargetExchange().ExchangeToolData("tool0", "tGun");
    // The new tool's centre lies 200 mm along X: both targets move by that much. The trigger stays halfway and
    // the event a quarter along the segment, each on its own axis although the segment runs toward -X.
    EXPECT_EQ(document.GetLine(2),
              "  CONST robtarget p1:=[[200,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];");
    EXPECT_EQ(document.GetLine(6), "    SetBrush 3\\X:=0;");
    EXPECT_EQ(document.GetLine(7), "    PaintL p2,v500\\E1:=[0,100,4],z10,tGun;");
}

// Two cases without a fraction to keep. The first move has no predecessor in the routine and so no
// segment for its event; between p1 and p2 X stays 0, so a share of the X extent would be a
// division by zero. Only the tool names change, while -50, 30 and 70 are kept.
TEST_F(RobtargetDocumentTest, ChangesOnARoutinesFirstMoveOrOnASegmentWithoutExtentStayWhereTheyAre)
{
    Open({"MODULE M", "  PERS tooldata tGun:=[TRUE,[[200,0,0],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "0,-400,0"), "  PROC main()",
          "    PaintL p1,v500\\E1:=[0,-50,2],z10,tool0;", "    SetBrush 5\\X:=30;",
          "    PaintL p2,v500\\E1:=[0,70,4],z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.GetTargetExchange().ExchangeToolData("tool0", "tGun");
    EXPECT_EQ(document.GetLine(5), "    PaintL p1,v500\\E1:=[0,-50,2],z10,tGun;");
    EXPECT_EQ(document.GetLine(6), "    SetBrush 5\\X:=30;");
    EXPECT_EQ(document.GetLine(7), "    PaintL p2,v500\\E1:=[0,70,4],z10,tGun;");
}

// Both moves of the original share p1, yet the copy gets p10 and p20, so that one point of the
// copy can be edited without moving the other or the original.
TEST_F(RobtargetDocumentTest, CopyRoutineGivesEachPointOfTheCopyItsOwnDeclaration)
{
    Open({"MODULE M", Robtarget("p1", "1,2,3"), "", "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "    WaitTime 1;", "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.CopyRoutine("main", "copy");
    const std::string copied = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    // The new declarations follow the existing one, and the copy stands ahead of the original with
    // a blank line between them. The WaitTime line, which is no move, is copied as it is.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MODULE M", Robtarget("p1", "1,2,3"),
                                                 "  LOCAL CONST robtarget p10:=" + copied + ";",
                                                 "  LOCAL CONST robtarget p20:=" + copied + ";", "", "  PROC copy()",
                                                 "    MoveL p10,v500,z10,tool0;", "    WaitTime 1;",
                                                 "    MoveL p20,v500,z10,tool0;", "  ENDPROC", "", "  PROC main()",
                                                 "    MoveL p1,v500,z10,tool0;", "    WaitTime 1;",
                                                 "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"}));
    EXPECT_TRUE(document.IsModified());
}

// Walks the COM face of the document from an empty program to its first point, including the
// results for a bad index and for null output pointers.
TEST_F(RobtargetDocumentTest, TheRobtargetDataObjectServesTheProgramsDeclarations)
{
    ASSERT_TRUE(document.OnNewDocument());
    KelvaneLib::IRobtargetData& data = document.GetRobtargetData();
    LONG count = -1;
    EXPECT_EQ(data.GetCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    // Both strings start with content so that the test can tell whether a failed call clears its
    // outputs or merely leaves them alone.
    BSTR name(u"stale");
    BSTR value(u"stale");
    // Index 0 is already out of range in an empty program. The code 1413 is a positive number,
    // which the SUCCEEDED macro counts as success, so callers have to compare the value itself.
    EXPECT_EQ(data.GetRobtarget(0, &name, &value), 1413);
    EXPECT_TRUE(name.IsNull());
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(data.GetCount(nullptr), E_POINTER);
    EXPECT_EQ(data.GetValue(BSTR(u"p1"), nullptr), E_POINTER);
    EXPECT_EQ(data.GetSelection(nullptr), E_POINTER);

    // The added point takes the name p10, position zero and the unit quaternion, and lands inside
    // the module that the new document starts with.
    EXPECT_EQ(data.AddRobtarget(), S_OK);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "MODULE M1",
                           "  LOCAL CONST robtarget p10:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,"
                           "9E+09]];",
                           "ENDMODULE"}));
    EXPECT_EQ(data.GetRobtarget(0, &name, &value), S_OK);
    EXPECT_EQ(name.toAnsi(), "p10");
    EXPECT_EQ(value.toAnsi(), "[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
}

// Connects a sink the way an outside COM client does: query the container, find the point for the
// event interface, then Advise with the sink's IDispatch.
TEST_F(RobtargetDocumentTest, SetValueTellsEachSinkOnceAndABadValueChangesNothing)
{
    Open({"MODULE M", Robtarget("p10", "0,0,0"), "  PROC main()", "    MoveL p10,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    com::ComPtr<com::ComObject<EventSink>> sink;
    ASSERT_EQ(com::ComObject<EventSink>::create(sink), S_OK);
    KelvaneLib::IRobtargetData& data = document.GetRobtargetData();
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(data.QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(KelvaneLib::DIID__IRobtargetDataEvents, point.put()), S_OK);
    // Advise fills in the cookie, and it is the only key with which Unadvise can end this
    // connection.
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);

    const std::string newValue = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    // The lookup ignores case: P10 finds p10. The event and the rewritten line both keep the
    // spelling of the declaration.
    EXPECT_EQ(data.SetValue(BSTR(u"P10"), BSTR::fromAnsi(newValue)), S_OK);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"RobtargetModified p10"});
    EXPECT_EQ(document.GetLine(1), "  CONST robtarget p10:=" + newValue + ";");
    EXPECT_TRUE(document.IsModified());

    // The modified flag and the list are both reset after the good call; otherwise its traces
    // would hide whether the two failing calls below leave anything behind.
    document.SetModifiedFlag(false);
    sink->heard.clear();
    // A value that cannot be parsed and a name that is not declared give different codes. Both are
    // turned down before the text, the modified flag or the sink is touched.
    EXPECT_EQ(data.SetValue(BSTR(u"p10"), BSTR(u"[[1,2],oops")), E_FAIL);
    EXPECT_EQ(data.SetValue(BSTR(u"p99"), BSTR::fromAnsi(newValue)), 1413);
    EXPECT_TRUE(sink->heard.empty());
    EXPECT_EQ(document.GetLine(1), "  CONST robtarget p10:=" + newValue + ";");
    EXPECT_FALSE(document.IsModified());

    EXPECT_EQ(data.SelectMovements(BSTR(u"")), S_OK);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"SelectionChanged"});
    // The connection is ended here because the document belongs to the fixture and lives longer
    // than this local sink.
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

// The moves name A, B, A and then an inline target. A new name goes to the front and a repeated
// one is skipped, which gives B|A; the inline target has no name to add.
TEST_F(RobtargetDocumentTest, GetSelectionNamesTheSelectedPointsLastFoundFirst)
{
    Open({"MODULE M", Robtarget("A", "0,0,0"), Robtarget("B", "1,0,0"), "  PROC main()",
          "    MoveL A,v500,z10,tool0;", "    MoveL B,v500,z10,tool0;", "    MoveL A,v500,z10,tool0;",
          "    MoveL [[5,5,5],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    for (int move = 0; move < 4; ++move)
        document.m_SelectionList.Add(kelvane::CSelection("M", "main", move, 0));
    BSTR names;
    EXPECT_EQ(document.GetRobtargetData().GetSelection(&names), S_OK);
    EXPECT_EQ(names.toAnsi(), "B|A");

    // The name is matched without its surrounding blanks and regardless of case. The count of 2
    // also shows that the four earlier selections were replaced, not added to.
    document.SelectMovementsUsing(" a ", true);
    EXPECT_EQ(document.GetSelectionCount(), 2);
    EXPECT_EQ(document.GetSelectedRobtargetNames(), "A");
}

// Two moves name p7, which has no declaration. Copying the routine meets it twice but reports it
// once.
TEST_F(RobtargetDocumentTest, AnUndefinedPointIsListedOnceInTheOutputWindow)
{
    Open({"MODULE M", "  PROC main()", "    MoveL p7,v500,z10,tool0;", "    MoveL p7,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    document.CopyRoutine("main", "copy");
    const std::vector<kelvane::COutputError>& records = frame->records;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_strKind, "Warning");
    EXPECT_EQ(records[0].m_strText, "Undefined robtarget: p7");
    EXPECT_EQ(records[0].m_nLine, 3);
}

// The messages of the scripted prompts, beeps left out.
std::vector<std::string> MessagesOf(const platform::ScriptedPromptService& prompts)
{
    // The recorded order is kept, so a test can compare the whole sequence of boxes over several
    // commands.
    std::vector<std::string> texts;
    for (const platform::RecordedPrompt& prompt : prompts.prompts())
        if (prompt.kind == platform::PromptKind::MessageBox)
            texts.push_back(prompt.text);
    return texts;
}

// Counts the full re-synchronisations the document announces.
class SynchronizationCounter : public kelvane::IRobtargetDataEvents {
public:
    // The four other events are received and dropped, so count moves only on a full
    // synchronisation.
    void RobtargetInserted(const std::string&) override {}
    void RobtargetDeleted(const std::string&) override {}
    void RobtargetModified(const std::string&) override {}
    void SelectionChanged() override {}
    void DocumentSynchronized() override { ++count; }
    int count = 0;
};

// Runs the command twice: first with two unused points, then with none left. The second run still
// shows its message, but must not cause the program to be parsed again.
TEST_F(RobtargetDocumentTest, RemoveUnusedRobtargetsDeletesExactlyTheirLinesAndSaysHowMany)
{
    const std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"), Robtarget("pUnused", "1,0,0"),
                                              Robtarget("pAlso", "2,0,0"), "  PROC main()",
                                              "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    SynchronizationCounter synchronizations;
    // The document is given the address of a local object, so it has to be unadvised before the
    // test ends. Keep to EXPECT checks between the two calls, since a failing ASSERT would return
    // early and leave the address registered.
    document.AdviseRobtargetDataEvents(&synchronizations);
    prompts.answerMessageBox(IDOK);
    document.OnRemoveUnusedRobtargets();
    EXPECT_EQ(Lines(), (std::vector<std::string>{program[0], program[1], program[4], program[5], program[6],
                                                 program[7]}));
    // Only the fact of a synchronisation matters here, not how many the command needs.
    EXPECT_GT(synchronizations.count, 0);

    synchronizations.count = 0;
    prompts.answerMessageBox(IDOK);
    document.OnRemoveUnusedRobtargets();
    EXPECT_EQ(synchronizations.count, 0) << "nothing removed, nothing parsed again";
    document.UnadviseRobtargetDataEvents(&synchronizations);
    EXPECT_EQ(MessagesOf(prompts),
              (std::vector<std::string>{"Removed 2 unused robtargets.", "Removed 0 unused robtargets."}));
    EXPECT_EQ(prompts.prompts().back().caption, "Information");
    EXPECT_EQ(prompts.prompts().back().icon, MB_ICONINFORMATION);
}

// p2 is named by one movement and goes with it; p1 stays while a movement it was not asked about names it;
// a refused movement keeps its line and its point.
TEST_F(RobtargetDocumentTest, DeletingTheMovementsOfRobtargetsTakesTheDeclarationsNoOtherMovementNames)
{
    // The moves stand at indexes 5 to 8 and name p1, p2, p3 and p1.
    const std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"), Robtarget("p2", "1,0,0"),
                                              Robtarget("p3", "2,0,0"), "  PROC main()",
                                              "    MoveL p1,v500,z10,tool0;", "    MoveL p2,v500,z10,tool0;",
                                              "    MoveL p3,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
                                              "  ENDPROC", "ENDMODULE"};
    // One answer is scripted for each matching move, in program order: the moves at 5 and 6 are
    // confirmed, those at 7 and 8 refused.
    Open(program);
    for (const int answer : {IDOK, IDOK, IDCANCEL, IDCANCEL})
        prompts.answerMessageBox(answer);
    // The result of 1 matches the one declaration that goes, that of p2, and not the two deleted
    // moves. P1 in capitals still matches p1, as the four questions show.
    EXPECT_EQ(document.DeleteMovementsUsing("P1|p2|p3"), 1);
    // The first p1 movement and p2's go, p3's and the second p1 movement are refused.
    EXPECT_EQ(Lines(), (std::vector<std::string>{program[0], program[1], program[3], program[4], program[7],
                                                 program[8], program[9], program[10]}));
    ASSERT_EQ(prompts.prompts().size(), 4u);
    EXPECT_EQ(prompts.prompts()[0].text, "Are you sure you want to delete this movement?");
    EXPECT_EQ(prompts.prompts()[0].caption, "Warning");
}

// Goes through reload in three states: unmodified, modified and cancelled, modified and confirmed.
TEST_F(RobtargetDocumentTest, ReloadAsksOnlyForAModifiedTextAndCancelKeepsIt)
{
    const std::vector<std::string> program = {"MODULE M", "  PROC main()", "  ENDPROC", "ENDMODULE"};
    Open(program);
    document.SetPathName((folder.path() / "ROUTINES.PRG").string());
    // No answer is scripted for this call because an unmodified text must be reloaded without a
    // question.
    document.OnFileReload();
    EXPECT_TRUE(MessagesOf(prompts).empty());
    EXPECT_EQ(Lines(), program);

    document.ReplaceProgramLine(1, "  PROC changed()");
    prompts.answerMessageBox(IDCANCEL);
    document.OnFileReload();
    EXPECT_EQ(Lines()[1], "  PROC changed()");
    ASSERT_EQ(MessagesOf(prompts).size(), 1u);
    EXPECT_EQ(MessagesOf(prompts)[0], document.GetPathName() + " is modified. \nChanges will be lost.");
    // The second button is the default, so pressing Enter by habit does not throw the changes
    // away.
    EXPECT_EQ(prompts.prompts().back().defaultButton, MB_DEFBUTTON2);

    prompts.answerMessageBox(IDOK);
    document.OnFileReload();
    EXPECT_EQ(Lines(), program);
    EXPECT_FALSE(document.IsModified());
    // The parsed program has to follow the text: main must be found again after the edit had
    // renamed it to changed.
    EXPECT_NE(document.GetProgram().FindRoutine("main"), nullptr);
}

// A round trip through both conversions, with a repeated first conversion in between that finds
// nothing left to do. The numbers are written as the document writes them, so the texts can be
// compared exactly.
TEST_F(RobtargetDocumentTest, InlinePointsBecomeRobtargetsAndComeBackUnchanged)
{
    frame->hasMainWindow = true;
    const std::string inlineA = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    const std::string inlineB = "[[4,5,6],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    const std::vector<std::string> program = {"MODULE M", "", "  PROC main()", "    MoveL " + inlineA + ",v500,z10,tool0;",
                                              "    MoveJ " + inlineB + ",v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    // Each of the three conversions below ends with a message box, including the one that converts
    // nothing.
    for (int box = 0; box < 3; ++box)
        prompts.answerMessageBox(IDOK);
    document.OnConvertInlineToRobtargets();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MODULE M", "  LOCAL CONST robtarget p10:=" + inlineA + ";",
                                                 "  LOCAL CONST robtarget p20:=" + inlineB + ";", "", "  PROC main()",
                                                 "    MoveL p10,v500,z10,tool0;", "    MoveJ p20,v500,z10,tool0;",
                                                 "  ENDPROC", "ENDMODULE"}));
    document.OnConvertInlineToRobtargets();
    // The way back also removes the declarations that the first conversion added, otherwise the
    // text could not equal the starting program.
    document.OnConvertRobtargetsToInline();
    EXPECT_EQ(Lines(), program);
    EXPECT_EQ(MessagesOf(prompts), (std::vector<std::string>{"2 robtargets converted.", "0 robtargets converted.",
                                                             "2 robtargets converted."}));
    EXPECT_TRUE(frame->records.empty());
}

// Each conversion, however many lines it writes, is taken back by one Undo.
TEST_F(RobtargetDocumentTest, EachConversionIsOneStepToUndo)
{
    // The frame starts without a main window, so the test asks for one before it runs the
    // commands.
    frame->hasMainWindow = true;
    const std::string inlineA = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    const std::vector<std::string> inlined = {"MODULE M", "  PROC main()", "    MoveL " + inlineA + ",v500,z10,tool0;",
                                              "    MoveJ " + inlineA + ",v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(inlined);
    for (int box = 0; box < 2; ++box)
        prompts.answerMessageBox(IDOK);
    document.OnConvertInlineToRobtargets();
    const std::vector<std::string> named = Lines();
    // Makes sure the first conversion really changed the text; without that, the undo checks below
    // would prove nothing.
    ASSERT_NE(named, inlined);
    document.OnConvertRobtargetsToInline();
    ASSERT_EQ(Lines(), inlined);
    // The conversion to inline rewrote two moves and removed declarations, yet a single Undo has
    // to restore the whole named form. The second Undo does the same for the first conversion.
    ASSERT_EQ(document.GetTextpane().GetSourceDocument()->Undo(), S_OK);
    EXPECT_EQ(Lines(), named);
    ASSERT_EQ(document.GetTextpane().GetSourceDocument()->Undo(), S_OK);
    EXPECT_EQ(Lines(), inlined);
}

// An undefined name has no value to put in its place, so both moves stay as written. The name is
// listed once for two uses, and the closing message still appears with a count of 0.
TEST_F(RobtargetDocumentTest, ConvertingToInlineListsAnUndefinedRobtargetOnceAndKeepsItsName)
{
    frame->hasMainWindow = true;
    const std::vector<std::string> program = {"MODULE M", "  PROC main()", "    MoveL p7,v500,z10,tool0;",
                                              "    MoveL p7,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    prompts.answerMessageBox(IDOK);
    document.OnConvertRobtargetsToInline();
    EXPECT_EQ(Lines(), program);
    ASSERT_EQ(frame->records.size(), 1u);
    EXPECT_EQ(frame->records[0].m_strText, "Undefined robtarget: p7");
    EXPECT_EQ(MessagesOf(prompts), std::vector<std::string>{"0 robtargets converted."});
}

TEST_F(RobtargetDocumentTest, SpeedAndZoneChangeOnlyTheSelectedMovements)
{
    const std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"), "  PROC main()",
                                              "    MoveL p1,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
                                              "    MoveJ p1,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
                                              "  ENDPROC", "ENDMODULE"};
    Open(program);
    for (const int move : {0, 2, 3})
        document.m_SelectionList.Add(kelvane::CSelection("M", "main", move, 0));
    // A selection whose routine does not exist is passed over and not counted, so both calls
    // return 3.
    document.m_SelectionList.Add(kelvane::CSelection("M", "gone", 0, 0));
    EXPECT_EQ(document.SetSpeedOfSelectedMoves("v1000"), 3);
    // The second call works on the same selection, which therefore has to survive the rewriting of
    // the lines by the first.
    EXPECT_EQ(document.SetZoneOfSelectedMoves("fine"), 3);
    std::vector<std::string> expected = program;
    expected[3] = "    MoveL p1,v1000,fine,tool0;";
    expected[5] = "    MoveJ p1,v1000,fine,tool0;";
    expected[6] = "    MoveL p1,v1000,fine,tool0;";
    EXPECT_EQ(Lines(), expected);
}

// The second selected move names a work object where a robtarget belongs. The offset is applied up
// to that move and stops there, so p3 stays in place although it is a proper robtarget.
TEST_F(RobtargetDocumentTest, AnOffsetThatIsNoFiniteDistanceOrANameThatIsNoRobtargetStopsTheOffset)
{
    const std::vector<std::string> program = {
        "MODULE M", Robtarget("p1", "0,0,0"),
        "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];", Robtarget("p3", "0,0,0"),
        "  PROC main()", "    MoveL p1,v500,z10,tool0;", "    MoveL w1,v500,z10,tool0;",
        "    MoveL p3,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    for (int move = 0; move < 3; ++move)
        document.m_SelectionList.Add(kelvane::CSelection("M", "main", move, 0));
    using Offset = CKelvaneDoc::LinearOffset;
    // Refused are a value that is no number, an infinite one, a shift of nothing and 1e300, which
    // is finite as a double but far beyond the range of a float. Each must return 0 and leave the
    // text untouched.
    for (const Offset& refused : {Offset{Offset::workObject, NAN, 0, 0}, Offset{Offset::workObject, 1e300, 0, 0},
                                  Offset{Offset::toolFrame, 0, -INFINITY, 0}, Offset{Offset::workObject, 0, 0, 0}}) {
        EXPECT_EQ(document.OffsetSelectionFromPanel(refused), 0) << refused.x << " " << refused.y;
        EXPECT_EQ(Lines(), program);
    }
    // Only p1 is moved, from Z 0 to Z 7, hence the result of 1.
    EXPECT_EQ(document.OffsetSelectionFromPanel(Offset{Offset::workObject, 0, 0, 7}), 1);
    std::vector<std::string> expected = program;
    expected[1] = "  CONST robtarget p1:=[[0,0,7],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(document.GetProgram().FindRoutine("main")->GetMoveCount(), 3);
}

// Touch-up joins a WaitSensor line and the PaintL behind it into one PaintLCSync and drops the
// line that sets the speed. The last PaintL has no WaitSensor before it and stays a plain move.
TEST_F(RobtargetDocumentTest, TouchUpGivesASideMachineItsSynchronisedMoveBack)
{
    platform::app::CWinApp app{"KelvaneDocumentTests"};
    frame->hasMainWindow = true;
    const std::vector<std::string> program = {"MODULE M", Robtarget("pStart", "0,0,0"), Robtarget("p2", "100,0,0"),
                                              "  PROC main()", "    WaitSensor CSync\\RelDist:=0.5\\PredTime:=0.025;",
                                              "    PaintL pStart,v500\\E1:=[0,10,2],z10,tool0;",
                                              "    vRoZi.v_tcp:=250;", "    PaintL p2,v500,z10,tool0;",
                                              "  ENDPROC", "ENDMODULE"};
    Open(program);
    platform::app::CCmdUI ui(kelvane::ID_TOUCH_UP_PROGRAM);
    document.OnCmdMsg(kelvane::ID_TOUCH_UP_PROGRAM, &ui);
    EXPECT_FALSE(ui.isEnabled());
    // The command is called directly although its menu item is disabled, to show that the handler
    // checks the machine type itself.
    document.OnTouchUpProgram();
    EXPECT_EQ(Lines(), program) << "a robot's program stays as it is";

    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    // The same ui object is used again while still disabled, so the handler has to enable it
    // actively.
    document.OnCmdMsg(kelvane::ID_TOUCH_UP_PROGRAM, &ui);
    EXPECT_TRUE(ui.isEnabled());
    document.OnTouchUpProgram();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MODULE M", program[1], program[2], "  PROC main()",
                                                 "    PaintLCSync pStart,v500\\E1:=[0,10,2],z10,tool0;",
                                                 "    PaintL p2,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"}));
}

// A target at x along the conveyor's direction, the conveyor at eaxF.
std::string ConveyorTarget(const std::string& name, int x, int eaxF)
{
    // Y and Z stay 0, so the distance between two such targets is simply the difference of their x
    // values. The conveyor position is the last of the six external axes.
    return "  CONST robtarget " + name + ":=[[" + std::to_string(x) +
           ",0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9," + std::to_string(eaxF) + "]];";
}

std::string SyncMove(const std::string& target)
{
    // The move takes its speed from vRoZi, the variable whose v_tcp the speed lines set.
    return "    PaintLCSync " + target + ",vRoZi,z5,tool0;";
}

// The expected speed is 100 times the advance along X divided by the conveyor's advance. From p1
// to p2 this is 100 * 100 / 50 = 200, and from p5 to p6 it is 100 * 100 / 100 = 100.
TEST_F(RobtargetDocumentTest, SpeedLinesFollowTheConveyorAboveTheSynchronisedMoves)
{
    struct Case {
        const char* what;
        int machineType;
        std::vector<std::string> targets;
        std::vector<std::string> body;
        std::vector<std::string> expected;
    };
    // p3 and p4 are the same place at the same conveyor position, so p4 does not advance. Between
    // p3 and p5 the path goes on while the conveyor stands, which leaves nothing to divide by. In
    // the drifting case the speeds are 100, 104 and 108: 104 is 4% from the written 100 and gets
    // no line, while 108 is 8% from it and does, although it is less than 5% from 104.
    const std::vector<std::string> line = {ConveyorTarget("p1", 0, 0), ConveyorTarget("p2", 100, 50),
                                           ConveyorTarget("p3", 200, 100), ConveyorTarget("p4", 200, 100),
                                           ConveyorTarget("p5", 300, 100), ConveyorTarget("p6", 400, 200)};
    const Case cases[] = {
        {"the old line goes; no line where the speed stays or the conveyor stands; a move that does not advance "
         "is commented out and the next measured from the one before it",
         CKelvaneDoc::kMachineSide, line,
         {"    vRoZi.v_tcp:=999;", SyncMove("p1"), SyncMove("p2"), SyncMove("p3"), SyncMove("p4"), SyncMove("p5"),
          SyncMove("p6")},
         {SyncMove("p1"), "    vRoZi.v_tcp:=200;", SyncMove("p2"), SyncMove("p3"),
          "    !PaintLCSync p4,vRoZi,z5,tool0;", SyncMove("p5"), "    vRoZi.v_tcp:=100;", SyncMove("p6")}},
        {"a speed drifting in small steps gets a line once it is 5% away from the one written",
         CKelvaneDoc::kMachineTop3,
         {ConveyorTarget("p1", 0, 0), ConveyorTarget("p2", 100, 100), ConveyorTarget("p3", 204, 200),
          ConveyorTarget("p4", 312, 300)},
         {SyncMove("p1"), SyncMove("p2"), SyncMove("p3"), SyncMove("p4")},
         {SyncMove("p1"), "    vRoZi.v_tcp:=100;", SyncMove("p2"), SyncMove("p3"), "    vRoZi.v_tcp:=108;",
          SyncMove("p4")}},
        {"a plain paint move gets no line, and the speed it changed is written at the next synchronised move",
         CKelvaneDoc::kMachineSide, line,
         {SyncMove("p1"), "    PaintL p2,vRoZi,z5,tool0;", SyncMove("p3")},
         {SyncMove("p1"), "    PaintL p2,vRoZi,z5,tool0;", "    vRoZi.v_tcp:=200;", SyncMove("p3")}},
        {"a move at the origin is not commented out", CKelvaneDoc::kMachineSide,
         {ConveyorTarget("p1", 0, 0), ConveyorTarget("p2", 0, 50)},
         {SyncMove("p1"), SyncMove("p2")},
         {SyncMove("p1"), SyncMove("p2")}},
        {"four-bell non-tracking top machines keep their lines", CKelvaneDoc::kMachineNonTrackingTop4, line,
         {"    vRoZi.v_tcp:=999;", SyncMove("p1"), SyncMove("p2")},
         {"    vRoZi.v_tcp:=999;", SyncMove("p1"), SyncMove("p2")}},
    };
    for (const Case& item : cases) {
        std::vector<std::string> program = {"MODULE M"};
        program.insert(program.end(), item.targets.begin(), item.targets.end());
        program.push_back("  PROC mvPath1()");
        // Both texts share the module head, the targets and the routine line, so a case only has
        // to give the bodies that differ.
        std::vector<std::string> expected = program;
        program.insert(program.end(), item.body.begin(), item.body.end());
        expected.insert(expected.end(), item.expected.begin(), item.expected.end());
        // The loop goes over pointers so that the closing lines are added to the two vectors
        // themselves and not to copies.
        for (std::vector<std::string>* lines : {&program, &expected})
            lines->insert(lines->end(), {"  ENDPROC", "ENDMODULE"});
        Open(program);
        // The machine type decides whether speed lines are written at all, so it has to be set
        // before the call.
        document.m_nMachineType = item.machineType;
        document.GetMachineProgram().WriteToolSpeedLine();
        EXPECT_EQ(Lines(), expected) << item.what;
        const kelvane::CLomar_Routine& routine = *document.GetProgram().FindRoutine("mvPath1");
        // The last move stands just ahead of ENDPROC and ENDMODULE, which is index size - 3. In
        // the first case there are 18 lines and the move to p6 is at 15. A model that missed the
        // inserted or removed lines would give another number.
        EXPECT_EQ(routine.GetMoveAt(routine.GetMoveCount() - 1)->GetLine(), static_cast<int>(expected.size()) - 3)
            << "the model follows the text: " << item.what;
    }
}

// Saving writes the moves to pStart and pEnd as WaitSensor plus PaintL, while the move between
// them stays PaintLCSync. RelDist is the conveyor position of the target, 25 and 100. The speeds
// follow as 100 * 100 / 25 = 400 and 100 * 100 / 50 = 200.
TEST_F(RobtargetDocumentTest, ASideMachineProgramIsSavedInTheControllersFormAndTouchedUpBack)
{
    platform::app::CWinApp app{"KelvaneDocumentTests"};
    frame->hasMainWindow = true;
    const std::vector<std::string> program = {
        "MODULE M", ConveyorTarget("pStart", 0, 25), ConveyorTarget("p2", 100, 50), ConveyorTarget("pEnd", 200, 100),
        "  PROC mvPath1()", "    PaintLCSync pStart,vRoZi\\E1:=[0,10,2],z5,tool0\\Wait;", SyncMove("p2"),
        SyncMove("pEnd"), "  ENDPROC", "ENDMODULE"};
    Open(program);
    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    const std::filesystem::path saved = folder.path() / "SAVED.PRG";
    ASSERT_TRUE(document.OnSaveDocument(saved.string()));
    const std::vector<std::string> controllerForm = {
        "MODULE M", program[1], program[2], program[3], "  PROC mvPath1()",
        "    WaitSensor CSync\\RelDist:=25\\PredTime:=0.025;", "    PaintL pStart,vRoZi\\E1:=[0,10,2],z5,tool0;",
        "    vRoZi.v_tcp:=400;", SyncMove("p2"), "    vRoZi.v_tcp:=200;",
        "    WaitSensor CSync\\RelDist:=100\\PredTime:=0.025;", "    PaintL pEnd,vRoZi,z5,tool0;", "  ENDPROC",
        "ENDMODULE"};
    // Saving changes the text in the editor too, not only the file.
    EXPECT_EQ(Lines(), controllerForm);

    // A second document reads the saved file, so the check covers what is on disk and not what the
    // first document still holds in memory.
    CKelvaneDoc reopened{kelvane::FrameLinks::Of(frame)};
    ASSERT_TRUE(reopened.OnOpenDocument(saved.string()));
    std::vector<std::string> readBack;
    // The loop leaves out the document's last line, which comes after ENDMODULE and has no
    // counterpart in the expected list.
    for (int line = 0; line + 1 < reopened.GetLineCount(); ++line)
        readBack.push_back(reopened.GetLine(line));
    EXPECT_EQ(readBack, controllerForm);
    // The reopened document needs its machine type set again, since touch-up changes nothing for
    // other machines such as a robot.
    reopened.m_nMachineType = CKelvaneDoc::kMachineSide;
    reopened.OnTouchUpProgram();
    std::vector<std::string> editorForm = program;
    // The Wait switch on the first move is dropped by saving and cannot be brought back, so this
    // one line differs from the program that was opened.
    editorForm[5] = "    PaintLCSync pStart,vRoZi\\E1:=[0,10,2],z5,tool0;";
    for (int line = 0; line < static_cast<int>(editorForm.size()); ++line)
        EXPECT_EQ(reopened.GetLine(line), editorForm[line]) << line;
}

// The routine named empty has only a WaitTime and is left out. The others are returned in the
// reverse of their order in the file.
TEST_F(RobtargetDocumentTest, TheRoutinesToAnimateAreThoseWithMovementsTheLastFoundFirst)
{
    Open({"MODULE M", Robtarget("p1", "0,0,0"), "  PROC first()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC",
          "  PROC empty()", "    WaitTime 1;", "  ENDPROC", "  PROC second()", "    MoveL p1,v500,z10,tool0;",
          "  ENDPROC", "ENDMODULE"});
    EXPECT_EQ(document.GetAnimatableRoutineNames(), (std::vector<std::string>{"second", "first"}));
}

} // namespace
