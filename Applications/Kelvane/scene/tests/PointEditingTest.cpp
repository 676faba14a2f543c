/*
 * Runs point and event editing against a small RAPID-like program held in a test document. Each
 * test opens program text, parses it into the model, selects movements by index and calls either a
 * drag function or a command; it then checks both the model's positions and the text lines, since
 * an edit must reach both. Commands get their input from scripted dialogs, which also record what
 * they were offered, so a test can tell a question that was asked from one that was skipped. Line
 * numbers are zero-based and follow from the order in which the program is put together, so an
 * added declaration moves every later line down.
 */
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/CPointEditCommands.h"
#include "Applications/Kelvane/scene/TargetDrag.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/ILomarBeadDataServer.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using kelvane::CLomarRobtarget;
using kelvane::CPointEditCommands;
using kelvane::JogMode;
using kelvane::TargetDrag;
using kvmath::CVector3;

// A half turn about X: the tool's Z points along world -Z, so a step back along the tool goes up.
const char* const kDown = "0,1,0,0";
// Tool X along world Y: a quarter turn about Z.
const char* const kQuarterTurn = "0.7071067811865476,0,0,0.7071067811865476";

std::string EditRobtarget(const std::string& name, const std::string& position, const std::string& rot = "1,0,0,0",
                          const std::string& axes = "9E9,9E9,9E9,9E9,9E9,9E9")
{
    // The axes default to 9E9, the value the commands treat as an external axis not in use. The
    // four zeros are the same for every target, which lets a test search for them to find the
    // start of the axes list.
    return "  CONST robtarget " + name + ":=[[" + position + "],[" + rot + "],[0,0,0,0],[" + axes + "]];";
}

std::vector<std::string> ProgramOf(const std::vector<std::string>& declarations, const std::vector<std::string>& moves)
{
    std::vector<std::string> lines{"MODULE M1"};
    lines.insert(lines.end(), declarations.begin(), declarations.end());
    lines.push_back("  PROC mvPath1()");
    for (const std::string& move : moves)
        lines.push_back("    " + move);
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

// Answers as a user would, or cancels where the test gives no answer.
class ScriptedDialogs : public kelvane::IGraphicEditDialogs {
public:
    bool AskOffset(kelvane::OffsetRequest& request) override
    {
        // What the command offers is stored before the answer is looked at, so a cancelled dialog
        // still shows its prefilled value. The other questions that record follow the same order.
        shownOffset = request.value;
        if (!offset)
            return false;
        request = *offset;
        return true;
    }
    bool AskSetTo(std::array<std::string, 3>& coordinates) override
    {
        shownCoordinates = coordinates;
        if (!setTo)
            return false;
        // The word "keep" stands for a field the user does not touch: the coordinate stays as the
        // command filled it in, which may be empty.
        for (std::size_t axis = 0; axis < 3; ++axis)
            if ((*setTo)[axis] != "keep")
                coordinates[axis] = (*setTo)[axis];
        return true;
    }
    bool AskExpand(kelvane::ExpandRequest& request) override
    {
        shownExpand = request;
        if (!expand)
            return false;
        // Only the fields a user can fill in are copied, so the rest of the request stays as the
        // command set it up.
        request.distance = expand->distance;
        request.direction = expand->direction;
        return true;
    }
    bool AskAddSetBrush(kelvane::AddSetBrushRequest& request) override
    {
        shownSetBrush = request;
        if (!setBrush)
            return false;
        request.brush = setBrush->brush;
        request.applicator = setBrush->applicator;
        request.triggerAxis = setBrush->triggerAxis;
        return true;
    }
    bool AskApplicator(int machineType, int& chosen) override
    {
        askedApplicatorFor = machineType;
        if (!applicator)
            return false;
        chosen = *applicator;
        return true;
    }
    // An empty answer accepts the text offered.
    bool AskText(const std::string&, const std::string& prompt, std::string& value) override
    {
        // Prompt and offered value are joined into one entry, as in "New Module:" and "M1" giving
        // "New Module:M1", and the entry is kept even when the answer is a cancel.
        askedTexts.push_back(prompt + value);
        if (!text)
            return false;
        if (!text->empty())
            value = *text;
        return true;
    }
    bool AskNumber(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        // Numbers share the one scripted text and the one record with plain text questions, so a
        // test sets the text "50" to answer a distance.
        return AskText(caption, prompt, value);
    }
    bool AskWholeNumber(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        return AskText(caption, prompt, value);
    }
    bool AskMovementProperties(const kelvane::CLomar_Program&, kelvane::MovementPropertiesRequest& request) override
    {
        // The offered speed and zone go into the same list as the texts, so one comparison checks
        // both the questions and their order.
        askedTexts.push_back("Properties " + request.speed + " " + request.zone);
        if (!properties)
            return false;
        request = *properties;
        return true;
    }
    // Choosing from a list is cancelled and a confirmation is accepted whatever the test sets;
    // neither call is recorded.
    bool AskSelectItem(const std::vector<std::string>&, std::string&) override { return false; }
    bool Confirm(const std::string&, const std::string&) override { return true; }
    bool EditInContextWizard(const std::string& line, std::string& edited) override
    {
        wizardLines.push_back(line);
        if (!wizardAnswer)
            return false;
        edited = *wizardAnswer;
        return true;
    }

    // An answer left unset means cancel. One that is set is not used up: it serves every later
    // question of its kind until the test resets or replaces it, which matters in tests that loop
    // over cases.
    std::optional<kelvane::OffsetRequest> offset;
    std::optional<std::array<std::string, 3>> setTo;
    std::optional<kelvane::ExpandRequest> expand;
    std::optional<kelvane::AddSetBrushRequest> setBrush;
    std::optional<std::string> text;
    std::optional<kelvane::MovementPropertiesRequest> properties;
    std::optional<int> applicator;
    std::optional<std::string> wizardAnswer;
    int askedApplicatorFor = 0;
    std::vector<std::string> wizardLines;
    std::vector<std::string> askedTexts;
    // The shown values keep what the last question offered, and stay as they were when no question
    // came, so a test can put in a marker and see whether it survives.
    std::string shownOffset;
    std::array<std::string, 3> shownCoordinates;
    kelvane::ExpandRequest shownExpand;
    kelvane::AddSetBrushRequest shownSetBrush;
};

class PointEditing : public ::testing::Test {
protected:
    // Text must be set before the parse that reads it. The selection is left alone, so a test that
    // opens several programs in a loop clears it itself; otherwise the entries of earlier cases
    // remain.
    void Open(const std::vector<std::string>& lines)
    {
        document.m_bTextFollowsModel = true;
        document.ReplaceLines(lines);
        document.ParseAll(kelvane::HintOrigin::document);
    }
    // An entry names its movement by module, routine and index rather than by pointer, which is
    // why it can be added before or after a program is opened.
    void Select(int movement, int point = 0) { document.m_SelectionList.Add({"M1", "mvPath1", movement, point}); }
    CLomarRobtarget Target(int movement) const
    {
        // The target comes back by value and in world coordinates: changing the result does not
        // change the document, and a work object's offset is already included.
        return document.GetProgram().GetRoutineMoveAt("mvPath1", movement)->GetToPointInWorld(document.GetProgram());
    }
    CVector3 Position(int movement) const { return kelvane::LomarTargetMatrix::Position(Target(movement)); }
    kelvane::CLomar_PaintL& Paint(int movement)
    {
        // The cast to a reference throws if the movement is of another kind, so a wrong index in a
        // test fails at once instead of reading a wrong type.
        return dynamic_cast<kelvane::CLomar_PaintL&>(*document.GetProgram().GetRoutineMoveAt("mvPath1", movement));
    }
    // One pixel per millimetre in X and in Y.
    TargetDrag::Context Drag(JogMode mode)
    {
        // The projection drops Z and rounds to whole pixels, so the expected millimetres of a drag
        // can be read straight from the pointer's coordinates.
        return {document,
                [](const CVector3& point) { return SbVec2s(short(std::lround(point.GetX())), short(std::lround(point.GetY()))); },
                mode};
    }

    // Members are built in the order they are declared, and the commands take both the document
    // and the dialogs, so they have to stay last.
    scene_test::TestSceneDocument document;
    ScriptedDialogs dialogs;
    CPointEditCommands commands{document, dialogs};
};

void ExpectAt(const CVector3& actual, double x, double y, double z)
{
    // The tolerance absorbs the rounding of going from quaternion to matrix and back, which exact
    // comparison would not survive.
    EXPECT_NEAR(actual.GetX(), x, 1e-6);
    EXPECT_NEAR(actual.GetY(), y, 1e-6);
    EXPECT_NEAR(actual.GetZ(), z, 1e-6);
}

TEST_F(PointEditing, JogStepsMoveInTheirFrame)
{
    struct Case {
        int mode;
        double value;
        const char* rot;
        CVector3 expected;
    };
    // Angles are in radians here, unlike the Offset dialog, which takes degrees.
    const Case cases[] = {
        {JogMode::kAxisX | JogMode::kTranslation | JogMode::kWorld, 10, kDown, {10, 0, 0}},
        {JogMode::kAxisZ | JogMode::kTranslation | JogMode::kWorld, -5, kDown, {0, 0, -5}},
        // The tool's Z points down: a step along it goes down in the world.
        {JogMode::kAxisZ | JogMode::kTranslation | JogMode::kTool, 10, kDown, {0, 0, -10}},
        {JogMode::kAxisX | JogMode::kTranslation | JogMode::kTool, 10, kQuarterTurn, {0, 10, 0}},
        // A world rotation turns the target about the origin.
        {JogMode::kAxisZ | JogMode::kRotation | JogMode::kWorld, M_PI / 2, "1,0,0,0", {0, 100, 0}},
    };
    for (const Case& test : cases) {
        // A rotation about the origin would leave a point at the origin where it is, so those
        // cases start at X 100; translations start at zero, which makes the expected position
        // equal to the step itself.
        Open(ProgramOf({EditRobtarget("p1", test.mode & JogMode::kRotation ? "100,0,0" : "0,0,0", test.rot)},
                       {"PaintL p1,v600,z80,tool0;"}));
        CLomarRobtarget target = Target(0);
        // The step works on a local copy of the target, so the result is checked on that copy and
        // not through the document.
        TargetDrag::ApplyJogStep(JogMode(test.mode), test.value, nullptr, target, false, nullptr);
        ExpectAt(kelvane::LomarTargetMatrix::Position(target), test.expected.GetX(), test.expected.GetY(),
                 test.expected.GetZ());
    }
}

TEST_F(PointEditing, LinearDragFollowsThePointerInHalvingSteps)
{
    struct Case {
        short pointer;
        double expectedX;
    };
    // At most 1024 + 512 + ... + 2 = 2046 mm per motion, to within the smallest step of 2 mm.
    const Case cases[] = {{5000, 2046}, {100, 100}, {-3, -4}, {0, 0}};
    for (const Case& test : cases) {
        Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {"PaintL p1,v600,z80,tool0;"}));
        TargetDrag::Step step = TargetDrag::DragTarget(Drag(JogMode()), *document.GetProgram().GetRoutineMoveAt("mvPath1", 0),
                                                      SbVec2s(test.pointer, 0), 0);
        EXPECT_NEAR(Position(0).GetX(), test.expectedX, 1e-9) << test.pointer;
        // The cursor is reported where the target came to rest and not where the pointer was: with
        // the pointer at 5000 it is 2046.
        EXPECT_EQ(step.cursor[0], short(test.expectedX));
        EXPECT_EQ(step.line, 3) << "the movement's line";
    }
}

TEST_F(PointEditing, ToolFrameDragMovesAlongTheTargetsOwnAxes)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0", kQuarterTurn)}, {"PaintL p1,v600,z80,tool0;"}));
    // The quarter turn lays the tool's X along world Y, so a pointer moved 300 pixels in Y is
    // followed by a drag along the tool's X; a drag along world X would never come nearer to it.
    TargetDrag::DragTarget(Drag(JogMode(JogMode::kAxisX | JogMode::kTranslation | JogMode::kTool)),
                           *document.GetProgram().GetRoutineMoveAt("mvPath1", 0), SbVec2s(0, 300), 0);
    ExpectAt(Position(0), 0, 300, 0);
}

TEST_F(PointEditing, UnusedExternalAxisIsSetToThePixelDifference)
{
    // The target sits at X 10, which is pixel 10, and the pointer at 47, so the axis becomes 47 -
    // 10 = 37. The axis is chosen by the number 1 but read back at index 0.
    Open(ProgramOf({EditRobtarget("p1", "10,0,0")}, {"PaintL p1,v600,z80,tool0;"}));
    const TargetDrag::Step step = TargetDrag::DragTarget(Drag(JogMode::ExternalAxisOffset(1)),
                                                         *document.GetProgram().GetRoutineMoveAt("mvPath1", 0),
                                                         SbVec2s(47, 0), 0);
    // The axis started at 9E9, so the difference is stored as the value itself; adding it to the
    // marker would give a huge number.
    EXPECT_DOUBLE_EQ(Target(0).GetExtAx().GetAxis(0)->GetValue(), 37);
    EXPECT_TRUE(step.placeCursor);
}

TEST_F(PointEditing, EventDragStaysOnItsMovementWithOneDecimal)
{
    struct Case {
        const char* end;
        short pointer;
        double expected;
    };
    // Within a pixel of the pointer where the movement reaches it.
    const Case cases[] = {{"200,0,0", 500, 199}, {"200,0,0", -100, 0.5}, {"200,0,0", 123, 123},
                          // A movement without length along the event axis keeps the event at that coordinate.
                          {"0,80,0", 50, 0}};
    for (const Case& test : cases) {
        // The event sits on the second movement, which runs from p1 to p2. In its list the first
        // number is the axis, the second the position along it and the third the brush.
        Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", test.end)},
                       {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600\\E1:=[0,50,3],z80,tool0;"}));
        int slot = 0;
        TargetDrag::DragPaintEvent(Drag(JogMode()), Target(0), Paint(1), SbVec2s(test.pointer, 0), slot);
        const double position = Paint(1).GetEventValue(slot, &document.GetProgram())->GetEventPos().GetValue();
        EXPECT_FALSE(std::isnan(position));
        // The tolerance alone would accept 200.5 for the expected 199 and -1 for the expected 0.5,
        // both off the movement, so the range is checked separately below.
        EXPECT_NEAR(position, test.expected, 1.5) << test.pointer;
        EXPECT_TRUE(position >= 0 && position <= 200) << position;
        // Ten times the position has to be a whole number, which is how a value limited to one
        // decimal shows in a double.
        EXPECT_NEAR(position * 10, std::round(position * 10), 1e-9) << "one decimal";
    }
}

TEST_F(PointEditing, OffsetRotatesEachTargetAboutItsOwnToolAxisAndRemembersDegrees)
{
    Open(ProgramOf({EditRobtarget("p1", "100,0,0"), EditRobtarget("p2", "300,0,0")},
                   {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600,z80,tool0;"}));
    Select(0);
    Select(1);
    kelvane::OffsetMemory memory;
    // The value is typed in degrees. A quarter turn about each tool's own Z leaves the positions
    // at 100 and 300; a turn about one shared axis would have carried at least one of the points
    // away.
    dialogs.offset = kelvane::OffsetRequest{JogMode(JogMode::kAxisZ | JogMode::kRotation | JogMode::kTool), 1, "90"};
    commands.Offset(memory, nullptr);
    for (int movement : {0, 1}) {
        const kvmath::CTransformationMatrix pose = kelvane::LomarTargetMatrix::FromTarget(Target(movement));
        // After 90 degrees about Z the target's X axis lies along world Y.
        ExpectAt(pose.GetXAxis(), 0, 1, 0);
        EXPECT_NEAR(Position(movement).GetX(), movement == 0 ? 100 : 300, 1e-6);
    }
    EXPECT_EQ(memory.value, 90);
    // Without an answer the second call is cancelled, but the dialog has already shown the
    // remembered 90.
    dialogs.offset.reset();
    commands.Offset(memory, nullptr);
    EXPECT_EQ(dialogs.shownOffset, "90");
}

TEST_F(PointEditing, OffsetValueKeepsSinglePrecisionAndANonNumberChangesNothing)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {"PaintL p1,v600,z80,tool0;"}));
    Select(0);
    kelvane::OffsetMemory memory;
    // Text that is not a number must leave the target where it was; the next offset then starts
    // from zero, so the expected 0.1 holds only if this one did nothing.
    dialogs.offset = kelvane::OffsetRequest{JogMode(), 1, "abc"};
    commands.Offset(memory, nullptr);
    ExpectAt(Position(0), 0, 0, 0);
    dialogs.offset = kelvane::OffsetRequest{JogMode(), 1, "0.1"};
    commands.Offset(memory, nullptr);
    // The comparison is exact on purpose: 0.1 held in single precision is about 0.1000000015 as a
    // double and differs from the double 0.1. The dialog must still show it as "0.1" and not with
    // the extra digits.
    EXPECT_EQ(memory.value, double(0.1f));
    EXPECT_NEAR(Position(0).GetX(), 0.1, 1e-6);
    dialogs.offset.reset();
    commands.Offset(memory, nullptr);
    EXPECT_EQ(dialogs.shownOffset, "0.1");
}

// By Value adds to the external axis chosen by number, To Value sets it; an axis not in use (9E9) is refused with
// the model's error or changed only on the user's Yes to a question titled as the program's questions are. A
// target left as it was keeps its line as written.
TEST_F(PointEditing, OffsetByValueAndToValueChangeTheChosenExternalAxisAndLeaveARefusedTargetAsWritten)
{
    // The first axis is in use at 100 and the other five are not, so one declaration serves both
    // kinds of case.
    const std::string declaration = EditRobtarget("p1", "100,0,0", "1,0,0,0", "100,9E9,9E9,9E9,9E9,9E9");
    const std::string notEnabled =
        "This external axis is not enabled (9E+09). Set the axis to a valid value first.";
    const std::string markedUnused =
        "External axis is marked as unused (9E+09). Do you want to change the value anyway?";
    // The dialog's mode after Tz and then By Value or To Value: the axis button stays pressed.
    const JogMode byValue(JogMode::kAxisZ | JogMode::kTranslation | JogMode::kOffsetAxis);
    const JogMode toValue(JogMode::kAxisZ | JogMode::kTranslation | JogMode::kSetAxis);
    const struct {
        const char* name;
        JogMode mode;
        int axis;
        std::optional<int> answer;
        std::string asked;
        std::string caption;
        // The spelling tells whether the line was written again: a changed target comes out with
        // 9E+09, while a refused one keeps the 9E9 of the declaration. By value gives 100 + 10 =
        // 110, to value gives 10.
        std::string axes;
    } cases[] = {
        {"by value on an axis in use", byValue, 1, std::nullopt, "", "", "110,9E+09,9E+09,9E+09,9E+09,9E+09"},
        {"to value on an axis in use", toValue, 1, std::nullopt, "", "", "10,9E+09,9E+09,9E+09,9E+09,9E+09"},
        {"by value on an axis not in use", byValue, 2, IDOK, notEnabled, "Error", "100,9E9,9E9,9E9,9E9,9E9"},
        {"to value on an axis not in use, Yes", toValue, 2, IDYES, markedUnused, "Kelvane",
         "100,10,9E+09,9E+09,9E+09,9E+09"},
        {"to value on an axis not in use, No", toValue, 2, IDNO, markedUnused, "Kelvane", "100,9E9,9E9,9E9,9E9,9E9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new prompt service for each case keeps its list of questions separate from the last
        // one's; it has to exist before the command runs.
        platform::ScriptedPromptService prompts;
        Open(ProgramOf({declaration}, {"PaintL p1,v600,z80,tool0;"}));
        document.m_SelectionList.RemoveAll();
        Select(0);
        document.SetModifiedFlag(false);
        // Only the cases that expect a question get an answer lined up; for an axis in use the
        // list of prompts must stay empty.
        if (c.answer)
            prompts.answerMessageBox(*c.answer);
        kelvane::OffsetMemory memory;
        dialogs.offset = kelvane::OffsetRequest{c.mode, c.axis, "10"};
        commands.Offset(memory, nullptr);

        ASSERT_EQ(prompts.prompts().size(), c.asked.empty() ? 0u : 1u);
        if (!c.asked.empty()) {
            EXPECT_EQ(prompts.prompts().front().text, c.asked);
            EXPECT_EQ(prompts.prompts().front().caption, c.caption);
        }
        EXPECT_TRUE(prompts.faults().empty());
        const std::string& line = document.Lines().at(1);
        EXPECT_NE(line.find("[0,0,0,0],[" + std::string(c.axes) + "]]"), std::string::npos) << line;
        // The mode still carries the Z translation bits, and the point must not move because of
        // them: only the external axis changes.
        ExpectAt(Position(0), 100, 0, 0);
    }
}

TEST_F(PointEditing, OffsetStoppedAtAMissingDeclarationRestoresSceneUpdateAndRebuilds)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {"PaintL p1,v600,z80,tool0;", "PaintL pMissing,v600,z80,tool0;"}));
    // The movement whose target has no declaration is selected before the good one, and p1 is
    // expected to stay at zero: the offset stops without reaching it.
    Select(1);
    Select(0);
    // Both values are set by hand so that the check means something: the scene update flag must
    // come back to 1, and the parse origin can only read itemEdit if the command itself caused a
    // rebuild after this point.
    document.m_bSceneUpdate = 1;
    document.m_lastParseAllOrigin = kelvane::HintOrigin::none;
    kelvane::OffsetMemory memory;
    dialogs.offset = kelvane::OffsetRequest{JogMode(), 1, "10"};
    commands.Offset(memory, nullptr);
    EXPECT_EQ(document.m_bSceneUpdate, 1);
    EXPECT_EQ(document.m_lastParseAllOrigin, kelvane::HintOrigin::itemEdit);
    ExpectAt(Position(0), 0, 0, 0);
}

TEST_F(PointEditing, SetToShowsSharedCoordinatesAndKeepsEmptyOnes)
{
    Open(ProgramOf({EditRobtarget("p1", "5,1,0"), EditRobtarget("p2", "5,2,0")},
                   {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600,z80,tool0;"}));
    Select(0);
    Select(1);
    // X is 5 in both targets and is offered as "5", Y is 1 and 2 and is offered empty, Z is
    // offered as "0". Only Z is answered with 7, so the empty Y has to leave 1 and 2 as they are.
    dialogs.setTo = std::array<std::string, 3>{"keep", "keep", "7"};
    commands.SetTo();
    EXPECT_EQ(dialogs.shownCoordinates, (std::array<std::string, 3>{"5", "", "0"}));
    ExpectAt(Position(0), 5, 1, 7);
    ExpectAt(Position(1), 5, 2, 7);
    // An X that cannot be read as a number must leave the target at 5.
    dialogs.setTo = std::array<std::string, 3>{"x?", "keep", "keep"};
    commands.SetTo();
    ExpectAt(Position(0), 5, 1, 7);
}

TEST_F(PointEditing, SprayDistanceMovesBackAlongTheToolAxis)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0", kDown)}, {"PaintL p1,v600,z80,tool0;"}));
    Select(0);
    // The tool points down, so 50 back along its axis is Z +50.
    dialogs.text = "50";
    commands.SprayDistance();
    ExpectAt(Position(0), 0, 0, 50);
}

TEST_F(PointEditing, ExpandMovesThePointAwayFromItsNeighbour)
{
    struct Case {
        int direction;
        double expectedX;
    };
    // The point at 200 lies between neighbours at 0 and 400. Direction 1 moves it away from the
    // previous one, to 200 + 100 = 300; direction 0 moves it away from the next one, to 200 - 100
    // = 100.
    for (const Case& test : {Case{1, 300}, Case{0, 100}}) {
        Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", "200,0,0"), EditRobtarget("p3", "400,0,0")},
                       {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600,z80,tool0;", "PaintL p3,v600,z80,tool0;"}));
        document.m_SelectionList.RemoveAll();
        Select(1);
        dialogs.expand = kelvane::ExpandRequest{100, test.direction};
        commands.ExpandMovement();
        ExpectAt(Position(1), test.expectedX, 0, 0);
        // The distance is also kept in the document.
        EXPECT_EQ(document.m_dExpandDistance, 100);
    }
}

TEST_F(PointEditing, ExpandOnTheOnlyMovementAsksNothing)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {"PaintL p1,v600,z80,tool0;"}));
    Select(0);
    dialogs.expand = kelvane::ExpandRequest{100, 1};
    // A distance of -1 is a marker: had the dialog been asked, the record would hold the command's
    // request instead.
    dialogs.shownExpand.distance = -1;
    commands.ExpandMovement();
    EXPECT_EQ(dialogs.shownExpand.distance, -1);
    ExpectAt(Position(0), 0, 0, 0);
}

TEST_F(PointEditing, AddSetBrushEventWritesItsLineBeforeThePaintMovement)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", "2400,0,0")},
                   {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600,z80,tool0;"}));
    Select(1);
    // The answer is brush 3, applicator 2 and trigger axis 0, which is written as X. The trigger
    // value is not asked for: it comes out halfway along the movement, 2400 / 2 = 1200.
    dialogs.setBrush = kelvane::AddSetBrushRequest{3, 2, 0};
    commands.AddSetBrushEvent();
    EXPECT_FALSE(dialogs.shownSetBrush.conveyorAllowed);
    EXPECT_EQ(dialogs.shownSetBrush.triggerAxis, 0);
    ASSERT_EQ(document.Lines().size(), 9u);
    EXPECT_EQ(document.Lines()[5], "    SetBrush 3\\X:=1200\\App:=2;");
    EXPECT_EQ(document.Lines()[6], "    PaintL p2,v600,z80,tool0;");
}

TEST_F(PointEditing, SetBrushLineWritesTheTriggerAndApplicatorParts)
{
    // Trigger axis 0 is written as X, 2 as Z and 3 as CNV, and the value is rounded to a whole
    // number, 55.4 giving 55. Applicator 2 gets its App part, while 0 and 5 leave it out. The text
    // carries its own line end.
    EXPECT_EQ(CPointEditCommands::SetBrushLine("SetBrush", 3, 0, 1200, 2), "    SetBrush 3\\X:=1200\\App:=2;\r\n");
    EXPECT_EQ(CPointEditCommands::SetBrushLine("SetBrush", 1, 3, 55.4, 0), "    SetBrush 1\\CNV:=55;\r\n");
    EXPECT_EQ(CPointEditCommands::SetBrushLine("SetBrush", 2, 2, -7, 5), "    SetBrush 2\\Z:=-7;\r\n");
}

TEST_F(PointEditing, GunOnTogglesTheDispensingSwitch)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {"DispL \\On,p1,v500,bead3,z10,tool0;"}));
    Select(0);
    // The argument says which switch is meant: true for On, false for Off. Toggling a switch that
    // is set removes it, and setting Off takes the place of On, so the two never stand together in
    // the line.
    EXPECT_TRUE(commands.IsGunChecked(true));
    commands.ToggleGun(true);
    EXPECT_EQ(document.Lines()[3], "    DispL p1,v500,bead3,z10,tool0;");
    EXPECT_FALSE(commands.IsGunChecked(true));
    commands.ToggleGun(true);
    EXPECT_EQ(document.Lines()[3], "    DispL \\On,p1,v500,bead3,z10,tool0;");
    commands.ToggleGun(false);
    EXPECT_EQ(document.Lines()[3], "    DispL \\Off,p1,v500,bead3,z10,tool0;");
}

TEST_F(PointEditing, BrushValuesOfThePickedEventAreEditedWithItsApplicatorOrTheOneAsked)
{
    const std::vector<std::string> paintEvent = {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600\\E1:=[0,50,3],z80,tool0;"};
    const std::vector<std::string> setBrush = {"PaintL p1,v600,z80,tool0;", "SetBrush 3\\X:=50\\App:=2;",
                                               "PaintL p2,v600,z80,tool0;"};
    struct Case {
        int machineType;
        std::vector<std::string> moves;
        kelvane::PickKind kind;
        std::optional<int> answer;
        // Each pair is the brush number and the applicator it is edited for; an empty list means
        // nothing was opened.
        std::vector<std::pair<int, int>> edited;
    };
    // The applicator of a paint event is 0 on machine type 1 and the user's answer on type 256. A
    // SetBrush line names its own, 2 here, so no answer is needed. Brush 0 has no values to edit,
    // and a pick of a paint event on a movement without one finds nothing.
    const Case cases[] = {
        {1, paintEvent, kelvane::PickKind::paintEvent, std::nullopt, {{3, 0}}},
        {256, paintEvent, kelvane::PickKind::paintEvent, 4, {{3, 4}}},
        {1024, paintEvent, kelvane::PickKind::paintEvent, std::nullopt, {}},
        {1, {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600\\E1:=[0,50,0],z80,tool0;"}, kelvane::PickKind::paintEvent,
         std::nullopt, {}},
        {256, setBrush, kelvane::PickKind::setBrush, std::nullopt, {{3, 2}}},
        {1, setBrush, kelvane::PickKind::paintEvent, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.machineType) + " " + c.moves[1]);
        document.m_editedBrushValues.clear();
        document.m_nMachineType = c.machineType;
        dialogs.applicator = c.answer;
        Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", "100,0,0")}, c.moves));
        // A SetBrush line is not counted as a movement, so index 1 is the movement to p2 in every
        // case.
        commands.ChangeBrushValues({"mvPath1", 1, 0, c.kind});
        EXPECT_EQ(document.m_editedBrushValues, c.edited);
    }
}

// The model changes and the text follows it once: the views (the scene among them) hear of an edit once, not
// again when the line the text took is read back into the model.
TEST_F(PointEditing, AnEventEditTellsTheViewsOnceAndTheTextFollowsIt)
{
    const kelvane::EventPick picked{"mvPath1", 1, 0, kelvane::PickKind::paintEvent};
    struct Case {
        const char* command;
        std::function<void()> run;
        const char* line;
    };
    const Case cases[] = {
        {"Delete Event", [&] { commands.DeleteEvent(picked); }, "    PaintL p2,v600,z80,tool0;"},
        {"Change Brush", [&] { commands.ChangeBrush(picked); }, "    PaintL p2,v600\\E1:=[0,50,7],z80,tool0;"},
    };
    dialogs.text = "7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", "100,0,0")},
                       {"PaintL p1,v600,z80,tool0;", "PaintL p2,v600\\E1:=[0,50,3],z80,tool0;"}));
        const int line = Paint(1).GetLine();
        // The counter is cleared after opening the program, so only the command's own
        // notifications are counted.
        document.m_viewUpdates = 0;
        c.run();
        EXPECT_EQ(document.m_viewUpdates, 1);
        EXPECT_EQ(document.Lines().at(static_cast<std::size_t>(line)), c.line);
        // The edit changes the line in place, so the movement must still know the same line
        // number.
        EXPECT_EQ(Paint(1).GetLine(), line);
    }
}

// One edit, one notification: the views hear of the SetBrush line once, from the command, and not again when the
// model's lines below it move up.
TEST_F(PointEditing, DeletingASetBrushEventTellsTheViewsOnceAndTheTextLosesOnlyItsLine)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0"), EditRobtarget("p2", "100,0,0")},
                   {"PaintL p1,v600,z80,tool0;", "SetBrush 3\\X:=50\\App:=2;", "PaintL p2,v600,z80,tool0;"}));
    const int line = Paint(1).GetLine();
    const std::vector<std::string> expected = [&] {
        std::vector<std::string> lines = document.Lines();
        lines.erase(lines.begin() + line - 1);
        return lines;
    }();
    document.m_viewUpdates = 0;
    commands.DeleteEvent({"mvPath1", 1, 0, kelvane::PickKind::setBrush});
    EXPECT_EQ(document.m_viewUpdates, 1);
    EXPECT_EQ(document.Lines(), expected);
    // The movement's stored line has to follow the text up from 6 to 5, or a later edit would
    // write to the line below it.
    EXPECT_EQ(Paint(1).GetLine(), line - 1);
    EXPECT_EQ(Paint(1).GetEventSetBrush(0), nullptr);
}

TEST_F(PointEditing, TheContextWizardEditsOnlyTheDeclarationTheSelectedPointNames)
{
    const char* const inlineTarget = "PaintL [[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]],v600,z80,tool0;";
    struct Case {
        const char* move;
        std::vector<int> edited;
    };
    const Case cases[] = {
        {"PaintL p1,v600,z80,tool0;", {1}},
        {inlineTarget, {}},
        {"PaintL pMissing,v600,z80,tool0;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        document.m_editedDeclarations.clear();
        document.m_SelectionList.RemoveAll();
        Open(ProgramOf({EditRobtarget("p1", "0,0,0")}, {c.move}));
        Select(0);
        commands.ContextWizard();
        EXPECT_EQ(document.m_editedDeclarations, c.edited);
    }
}

// The dispensing plug-in's bead data, taking any value.
class AnyBeadData : public kelvane::ILomarBeadData {
public:
    bool Parse(const std::string&, int& result) override
    {
        // Reporting every value as parsed lets the bead in a movement count as valid whatever its
        // text is.
        result = kParseOk;
        return true;
    }
    bool GetValue(std::string&) override { return false; }
};

class AnyBeadDataServer : public kelvane::ILomarBeadDataServer {
public:
    std::unique_ptr<kelvane::ILomarBeadData> CreateBeadData() override { return std::make_unique<AnyBeadData>(); }
};

TEST_F(PointEditing, BeadValuesGoToTheWizardOnlyForADeclaredBeadAndItsAnswerReplacesTheLine)
{
    AnyBeadDataServer beadServer;
    // The bead server is set before the programs are opened, so that it is there when their bead
    // data is parsed.
    document.SetBeadDataServer(&beadServer);
    const std::string declaration = "  PERS BeadData bead3:=[1,2];";
    const std::string edited = "  PERS BeadData bead3:=[5,6];";
    struct Case {
        const char* move;
        std::optional<std::string> answer;
        std::vector<std::string> asked;
        std::string declarationAfter;
    };
    const Case cases[] = {
        {"DispL p1,v500,bead3,z10,tool0;", edited, {declaration}, edited},
        {"DispL p1,v500,bead3,z10,tool0;", std::nullopt, {declaration}, declaration},
        {"DispL p1,v500,[1,2],z10,tool0;", edited, {}, declaration},
        {"PaintL p1,v500,z10,tool0;", edited, {}, declaration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        dialogs.wizardLines.clear();
        dialogs.wizardAnswer = c.answer;
        document.m_SelectionList.RemoveAll();
        Open(ProgramOf({EditRobtarget("p1", "0,0,0"), declaration}, {c.move}));
        Select(0);
        commands.EditBeadValues();
        EXPECT_EQ(dialogs.wizardLines, c.asked);
        EXPECT_EQ(document.Lines()[2], c.declarationAfter);
    }
}

TEST_F(PointEditing, ClickOnAnEmptyProgramAsksModuleRoutineAndPropertiesAndWritesTheSkeleton)
{
    Open({});
    // An empty text accepts each name as offered, so the skeleton below is made of the suggested
    // M1 and mvPath1.
    dialogs.text = "";
    // Only the speed is filled in; the empty zone and the fields after it leave the command's
    // defaults, so z80 and tool0 appear in the line.
    dialogs.properties = kelvane::MovementPropertiesRequest{"v800", "", "", ""};
    ASSERT_TRUE(commands.CreateMovementAt({0.1234567, 0.5, 0}, {0, 0, 1}, {0, 0, -1}, true));
    EXPECT_EQ(dialogs.askedTexts, (std::vector<std::string>{"New Module:M1", "New Routine:mvPath1", "Properties v600 z80"}));
    ASSERT_EQ(document.Lines().size(), 6u);
    EXPECT_EQ(document.Lines()[0], "MODULE M1");
    EXPECT_NE(document.Lines()[1].find("robtarget"), std::string::npos);
    // The point is given in metres and written in millimetres with at most two decimals: 0.1234567
    // becomes 123.46 and 0.5 becomes 500.
    EXPECT_NE(document.Lines()[1].find("[[123.46,500,0]"), std::string::npos) << document.Lines()[1];
    EXPECT_EQ(document.Lines()[2], "  PROC mvPath1()");
    EXPECT_EQ(document.Lines()[3].rfind("    PaintL ", 0), 0u);
    EXPECT_NE(document.Lines()[3].find(",v800,z80,tool0;"), std::string::npos) << document.Lines()[3];
    EXPECT_EQ(document.Lines()[4], "  ENDPROC");
    EXPECT_EQ(document.Lines()[5], "ENDMODULE");
}

TEST_F(PointEditing, ClickWithASelectedMovementFollowsItWithItsData)
{
    Open(ProgramOf({EditRobtarget("p1", "0,0,0", kDown), "  PERS wobjdata wTable:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];"},
                   {"PaintL p1,v300,z5,tGun\\WObj:=wTable;", "PaintL p1,v300,z5,tGun\\WObj:=wTable;"}));
    Select(0);
    ASSERT_TRUE(commands.CreateMovementAt({0.5, 0, 0}, {0, 0, 1}, {0, 0, -1}, true));
    // With a movement selected, speed, zone, tool and work object are taken from it, so no
    // question is asked.
    EXPECT_TRUE(dialogs.askedTexts.empty());
    ASSERT_EQ(document.Lines().size(), 10u);
    // The click at 0.5 m is 500 mm in the world, and the work object starts at X 100, so the
    // declaration holds 500 - 100 = 400.
    EXPECT_NE(document.Lines()[1].find("[[400,0,0]"), std::string::npos) << "in the work object: " << document.Lines()[1];
    EXPECT_NE(document.Lines()[6].find(",v300,z5,tGun\\WObj:=wTable;"), std::string::npos) << document.Lines()[6];
}

TEST_F(PointEditing, TheNewTargetsMachineAxesComeFromTheDocumentsMachineInTheToolFrame)
{
    const std::string tool = "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];";
    Open(ProgramOf({EditRobtarget("p1", "0,0,0", kDown), tool}, {"PaintL p1,v300,z5,tGun;"}));
    Select(0);
    ASSERT_TRUE(commands.CreateMovementAt({0.5, 0, 0}, {0, 0, 1}, {0, 0, -1}, true));
    ASSERT_EQ(document.m_adjustFrames.size(), 1u);
    // The frame handed to the machine must carry the tool's own offset, 200 along Z as in its
    // declaration.
    EXPECT_DOUBLE_EQ(document.m_adjustFrames[0].GetTranslationZ(), 200);
    // The last external axis reads 42, while the selected point has 9E9 there, so the axes were
    // not simply copied from that point.
    EXPECT_NE(document.Lines()[1].find(",42]]"), std::string::npos) << document.Lines()[1];

    // Clearing the list lets the second half check again that exactly one frame is handed over.
    document.m_adjustFrames.clear();
    Open(ProgramOf({EditRobtarget("p1", "0,0,0", kDown)}, {"PaintL p1,v300,z5,tUndeclared;"}));
    Select(0);
    ASSERT_TRUE(commands.CreateMovementAt({0.5, 0, 0}, {0, 0, 1}, {0, 0, -1}, true));
    ASSERT_EQ(document.m_adjustFrames.size(), 1u);
    EXPECT_DOUBLE_EQ(document.m_adjustFrames[0].GetTranslationZ(), 0) << "no tool frame for an undeclared tool";
}

TEST_F(PointEditing, ToolPointsAwayFromTheViewerOnAFaceSeenFromBehind)
{
    const CVector3 reference(0, 0, -1);
    struct Case {
        CVector3 normal;
        CVector3 view;
    };
    // The cases are a face seen from the front, the same face from behind, and one tilted face for
    // each way of looking.
    const Case cases[] = {{{0, 0, 1}, {0, 0, -1}}, {{0, 0, 1}, {0, 0, 1}}, {{0, 0.6, 0.8}, {0, 0, 1}},
                          {{0.6, 0, -0.8}, {0, 0, -1}}};
    for (const Case& test : cases) {
        const CVector3 tool = CPointEditCommands::ApproachRotation(reference, test.normal, test.view).TransformPoint(reference);
        // For the tilted normal (0, 0.6, 0.8) seen along +Z, a tool along the normal scores 0.8
        // and one turned the other way -0.8, so 0.5 separates the two with room to spare.
        EXPECT_GT(tool.Dot(test.view), 0.5) << tool.GetX() << " " << tool.GetY() << " " << tool.GetZ();
        // A rotation keeps the length of the unit vector; any scaling or shift in the result would
        // show here.
        EXPECT_NEAR(tool.Length(), 1, 1e-9);
    }
}

TEST_F(PointEditing, CancelledPropertiesCreateNoMovement)
{
    Open(ProgramOf({}, {}));
    // The empty text accepts whatever name may be offered, which leaves the unset properties as
    // the answer that cancels.
    dialogs.text = "";
    EXPECT_FALSE(commands.CreateMovementAt({0, 0, 0}, {0, 0, 1}, {0, 0, -1}, true));
    // Four lines are the bare module and routine: a cancel must not leave behind a target
    // declaration without its movement.
    EXPECT_EQ(document.Lines().size(), 4u);
}

} // namespace
