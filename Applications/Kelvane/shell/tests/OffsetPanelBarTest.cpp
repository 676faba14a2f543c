// The linear offset panel bar and the speed box of the running program over an open program: the panel's
// Apply moves the selected points of the active program document, the speed box sets the selected movements'
// speed.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Shared/LomarModel/CHint.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

// Builds one robtarget declaration line. The default rotation 1,0,0,0 turns nothing, so such a
// point's tool axes lie along the world axes. The tests build their expected lines with it too, so
// only the changed numbers differ.
std::string Robtarget(const std::string& name, const std::string& position, const std::string& rot = "1,0,0,0")
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[" + rot +
           "],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
}

// p2's tool points along world Y: it is turned 90 degrees about Z.
const std::vector<std::string> programLines = {
    "MODULE M",
    Robtarget("p1", "0,0,0"),
    Robtarget("p2", "100,0,0", "0.707107,0,0,0.707107"),
    "  PROC main()",
    "    MoveL p1,v500,z10,tool0;",
    "    MoveL p2,v500,z10,tool0;",
    "    MoveL p1,v500,z10,tool0;",
    "    MoveL [[5,5,5],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;",
    "  ENDPROC",
    "ENDMODULE"};

class OffsetPanelBar : public ShellFixture {
protected:
    // The panel is a separate library, so it has to be registered by running kvregsvr on it before
    // a test starts the program. A non-zero exit code ends the test here.
    void SetUp() override
    {
        registerComponents();
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libQorOffsetPanel.so").string()}),
                  0);
    }

    // Switches are placed before the program's path in the argument list. Each program line gets
    // CRLF, including the last, so the text ends in a line break; lines() allows for the empty
    // line this can leave.
    void open(const std::vector<std::string>& switches = {})
    {
        std::string text;
        for (const std::string& line : programLines)
            text += line + "\r\n";
        std::vector<std::string> arguments = switches;
        arguments.push_back(writeFile("OFFSET.PRG", text));
        ASSERT_TRUE(initInstance(arguments));
        processEvents();
        document = dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveProgramDocument());
        ASSERT_NE(document, nullptr);
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }
    kelvane::CDlgBarOffsetLinear& bar() { return *frame().OffsetPanelBar(); }
    QWidget& panel() { return *bar().Panel().GetSafeHwnd(); }

    // Movements count from 0 over the MoveL lines of main, so movement 0 is programLines[4] and
    // movement 3 is programLines[7].
    void select(std::initializer_list<int> movements)
    {
        for (const int movement : movements)
            document->m_SelectionList.Add(kelvane::CSelection("M", "main", movement, 0));
        // One select hint goes out after the whole list is filled, so whoever handles it finds the
        // complete selection.
        document->NotifyItem(kelvane::CHint::kSelect, kelvane::HintOrigin::document, nullptr, "");
    }

    void click(const char* name) { panel().findChild<QAbstractButton*>(name)->click(); }

    // Each step click adds the increment of 10, so stepsX of 1 enters an X offset of 10 and 0
    // presses Apply with no offset. The coordinate system is chosen before the steps are clicked.
    void apply(const char* coordinateSystem, int stepsX)
    {
        bar().SetIncrementalValue(10);
        click(coordinateSystem);
        for (int step = 0; step < stepsX; ++step)
            click("OffsetXUp");
        click("Apply");
        processEvents();
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> text;
        for (int line = 0; line < document->GetLineCount(); ++line)
            text.push_back(document->GetLine(line));
        // Drops at most one empty last line, so the result can be compared with programLines
        // directly.
        if (!text.empty() && text.back().empty())
            text.pop_back();
        return text;
    }

    kelvane::CKelvaneDoc* document = nullptr;
};

TEST_F(OffsetPanelBar, ApplyInTheWorkObjectMovesEachSelectedRobtargetOnceAndResetsThePanel)
{
    open();
    select({0, 1, 2, 3});
    apply("O", 1);
    std::vector<std::string> expected = programLines;
    // Movements 0 and 2 both use p1, yet its declaration moves once: X goes from 0 to 10, not 20.
    expected[1] = Robtarget("p1", "10,0,0");
    // In the work object the offset ignores the tool's turn: p2 goes from 100 to 110 along X and
    // keeps its rotation.
    expected[2] = Robtarget("p2", "110,0,0", "0.707107,0,0,0.707107");
    // Movement 3 has its target written in the instruction, so the instruction line itself
    // changes, from 5 to 15.
    expected[7] = "    MoveL [[15,5,5],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;";
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(bar().GetOffsetX(), 0.0);
    EXPECT_EQ(bar().GetCoordinateSystem(), QOROFFSETPANELLib::coordinateSystemO);
}

TEST_F(OffsetPanelBar, ApplyInTheToolFrameMovesAlongTheToolsOwnAxes)
{
    open();
    select({1});
    apply("T", 1);
    // The tool's X axis is world Y here, so an X offset of 10 turns 100,0,0 into 100,10,0. p1 is
    // not selected and stays.
    EXPECT_EQ(lines()[2], Robtarget("p2", "100,10,0", "0.707107,0,0,0.707107"));
    EXPECT_EQ(lines()[1], programLines[1]);
}

TEST_F(OffsetPanelBar, ZeroOffsetsOrNoProgramDocumentChangeNothing)
{
    open();
    select({0});
    apply("O", 0);
    EXPECT_EQ(lines(), programLines);

    frame().MDIGetActive()->close();
    processEvents();
    apply("O", 1);
    // With no program to move, Apply leaves the entered offset of 10 in the panel, whereas a
    // successful Apply sets it back to 0.
    EXPECT_EQ(bar().GetOffsetX(), 10.0);
}

TEST_F(OffsetPanelBar, TheProfilesMissingIncrementIsWrittenBackAndGivenToThePanel)
{
    open();
    EXPECT_EQ(m_app->GetProfileString("Settings", "LinearOffsetPanelIncremental", ""), "0.5");
    click("OffsetYUp");
    EXPECT_EQ(bar().GetOffsetY(), 0.0) << "the panel takes no offsets without a selection";
    // The same click counts once a movement is selected, and its step is the 0.5 from the profile,
    // not the 10 that apply() sets.
    select({0});
    click("OffsetYUp");
    EXPECT_EQ(bar().GetOffsetY(), 0.5);
}

TEST_F(OffsetPanelBar, ChoosingASpeedChangesOnlyTheSelectedMovementsSpeed)
{
    open();
    select({0, 1, 3});
    QComboBox& speeds = *frame().SpeedBox();
    const int index = speeds.findText("v1000");
    ASSERT_GE(index, 0);
    // Emits the signal a user's choice would send. Setting the index from code does not emit
    // activated, so the frame would not react.
    speeds.activated(index);
    std::vector<std::string> expected = programLines;
    // Speed belongs to the instruction, not to the point. Movement 2 also goes to p1 but is not
    // selected, so programLines[6] keeps v500.
    expected[4] = "    MoveL p1,v1000,z10,tool0;";
    expected[5] = "    MoveL p2,v1000,z10,tool0;";
    expected[7] = "    MoveL [[5,5,5],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v1000,z10,tool0;";
    EXPECT_EQ(lines(), expected);
}

// Under the read-only switch neither the panel nor the speed box takes a change: the panel takes no offsets, the box
// is disabled, and an offset or a speed that reaches the program anyway leaves it as it is.
TEST_F(OffsetPanelBar, UnderReadOnlyNeitherThePanelNorTheSpeedBoxChangesTheProgram)
{
    open({"/R"});
    select({0, 1, 3});
    // Brings the tool bar's state up to date before the speed box is checked for being disabled.
    frame().UpdateToolBarButtons();
    click("OffsetXUp");
    EXPECT_EQ(bar().GetOffsetX(), 0.0);
    EXPECT_FALSE(frame().SpeedBox()->isEnabled());

    kelvane::CKelvaneDoc::LinearOffset offset;
    offset.x = 10;
    // Goes straight to the document, past the panel, to show that the document itself refuses the
    // offset; 0 is its answer when nothing was moved.
    EXPECT_EQ(document->OffsetSelectionFromPanel(offset), 0);
    QComboBox& speeds = *frame().SpeedBox();
    // A signal emitted from code arrives even though the box is disabled, so this tests the
    // handler behind it as well.
    speeds.activated(speeds.findText("v1000"));
    processEvents();
    EXPECT_EQ(lines(), programLines);
}

} // namespace

} // namespace kelvanetest
