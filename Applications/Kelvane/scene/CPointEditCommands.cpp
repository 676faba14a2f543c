/*
 * Carries out the edits of points, paint events and movements in the document's program. A command
 * typically resolves the selection or pick, asks through the dialogs, changes the model or the
 * program text and lets the document announce the line. Edits of several targets share
 * ChangeSelectedTargets, which reads each one in world coordinates, lets a callback alter it and
 * has StoreWorldTarget write it back. CreateMovementAt instead builds a new declaration and
 * movement as text and inserts both.
 */
#include "Applications/Kelvane/scene/CPointEditCommands.h"

#include "Applications/Kelvane/scene/CExtStringList.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/TargetDrag.h"
#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvane {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
// 135 degrees in radians, the largest turn ApproachRotation accepts before it tries the surface
// normal itself.
constexpr double kSteepestApproach = 2.356194490192345;
constexpr const char* kCreateCaption = "Create Movement";

// With more than one point the single changes leave the scene alone; however the command ends, the flag comes
// back and the whole model is read again, so that the scene shows every change once.
class SceneUpdatePause {
public:
    // With engage false the object does nothing, neither here nor in the destructor, so the caller
    // can declare it unconditionally.
    SceneUpdatePause(CInventorLomarDocument& document, bool engage) : m_document(document), m_engaged(engage)
    {
        if (m_engaged) {
            m_saved = document.m_bSceneUpdate;
            document.m_bSceneUpdate = 0;
        }
    }
    ~SceneUpdatePause()
    {
        if (!m_engaged)
            return;
        // The flag is restored before ParseAll, so that the rereading runs under the caller's
        // setting and not under the pause.
        m_document.m_bSceneUpdate = m_saved;
        m_document.ParseAll(HintOrigin::itemEdit);
    }
    // A copy would restore the flag and read the whole model a second time.
    SceneUpdatePause(const SceneUpdatePause&) = delete;
    SceneUpdatePause& operator=(const SceneUpdatePause&) = delete;

private:
    CInventorLomarDocument& m_document;
    bool m_engaged;
    unsigned char m_saved = 1;
};

// The axis codes are 1 for X, 2 for Y and 4 for Z, and the angle is in radians. SetRotationEuler
// takes its angles in the order Z, Y, X: code 2 with 0.5 passes (0, 0.5, 0). Another code gives no
// turn.
kvmath::CTransformationMatrix WorldAxisRotation(int axisCode, double angle)
{
    kvmath::CTransformationMatrix rotation;
    rotation.SetRotationEuler(axisCode == 4 ? angle : 0, axisCode == 2 ? angle : 0, axisCode == 1 ? angle : 0);
    return rotation;
}

kvmath::CTransformationMatrix DeclaredWorkObjectFrame(const CLomar_Program& program, const CLomar_Move& move)
{
    const CLomarWobjData* workObject = move.GetWObjValue(program);
    return workObject != nullptr ? LomarTargetMatrix::FromWObj(*workObject) : kvmath::CTransformationMatrix();
}

double Coordinate(const kvmath::CVector3& vector, int axis)
{
    return axis == 0 ? vector.GetX() : axis == 1 ? vector.GetY() : vector.GetZ();
}

// X when it leads both others, else Y when it leads both others, else Z.
int MainAxis(const kvmath::CVector3& m)
{
    const double x = std::fabs(m.GetX());
    const double y = std::fabs(m.GetY());
    const double z = std::fabs(m.GetZ());
    // The comparisons are strict, so X and Y sharing the lead end at Z: (5, 5, 1) gives 2.
    if (y < x && z < x)
        return 0;
    if (x < y && z < y)
        return 1;
    return 2;
}

bool IsPaintType(int type)
{
    return type == LomarItemType::kPaintL || type == LomarItemType::kPaintLSync;
}

} // namespace

CPointEditCommands::CPointEditCommands(CInventorLomarDocument& document, IGraphicEditDialogs& dialogs)
    : m_document(document), m_dialogs(dialogs)
{
}

// Null covers both an index without a selection and a selection whose move cannot be found; a
// result that is not null also proves that the selection exists.
CLomar_Move* CPointEditCommands::SelectedMove(int index) const
{
    const CSelection* selection = m_document.GetSelectionAt(index);
    return selection != nullptr ? m_document.FindSelectedMove(*selection) : nullptr;
}

// Writes a world target to where the point is kept: into the move when the values stand in its own
// line, otherwise into the robtarget declaration it names. False means that no such declaration
// exists, and ChangeSelectedTargets then stops.
bool CPointEditCommands::StoreWorldTarget(CLomar_Move& move, int which, const CLomarRobtarget& target,
                                          CExtStringList& done, bool plainConveyor)
{
    CLomar_Program& program = m_document.GetProgram();
    // Must match the way ChangeSelectedTargets read the target: with plainConveyor a PaintLSync
    // move is both read and stored by its plain functions.
    if (auto* sync = plainConveyor ? dynamic_cast<CLomar_PaintLSync*>(&move) : nullptr)
        sync->TransformToPointPlain(program, which, target);
    else
        move.TransformToPoint(program, which, target);
    if (move.HasPointValue(which)) {
        move.UpdatePointText();
        m_document.NotifyModify(move.GetLine(), HintOrigin::itemEdit);
        return true;
    }
    const std::string name = move.GetPointName(which);
    CLomar_Data* declaration = program.FindData(name);
    if (declaration == nullptr || declaration->GetType() != LomarItemType::kRobtarget)
        return false;
    // Selected points may share one declaration. Its text is updated and announced for the first
    // of them only, and p10 and P10 count as the same name.
    if (done.FindNoCase(name) < 0) {
        declaration->UpdateValueText();
        m_document.NotifyModify(declaration->GetLine(), HintOrigin::itemEdit);
        done.AddTail(name);
    }
    return true;
}

// Applies change to each selected target in turn. The callback returns false to leave a target
// unwritten, and the loop goes on; a missing move or a failed store ends the loop. The pause is a
// local object, so every way out restores the scene updates.
template <typename Change>
void CPointEditCommands::ChangeSelectedTargets(Change change, bool plainConveyor)
{
    CExtStringList done;
    // A single point needs no pause: its own notification updates the scene.
    SceneUpdatePause pause(m_document, m_document.GetSelectionCount() > 1);
    for (int index = 0; index < m_document.GetSelectionCount(); ++index) {
        CLomar_Move* move = SelectedMove(index);
        if (move == nullptr)
            return;
        const int which = TargetDrag::PointWhich(*move, m_document.GetSelectionAt(index)->m_nPoint);
        CLomar_Program& program = m_document.GetProgram();
        auto* sync = plainConveyor ? dynamic_cast<CLomar_PaintLSync*>(move) : nullptr;
        CLomarRobtarget target = sync != nullptr ? sync->GetToPointValue(program) : move->GetTargetInWorld(program, which);
        if (!change(*move, target))
            continue;
        if (!StoreWorldTarget(*move, which, target, done, plainConveyor))
            return;
    }
}

void CPointEditCommands::Offset(OffsetMemory& memory, const CLomarWobjData* activeWorkObject)
{
    if (SelectedMove(0) == nullptr)
        return;
    // The dialog opens with the remembered entries; a value within 1e-8 of zero is shown as an
    // empty field.
    OffsetRequest request{memory.mode, memory.externalAxis,
                          std::fabs(memory.value) > 1e-8 ? platform::NumberText::format("%g", memory.value) : ""};
    if (!m_dialogs.AskOffset(request))
        return;
    double typed = 0;
    // Text that is no number ends the command before the remembered values are touched.
    if (!platform::NumberText::parseDouble(request.value, typed))
        return;
    // The value is kept as the dialog's single-precision field holds it.
    memory.value = double(float(typed));
    memory.mode = request.mode;
    memory.externalAxis = request.externalAxis;
    JogMode mode = memory.mode;
    double value = memory.value;
    // Only the working copy is converted: 90 degrees becomes about 1.571 radians here, while
    // memory.value keeps 90 for the next dialog.
    if (mode.Has(JogMode::kRotation) && mode.Has(JogMode::kWorld | JogMode::kTool | JogMode::kWorkObject))
        value *= kDegreesToRadians;
    if (mode.IsExternalAxis())
        mode = mode.WithAxisCode(memory.externalAxis);
    // The events must turn before the targets do, because their places are worked out from the
    // unturned path. After ChangeSelectedTargets the rotation would be applied to it twice.
    if (mode.Has(JogMode::kWorld) && mode.Has(JogMode::kRotation))
        RotateWorldEvents(mode, value);
    ILomarPrompts* prompts = m_document.GetPrompts();
    // The final argument true makes PaintLSync targets go through their plain read and store
    // functions.
    ChangeSelectedTargets([&](CLomar_Move& move, CLomarRobtarget& target) {
        // Written as a negated comparison so that NaN is refused together with values at or above
        // the limit.
        if (!(std::fabs(value) < OffsetRequest::kValueLimit))
            return false;
        const CLomarRobtarget before = target;
        TargetDrag::ApplyJogStep(mode, value, activeWorkObject, target, true, prompts);
        // A refused external axis leaves the target as it was: its line keeps the text the user wrote.
        if (target.HasSameValues(before))
            return false;
        // The cast also matches PaintLSync moves, which derive from CLomar_PaintL, so their events
        // follow a world translation too.
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(&move);
            paint != nullptr && mode.Has(JogMode::kWorld) && mode.Has(JogMode::kTranslation))
            FollowWorldStep(*paint, mode.AxisCode(), value);
        return true;
    }, true);
}

// Replaces the axis and position of one event and keeps its other values, because the event is
// read, changed and written back whole. An empty slot is left alone.
void CPointEditCommands::StoreEvent(CLomar_PaintL& move, int slot, int axis, double position)
{
    CLomar_Program& program = m_document.GetProgram();
    std::unique_ptr<CLomarEventData> event = move.GetEventValue(slot, &program);
    if (!event)
        return;
    event->SetEventAxis(CLomarNum(axis));
    event->SetEventPos(CLomarNum(position));
    move.SetEventValue(slot, *event, &program);
    // The line to announce is the one that holds the event: the move's own for an inline event,
    // otherwise that of the eventdata declaration named in the slot.
    if (move.IsEventInlineOrEmpty(slot)) {
        m_document.NotifyModify(move.GetLine(), HintOrigin::itemEdit);
        return;
    }
    const CLomar_Data* declaration = program.FindData(move.GetEventText(slot));
    if (declaration != nullptr && declaration->GetType() == LomarItemType::kEventData)
        m_document.NotifyModify(declaration->GetLine(), HintOrigin::itemEdit);
}

// A world rotation turns the paint events with their path: each keeps its place on the turned path, measured
// along the axis the turned path mainly runs, in whole millimetres.
void CPointEditCommands::RotateWorldEvents(JogMode mode, double value)
{
    // The same limit as in Offset's callback, so that events do not turn when their targets are
    // refused.
    if (!(std::fabs(value) < OffsetRequest::kValueLimit))
        return;
    CLomar_Program& program = m_document.GetProgram();
    const kvmath::CTransformationMatrix rotation = WorldAxisRotation(mode.AxisCode(), value);
    for (int index = 0; index < m_document.GetSelectionCount(); ++index) {
        const CSelection* selection = m_document.GetSelectionAt(index);
        auto* paint = dynamic_cast<CLomar_PaintL*>(SelectedMove(index));
        // Movement 0 has no previous point and so no path start to turn. Moves that are not
        // PaintL, or that have no events, are skipped as well.
        if (paint == nullptr || paint->GetType() != LomarItemType::kPaintL || paint->GetEventCount() < 1 ||
            selection->m_nMovement < 1)
            continue;
        const CLomarRobtarget start = PreviousTarget(*selection);
        const kvmath::CTransformationMatrix toWorkObject = DeclaredWorkObjectFrame(program, *paint).GetInverse();
        const kvmath::CVector3 from = rotation.TransformPoint(LomarTargetMatrix::Position(start));
        const kvmath::CVector3 to = rotation.TransformPoint(LomarTargetMatrix::Position(paint->GetToPointInWorld(program)));
        // Both ends are turned in world coordinates and then brought into the work object before
        // they are compared. With an unturned work object, a path along X turned 90 degrees about
        // Z runs along Y, so its events get axis 1.
        const int axis = MainAxis(toWorkObject.TransformPoint(to) - toWorkObject.TransformPoint(from));
        for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot) {
            if (!paint->GetEventValue(slot, &program))
                continue;
            // The event's point is found on the unturned path, which is why start is passed and
            // not the turned from.
            const kvmath::CVector3 point =
                toWorkObject.TransformPoint(rotation.TransformPoint(paint->GetEventPointAt(program, slot, start)));
            StoreEvent(*paint, slot, axis, std::round(Coordinate(point, axis)));
        }
    }
}

// Shifts the events of a move by the same world step as its target. Event positions are measured
// in the work object, so the step is first converted to its axes.
void CPointEditCommands::FollowWorldStep(CLomar_PaintL& move, int axisCode, double value)
{
    CLomar_Program& program = m_document.GetProgram();
    if (move.GetEventCount() < 1)
        return;
    const kvmath::CTransformationMatrix frame = DeclaredWorkObjectFrame(program, move);
    kvmath::CTransformationMatrix step;
    step.SetTranslation({axisCode == 1 ? value : 0, axisCode == 2 ? value : 0, axisCode == 4 ? value : 0});
    // The product cancels the work object's origin and leaves the step along its axes. For a work
    // object turned 90 degrees about Z, a step of 10 in world X becomes -10 in Y: events on Y
    // shift by -10 and events on X stay.
    const kvmath::CVector3 offset = (frame.GetInverse() * step * frame).GetTranslation();
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot) {
        std::unique_ptr<CLomarEventData> event = move.GetEventValue(slot, &program);
        if (!event)
            continue;
        const int axis = int(event->GetEventAxis().GetValue());
        // The step has a coordinate only for axes 0 to 2; another value ends the pass.
        if (axis < 0 || axis > 2)
            return;
        StoreEvent(move, slot, axis, std::round(event->GetEventPos().GetValue() + Coordinate(offset, axis)));
    }
}

// Offers the coordinates that all selected points share and writes the ones the user fills in. A
// field left empty keeps each point's own coordinate.
void CPointEditCommands::SetTo()
{
    const CLomar_Move* first = SelectedMove(0);
    if (first == nullptr)
        return;
    const CLomar_Program& program = m_document.GetProgram();
    // Dereferences the move without a test, so SelectedMove must have been checked for the index
    // first, as is done for index 0 above and for the others in the loop.
    const auto position = [&](int index) {
        const CLomar_Move* move = SelectedMove(index);
        const int which = TargetDrag::PointWhich(*move, m_document.GetSelectionAt(index)->m_nPoint);
        return LomarTargetMatrix::Position(move->GetTargetInWorld(program, which));
    };
    const kvmath::CVector3 reference = position(0);
    std::array<bool, 3> shared{true, true, true};
    for (int index = 1; index < m_document.GetSelectionCount(); ++index) {
        if (SelectedMove(index) == nullptr)
            return;
        const kvmath::CVector3 other = position(index);
        // The comparison is exact: one point that differs, however little, leaves that
        // coordinate's field empty.
        for (int axis = 0; axis < 3; ++axis)
            shared[std::size_t(axis)] = shared[std::size_t(axis)] && Coordinate(other, axis) == Coordinate(reference, axis);
    }
    std::array<std::string, 3> texts;
    for (int axis = 0; axis < 3; ++axis)
        if (shared[std::size_t(axis)])
            texts[std::size_t(axis)] = platform::NumberText::format("%g", Coordinate(reference, axis));
    if (!m_dialogs.AskSetTo(texts))
        return;
    std::array<std::optional<double>, 3> values;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (texts[axis].empty())
            continue;
        double value = 0;
        // All fields are read before any target changes, so one unreadable entry cancels the whole
        // command.
        if (!platform::NumberText::parseDouble(texts[axis], value))
            return;
        values[axis] = value;
    }
    ChangeSelectedTargets([&values](CLomar_Move&, CLomarRobtarget& target) {
        const CLomarPos& trans = target.GetTrans();
        // With only 500 typed for Z, (10, 20, 30) and (40, 50, 60) become (10, 20, 500) and (40,
        // 50, 500).
        target.SetTransValues(values[0].value_or(trans.GetXValue()), values[1].value_or(trans.GetYValue()),
                              values[2].value_or(trans.GetZValue()));
        return true;
    });
}

void CPointEditCommands::SprayDistance()
{
    if (SelectedMove(0) == nullptr)
        return;
    std::string text;
    if (!m_dialogs.AskNumber("Add Spray Distance", "Offset in mm:", text))
        return;
    double distance = 0;
    if (!platform::NumberText::parseDouble(text, distance) || distance == 0)
        return;
    ChangeSelectedTargets([distance](CLomar_Move&, CLomarRobtarget& target) {
        // The step runs against the tool's Z axis, which points towards the surface: 50 draws the
        // target back by 50 mm, and a negative entry brings it closer.
        target.OffsetInToolFrame(0, 0, -distance);
        return true;
    });
}

void CPointEditCommands::ExpandMovement()
{
    if (m_document.GetSelectionCount() != 1)
        return;
    const CSelection& selection = *m_document.GetSelectionAt(0);
    CLomar_Program& program = m_document.GetProgram();
    const CLomar_Routine* routine = program.FindRoutine(selection.m_strRoutine);
    CLomar_Move* move = routine != nullptr ? routine->GetMoveAt(selection.m_nMovement) : nullptr;
    if (move == nullptr)
        return;
    // The two conditions mark the routine's ends: no move before index 0 and none after the last.
    // In a routine with a single move both hold, and the command stops before the dialog.
    ExpandRequest request{m_document.m_dExpandDistance, 0, selection.m_nMovement < 1,
                          selection.m_nMovement >= routine->GetMoveCount() - 1};
    if (request.toImpossible && request.fromImpossible)
        return;
    if (!m_dialogs.AskExpand(request))
        return;
    m_document.m_dExpandDistance = request.distance;
    const int which = TargetDrag::PointWhich(*move, selection.m_nPoint);
    const int pointCount = move->HasToPoint();
    CLomarRobtarget neighbour;
    // Direction 1 measures from the point before, the other direction from the point after. Each
    // stays within the move while it has such a point and then goes to the adjoining move. That
    // move is dereferenced without a test, so the dialog must not return a direction marked
    // impossible.
    if (request.direction == 1) {
        neighbour = selection.m_nPoint > 0 ? move->GetTargetInWorld(program, TargetDrag::PointWhich(*move, selection.m_nPoint - 1))
                                           : routine->GetMoveAt(selection.m_nMovement - 1)->GetToPointInWorld(program);
    } else if (selection.m_nPoint < pointCount - 1) {
        neighbour = move->GetTargetInWorld(program, TargetDrag::PointWhich(*move, selection.m_nPoint + 1));
    } else {
        const CLomar_Move* next = routine->GetMoveAt(selection.m_nMovement + 1);
        neighbour = next->GetTargetInWorld(program, TargetDrag::PointWhich(*next, 0));
    }
    CLomarRobtarget target = move->GetTargetInWorld(program, which);
    const kvmath::CTransformationMatrix selected = LomarTargetMatrix::FromTarget(target);
    const kvmath::CTransformationMatrix other = LomarTargetMatrix::FromTarget(neighbour);
    const bool towards = request.direction == 1;
    // Both products lead along the path, from the earlier point to the later one, and the sign of
    // the fraction below depends on that.
    const kvmath::CTransformationMatrix relative =
        towards ? other.GetInverse() * selected : selected.GetInverse() * other;
    const double length = relative.GetTranslation().Length();
    // Two points in one place give no direction to expand in.
    if (length == 0)
        return;
    // The selected point moves away from its neighbour. On a line with the previous point at 0,
    // the selected one at 100 and distance 20, the fraction is -0.2 and the inverse step takes the
    // point to 120. With the next point at 200 the fraction is 0.2 and the point goes back to 80.
    const double fraction = towards ? -(request.distance / length) : request.distance / length;
    LomarTargetMatrix::SetPose(target, selected * relative.PartialTransform(fraction).GetInverse());
    CExtStringList done;
    StoreWorldTarget(*move, which, target, done, false);
}

// Gives a default target when there is no previous move. Callers have already ruled out movement
// 0.
CLomarRobtarget CPointEditCommands::PreviousTarget(const CSelection& selection) const
{
    const CLomar_Program& program = m_document.GetProgram();
    const CLomar_Move* previous = program.GetRoutineMoveAt(selection.m_strRoutine, selection.m_nMovement - 1);
    return previous != nullptr ? previous->GetToPointInWorld(program) : CLomarRobtarget();
}

// A paint event lies on the path from the previous point, so the first move of a routine is
// refused even when it is a paint move.
CLomar_PaintL* CPointEditCommands::FirstSelectedPaintMove() const
{
    const CSelection* selection = m_document.GetSelectionAt(0);
    CLomar_Move* move = SelectedMove(0);
    if (move == nullptr || !IsPaintType(move->GetType()) || selection->m_nMovement < 1)
        return nullptr;
    return dynamic_cast<CLomar_PaintL*>(move);
}

void CPointEditCommands::AddPaintEvent()
{
    CLomar_PaintL* paint = FirstSelectedPaintMove();
    if (paint == nullptr)
        return;
    const CLomarRobtarget start = PreviousTarget(*m_document.GetSelectionAt(0));
    std::string text = "0";
    int brush = 0;
    // The text is parsed only after the dialog was accepted; a cancel or an unreadable number
    // leaves the move unchanged.
    if (!m_dialogs.AskWholeNumber("Add Event", "Brush Number:", text) ||
        !platform::NumberText::parseInt(text, brush))
        return;
    CLomar_Program& program = m_document.GetProgram();
    paint->AddEventAtPoint(program, start, brush);
    paint->UpdatePointText();
    const int line = paint->GetLine();
    m_document.NotifyModify(line, HintOrigin::itemEdit);
}

// Builds the program line, for example "SetBrush 3\X:=250\App:=2;" from SetBrush, brush 3, axis 0,
// position 250 and applicator 2, indented by four blanks.
std::string CPointEditCommands::SetBrushLine(const std::string& instruction, int brush, int triggerAxis,
                                             double position, int applicator)
{
    static const char* const triggers[] = {"\\X:=%.0f", "\\Y:=%.0f", "\\Z:=%.0f", "\\CNV:=%.0f"};
    std::string line = platform::NumberText::format("    %s %i", instruction.c_str(), brush);
    // The range test also guards the index into triggers. An axis outside 0 to 3 is left out of
    // the line, as is an applicator outside 1 to 4.
    if (triggerAxis >= 0 && triggerAxis <= 3)
        line += platform::NumberText::format(triggers[triggerAxis], position);
    if (applicator >= 1 && applicator <= 4)
        line += platform::NumberText::format("\\App:=%i", applicator);
    return line + ";\r\n";
}

void CPointEditCommands::AddSetBrushEvent()
{
    CLomar_PaintL* paint = FirstSelectedPaintMove();
    if (paint == nullptr)
        return;
    CLomar_Program& program = m_document.GetProgram();
    const CLomarRobtarget start = PreviousTarget(*m_document.GetSelectionAt(0));
    const int machine = m_document.m_nMachineType;
    const bool sideVector = m_document.m_dSideOffsetX != 0 || m_document.m_dSideOffsetY != 0 ||
                            m_document.m_dSideOffsetZ != 0;
    AddSetBrushRequest request;
    request.machineType = machine;
    request.applicatorListCount = int(m_document.m_Applicators.GetCount());
    // Two applicators are offered when the document lists any, or for machine type 16 when at
    // least one side offset is not zero.
    request.twoApplicators = request.applicatorListCount > 0 || (machine == 16 && sideVector);
    request.triggerAxis = paint->GetMainAxis(program, &start, -1, nullptr, nullptr);
    request.conveyorAllowed = paint->GetType() == LomarItemType::kPaintLSync;
    if (!m_dialogs.AskAddSetBrush(request))
        return;
    // This object only supplies the name, trigger axis and position for the text and is freed on
    // return; the instruction enters the program through InsertProgramText.
    const std::unique_ptr<CLomar_SetBrush> setBrush =
        paint->CreateEventSetBrush(program, start, request.brush, request.applicator, request.triggerAxis);
    if (!setBrush)
        return;
    const int line = paint->GetLine();
    m_document.InsertProgramText(line, SetBrushLine(setBrush->GetName(), request.brush, setBrush->GetTriggerAxis(),
                                                    setBrush->GetTriggerPosition(), request.applicator));
    m_document.ClearSelection();
    m_document.SelectLine(line + 1, HintOrigin::model, static_cast<ILomarView*>(nullptr));
}

// Looks the move up afresh from routine and index, and gives null when the place is empty or holds
// something other than a paint move.
CLomar_PaintL* CPointEditCommands::PickedPaintMove(const EventPick& pick) const
{
    CLomar_Move* move = m_document.GetProgram().GetRoutineMoveAt(pick.routine, pick.movement);
    return move != nullptr && IsPaintType(move->GetType()) ? dynamic_cast<CLomar_PaintL*>(move) : nullptr;
}

bool CPointEditCommands::HasEvent(const EventPick& pick) const
{
    CLomar_PaintL* paint = PickedPaintMove(pick);
    if (paint == nullptr)
        return false;
    // A SetBrush event counts only when the slot is linked to an instruction and the routine
    // exists; the other kinds need just a value in the slot.
    if (pick.kind == PickKind::setBrush)
        return paint->GetEventSetBrush(pick.slot) != nullptr && m_document.GetProgram().FindRoutine(pick.routine);
    return paint->GetEventValue(pick.slot, &m_document.GetProgram()) != nullptr;
}

// The question comes only when there is an event to delete, so that its Yes always deletes one.
void CPointEditCommands::DeleteEvent(const EventPick& pick)
{
    if (!HasEvent(pick) || !m_dialogs.Confirm("Are you sure you want to delete this event?", "Delete Event"))
        return;
    // HasEvent has already established that the move and the event exist, so neither is tested
    // again.
    CLomar_PaintL* paint = PickedPaintMove(pick);
    if (pick.kind != PickKind::setBrush) {
        paint->RemoveEvent(pick.slot);
        const int line = paint->GetLine();
        m_document.NotifyModify(line, HintOrigin::itemEdit);
        return;
    }
    // The line must be read before the link goes, since the instruction is reached through that
    // link. The link then goes before the item, so that the move does not keep pointing at a
    // removed instruction.
    const int line = paint->GetEventSetBrush(pick.slot)->GetLine();
    paint->RemoveEventLink(pick.slot);
    // Out of the model before the views hear of it: the shift of the lines below then finds nothing on the line to
    // announce a second time.
    const std::unique_ptr<CLomar_Item> removed = m_document.GetProgram().RemoveItemAtLine(line);
    // The local pointer owns the item and keeps it alive while the views are told about it.
    m_document.NotifyItem(CHint::kDelete, HintOrigin::itemEdit, removed.get(), pick.routine);
    m_document.ShiftLines(line, -1, HintOrigin::itemEdit);
}

void CPointEditCommands::ChangeBrush(const EventPick& pick)
{
    CLomar_PaintL* paint = PickedPaintMove(pick);
    if (paint == nullptr)
        return;
    CLomar_Program& program = m_document.GetProgram();
    CLomar_SetBrush* setBrush = pick.kind == PickKind::setBrush ? paint->GetEventSetBrush(pick.slot) : nullptr;
    std::unique_ptr<CLomarEventData> event =
        pick.kind == PickKind::setBrush ? nullptr : paint->GetEventValue(pick.slot, &program);
    // Past this test exactly one of the two is set, and the branches below rely on that.
    if (setBrush == nullptr && !event)
        return;
    const int current = setBrush != nullptr ? setBrush->GetBrushNumber() : int(event->GetBrushNo().GetValue());
    // A brush number of -1 is offered as 0.
    std::string text = platform::NumberText::format("%i", current == -1 ? 0 : current);
    int brush = 0;
    if (!m_dialogs.AskWholeNumber("Change Brush", "Brush Number:", text) ||
        !platform::NumberText::parseInt(text, brush))
        return;
    if (setBrush != nullptr) {
        setBrush->SetBrushNumber(brush);
        setBrush->UpdateArguments();
        paint->SetEventSetBrush(pick.slot, setBrush);
        m_document.NotifyModify(setBrush->GetLine(), HintOrigin::itemEdit);
        return;
    }
    event->SetBrushNo(CLomarNum(brush));
    paint->SetEventValue(pick.slot, *event, &program);
    // The move's line is announced for an inline event, the declaration's line for a named one. A
    // name without an eventdata declaration announces nothing.
    int line = paint->GetLine();
    if (!paint->IsEventInlineOrEmpty(pick.slot)) {
        const CLomar_Data* declaration = program.FindData(paint->GetEventText(pick.slot));
        if (declaration == nullptr || declaration->GetType() != LomarItemType::kEventData)
            return;
        line = declaration->GetLine();
    }
    m_document.NotifyModify(line, HintOrigin::itemEdit);
}

// Decides by item type, whereas IsFirstSelectedDispensing compares the instruction's name.
CLomar_Move* CPointEditCommands::FirstSelectedDispenseMove() const
{
    CLomar_Move* move = SelectedMove(0);
    if (move == nullptr || (move->GetType() != LomarItemType::kDispL && move->GetType() != LomarItemType::kDispC))
        return nullptr;
    return move;
}

bool CPointEditCommands::IsGunChecked(bool on) const
{
    const CLomar_Move* move = FirstSelectedDispenseMove();
    return move != nullptr && kvtext::AsciiText::EqualNoCase(LomarProcessMoveText::OnOffSwitch(*move), on ? "On" : "Off");
}

void CPointEditCommands::ToggleGun(bool on)
{
    CLomar_Move* move = FirstSelectedDispenseMove();
    if (move == nullptr)
        return;
    const char* const wanted = on ? "On" : "Off";
    // Read before both switches are cleared, because IsGunChecked looks at the same move.
    const bool isSet = IsGunChecked(on);
    // On and Off exclude each other, so both are removed before one is set. Choosing On for a move
    // that has On leaves it with neither; for a move with Off it replaces Off by On.
    move->SetOptionalArgument("On", "");
    move->SetOptionalArgument("Off", "");
    if (!isSet)
        move->SetOptionalArgument(wanted, wanted);
    const int line = move->GetLine();
    // The line is rewritten from the changed move and then selected again by its number, which a
    // one-line replacement does not shift.
    m_document.ReplaceProgramLine(line, "    " + move->Format() + ";");
    m_document.SelectLine(line, HintOrigin::document, static_cast<ILomarView*>(nullptr));
}

void CPointEditCommands::ChangeBrushValues(const EventPick& pick)
{
    const CLomar_PaintL* paint = PickedPaintMove(pick);
    if (paint == nullptr)
        return;
    const std::unique_ptr<CLomarEventData> event = pick.kind == PickKind::setBrush ? paint->GetPathEventData(pick.slot)
                                                                   : paint->GetEventValue(pick.slot, &m_document.GetProgram());
    if (!event)
        return;
    const int brush = static_cast<int>(event->GetBrushNo().GetValue());
    int applicator = static_cast<int>(event->GetFourth().GetValue());
    // Tested before the applicator question, so the user is not asked about an event without a
    // usable brush.
    if (brush <= 0)
        return;
    const int machineType = m_document.m_nMachineType;
    const bool topMachine = machineType == 256 || machineType == 512 || machineType == 1024;
    // Only an applicator of 0 on machine types 256, 512 and 1024 brings up the question, and a
    // cancel ends the command. On other types the 0 is passed on.
    if (applicator == 0 && topMachine && !m_dialogs.AskApplicator(machineType, applicator))
        return;
    m_document.EditBrushValues(brush, applicator);
}

// Opens the declaration of the first selected point for editing. False tells the caller to show
// its message: there is no move, the point's values stand in the move itself, no robtarget has
// that name, or EditDeclaration reported false.
bool CPointEditCommands::ContextWizard()
{
    const CSelection* selection = m_document.GetSelectionAt(0);
    const CLomar_Move* move = SelectedMove(0);
    if (move == nullptr)
        return false;
    const int which = TargetDrag::PointWhich(*move, selection->m_nPoint);
    if (move->HasPointValue(which))
        return false;
    const CLomar_Data* declaration = m_document.GetProgram().FindData(move->GetPointName(which));
    return declaration != nullptr && declaration->GetType() == LomarItemType::kRobtarget &&
           m_document.EditDeclaration(declaration->GetLine());
}

bool CPointEditCommands::IsFirstSelectedDispensing() const
{
    const CLomar_Move* move = SelectedMove(0);
    return move != nullptr && (kvtext::AsciiText::EqualNoCase(move->GetName(), "DispL") ||
                               kvtext::AsciiText::EqualNoCase(move->GetName(), "DispC"));
}

void CPointEditCommands::EditBeadValues()
{
    if (!IsFirstSelectedDispensing())
        return;
    const CLomar_Move* move = SelectedMove(0);
    // The bead data stands two arguments after the point: with the point at index 1 it is read
    // from index 3.
    const std::string beadName = move->GetArgument(move->GetToPointIndex() + 2);
    const CLomar_Item* declaration = beadName.empty() ? nullptr : m_document.GetProgram().FindItem(beadName);
    if (declaration == nullptr || declaration->GetType() != LomarItemType::kBeadData)
        return;
    const int line = declaration->GetLine();
    // The wizard edits the declaration's whole text line, which is replaced only when the line is
    // not empty and the dialog is accepted.
    const std::string text = m_document.GetLine(line);
    std::string edited;
    if (!text.empty() && m_dialogs.EditInContextWizard(text, edited))
        m_document.ReplaceProgramLine(line, edited);
}

// Returns the rotation that turns referenceAxis to the direction in which the tool should meet the
// surface. The reference must have unit length, because the angle comes straight from a dot
// product; CreateMovementAt normalizes it first.
kvmath::CTransformationMatrix CPointEditCommands::ApproachRotation(const kvmath::CVector3& referenceAxis,
                                                                   const kvmath::CVector3& normal,
                                                                   const kvmath::CVector3& viewDirection)
{
    kvmath::CVector3 approach = normal * -1.0;
    approach.Normalize();
    // A surface seen from its back: the tool still points away from the viewer.
    if (viewDirection.Dot(approach) < 0)
        approach = approach * -1.0;
    const auto turn = [&referenceAxis](const kvmath::CVector3& direction, kvmath::CVector3& axis) {
        axis.Cross(referenceAxis, direction);
        axis.Normalize();
        // Rounding can push the product of two unit vectors just past 1, where acos would return
        // NaN; the clamp prevents that.
        return std::acos(std::clamp(referenceAxis.Dot(direction), -1.0, 1.0));
    };
    kvmath::CVector3 axis;
    double angle = turn(approach, axis);
    // A turn beyond 135 degrees is given up for the normal. With reference and normal both (0, 0,
    // -1) and a view along (0, 0, 1), the approach (0, 0, 1) would need 180 degrees; the normal
    // needs 0.
    if (std::fabs(angle) > kSteepestApproach) {
        approach = normal;
        approach.Normalize();
        angle = turn(approach, axis);
    }
    // Opposite directions leave the cross product no axis: any axis across the reference turns it over.
    if (axis.Length() < 1e-9) {
        // X serves as the helper unless the reference runs nearly along X, then Y does.
        // Subtracting the part along the reference leaves an axis at right angles to it: reference
        // (0, 0, -1) gives (1, 0, 0).
        axis = std::fabs(referenceAxis.GetX()) < 0.9 ? kvmath::CVector3(1, 0, 0) : kvmath::CVector3(0, 1, 0);
        axis = axis - referenceAxis * axis.Dot(referenceAxis);
        axis.Normalize();
    }
    kvmath::CTransformationMatrix rotation;
    // A quaternion, w first, holds half the turning angle: a turn of 180 degrees gives w 0 and the
    // axis itself. At angle 0 the sine is 0, so the substitute axis has no effect.
    rotation.SetRotationQuaternion(std::cos(angle / 2), axis.GetX() * std::sin(angle / 2),
                                   axis.GetY() * std::sin(angle / 2), axis.GetZ() * std::sin(angle / 2));
    return rotation;
}

// Returns the routine that will take the new movement, creating a module or a routine where
// needed. An empty result means that the user cancelled or that no name or module came of it, and
// the caller then stops.
std::string CPointEditCommands::AskRoutineForNewMovement()
{
    CLomar_Program& program = m_document.GetProgram();
    if (program.GetModuleCount() == 0) {
        std::string module = "M1";
        if (!m_dialogs.AskText(kCreateCaption, "New Module:", module) || module.empty())
            return {};
        m_document.InsertProgramText(0, "ENDMODULE\r\n");
        m_document.InsertProgramText(0, "MODULE " + module + "\r\n");
    }
    std::vector<std::string> names;
    for (int module = program.GetModuleCount() - 1; module >= 0; --module)
        for (int routine = program.GetModuleAt(module)->GetRoutineCount() - 1; routine >= 0; --routine)
            names.push_back(program.GetModuleAt(module)->GetRoutineAt(routine)->GetName());
    std::string routine;
    if (names.empty()) {
        routine = m_document.GetNewRoutineName();
        if (!m_dialogs.AskText(kCreateCaption, "New Routine:", routine))
            return {};
    } else if (!m_dialogs.AskSelectItem(names, routine)) {
        return {};
    }
    // The module count is tested again because a module requested above exists only if the
    // inserted text was read as one.
    if (routine.empty() || program.GetModuleCount() == 0)
        return {};
    if (program.FindRoutine(routine) == nullptr) {
        // The routine goes in at the last module's last line and pushes that line down: with end
        // 20, PROC stands on 20, ENDPROC on 21 and the module's end on 22.
        const int end = program.GetModuleAt(program.GetModuleCount() - 1)->GetLastLine();
        m_document.InsertProgramText(end, "  PROC " + routine + "()\r\n");
        m_document.InsertProgramText(end + 1, "  ENDPROC\r\n");
    }
    return routine;
}

// Adds a paint movement to a picked surface point. The first selected move, if there is one,
// supplies the routine, orientation, work object, speed, zone and tool; without a selection the
// user is asked. Returns false when a dialog is cancelled or a needed item is not found.
bool CPointEditCommands::CreateMovementAt(const kvmath::CVector3& point, const kvmath::CVector3& normal,
                                          const kvmath::CVector3& viewDirection, bool lockTilt)
{
    CLomar_Program& program = m_document.GetProgram();
    const CSelection* selection = m_document.GetSelectionAt(0);
    const CLomar_Move* reference = nullptr;
    CLomarRobtarget target;
    kvmath::CTransformationMatrix frame;
    // A half turn about X, so the default tool axis points straight down when there is no
    // reference move.
    frame.SetRotationQuaternion(0, 1, 0, 0);
    std::string routine;
    if (selection != nullptr) {
        const CLomar_Routine* owner = program.FindRoutine(selection->m_strRoutine);
        reference = owner != nullptr && program.FindModule(selection->m_strModule) != nullptr
                        ? owner->GetMoveAt(selection->m_nMovement)
                        : nullptr;
        if (reference == nullptr)
            return false;
        routine = selection->m_strRoutine;
        target = reference->GetToPointInWorld(program);
        if (m_document.m_nMachineType != 1)
            target.SetEaxF(0);
        frame = LomarTargetMatrix::FromTarget(target);
    } else {
        routine = AskRoutineForNewMovement();
        if (routine.empty())
            return false;
    }
    kvmath::CVector3 toolAxis = frame.GetZAxis();
    toolAxis.Normalize();
    // Multiplied from the left, the rotation turns the whole frame in world coordinates until its
    // tool axis has the approach direction.
    kvmath::CTransformationMatrix pose = ApproachRotation(toolAxis, normal, viewDirection) * frame;
    // Set after the rotation, which would otherwise turn the position too. The factor brings the
    // point to millimetres: 1.25 becomes 1250.
    pose.SetTranslation(point * 1000.0);
    MovementPropertiesRequest properties{"v600", "z80", "", ""};
    if (reference != nullptr) {
        const CLomar_Data* workObject = program.FindData(reference->GetWObj());
        if (workObject != nullptr && workObject->GetType() == LomarItemType::kWObj) {
            // The new move names the same work object as the reference, so its pose must be
            // expressed in that frame.
            pose = LomarTargetMatrix::FromWObj(*reference->GetWObjValue(program)).GetInverse() * pose;
            properties.workObject = reference->GetWObj();
        }
        properties.speed = reference->GetSpeed().empty() ? "v600" : reference->GetSpeed();
        properties.zone = reference->GetZone();
        properties.tool = reference->GetTool();
    } else if (!m_dialogs.AskMovementProperties(program, properties)) {
        return false;
    }
    LomarTargetMatrix::SetPose(target, pose);
    const kvmath::CVector3 position = pose.GetTranslation();
    const auto twoDecimals = [](double value) { return std::round(value * 100) / 100; };
    // Follows SetPose, which writes the unrounded position: 1234.5678 becomes 1234.57.
    target.SetTransValues(twoDecimals(position.GetX()), twoDecimals(position.GetY()), twoDecimals(position.GetZ()));
    // Reads the tool direction from the target and therefore needs the pose that SetPose has just
    // stored.
    if (m_document.m_nMachineType == 512 && lockTilt)
        CMachine::ComputeBellTilt(target);
    const std::string tool = properties.tool.empty() ? "tool0" : properties.tool;
    kvmath::CTransformationMatrix toolFrame;
    m_document.FindToolFrame(tool, toolFrame);
    // The machine's rule has to run before the declaration is created, so that the program
    // receives the adjusted target.
    m_document.AdjustRobtargetForMachine(&target, toolFrame);
    const std::unique_ptr<CLomar_Robtarget> declaration = m_document.CreateRobtargetData(
        target, m_document.GetFrameLinks().editorSettings->GetPointNameFormat(routine));
    const CLomar_Routine* owner = program.FindRoutine(routine);
    const CLomar_Module* module = program.FindModule(program.GetModuleNameOf(routine));
    if (!declaration || owner == nullptr || module == nullptr)
        return false;
    const int machine = m_document.m_nMachineType;
    // Machine types 1, 256 and 512 get a PaintL move, the others a PaintLSync move. Only the plain
    // move receives the work object argument.
    const bool plain = machine == 1 || machine == 256 || machine == 512;
    std::unique_ptr<CLomar_PaintL> move =
        plain ? std::make_unique<CLomar_PaintL>() : std::unique_ptr<CLomar_PaintL>(std::make_unique<CLomar_PaintLSync>());
    const std::string speed = properties.speed.empty() ? "v600" : properties.speed;
    const std::string zone = properties.zone.empty() ? "z80" : properties.zone;
    const std::string workObject = plain ? CLomar_Instruction::FormatOptional("WObj", properties.workObject) : "";
    move->ParseString(move->GetName() + " " + declaration->GetName() + "," + speed + "," + zone + "," + tool +
                      workObject + ";");
    // The movement goes right after the reference move or, without one, in front of the routine's
    // closing line.
    const int line = reference != nullptr ? reference->GetLine() + 1 : owner->GetLastLine();
    const int declarationLine = module->GetFirstLine() + 1;
    // Both line numbers and this text are settled before the first insertion changes the program.
    const std::string declarationText = "  " + declaration->Format() + ";\r\n";
    m_document.InsertProgramText(line, "    " + move->Format() + ";\r\n");
    m_document.InsertProgramText(declarationLine, declarationText);
    m_document.ClearSelection();
    m_document.SelectLine(line + 1, HintOrigin::model, static_cast<ILomarView*>(nullptr));
    return true;
}

} // namespace kelvane
