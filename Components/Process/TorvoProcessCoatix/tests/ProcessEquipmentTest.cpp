// The paint process equipment: applicators and their brushes, untriggered and triggered SetBrush
// instructions, paint moves executed in steps, and the state texts.

#include "Components/Process/TorvoProcessCoatix/TorvoProcessCoatixInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Ui/ScriptedPromptService.h"

namespace torvoprocesscoatixtest {

namespace {

using namespace TORVOPROCESSCOATIXLib;
using TORVOLOMARLib::IItem;
using torvolomartest::bstr;

// Builds a robtarget text with an identity rotation and the conveyor position in the last of the
// six axis places. std::to_string writes six decimals, so x = 1000 becomes 1000.000000; conveyor
// is a text so that 9E+09 goes in exactly as written.
std::string targetAt(double x, double y, double z, const std::string& conveyor = "9E+09")
{
    return "[[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) +
           "],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09," + conveyor + "]]";
}

// Drives one equipment object through its two interfaces: lines are parsed into instructions,
// handed over with next, and their queued events fired one by one with step. The brushes are then
// read back from the state text.
class ProcessEquipment : public processservertest::ProcessServers {
protected:
    ProcessEquipment() : ProcessServers({"TorvoCoatix", "TorvoProcessCoatix", "QorXml", "TorvoMath"})
    {
        m_equipment = create<IProcessEquipment>("TorvoProcessCoatix.ProcessEquipment");
        // A second interface of the same object, so a count set through m_equipment applies to the
        // moves run through m_execution. It stays null when the creation failed.
        if (m_equipment)
            m_equipment->QueryInterface(IID_IProcessExecution, m_execution.putVoid());
    }

    // Hands the instruction of line to the equipment; the step result, or -1 when the call failed.
    int next(const std::string& progId, const std::string& line)
    {
        int result = -1;
        const auto item = parsedLine(progId, line, result);
        EXPECT_EQ(result, TORVOLOMARLib::parseOk) << line;
        // Stays -1 when the line gave no item or the call did not return S_OK, so a test that
        // compares with stepCompleted or stepExecute also catches a refused instruction.
        SHORT step = -1;
        return item && m_execution->SetNextInstruction(item.get(), &step) == S_OK ? step : -1;
    }
    int brushInstruction(const std::string& line) { return next("TorvoCoatix.SetBrush", line); }
    int paintTo(double x, double y, double z, const std::string& conveyor = "9E+09")
    {
        return next("TorvoCoatix.PaintL", "PaintL " + targetAt(x, y, z, conveyor) + ",v500,z10,tool0;");
    }
    int jointMoveTo(double x, double y, double z, const std::string& conveyor = "9E+09")
    {
        return next("TorvoLomar.MoveJ", "MoveJ " + targetAt(x, y, z, conveyor) + ",v500,z10,tool0;");
    }
    // One call fires at most one event. With two events queued, the first two calls return
    // stepExecute and the third returns stepCompleted.
    LONG step()
    {
        LONG result = -1;
        EXPECT_EQ(m_execution->GetNextStep(&result), S_OK);
        return result;
    }

    // The brush read back from a state text, as the conversion reads it.
    int brushIn(const BSTR& text, const char16_t* path)
    {
        const auto document = create<QORXMLLib::IQorXmlDocument>("QorXml.QorXmlDocument");
        int result = -1;
        document->SetXml(text, &result);
        // The -2 survives only if GetNodeInt writes nothing, while -1 is the default passed for a
        // path that leads to no node, so the two cases stay distinguishable.
        int brush = -2;
        document->GetNodeInt(BSTR(path), -1, &brush);
        return brush;
    }
    // Applicators are counted from 1 here, as in \App.
    int brushOf(int applicator)
    {
        BSTR text;
        EXPECT_EQ(m_equipment->get_ApplicatorState(applicator, &text), S_OK);
        return brushIn(text, u"Applicator\\Brush");
    }

    com::ComPtr<IProcessEquipment> m_equipment;
    com::ComPtr<IProcessExecution> m_execution;
};

TEST_F(ProcessEquipment, ANewEquipmentHasOneApplicatorAtBrushZero)
{
    ASSERT_TRUE(m_execution);
    LONG count = 0;
    EXPECT_EQ(m_equipment->get_Applicators(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(brushOf(1), 0);
    BSTR text;
    // The refusal code 1413 is a positive number, which FAILED does not recognise. A caller has to
    // compare with S_OK to notice an applicator outside 1 to the count.
    EXPECT_EQ(m_equipment->get_ApplicatorState(0, &text), 1413);
    EXPECT_EQ(m_equipment->get_ApplicatorState(2, &text), 1413);
    EXPECT_EQ(m_equipment->get_ApplicatorState(1, nullptr), E_POINTER);
    EXPECT_EQ(m_equipment->put_Applicators(0), E_INVALIDARG);
    // Read again to show that the refused count of 0 left the old one in place.
    m_equipment->get_Applicators(&count);
    EXPECT_EQ(count, 1);
}

TEST_F(ProcessEquipment, UntriggeredBrushesChangeAtOnce)
{
    struct Case {
        std::string line;
        std::vector<int> brushes;
    };
    // No \App and \App:=-1 both address all applicators. 0 and a number above the count address
    // none, yet the instruction still completes instead of failing.
    const Case cases[] = {
        {"SetBrush 5;", {5, 5, 5}},
        {"SetBrush 5\\App:=2;", {0, 5, 0}},
        {"SetBrush 5\\App:=-1;", {5, 5, 5}},
        {"SetBrush 5\\App:=0;", {0, 0, 0}},
        {"SetBrush 5\\App:=4;", {0, 0, 0}},
    };
    for (const Case& brushCase : cases) {
        // Setting the count puts the brushes back to 0 even when it does not change. The second
        // case depends on it: it expects 0, 5, 0 after the first case left 5 everywhere.
        ASSERT_EQ(m_equipment->put_Applicators(3), S_OK);
        EXPECT_EQ(brushInstruction(brushCase.line), stepCompleted) << brushCase.line;
        EXPECT_EQ((std::vector<int>{brushOf(1), brushOf(2), brushOf(3)}), brushCase.brushes) << brushCase.line;
    }
}

TEST_F(ProcessEquipment, TriggeredEventsFireNearestFirst)
{
    // Gives the paint move its start point. From X 0 to X 1000 the triggers lie at 0.8 and 0.2 of
    // the path, so brush 6 fires before brush 5 although it was queued later.
    jointMoveTo(0, 0, 0);
    EXPECT_EQ(brushInstruction("SetBrush 5\\X:=800;"), stepCompleted);
    EXPECT_EQ(brushInstruction("SetBrush 6\\X:=200;"), stepCompleted);
    EXPECT_EQ(brushOf(1), 0) << "triggered brushes wait for the paint move";
    ASSERT_EQ(paintTo(1000, 0, 0), stepExecute);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 6);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 5);
    EXPECT_EQ(step(), stepCompleted);
}

TEST_F(ProcessEquipment, EqualFractionsFireInQueueOrderAndAFlatAxisFiresFirst)
{
    // Starting at X 100 and ending at X 900, both X triggers lie at (500 - 100) / 800 = 0.5, so
    // only their queue order separates them. Y stays 0 on the whole path, which leaves no distance
    // to divide by.
    jointMoveTo(100, 0, 0);
    brushInstruction("SetBrush 7\\X:=500;");
    brushInstruction("SetBrush 8\\X:=500;");
    brushInstruction("SetBrush 9\\Y:=40;");
    ASSERT_EQ(paintTo(900, 0, 0), stepExecute);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 9) << "no change along Y: fraction 0";
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 7);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 8);
    EXPECT_EQ(step(), stepCompleted);
}

TEST_F(ProcessEquipment, AJointMoveInAWorkObjectStartsThePathInItsFrame)
{
    // A frame shifted by 100 along X and not turned. Only the joint move names it; the paint move
    // that follows has no \WObj.
    const std::string workObject = "[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]";
    next("TorvoLomar.MoveJ", "MoveJ " + targetAt(0, 0, 0) + ",v500,z10,tool0\\WObj:=" + workObject + ";");
    brushInstruction("SetBrush 1\\X:=150;");
    brushInstruction("SetBrush 2\\Y:=200;");
    ASSERT_EQ(paintTo(1000, 1000, 0), stepExecute);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 1) << "X 150 lies at 0.15 of a path from the work object's origin, before Y at 0.2";
}

TEST_F(ProcessEquipment, AConveyorTriggerIsMeasuredAlongTheConveyor)
{
    // The conveyor runs from 0 to 1000 while X does the same, so \CNV:=250 gives 0.25 and \X:=600
    // gives 0.6. The brush queued second therefore fires first.
    jointMoveTo(0, 0, 0, "0");
    brushInstruction("SetBrush 2\\X:=600;");
    brushInstruction("SetBrush 3\\CNV:=250;");
    ASSERT_EQ(paintTo(1000, 0, 0, "1000"), stepExecute);
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 3) << "a quarter of the conveyor's way comes before six tenths of the path";
    EXPECT_EQ(step(), stepExecute);
    EXPECT_EQ(brushOf(1), 2);
}

TEST_F(ProcessEquipment, TheExecutionInterfaceAnswersLateBoundCallsWithItsOwnMembers)
{
    com::ComPtr<IDispatch> dispatch;
    // Asks for IProcessExecution and not for IDispatch, because the names must be resolved by this
    // interface's own dispatch table.
    ASSERT_EQ(m_execution->QueryInterface(IID_IProcessExecution, dispatch.putVoid()), S_OK);
    const char16_t* name = u"GetNextStep";
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&name), 1, 0, &id), S_OK);
    EXPECT_EQ(id, dispid::IProcessExecution::GetNextStep);
    VARIANT result;
    DISPPARAMS none{};
    // Nothing is queued, so the call succeeds and its out parameter comes back as the VARIANT
    // result holding stepCompleted.
    ASSERT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.lVal(), stepCompleted);
}

TEST_F(ProcessEquipment, APaintMoveWithoutEventsAndAResetQueueCompleteAtOnce)
{
    EXPECT_EQ(paintTo(1000, 0, 0), stepCompleted);
    EXPECT_EQ(step(), stepCompleted);
    // A triggered brush only enters the queue. It stays there across the new applicator count
    // below, until a paint move picks it up.
    brushInstruction("SetBrush 3\\X:=10;");
    ASSERT_EQ(m_equipment->put_Applicators(2), S_OK);
    EXPECT_EQ(paintTo(1000, 0, 0), stepExecute) << "a new applicator count keeps the queue";
    EXPECT_EQ(m_equipment->Reset(), S_OK);
    // Reset ends the paint move that had just started with one event pending. The next paint move
    // completes at once too, so the event has left the queue for good.
    EXPECT_EQ(step(), stepCompleted);
    EXPECT_EQ(paintTo(1000, 0, 0), stepCompleted);
}

TEST_F(ProcessEquipment, TheEquipmentStateHoldsEveryApplicator)
{
    ASSERT_EQ(m_equipment->put_Applicators(2), S_OK);
    brushInstruction("SetBrush 11\\App:=1;");
    brushInstruction("SetBrush 12\\App:=2;");
    BSTR state;
    ASSERT_EQ(m_equipment->EquipmentState(&state), S_OK);
    // The nodes are indexed from 0 while \App counts from 1: applicator 1 is Applicator(0). With
    // two applicators, Applicator(2) does not exist and yields the default -1.
    EXPECT_EQ(brushIn(state, u"Process\\Applicator(0)\\Brush"), 11);
    EXPECT_EQ(brushIn(state, u"Process\\Applicator(1)\\Brush"), 12);
    EXPECT_EQ(brushIn(state, u"Process\\Applicator(2)\\Brush"), -1);
}

TEST_F(ProcessEquipment, WithoutTheXmlServerTheStatesFailWithTheErrorBox)
{
    platform::ScriptedPromptService prompts;
    // One answer for each of the two state calls below, since each shows its own error box.
    prompts.answerMessageBox(IDOK);
    prompts.answerMessageBox(IDOK);
    // The fixture created the equipment while QorXml was still registered, so the failures show
    // that the XML document is looked for when a state is requested.
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("QorXml")}), 0);
    BSTR text;
    EXPECT_EQ(m_equipment->get_ApplicatorState(1, &text), E_PENDING);
    EXPECT_EQ(m_equipment->EquipmentState(&text), E_PENDING);
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[0].text, "Error: QorXml.dll not installed");
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(ProcessEquipment, WhatIsNoInstructionIsRefused)
{
    SHORT step = -1;
    // A robtarget is an item of the model but no instruction, so it is refused as an invalid
    // argument, whereas a null pointer gives E_POINTER.
    const auto data = create<IItem>("TorvoLomar.Robtarget");
    EXPECT_EQ(m_execution->SetNextInstruction(data.get(), &step), E_INVALIDARG);
    // A refused call leaves the step untouched.
    EXPECT_EQ(step, -1);
    EXPECT_EQ(m_execution->SetNextInstruction(nullptr, &step), E_POINTER);
    EXPECT_EQ(m_execution->GetNextStep(nullptr), E_POINTER);
}

} // namespace

} // namespace torvoprocesscoatixtest
