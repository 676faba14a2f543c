// The conveyor path generators: a taught contour repeated as overlapping strokes, and a taught envelope followed
// in a zigzag, each while the conveyor runs from a start to an end position.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>

namespace kelvane {

namespace {

// Used by WriteEnvelopePath for the outer zigzag points on the top machines; the other machines
// get the split zone there.
const char* const kLargeZone = "z80";

// The distance in the plane across the conveyor: a contour's length does not count its run along X.
double crossDistance(const kvmath::CVector3& from, const kvmath::CVector3& to)
{
    return std::hypot(to.GetY() - from.GetY(), to.GetZ() - from.GetZ());
}

// Rounded to the nearest whole stroke; exactly half a stroke rounds down.
int strokeCount(double span, double step)
{
    // The step must be above zero, which the caller checks. With a step of 300 a span of 1000
    // gives 3 strokes, 1050 still gives 3 and 1100 gives 4. A span of up to half a step gives
    // none.
    const double strokes = span / step;
    const double whole = std::floor(strokes);
    return static_cast<int>(strokes - whole > 0.5 ? whole + 1 : whole);
}

// Events made from triggered SetBrush lines go back to lines before the move; the others stay events.
std::string placeLinkedEvents(const CLomar_PaintL& source, CLomar_PaintL& move)
{
    // The returned lines belong in front of the move's own line, so the caller has to append them
    // before it formats the move.
    std::string lines;
    for (int index = 0; index < source.GetLinkedEventCount(); ++index) {
        std::unique_ptr<CLomarEventData> event = source.GetLinkedEventData(index);
        if (!event)
            continue;
        if (std::floor(event->GetFifth().GetValue()) != 0.0) {
            CLomar_SetBrush setBrush;
            setBrush.SetTriggerAxis(static_cast<int>(std::floor(event->GetEventAxis().GetValue())));
            setBrush.SetBrushNumber(static_cast<int>(std::floor(event->GetBrushNo().GetValue())));
            setBrush.SetTriggerPosition(event->GetEventPos().GetValue());
            setBrush.UpdateArguments();
            lines += PathGeneration::Line(setBrush);
        } else {
            move.AddEvent(event.get());
        }
    }
    return lines;
}

// A path named like its input, in whatever case, would be written into the taught routine it is
// generated from. Such a name is dropped and treated like an empty one.
std::string sectionName(std::string pathName, const std::string& input, const std::string& freeName)
{
    if (kvtext::AsciiText::EqualNoCase(pathName, input))
        pathName.clear();
    return pathName.empty() ? freeName : pathName;
}

// The non-tracking top machines have types of their own and are not included.
bool isTopMachine(int machineType)
{
    return machineType == CKelvaneDoc::kMachineTop3 || machineType == CKelvaneDoc::kMachineTop4;
}

} // namespace

std::string CKelvaneDoc::declareTarget(CLomar_PaintL& move, const CLomarRobtarget& target, bool inlinePoint,
                                       const std::string& pattern, int& nextNumber)
{
    // An inline point stands in the move itself, so there is no declaration to return. Otherwise
    // the caller has to collect the returned line and insert it together with the moves that use
    // the name.
    if (inlinePoint) {
        move.SetToPoint(target.Format(), CLomar_Move::kToPoint);
        return {};
    }
    // The numbers count up, so the names of one generation differ without entering the model before their
    // lines, which the model takes as prepared here when they are inserted.
    const std::string name = FreeRobtargetName(pattern, &nextNumber);
    move.SetToPoint(name, CLomar_Move::kToPoint);
    return PrepareRobtargetLine("  ", name, target) + "\r\n";
}

int CKelvaneDoc::WriteContourPatternPath(PatternPathInput input)
{
    CLomar_Program& program = GetProgram();
    const CLomar_Routine* contour = program.FindRoutine(input.routine);
    // The distance between neighbouring strokes: a width of 300 with 50 percent overlap gives 150.
    // An overlap of 100 percent or more gives no positive step and is refused below, before
    // anything is divided by it.
    const double step = (1.0 - input.overlap / 100.0) * input.patternWidth;
    if (contour == nullptr || contour->GetMoveCount() < 2 || step <= 0.0)
        return 0;
    const int moveCount = contour->GetMoveCount();
    std::vector<CLomarRobtarget> targets;
    // The taught conveyor position is cleared, because each generated point gets its own from the
    // distance covered so far.
    for (int index = 0; index < moveCount; ++index) {
        targets.push_back(PathGeneration::SourceTarget(program, *contour->GetMoveAt(index)));
        targets.back().SetEaxF(0.0);
    }
    double length = 0.0;
    for (int index = 1; index < moveCount; ++index)
        length += crossDistance(LomarTargetMatrix::Position(targets[index - 1]), LomarTargetMatrix::Position(targets[index]));
    // Strokes against the teaching direction take their events from this routine. The unknown
    // brush stands in where no earlier event tells which brush was active.
    std::unique_ptr<CLomar_Routine> reversed =
        BuildReversedPaintRoutine(contour, &program, m_pathWizardValues.unknownBrush);
    if (!reversed)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    input.pathName = sectionName(input.pathName, input.routine, GetNewRoutineName());
    const kvmath::CVector3 offset(0.0, input.offsetY, input.offsetZ);
    // The number of strokes is whole, so the path's end is recomputed: from 0 to 1000 with a step
    // of 300 there are 3 strokes and the span is 900. The section's comment, the end target and
    // the sync distance all use this end, not the requested one.
    const int strokes = strokeCount(input.end - input.start, step);
    const double total = strokes * length + offset.Length();
    const double span = strokes * step;
    const std::string pattern = pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string section = "    ! Contour [" + input.routine + "], Start [" + PathGeneration::Number(input.start) +
                          "], End [" + PathGeneration::Number(input.start + span) + "], PatternWidth [" +
                          PathGeneration::Number(input.patternWidth) + "], Overlap [" +
                          PathGeneration::Number(input.overlap) + "], StartAtTop [" +
                          std::to_string(input.startAtTop) + "], CanStopInContour [" + std::to_string(input.canStop) +
                          "], OffsetY [" + PathGeneration::Number(input.offsetY) + "], OffsetZ [" +
                          PathGeneration::Number(input.offsetZ) + "]\r\n";
    // One move object serves all points and is cleared before each. Its last zone is still read
    // after the loop for the path's end.
    CLomar_PaintLSync move;
    kvmath::CVector3 previousShift;
    double accumulated = 0.0;
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // The strokes alternate. Starting at the first point, the odd ones run backwards; with
        // startAtTop set, stroke 0 already does and the even ones follow it.
        const bool backwards = (stroke % 2 == 1) == (input.startAtTop == 0);
        // The offset grows from stroke to stroke and is constant within one: with 4 strokes they
        // are shifted by none, a quarter, a half and three quarters of it.
        const kvmath::CVector3 shift = offset * (static_cast<double>(stroke) / strokes);
        if (backwards)
            for (int index = 0; index < reversed->GetMoveCount(); ++index)
                if (auto* paint = dynamic_cast<CLomar_PaintL*>(reversed->GetMoveAt(index)))
                    paint->CollectLinkedEvents(nullptr);
        for (int index = 1; index < moveCount; ++index) {
            ShowProgress((index + stroke * moveCount) * 100 / (moveCount * strokes));
            // Both are indices into the taught contour. With 5 moves a backward stroke goes from 4
            // to 3 at index 1 and from 1 to 0 at index 4, so later is also the point that reversed
            // move index goes to.
            const int earlier = backwards ? moveCount - index : index - 1;
            const int later = backwards ? moveCount - 1 - index : index;
            const CLomar_Move& laterMove = *contour->GetMoveAt(later);
            // The old shift must be read before it is replaced below. In a stroke's first segment
            // it is still the previous stroke's, so the sideways step between the strokes counts
            // as distance too.
            const kvmath::CVector3 from = LomarTargetMatrix::Position(targets[earlier]) + previousShift;
            const kvmath::CVector3 to = LomarTargetMatrix::Position(targets[later]) + shift;
            previousShift = shift;
            accumulated += crossDistance(from, to);
            CLomarRobtarget target = targets[later];
            target.SetTransValues(to.GetX(), to.GetY(), to.GetZ());
            // The conveyor advances in proportion to the distance covered. With 3 strokes of 500,
            // no offset and a span of 900, the end of the first stroke lies 300 behind the start.
            // A contour that runs along X alone has no cross length; the test then avoids a
            // division by zero and the points stay at the start position.
            target.SetEaxF(input.start + (total > 0.0 ? accumulated / total : 0.0) * span);
            AdjustRobtargetForMachine(&target, PathGeneration::ToolFrame(program, laterMove.GetTool()));
            move.ClearAll();
            declarations += declareTarget(move, target, input.inlinePoints != 0, pattern, nextNumber);
            // The ends of the contour, where the direction changes. They get the split zone and a
            // wait even if canStop is off.
            const bool turning = later == 0 || later == moveCount - 1;
            move.SetTool(laterMove.GetTool());
            move.SetZone(turning ? PathGeneration::kSplitZone : laterMove.GetZone());
            move.SetSpeed(PathGeneration::kPathSpeed);
            move.SetWait(input.canStop != 0 || turning);
            // The reversed move at the same index covers the same segment, with its events in
            // driving order and the brushes fitting that direction.
            const auto* eventSource =
                dynamic_cast<const CLomar_PaintL*>(backwards ? reversed->GetMoveAt(index) : &laterMove);
            if (eventSource != nullptr)
                section += placeLinkedEvents(*eventSource, move);
            section += PathGeneration::Line(move);
        }
    }
    // The last stroke's direction decides where the path ends. Started at the first point, an odd
    // number of strokes ends at the last point and an even number back at the first; with
    // startAtTop set it is the other way round.
    const int startIndex = input.startAtTop != 0 ? moveCount - 1 : 0;
    const bool endAtFirst = (strokes % 2 == 1) != (input.startAtTop == 0);
    PathSection write;
    write.pathName = input.pathName;
    write.input = input.routine;
    write.moduleName = moduleName;
    write.declarations = declarations;
    write.text = section;
    write.start.value = PathGeneration::SourceTarget(program, *contour->GetMoveAt(startIndex));
    write.start.value.SetEaxF(input.start);
    write.start.tool = contour->GetMoveAt(startIndex)->GetTool();
    write.end.value = PathGeneration::SourceTarget(program, *contour->GetMoveAt(endAtFirst ? 0 : moveCount - 1));
    write.end.value.SetEaxF(input.start + span);
    write.end.tool = write.start.tool;
    write.zone = move.GetZone();
    write.syncTargets = true;
    write.syncDistance = input.start + span;
    // The taught body is commented out only after the last read from contour; nothing below uses
    // the pointer.
    if (input.commentBody)
        commentRoutineBody(*contour);
    ShowProgress(0);
    const int written = writePathSection(write);
    // The next path is offered as a continuation with the same span: after one from 0 to 900 the
    // values are 900 and 1800. After a failed write the old values stay.
    if (written) {
        m_pathWizardValues.start = input.start + span;
        m_pathWizardValues.end = input.start + 2 * span;
        storePatternValues(input);
    }
    return written;
}

// The values both generators share. Start and end, and the oscillation length of the envelope
// path, are stored by the callers.
void CKelvaneDoc::storePatternValues(const PatternPathInput& input)
{
    m_pathWizardValues.startAtTop = input.startAtTop;
    m_pathWizardValues.canStop = input.canStop;
    m_pathWizardValues.inlinePoints = input.inlinePoints;
    m_pathWizardValues.patternWidth = input.patternWidth;
    m_pathWizardValues.overlap = input.overlap;
    m_pathWizardValues.passes = input.passes;
}

int CKelvaneDoc::WriteEnvelopePath(PatternPathInput input)
{
    CLomar_Program& program = GetProgram();
    const CLomar_Routine* envelope = program.FindRoutine(input.routine);
    const double step = (1.0 - input.overlap / 100.0) * input.patternWidth;
    if (envelope == nullptr || envelope->GetMoveCount() < 2 || step <= 0.0)
        return 0;
    const int machineType = GetMachineType();
    const CLomar_Move& firstMove = *envelope->GetMoveAt(0);
    const CLomar_Move& lastMove = *envelope->GetMoveAt(envelope->GetMoveCount() - 1);
    // A taught envelope without a work object is accepted only on the two non-tracking top
    // machines.
    if (firstMove.GetWObj().empty() && machineType != kMachineNonTrackingTop3 && machineType != kMachineNonTrackingTop4) {
        platform::PromptService::current().messageBox("Input envelope teached without wobj.", "Error",
                                                      MB_OK | MB_ICONERROR);
        return 0;
    }
    LomarRoutinePath path(*envelope);
    // There are two points per step, and a remainder is cut off: a length of 1050 with a step of
    // 200 gives 10 points, the last one at 1000. Fewer than one point ends here, which also
    // protects the division by points below.
    const int points = static_cast<int>(2.0 * path.GetPathLength(program) / step);
    if (points < 1)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    input.pathName = sectionName(input.pathName, input.routine, GetNewRoutineName());
    const double conveyorStep = (input.end - input.start) / points;
    // Half the oscillation length to either side of the envelope, along Y.
    const kvmath::CVector3 swing(0.0, input.oszillationLength / 2.0, 0.0);
    // Odd points are moved by the swing times -side; even ones stay on the envelope and flip the
    // side. With a length of 600 and startAtTop off the Y shifts are -300, 0, 300, 0, -300 and so
    // on. With startAtTop set the first one is 300.
    int side = input.startAtTop != 0 ? -1 : 1;
    const kvmath::CTransformationMatrix firstFrame = PathGeneration::ToolFrame(program, firstMove.GetTool());
    const kvmath::CTransformationMatrix lastFrame = PathGeneration::ToolFrame(program, lastMove.GetTool());
    // The first taught point at the conveyor's start position, adjusted like the generated ones.
    // It is not written to the path; it gives the first generated point a conveyor position to be
    // compared with.
    CLomarRobtarget reference = firstMove.GetToPointInWorld(program);
    reference.SetEaxF(input.start);
    AdjustRobtargetForMachine(&reference, firstFrame);
    double previousConveyor = LomarTargetMatrix::ConveyorPosition(reference);
    CLomarRobtarget startTarget = firstMove.GetToPointInWorld(program);
    AdjustRobtargetForMachine(&startTarget, firstFrame);
    CLomarRobtarget endTarget = lastMove.GetToPointInWorld(program);
    AdjustRobtargetForMachine(&endTarget, lastFrame);
    const std::string pattern = pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string section = "    ! Envelope [" + input.routine + "], ConvStart [" + PathGeneration::Number(input.start) +
                          "], ConvEnd [" + PathGeneration::Number(input.end) + "], PatternWidth [" +
                          PathGeneration::Number(input.patternWidth) + "], Overlap [" +
                          PathGeneration::Number(input.overlap) + "], OszillationLength [" +
                          PathGeneration::Number(input.oszillationLength) + "], StartToLeft [" +
                          std::to_string(input.startAtTop) + "], CanStopInEnvelope [" +
                          std::to_string(input.canStop) + "]\r\n";
    const bool plainMoves = isTopMachine(machineType);
    // The flag passed here decides the kind of move, and the cast to CLomar_PaintLSync in the loop
    // relies on it being the opposite of plainMoves.
    std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(!plainMoves);
    bool executable = true;
    for (int index = 1; index <= points; ++index) {
        CLomarRobtarget target = path.GetPointAtDistance(program, index * step / 2.0, true);
        if (index % 2 == 1) {
            const kvmath::CVector3 moved = LomarTargetMatrix::Position(target) + swing * static_cast<double>(-side);
            target.SetTransValues(moved.GetX(), moved.GetY(), moved.GetZ());
        } else {
            side = -side;
        }
        // Here the conveyor advances by the same amount per point, however far the tool swings.
        target.SetEaxF(input.start + index * conveyorStep);
        // All generated moves use the last taught move's tool, so its frame applies to each point.
        AdjustRobtargetForMachine(&target, lastFrame);
        const double conveyor = LomarTargetMatrix::ConveyorPosition(target);
        // A conveyor position that falls from one point to the next would need the conveyor to run
        // backwards. If the previous value is at or above the limit for an unused axis, there is
        // nothing to compare.
        if (previousConveyor < CMachine::kUnusedAbove && conveyor < previousConveyor)
            executable = false;
        previousConveyor = conveyor;
        move->ClearAll();
        declarations += declareTarget(*move, target, input.inlinePoints != 0, pattern, nextNumber);
        move->SetTool(lastMove.GetTool());
        move->SetSpeed(PathGeneration::kPathSpeed);
        if (plainMoves) {
            move->SetWObj(firstMove.GetWObj());
            move->SetZone(index % 2 == 1 ? kLargeZone : lastMove.GetZone());
        } else {
            // Odd points are the outer ones where the zigzag turns. They get the split zone and a
            // wait even if canStop is off; the points on the envelope keep the last taught move's
            // zone.
            move->SetZone(index % 2 == 1 ? PathGeneration::kSplitZone : lastMove.GetZone());
            static_cast<CLomar_PaintLSync&>(*move).SetWait(input.canStop != 0 || index % 2 == 1);
        }
        // The brush changes on the half step this move covers, placed before its line. With a step
        // of 200, point 3 takes those between 200 and 300.
        section += path.GenerateSetBrushLines(program, (index - 1) * step / 2.0, index * step / 2.0);
        section += PathGeneration::Line(*move);
        ShowProgress(index * 100 / points);
    }
    if (input.commentBody)
        commentRoutineBody(*envelope);
    ShowProgress(0);
    PathSection write;
    write.pathName = input.pathName;
    write.input = input.routine;
    write.moduleName = moduleName;
    write.declarations = declarations;
    write.text = section;
    write.start = {startTarget, firstMove.GetTool()};
    write.end = {endTarget, firstMove.GetTool()};
    write.zone = move->GetZone();
    write.syncTargets = true;
    write.syncMoves = !plainMoves;
    write.syncDistance = LomarTargetMatrix::ConveyorPosition(endTarget);
    write.collisionHandler = PathGeneration::IsCollisionMachine(machineType);
    write.handlerOnlyWhenLast = true;
    const int written = writePathSection(write);
    // The next envelope is offered over a conveyor range of equal length: after 1000 to 3000 come
    // 3000 to 5000.
    if (written) {
        m_pathWizardValues.start = input.end;
        m_pathWizardValues.end = 2 * input.end - input.start;
        m_pathWizardValues.oszillationLength = input.oszillationLength;
        storePatternValues(input);
    }
    // The message does not undo anything: the section has been written by now, and the result
    // still tells only whether that succeeded.
    if (!executable)
        platform::PromptService::current().messageBox(
            "The generated path is not executable. Please check input path and parameters.", "Error",
            MB_OK | MB_ICONERROR);
    return written;
}

} // namespace kelvane
