#include "Applications/Kelvane/document/CDlgChangeData.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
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
#include "Platform/App/CView.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelvane::CKelvaneDoc;

std::string Robtarget(const std::string& name, const std::string& position, const std::string& rot = "1,0,0,0")
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[" + rot + "],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

// A dispatch sink of _IRobtargetDataEvents that writes down what it hears.
class EventSink : public com::ObjectRoot, public com::DispatchImpl<EventSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<EventSink, IDispatch>(),
            com::interfaceEntryFor<EventSink, IDispatch>(KelvaneLib::DIID__IRobtargetDataEvents),
        };
        return map;
    }
    using Member = com::DispatchMember<EventSink>;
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

    std::vector<std::string> heard;
};

class MainFrame : public platform::app::CMDIFrameWnd, public kelvane_testing::RecordingFrame {};

class RobtargetDocumentTest : public kelvane_testing::OpenDocumentTest {
protected:
    kvmath::CVector3 WorldTarget(int line)
    {
        auto* move = dynamic_cast<kelvane::CLomar_Move*>(document.GetProgram().FindItemByLine(line));
        return kelvane::LomarTargetMatrix::Position(move->GetToPointInWorld(document.GetProgram()));
    }

};

TEST_F(RobtargetDocumentTest, ChangeWorkobjectKeepsEveryTargetWhereItWasInTheWorld)
{
    Open({"MODULE M",
          "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,200,0],[0.7071068,0,0,0.7071068]],[[10,0,0],[1,0,0,0]]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "50,20,30", "0,1,0,0"), "  PROC main()",
          "    MoveL p1,v500,z10,tool0;", "    MoveL p2,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
          "  ENDPROC", "ENDMODULE"});
    const kvmath::CVector3 before[] = {WorldTarget(5), WorldTarget(6)};
    document.ExchangeWorkObject("wobj0", "w1");
    EXPECT_EQ(document.GetLine(5), "    MoveL p1,v500,z10,tool0\\WObj:=w1;");
    for (int index = 0; index < 2; ++index) {
        const kvmath::CVector3 after = WorldTarget(5 + index);
        EXPECT_NEAR(after.GetX(), before[index].GetX(), 1e-6) << index;
        EXPECT_NEAR(after.GetY(), before[index].GetY(), 1e-6) << index;
        EXPECT_NEAR(after.GetZ(), before[index].GetZ(), 1e-6) << index;
    }
}

TEST_F(RobtargetDocumentTest, ChangeWorkobjectOffersTheDeclaredAndTheBuiltInFrameAndExchangesTheChosenOnes)
{
    Open({"MODULE M", "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];",
          Robtarget("p1", "0,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    std::vector<std::string> offered;
    testing_support::ModalDialogWatch::whenShown("258", [&offered](QDialog& dialog) {
        auto& change = static_cast<kelvane::CDlgChangeData&>(dialog);
        for (int row = 0; row < change.m_new->count(); ++row)
            offered.push_back(change.m_new->item(row)->text().toStdString());
        EXPECT_EQ(change.windowTitle(), "Exchange Workobject");
        change.m_old->setCurrentRow(1);
        change.accept();
    });
    ASSERT_TRUE(document.routeCommand(kelvane::CKelvaneDoc::ID_CHANGE_WORKOBJECT));
    EXPECT_EQ(offered, (std::vector<std::string>{"w1", "wobj0"}));
    EXPECT_EQ(document.GetLine(4), "    MoveL p1,v500,z10,tool0\\WObj:=w1;");
}

TEST_F(RobtargetDocumentTest, AnExchangeWithoutFramesOrWithAnUndefinedOneIsRefusedAndChangesNothing)
{
    const std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"), "  PROC main()",
                                              "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(program);
    prompts.answerMessageBox(IDOK);
    document.ExchangeWorkObject("wobj0", "w1");
    prompts.answerMessageBox(IDOK);
    document.ExchangeToolData("tool0", "tGun");
    EXPECT_EQ(Lines(), program);

    std::vector<std::string> withTool = program;
    withTool.insert(withTool.begin() + 1,
                    "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];");
    Open(withTool);
    prompts.answerMessageBox(IDOK);
    document.ExchangeToolData("tool0", "tOther");
    EXPECT_EQ(Lines(), withTool);

    std::vector<std::string> shown;
    for (const platform::RecordedPrompt& prompt : prompts.prompts()) {
        EXPECT_EQ(prompt.caption, "Warning");
        EXPECT_EQ(prompt.icon, MB_ICONEXCLAMATION);
        shown.push_back(prompt.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"No workobjects defined in this file.", "No tools defined in this file.",
                                               "Tool tOther is not defined in this file."}));
}

TEST_F(RobtargetDocumentTest, ASetBrushHalfwayAlongAPaintSegmentStaysHalfwayAfterTheToolExchange)
{
    Open({"MODULE M", "  PERS tooldata tGun:=[TRUE,[[200,0,0],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "-400,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "    SetBrush 3\\X:=-200;", "    PaintL p2,v500\\E1:=[0,-100,4],z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.ExchangeToolData("tool0", "tGun");
    // The new tool's centre lies 200 mm along X: both targets move by that much. The trigger stays halfway and
    // the event a quarter along the segment, each on its own axis although the segment runs toward -X.
    EXPECT_EQ(document.GetLine(2),
              "  CONST robtarget p1:=[[200,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];");
    EXPECT_EQ(document.GetLine(6), "    SetBrush 3\\X:=0;");
    EXPECT_EQ(document.GetLine(7), "    PaintL p2,v500\\E1:=[0,100,4],z10,tGun;");
}

TEST_F(RobtargetDocumentTest, ChangesOnARoutinesFirstMoveOrOnASegmentWithoutExtentStayWhereTheyAre)
{
    Open({"MODULE M", "  PERS tooldata tGun:=[TRUE,[[200,0,0],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
          Robtarget("p1", "0,0,0"), Robtarget("p2", "0,-400,0"), "  PROC main()",
          "    PaintL p1,v500\\E1:=[0,-50,2],z10,tool0;", "    SetBrush 5\\X:=30;",
          "    PaintL p2,v500\\E1:=[0,70,4],z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.ExchangeToolData("tool0", "tGun");
    EXPECT_EQ(document.GetLine(5), "    PaintL p1,v500\\E1:=[0,-50,2],z10,tGun;");
    EXPECT_EQ(document.GetLine(6), "    SetBrush 5\\X:=30;");
    EXPECT_EQ(document.GetLine(7), "    PaintL p2,v500\\E1:=[0,70,4],z10,tGun;");
}

TEST_F(RobtargetDocumentTest, CopyRoutineGivesEachPointOfTheCopyItsOwnDeclaration)
{
    Open({"MODULE M", Robtarget("p1", "1,2,3"), "", "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "    WaitTime 1;", "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.CopyRoutine("main", "copy");
    const std::string copied = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MODULE M", Robtarget("p1", "1,2,3"),
                                                 "  LOCAL CONST robtarget p10:=" + copied + ";",
                                                 "  LOCAL CONST robtarget p20:=" + copied + ";", "", "  PROC copy()",
                                                 "    MoveL p10,v500,z10,tool0;", "    WaitTime 1;",
                                                 "    MoveL p20,v500,z10,tool0;", "  ENDPROC", "", "  PROC main()",
                                                 "    MoveL p1,v500,z10,tool0;", "    WaitTime 1;",
                                                 "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"}));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(RobtargetDocumentTest, TheRobtargetDataObjectServesTheProgramsDeclarations)
{
    ASSERT_TRUE(document.OnNewDocument());
    KelvaneLib::IRobtargetData& data = document.GetRobtargetData();
    LONG count = -1;
    EXPECT_EQ(data.GetCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    BSTR name(u"stale");
    BSTR value(u"stale");
    EXPECT_EQ(data.GetRobtarget(0, &name, &value), 1413);
    EXPECT_TRUE(name.IsNull());
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(data.GetCount(nullptr), E_POINTER);
    EXPECT_EQ(data.GetValue(BSTR(u"p1"), nullptr), E_POINTER);
    EXPECT_EQ(data.GetSelection(nullptr), E_POINTER);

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
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);

    const std::string newValue = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";
    EXPECT_EQ(data.SetValue(BSTR(u"P10"), BSTR::fromAnsi(newValue)), S_OK);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"RobtargetModified p10"});
    EXPECT_EQ(document.GetLine(1), "  CONST robtarget p10:=" + newValue + ";");
    EXPECT_TRUE(document.IsModified());

    document.SetModifiedFlag(false);
    sink->heard.clear();
    EXPECT_EQ(data.SetValue(BSTR(u"p10"), BSTR(u"[[1,2],oops")), E_FAIL);
    EXPECT_EQ(data.SetValue(BSTR(u"p99"), BSTR::fromAnsi(newValue)), 1413);
    EXPECT_TRUE(sink->heard.empty());
    EXPECT_EQ(document.GetLine(1), "  CONST robtarget p10:=" + newValue + ";");
    EXPECT_FALSE(document.IsModified());

    EXPECT_EQ(data.SelectMovements(BSTR(u"")), S_OK);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"SelectionChanged"});
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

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

    document.SelectMovementsUsing(" a ", true);
    EXPECT_EQ(document.GetSelectionCount(), 2);
    EXPECT_EQ(document.GetSelectedRobtargetNames(), "A");
}

TEST_F(RobtargetDocumentTest, AnUndefinedPointIsListedOnceInTheOutputWindow)
{
    platform::app::CWinApp app{"KelvaneDocumentTests"};
    auto* frame = new MainFrame();
    app.m_pMainWnd = frame;
    Open({"MODULE M", "  PROC main()", "    MoveL p7,v500,z10,tool0;", "    MoveL p7,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    document.CopyRoutine("main", "copy");
    const std::vector<kelvane::COutputError> records = frame->records;
    delete frame;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_strKind, "Warning");
    EXPECT_EQ(records[0].m_strText, "Undefined robtarget: p7");
    EXPECT_EQ(records[0].m_nLine, 3);
}

} // namespace
