/*
 * Turns one pointer position of a drag into a changed program. Each drag method reads the dragged
 * item from the move, finds the value whose window point suits the pointer, writes it back into
 * the move and then tells the document which line changed. Targets in linear modes are found by
 * trying ever smaller steps with ApplyJogStep, while paint events and SetBrush triggers share the
 * search in NearestAxisPosition. Nothing is kept here between calls, so the next step starts from
 * what the model then holds.
 */
#include "Applications/Kelvane/scene/TargetDrag.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// An external axis whose value lies above this counts as not in use.
constexpr double kUnusedAxisLimit = 9E8;
// 200 pixels of pointer travel turn the target by one radian.
constexpr double kRadiansPerPixel = 0.005;
// Halved each round for kRounds rounds, the step sizes run from 1024 down to 2.
constexpr double kLargestLinearStep = 1024;
constexpr int kRounds = 10;
constexpr int kTopFourBells = 512;

// The codes are 1, 2 and 4 for the first, second and third component. Another code gives a zero
// offset, so the step then moves nothing.
kvmath::CVector3 AxisOffset(int axisCode, double value)
{
    switch (axisCode) {
    case 1: return {value, 0, 0};
    case 2: return {0, value, 0};
    case 4: return {0, 0, value};
    default: return {0, 0, 0};
    }
}

// Without a work object the frame is the identity, which makes work-object steps act in the
// world's axes.
kvmath::CTransformationMatrix WorkObjectFrame(const CLomarWobjData* workObject)
{
    return workObject != nullptr ? LomarTargetMatrix::FromWObj(*workObject) : kvmath::CTransformationMatrix();
}

kvmath::CTransformationMatrix MoveWorkObjectFrame(const CLomar_Program& program, const CLomar_Move& move)
{
    return WorkObjectFrame(move.GetWObjValue(program));
}

// Does nothing unless the document's machine type is 512 and the tilt is locked; otherwise the
// target stays as the step left it.
void RecomputeTiltWhenLocked(const TargetDrag::Context& context, CLomarRobtarget& target)
{
    if (context.document.m_nMachineType == kTopFourBells && context.lockTilt)
        CMachine::ComputeBellTilt(target);
}

// A dragged item's line is told with the drag's origin, so that the text follows without echoing back.
void NotifyPointLine(CInventorLomarDocument& document, const CLomar_Move& move, int which, int& line)
{
    line = move.GetLine();
    // A point written in the move itself changes the move's own line. A named point changes its
    // declaration, so that line is notified instead, provided the program has such an item.
    if (move.HasPointValue(which)) {
        document.NotifyModify(line, HintOrigin::text);
        return;
    }
    if (const CLomar_Item* declaration = document.GetProgram().FindItem(move.GetPointName(which)))
        document.NotifyModify(declaration->GetLine(), HintOrigin::text);
}

} // namespace

// The mode's flags are tested in a fixed order: external axis offset, external axis setting,
// translation, rotation. The first that matches decides, and a translation or rotation then looks
// for world, tool and work object in that order. The value is a length for translations and an
// angle in radians for rotations; warn matters only when an axis is set.
void TargetDrag::ApplyJogStep(JogMode mode, double value, const CLomarWobjData* workObject, CLomarRobtarget& target,
                              bool warn, ILomarPrompts* prompts)
{
    const int axis = mode.AxisCode();
    if (mode.Has(JogMode::kOffsetAxis)) {
        target.OffsetExternalAxis(axis - 1, value, prompts);
        return;
    }
    if (mode.Has(JogMode::kSetAxis)) {
        target.SetExternalAxis(axis - 1, value, warn, prompts);
        return;
    }
    // The work object is looked at only in work-object mode, so world and tool steps ignore one
    // that the caller passes along.
    const bool inWorkObject = mode.Has(JogMode::kWorkObject);
    const kvmath::CTransformationMatrix frame = WorkObjectFrame(inWorkObject ? workObject : nullptr);
    kvmath::CTransformationMatrix step;
    bool workObjectStep = false;
    if (mode.Has(JogMode::kTranslation)) {
        const kvmath::CVector3 d = AxisOffset(axis, value);
        if (mode.Has(JogMode::kWorld))
            target.OffsetTrans(d.GetX(), d.GetY(), d.GetZ());
        else if (mode.Has(JogMode::kTool))
            target.OffsetInToolFrame(d.GetX(), d.GetY(), d.GetZ());
        else if (inWorkObject) {
            step.SetTranslation(d);
            workObjectStep = true;
        }
    } else if (mode.Has(JogMode::kRotation)) {
        // Angles about Z, Y and X.
        const kvmath::CVector3 zyx = AxisOffset(axis == 1 ? 4 : axis == 4 ? 1 : axis, value);
        if (mode.Has(JogMode::kWorld))
            target.RotateAboutOrigin(zyx.GetX(), zyx.GetY(), zyx.GetZ());
        else if (mode.Has(JogMode::kTool))
            target.RotateRot(zyx.GetX(), zyx.GetY(), zyx.GetZ());
        else if (inWorkObject) {
            step.SetRotationEuler(zyx.GetX(), zyx.GetY(), zyx.GetZ());
            workObjectStep = true;
        }
    }
    // The target's pose is expressed in the work object's frame, the step is applied on its left,
    // and the result is taken back to the world. The step thus follows the work object's axes, and
    // a rotation turns the target about the work object's origin, not about its own. With a frame
    // turned 90 degrees about Z, a step of 10 along X moves the target 10 along the world's Y.
    if (workObjectStep) {
        const kvmath::CTransformationMatrix inWorkObjectPose = frame.GetInverse() * LomarTargetMatrix::FromTarget(target);
        LomarTargetMatrix::SetPose(target, frame * step * inWorkObjectPose);
    }
}

// The selection's index counts only for a move with two points; for others it is ignored and the
// to point is used.
int TargetDrag::PointWhich(const CLomar_Move& move, int pointIndex)
{
    return move.HasToPoint() == 2 ? pointIndex : CLomar_Move::kToPoint;
}

double TargetDrag::PixelDistance(const SbVec2s& a, const SbVec2s& b)
{
    return std::hypot(double(a[0]) - double(b[0]), double(a[1]) - double(b[1]));
}

TargetDrag::Step TargetDrag::DragTarget(const Context& context, CLomar_Move& move, const SbVec2s& pointer,
                                        int pointIndex)
{
    CLomar_Program& program = context.document.GetProgram();
    ILomarPrompts* prompts = context.document.GetPrompts();
    const int which = PointWhich(move, pointIndex);
    CLomarRobtarget target = move.GetTargetInWorld(program, which);
    JogMode mode = context.mode;
    const auto window = [&context](const CLomarRobtarget& value) {
        return context.toWindow(LomarTargetMatrix::Position(value));
    };
    Step step;
    if (mode.IsExternalAxis() || mode.Has(JogMode::kRotation)) {
        // These modes use only the horizontal distance between pointer and target, one axis unit
        // per pixel or 0.005 radians per pixel; 100 pixels to the right turn by 0.5.
        const SbVec2s start = window(target);
        const double dx = double(pointer[0]) - double(start[0]);
        if (mode.IsExternalAxis()) {
            const int axis = mode.AxisCode();
            // An axis not in use cannot be offset: the drag sets it instead, without a question each step.
            if ((axis == 1 || axis == 2) && CMachine::ExternalAxis(target, axis - 1) > kUnusedAxisLimit)
                mode = JogMode((mode.Word() & ~0x00EF) | JogMode::kSetAxis);
            ApplyJogStep(mode, dx, context.workObject, target, false, prompts);
        } else {
            ApplyJogStep(mode, dx * kRadiansPerPixel, context.workObject, target, false, prompts);
            RecomputeTiltWhenLocked(context, target);
        }
        // The distance is measured from the target's window position, not from the last pointer
        // position. Unless the pointer goes back onto the target, the next step would apply the
        // same distance again.
        step.placeCursor = true;
    } else {
        // Each round tries one step either way and moves only if that side is strictly nearer the
        // pointer than both the present place and the other side. With one pixel per millimetre
        // and the pointer 700 ahead, the target goes to 1024, 512, 768, 640, 704 and finally 700.
        // If the axis points straight at the viewer, all three distances are equal and the target
        // stays put.
        for (int round = 0; round < kRounds; ++round) {
            const double size = kLargestLinearStep / double(1 << round);
            CLomarRobtarget forward = target;
            CLomarRobtarget backward = target;
            ApplyJogStep(mode, size, context.workObject, forward, false, prompts);
            ApplyJogStep(mode, -size, context.workObject, backward, false, prompts);
            const double here = PixelDistance(window(target), pointer);
            const double ahead = PixelDistance(window(forward), pointer);
            const double behind = PixelDistance(window(backward), pointer);
            if (ahead < here && ahead < behind)
                target = forward;
            else if (here > behind && ahead > behind)
                target = backward;
            // Done in every round, so that the next one measures and steps from a target whose
            // tilt already fits its new place.
            RecomputeTiltWhenLocked(context, target);
        }
    }
    move.TransformToPoint(program, which, target);
    step.cursor = window(target);
    NotifyPointLine(context.document, move, which, step.line);
    context.document.UpdateSelectionNode();
    return step;
}

// Unlike the search in DragTarget, every round moves to one of its two candidates, and a tie goes
// to the one behind. Between 0 and 100 with the pointer nearest 30, the rounds start from 50 and
// give 25, 37.5, 31.2 and so on.
double TargetDrag::NearestAxisPosition(double from, double to, const std::function<double(double)>& pointerDistance)
{
    // The range may run downwards, as when a move goes against the axis; std::clamp needs its
    // bounds in order, while the signed range keeps ahead pointing towards the end.
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    const double range = to - from;
    double middle = from + range / 2;
    for (int round = 0; round < kRounds; ++round) {
        const double quarter = range / (4.0 * double(1 << round));
        // Clamping comes after the cut to one decimal, since the cut can leave the range: with lo
        // at 10.27, a candidate of 10.28 becomes 10.2 and is brought back to 10.27.
        const double ahead = std::clamp(std::trunc((middle + quarter) * 10) / 10, lo, hi);
        const double behind = std::clamp(std::trunc((middle - quarter) * 10) / 10, lo, hi);
        middle = pointerDistance(ahead) < pointerDistance(behind) ? ahead : behind;
    }
    return middle;
}

TargetDrag::Step TargetDrag::DragPaintEvent(const Context& context, const CLomarRobtarget& start, CLomar_PaintL& move,
                                            const SbVec2s& pointer, int& slot)
{
    CLomar_Program& program = context.document.GetProgram();
    Step step;
    std::unique_ptr<CLomarEventData> event = move.GetEventValue(slot, &program);
    if (!event)
        return step;
    // Event positions are measured along the event's axis in the work object's frame, so both ends
    // of the move are taken there before being projected onto the axis.
    const kvmath::CTransformationMatrix toWorkObject = MoveWorkObjectFrame(program, move).GetInverse();
    const kvmath::CVector3 axis = CLomar_PaintL::GetEventAxisVector(*event);
    const double from = toWorkObject.TransformPoint(LomarTargetMatrix::Position(start)).Dot(axis);
    const double to =
        toWorkObject.TransformPoint(LomarTargetMatrix::Position(move.GetToPointInWorld(program))).Dot(axis);
    // Candidates are placed on a copy, so the event itself changes only once the search has
    // settled.
    const auto windowAt = [&](double position) {
        CLomarEventData placed = *event;
        placed.SetEventPos(CLomarNum(position));
        return GetEventWindowPoint(context, move, placed, start);
    };
    const double position =
        NearestAxisPosition(from, to, [&](double candidate) { return PixelDistance(windowAt(candidate), pointer); });
    step.cursor = windowAt(position);
    event->SetEventPos(CLomarNum(position));
    move.SetEventValue(slot, *event, &program);
    move.UpdatePointText();
    // The slot is passed by address, so the code below looks up the event by whatever index it
    // holds after the renumbering.
    move.RenumberEvents(program, &start, &slot);
    step.line = move.GetLine();
    context.document.NotifyModify(step.line, HintOrigin::text);
    // An event kept in its own declaration changed there too, so that line is notified as well.
    // Slot 0 is the argument E1.
    if (!move.IsEventInlineOrEmpty(slot)) {
        const std::string name = move.GetOptionalArgument("E" + std::to_string(slot + 1));
        if (const CLomar_Item* declaration = program.FindItem(name))
            context.document.NotifyModify(declaration->GetLine(), HintOrigin::text);
    }
    return step;
}

TargetDrag::Step TargetDrag::DragSetBrush(const Context& context, const CLomarRobtarget& start, CLomar_PaintL& move,
                                          const SbVec2s& pointer, int& slot)
{
    CLomar_Program& program = context.document.GetProgram();
    Step step;
    std::unique_ptr<CLomarEventData> event = move.GetPathEventData(slot);
    CLomar_SetBrush* setBrush = move.GetEventSetBrush(slot);
    if (!event || setBrush == nullptr)
        return step;
    const int axisNumber = int(event->GetEventAxis().GetValue());
    const int applicator = int(event->GetFourth().GetValue());
    double from = 0;
    double to = 0;
    // On the conveyor axis the range comes from the conveyor positions of start and end; on
    // others, from the path's ends in the work object projected onto the axis.
    if (axisNumber == CLomar_PaintL::kConveyorAxis) {
        from = LomarTargetMatrix::ConveyorPosition(start);
        to = LomarTargetMatrix::ConveyorPosition(move.GetToPointInWorld(program));
    } else {
        const LomarMovePathPoints points = move.GetPathPoints(program, start);
        const kvmath::CVector3 axis = CLomar_PaintL::GetEventAxisVector(*event);
        from = points.startInWObj.Dot(axis);
        to = points.endInWObj.Dot(axis);
    }
    const auto windowAt = [&](double position) {
        CLomarEventData placed = *event;
        placed.SetEventPos(CLomarNum(position));
        return GetSetBrushWindowPoint(context, move, placed, start, applicator);
    };
    const double position =
        NearestAxisPosition(from, to, [&](double candidate) { return PixelDistance(windowAt(candidate), pointer); });
    step.cursor = windowAt(position);
    setBrush->SetTriggerPosition(position);
    setBrush->UpdateArguments();
    move.SetEventSetBrush(slot, setBrush);
    // Sorting follows the new trigger position, and the line is read only afterwards.
    move.SortLinkedEvents(program, &start, &slot);
    step.line = setBrush->GetLine();
    context.document.NotifyModify(step.line, HintOrigin::text);
    return step;
}

SbVec2s TargetDrag::GetEventWindowPoint(const Context& context, const CLomar_PaintL& move,
                                        const CLomarEventData& event, const CLomarRobtarget& start)
{
    return context.toWindow(move.GetEventPoint(context.document.GetProgram(), &event, start));
}

SbVec2s TargetDrag::GetSetBrushWindowPoint(const Context& context, CLomar_PaintL& move, const CLomarEventData& event,
                                           const CLomarRobtarget& start, int applicator)
{
    CLomar_Program& program = context.document.GetProgram();
    const kvmath::CVector3 point = move.GetEventPoint(program, &event, start);
    // The straight distance from the start to the event's point picks the target along the move
    // whose first external axis value places the applicator's marker.
    const double distance = (point - LomarTargetMatrix::Position(start)).Length();
    const CLomarRobtarget along = move.GetPointAtDistance(program, &start, distance);
    return context.toWindow(
        context.document.ApplicatorMarkerPoint(point, CMachine::ExternalAxis(along, 0), applicator));
}

} // namespace kelvane
