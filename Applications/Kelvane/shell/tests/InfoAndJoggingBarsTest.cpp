// The info bar shows the selected value as the jogging bar's mode asks; the jogging bar keeps its jog word to
// what the program's machine allows; the program document keeps both bars and the speed box in step.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/SceneInput.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomarRobtarget.h"

#include <Inventor/events/SoKeyboardEvent.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>

#include <fstream>

namespace kelvanetest {

namespace {

using kelvane::CJoggingDlgBar;

// Checks the two bars on their own first, then in a running application with a program open. The
// info bar asks the jogging bar for its mode each time it needs it, through the function given to
// its constructor, so setting the jog mode or clicking a button changes what the next Show call
// displays. In the running application, selecting lines or movements in the document sets the work
// object, speed and zone boxes. The jog mode is one word whose low byte is the frame and whose
// upper bits are the motion and axis.
class InfoAndJoggingBars : public ShellFixture {
protected:
    // Builds a value from its program text. A parse failure is reported but does not stop the
    // case, since a fatal assertion is not possible in a function that returns a value. An empty
    // name stands for a value written directly in an instruction.
    template <typename Value>
    static Value parsed(const std::string& text, const std::string& name = "")
    {
        Value value;
        EXPECT_TRUE(value.ParseText(text)) << text;
        value.SetName(name);
        return value;
    }

    static std::string text(const QLineEdit* field) { return field->text().toStdString(); }

    bool pressed(int id) const { return jogging.Button(id)->isChecked(); }

    // Declared before the info bar, whose function reads it: members are built in this order and
    // destroyed in reverse.
    CJoggingDlgBar jogging;
    kelvane::CInfoDlgBar info{[this] { return jogging.GetJogMode(); }};
};

TEST_F(InfoAndJoggingBars, ARobtargetShowsAsTheJogModeAsks)
{
    // Positions are rounded to whole numbers, 1234.56 to 1235, and -0.4 shows as 0 without a sign.
    // The quaternion (0.7071, 0, 0, 0.7071) is a quarter turn about z, hence z=90. Index shows the
    // first number of the last group, 1500, and Tilt the second, 30; a 9E9 there leaves the field
    // empty.
    struct Case {
        int button;  // 0 for pose jogging, else Index or Tilt
        const char* value;
        const char* label;
        const char* position;
        const char* orientation;
    } const cases[] = {
        {0, "[[1234.56,-0.4,0.4],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]", "Euler ZYX:", "1235,  0, 0",
         "x=0 y=0 z=0"},
        {0, "[[0,0,0],[0.707106781186548,0,0,0.707106781186547],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]",
         "Euler ZYX:", "0,  0, 0", "x=0 y=0 z=90"},
        {CJoggingDlgBar::idIndex, "[[0,0,0],[1,0,0,0],[0,0,0,0],[1500,30,9E9,9E9,9E9,9E9]]", "Index:", "0,  0, 0",
         "1500"},
        {CJoggingDlgBar::idIndex, "[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,30,9E9,9E9,9E9,9E9]]", "Index:", "0,  0, 0",
         ""},
        {CJoggingDlgBar::idTilt, "[[0,0,0],[1,0,0,0],[0,0,0,0],[1500,30,9E9,9E9,9E9,9E9]]", "Tilt:", "0,  0, 0",
         "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Undoes the button clicked in the case before, as the mode outlives each round.
        jogging.SetJogMode(0x1201);
        if (c.button)
            jogging.Button(c.button)->click();
        const auto robtarget = parsed<kelvane::CLomarRobtarget>(c.value);
        info.ShowRobtarget(&robtarget, "main");
        EXPECT_EQ(info.OrientationLabel()->text().toStdString(), c.label);
        EXPECT_EQ(text(info.PositionField()), c.position);
        EXPECT_EQ(text(info.OrientationField()), c.orientation);
        EXPECT_EQ(text(info.TypeField()), "Robtarget");
        EXPECT_EQ(text(info.NameField()), "inline");
        EXPECT_EQ(text(info.RoutineField()), "main");
    }
    const auto named = parsed<kelvane::CLomarRobtarget>(cases[0].value, "p10");
    info.ShowRobtarget(&named, "main");
    EXPECT_EQ(text(info.NameField()), "p10");
    // An undeclared robtarget comes as no value: the fields are emptied, the label still follows the mode.
    info.ShowRobtarget(nullptr, "main");
    EXPECT_EQ(text(info.NameField()), "");
    EXPECT_EQ(text(info.RoutineField()), "");
    // The last case left the mode at Tilt, so the label reads so even with no value to show.
    EXPECT_EQ(info.OrientationLabel()->text(), "Tilt:");
}

TEST_F(InfoAndJoggingBars, EventDataAndWorkpiecesShowTheirOwnFields)
{
    // The first number chooses the axis: 1 is y, 2 is z, and 5 is reported as unknown. The second
    // is rounded, 150.4 to 150, and the third is the brush, followed by its alias in brackets if
    // there is one.
    struct Case {
        const char* value;
        const char* alias;
        const char* position;
        const char* brush;
    } const cases[] = {
        {"[5,100,7]", "", "unknown axis", "7"},
        {"[1,150.4,7]", "Red", "y=150", "7 = [Red]"},
        {"[2,-3,12]", "", "z=-3", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto event = parsed<kelvane::CLomarEventData>(c.value);
        info.ShowEventData(&event, "main", c.alias);
        EXPECT_EQ(text(info.TypeField()), "Eventdata");
        EXPECT_EQ(info.OrientationLabel()->text(), "Brush:");
        EXPECT_EQ(text(info.PositionField()), c.position);
        EXPECT_EQ(text(info.OrientationField()), c.brush);
    }
    // Unlike a robtarget's, a workpiece's position keeps its fraction. The path is split at its
    // last slash into name and directory; a bare file name gives "." as the directory.
    info.ShowWorkpiece("/data/parts/door.iv", kvmath::CVector3(1.5, 0, -2));
    EXPECT_EQ(text(info.TypeField()), "Workpiece");
    EXPECT_EQ(text(info.NameField()), "door.iv");
    EXPECT_EQ(text(info.PositionField()), "1.5, 0, -2");
    EXPECT_EQ(info.OrientationLabel()->text(), "Directory:");
    EXPECT_EQ(text(info.OrientationField()), "/data/parts");
    // isHidden() tells whether the field itself was hidden. isVisible() would be false in any case
    // here, because the bar is not shown.
    EXPECT_TRUE(info.RoutineField()->isHidden());
    info.ShowWorkpiece("door.iv", kvmath::CVector3());
    EXPECT_EQ(text(info.NameField()), "door.iv");
    EXPECT_EQ(text(info.OrientationField()), ".");
}

TEST_F(InfoAndJoggingBars, TheJogWordKeepsToWhatTheMachineAllows)
{
    // Each case starts from 0x1201. Choosing the tool frame changes only the low byte, giving
    // 0x1202, while Rz changes only the upper part, giving 0x4101. Index and Tilt replace both
    // parts.
    struct Case {
        int machine;
        int button;  // 0: none
        int word;
    } const cases[] = {
        {1, 0, 0x1201},
        {16, 0, 0x2201},                              // a side machine has no world Tx
        {1024, CJoggingDlgBar::idRx, 0x2201},         // no world rotation, no world Tx either
        {16, CJoggingDlgBar::idWorkObject, 0x2201},   // no work-object frame: back to the world
        {1, CJoggingDlgBar::idTool, 0x1202},
        {1, CJoggingDlgBar::idRz, 0x4101},
        {256, CJoggingDlgBar::idIndex, 0x1008},
        {512, CJoggingDlgBar::idTilt, 0x2008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.machine) + " " + std::to_string(c.button));
        // Back to machine 1 first, since the machine of the previous case may not allow 0x1201 and
        // would change it. Setting the tested machine afterwards then shows what it makes of that
        // word.
        jogging.SetMachineType(1);
        jogging.SetJogMode(0x1201);
        jogging.SetMachineType(c.machine);
        if (c.button)
            jogging.Button(c.button)->click();
        EXPECT_EQ(jogging.GetJogMode(), c.word);
    }
    // The last case ended on Tilt, so that button alone may be down; a frame or axis button still
    // pressed would contradict the word.
    EXPECT_TRUE(pressed(CJoggingDlgBar::idTilt));
    for (const int released : {CJoggingDlgBar::idWorld, CJoggingDlgBar::idTool, CJoggingDlgBar::idWorkObject,
                               CJoggingDlgBar::idTx, CJoggingDlgBar::idRz, CJoggingDlgBar::idIndex})
        EXPECT_FALSE(pressed(released)) << released;
    // Qt ignores click() on a disabled button, so a mode that this machine lacks cannot be chosen
    // with either one.
    jogging.SetMachineType(16);
    EXPECT_FALSE(jogging.Button(CJoggingDlgBar::idWorkObject)->isEnabled());
    EXPECT_FALSE(jogging.Button(CJoggingDlgBar::idTx)->isEnabled());
}

TEST_F(InfoAndJoggingBars, TabCyclesTheFramesAndTheKeysSetMotionAndAxis)
{
    jogging.SetMachineType(1);
    jogging.SetJogMode(0x1201);
    // JogFlagsAfterKey gives the new word, or nothing for a key it does not use, as the check with
    // A shows. The dereference is therefore only valid for keys that it handles.
    const auto press = [this](int key) {
        jogging.SetJogMode(*kelvane::SceneInput::JogFlagsAfterKey(jogging.GetJogMode(), key));
    };
    std::vector<int> frames;
    for (int tab = 0; tab < 3; ++tab) {
        press(SoKeyboardEvent::TAB);
        // The mask keeps the frame alone: starting at 1, three tabs give 2, 4 and 1 again.
        frames.push_back(jogging.GetJogMode() & 0xFF);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 4, 1}));
    // The frame is back at 1 here. R turns the motion to rotation and Z picks the axis, so 0x1201
    // ends as 0x4101, the same word that the Rz button gives.
    press(SoKeyboardEvent::R);
    press(SoKeyboardEvent::Z);
    EXPECT_EQ(jogging.GetJogMode(), 0x4101);
    EXPECT_TRUE(pressed(CJoggingDlgBar::idRz));
    EXPECT_FALSE(kelvane::SceneInput::JogFlagsAfterKey(0x1201, SoKeyboardEvent::A));
}

TEST_F(InfoAndJoggingBars, TheWorkObjectListSortsAndSelectsByPrefix)
{
    // The order ignores case: w1, W2, wobj0. A plain character order would put W2 first.
    for (const char* name : {"wobj0", "W2", "w1"})
        jogging.AddComboEntry(name);
    EXPECT_EQ(jogging.WorkObjects()->itemText(0), "w1");
    EXPECT_EQ(jogging.WorkObjects()->itemText(2), "wobj0");
    // Adding entries selects none of them.
    EXPECT_EQ(jogging.GetComboSelection(), "");
    // The comparison ignores case, so W1 finds w1. An empty text clears the selection instead of
    // matching every entry as a prefix, and a name that is not in the list leaves nothing
    // selected.
    jogging.SelectComboEntry("W1");
    EXPECT_EQ(jogging.GetComboSelection(), "w1");
    jogging.SelectComboEntry("");
    EXPECT_EQ(jogging.GetComboSelection(), "");
    jogging.SelectComboEntry("w9");
    EXPECT_EQ(jogging.GetComboSelection(), "");
}

const std::string speedsProgram = "MODULE M\n"
                                  "  PROC main()\n"
                                  "    MoveL p1,v500,z10,tool0\\WObj:=w1;\n"
                                  "    MoveL p2,v500,z10,tool0;\n"
                                  "    MoveL p3,v500,z20,tool0;\n"
                                  "    MoveL p4,v1000,z10,tool0;\n"
                                  "  ENDPROC\n"
                                  "ENDMODULE\n";

class ProgramSelectionInBars : public ShellFixture {
protected:
    void SetUp() override
    {
        registerComponents();
        ASSERT_TRUE(initInstance({writeFile("SPEEDS.PRG", speedsProgram)}));
        processEvents();
        document = dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveProgramDocument());
        ASSERT_NE(document, nullptr);
        // The list has to hold both names before a line is selected, because selecting picks an
        // existing entry and does not add one.
        for (const char* name : {"w1", "wobj0"})
            frame().JoggingBar()->AddComboEntry(name);
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }
    // An index below zero means that no entry is selected. It is read as an empty text, the same
    // value the document gives when the selected movements disagree.
    std::string selectedSpeed() { return frame().SpeedBox()->currentIndex() < 0 ? "" : frame().SpeedBox()->currentText().toStdString(); }
    std::string selectedZone() { return frame().ZoneBox()->currentIndex() < 0 ? "" : frame().ZoneBox()->currentText().toStdString(); }

    kelvane::CKelvaneDoc* document = nullptr;
};

TEST_F(ProgramSelectionInBars, TheSelectedMovementsShowTheirWorkObjectAndSharedSpeedAndZone)
{
    EXPECT_TRUE(frame().JoggingBar()->Button(CJoggingDlgBar::idIndex)->isHidden());
    EXPECT_TRUE(frame().JoggingBar()->Button(CJoggingDlgBar::idTilt)->isHidden());
    document->SelectLine(2, kelvane::HintOrigin::document, 0);
    EXPECT_EQ(frame().JoggingBar()->GetComboSelection(), "w1");
    document->SelectLine(3, kelvane::HintOrigin::document, 0);
    EXPECT_EQ(frame().JoggingBar()->GetComboSelection(), "wobj0");

    // A box shows a value only if all selected movements share it. p1, p2 and p3 agree on v500 but
    // have zones z10, z10 and z20, so the zone is empty; p2 and p4 agree on z10 but not on the
    // speed. With no names both are empty.
    struct Case {
        const char* names;
        const char* speed;
        const char* zone;
    } const cases[] = {
        {"p1|p2|p3", "v500", ""},
        {"p1|p2", "v500", "z10"},
        {"p2|p4", "", "z10"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        document->SelectMovementsUsing(c.names, true);
        EXPECT_EQ(document->GetSelectionSpeed(), c.speed);
        EXPECT_EQ(selectedSpeed(), c.speed);
        EXPECT_EQ(selectedZone(), c.zone);
    }
}

TEST_F(ProgramSelectionInBars, ClosingTheLastFrameClearsTheSpeedBox)
{
    // The box must show a speed first, or its being empty after the close would prove nothing.
    document->SelectMovementsUsing("p1|p2", true);
    ASSERT_EQ(selectedSpeed(), "v500");
    frame().MDIGetActive()->close();
    processEvents();
    EXPECT_TRUE(frame().mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(selectedSpeed(), "");
}

} // namespace

} // namespace kelvanetest
