/*
 * Generates paint paths from taught routines and writes them into the program text. Each Generate
 * method asks the wizard driver for an input and passes it to the matching Write method, which can
 * also be called with an input directly. The contour path becomes a complete new routine, while
 * the linear, pattern and envelope paths become wizard sections handed to PathSectionWriter.
 * Declarations and code are collected as text while the points are computed and are inserted
 * together at the end. The two contour generators take the events of backward strokes from a
 * reversed copy of the taught routine. Confirmed parameters are kept in m_values, which the wizard
 * driver shares.
 */
#include "Applications/Kelvane/document/paths/ProgramPathWriter.h"

#include "Applications/Kelvane/document/StatusProgress.h"
#include "Applications/Kelvane/document/paths/IPathDocument.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

constexpr const char* creatingPathLabel = "Creating path:";
// The type is tested as well as the class, so a null pointer, such as a failed dynamic_cast, and a
// move of another type both give false.
bool isPaintMove(const CLomar_Move* move)
{
    return move != nullptr &&
           (move->GetType() == LomarItemType::kPaintL || move->GetType() == LomarItemType::kPaintLSync);
}

// Any axis other than 0 and 1 yields Z, so callers have to check the range first, as
// copyShiftedEvents does with 0 to 2.
double componentOf(const kvmath::CVector3& vector, int axis)
{
    return axis == 0 ? vector.GetX() : axis == 1 ? vector.GetY() : vector.GetZ();
}

// The events of the source move, moved along their own axis by the stroke's offset.
void copyShiftedEvents(const CLomar_Program& program, const CLomar_PaintL& source, CLomar_PaintL& move,
                       const kvmath::CVector3& shift)
{
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot) {
        std::unique_ptr<CLomarEventData> value = source.GetEventValue(slot, &program);
        if (!value)
            continue;
        // An event's position is a coordinate on its axis, so it has to travel with the shifted
        // stroke. With a shift of 100 in X, an event on axis 0 at 250 moves to 350, while one on
        // axis 1 stays. An event on an axis outside 0 to 2 is copied with its position unchanged.
        const int axis = static_cast<int>(std::floor(value->GetEventAxis().GetValue()));
        if (axis >= 0 && axis <= 2)
            value->SetEventPos(CLomarNum(value->GetEventPos().GetValue() + componentOf(shift, axis)));
        move.AddEvent(value.get());
    }
}

const char* const kLargeZone = "z80";

// The distance in the plane across the conveyor: a contour's length does not count its run along X.
double crossDistance(const kvmath::CVector3& from, const kvmath::CVector3& to)
{
    return std::hypot(to.GetY() - from.GetY(), to.GetZ() - from.GetZ());
}

// The taught routine a pattern follows and the advance from one stroke to the next (the overlap taken off the
// pattern's width); no routine unless it has two moves and the strokes advance.
std::pair<const CLomar_Routine*, double> patternSource(const CLomar_Program& program, const PatternPathInput& input)
{
    const CLomar_Routine* routine = program.FindRoutine(input.routine);
    // The overlap is a percentage: a width of 300 with an overlap of 50 gives a step of 150. An
    // overlap of 100 gives 0 and returns no routine, which keeps the callers from dividing by
    // zero. Callers must test the routine before they use the step.
    const double step = (1.0 - input.overlap / 100.0) * input.patternWidth;
    return {routine != nullptr && routine->GetMoveCount() >= 2 && step > 0.0 ? routine : nullptr, step};
}

// Rounded to the nearest whole stroke; exactly half a stroke rounds down.
int strokeCount(double span, double step)
{
    // A span of 4000 with a step of 150 is 26.67 strokes and gives 27; 26.5 would give 26. The
    // step must be positive, which patternSource ensures.
    const double strokes = span / step;
    const double whole = std::floor(strokes);
    return static_cast<int>(strokes - whole > 0.5 ? whole + 1 : whole);
}

// Events made from triggered SetBrush lines go back to lines before the move; the others stay events.
std::string placeLinkedEvents(const CLomar_PaintL& source, CLomar_PaintL& move)
{
    std::string lines;
    for (int index = 0; index < source.GetLinkedEventCount(); ++index) {
        std::unique_ptr<CLomarEventData> event = source.GetLinkedEventData(index);
        if (!event)
            continue;
        // A nonzero fifth value marks an event that came from a SetBrush line. Its line is
        // returned to the caller, who has to put it before the move's own line; the other events
        // are added to the move, so this must run before the move is formatted.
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

std::string sectionName(std::string pathName, const std::string& input, const std::string& freeName)
{
    // A path named like its input would be written into the very routine it is generated from, so
    // that name is dropped and the free name used. The comparison ignores case.
    if (kvtext::AsciiText::EqualNoCase(pathName, input))
        pathName.clear();
    return pathName.empty() ? freeName : pathName;
}

// A section of the path routine, generated from the input routine; the generator adds its synchronisation.
PathSectionWriter::PathSection newSection(const std::string& pathName, const std::string& input,
                                          const std::string& moduleName, const std::string& declarations,
                                          const std::string& text)
{
    // Only the parts common to all generators are set. Start, end, zone and the synchronisation
    // flags keep the struct's defaults until the caller fills them in.
    PathSectionWriter::PathSection section;
    section.pathName = pathName;
    section.input = input;
    section.moduleName = moduleName;
    section.declarations = declarations;
    section.text = text;
    return section;
}

// One reversed move: the forward move's events, last first, each with the brush that was active before it.
void addReversedEvents(CLomar_Routine& reversed, CLomar_PaintL& move, const CLomar_Routine& routine,
                       const CLomar_PaintL& forward, int moveIndex, int defaultBrush)
{
    // Driving backwards, passing an event has to restore the brush that was active before it. If
    // brush 2 is active and the forward move sets 3 at 100 and then 5 at 200, the reversed move
    // sets 3 at 200 and then 2 at 100.
    for (int event = forward.GetLinkedEventCount() - 1; event >= 0; --event) {
        std::unique_ptr<CLomarEventData> value = forward.GetLinkedEventData(event);
        if (!value)
            continue;
        const int brush = ProgramPathWriter::GetPreviousEventBrush(routine, moveIndex, event, defaultBrush);
        value->SetBrushNo(CLomarNum(brush));
        if (value->GetFifth().GetValue() != 0.0) {
            auto setBrush = std::make_unique<CLomar_SetBrush>();
            setBrush->SetTriggerAxis(static_cast<int>(std::floor(value->GetEventAxis().GetValue())));
            setBrush->SetBrushNumber(brush);
            setBrush->SetTriggerPosition(value->GetEventPos().GetValue());
            setBrush->UpdateArguments();
            // The reference is taken before the pointer is moved away, because the object now
            // belongs to the reversed routine but is still applied to the move. The caller adds
            // the move after this function returns, so the SetBrush lines stand before it.
            CLomar_SetBrush& placed = *setBrush;
            reversed.AddInstruction(std::move(setBrush));
            move.ApplySetBrush(placed);
        } else {
            move.AddEvent(value.get());
        }
    }
}

} // namespace

// The wizard driver is given m_sections and m_values, so both sides work on the same remembered
// values: what a Write method stores is what the next wizard shows.
ProgramPathWriter::ProgramPathWriter(CInventorLomarDocument& document, IPathDocument& text)
    : m_document(document), m_text(text), m_sections(document, text), m_wizards(document, m_sections, m_values)
{
}

void ProgramPathWriter::GenerateContourPath()
{
    // The wait cursor starts only after the dialogs have closed and lasts to the end of the block.
    // A cancelled wizard changes nothing in the program.
    if (const std::optional<ContourPathInput> input = m_wizards.AskContourPath()) {
        platform::WaitCursor wait;
        WriteContourPath(*input);
    }
}

void ProgramPathWriter::GenerateLinearPath()
{
    if (const std::optional<LinearPathInput> input = m_wizards.AskLinearPath()) {
        platform::WaitCursor wait;
        WriteLinearPath(*input);
    }
}

void ProgramPathWriter::GenerateContourPatternPath()
{
    const std::optional<PatternPathInput> input = m_wizards.AskContourPatternPath();
    if (!input)
        return;
    platform::WaitCursor wait;
    // The offsets are remembered here and not in storePatternValues, which the envelope also
    // calls. They are kept only if the section was written, so a failed run leaves the old ones.
    if (WriteContourPatternPath(*input)) {
        m_values.vectorY = input->offsetY;
        m_values.vectorZ = input->offsetZ;
    }
}

void ProgramPathWriter::GenerateEnvelopePath()
{
    if (const std::optional<PatternPathInput> input = m_wizards.AskEnvelopePath()) {
        platform::WaitCursor wait;
        WriteEnvelopePath(*input);
    }
}

// A free name passes at once. A module or declaration of that name is refused by IsFreeForPath,
// and an existing routine is deleted only after the user agrees. After a true result, routine
// pointers fetched earlier have to be looked up again, because an item may be gone from the
// program.
bool ProgramPathWriter::claimPathName(const std::string& name)
{
    if (m_document.GetProgram().FindItem(name) == nullptr)
        return true;
    if (!m_sections.IsFreeForPath(name))
        return false;
    if (platform::PromptService::current().messageBox("Routine '" + name + "' already exists. Do you want to replace it?",
                                                      "Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    m_document.DeleteItem(name, 0, HintOrigin::model, 1);
    return true;
}

// The result has as many moves as the source. Its move k goes to source point n-1-k and carries
// the events of source move n-k. With four moves, reversed move 1 goes to point 2 with the events
// of move 3. Events of source move 0 are not carried over, since no reversed move travels that
// stretch. Returns null for a missing routine or program, or when there are no moves.
std::unique_ptr<CLomar_Routine> ProgramPathWriter::BuildReversedPaintRoutine(const CLomar_Routine* routine,
                                                                       const CLomar_Program* program, int defaultBrush)
{
    if (routine == nullptr || program == nullptr || routine->GetMoveCount() == 0)
        return nullptr;
    const int moveCount = routine->GetMoveCount();
    // All source moves are collected before the loop below, because GetPreviousEventBrush looks
    // back through the linked events of earlier moves. This acts on the moves of the taught
    // routine itself, although the routine is passed as const.
    for (int index = 0; index < moveCount; ++index)
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(routine->GetMoveAt(index)); isPaintMove(paint))
            paint->CollectLinkedEvents(nullptr);
    auto reversed = std::make_unique<CLomar_Routine>();
    auto first = std::make_unique<CLomar_PaintL>();
    first->TransformToPoint(*program, CLomar_Move::kToPoint,
                            routine->GetMoveAt(moveCount - 1)->GetToPointInWorld(*program));
    reversed->AddMove(std::move(first));
    for (int index = moveCount - 1; index >= 1; --index) {
        const CLomarRobtarget start = routine->GetMoveAt(index)->GetToPointInWorld(*program);
        auto move = std::make_unique<CLomar_PaintL>();
        move->TransformToPoint(*program, CLomar_Move::kToPoint, routine->GetMoveAt(index - 1)->GetToPointInWorld(*program));
        if (auto* forward = dynamic_cast<CLomar_PaintL*>(routine->GetMoveAt(index)); isPaintMove(forward))
            addReversedEvents(*reversed, *move, *routine, *forward, index, defaultBrush);
        // The events were added in reverse and the move now starts at the other end, so they are
        // numbered and sorted against the new start point. The point text is updated last, when
        // the events are settled.
        move->RenumberEvents(*program, &start, nullptr);
        move->SortLinkedEvents(*program, &start, nullptr);
        move->CollectLinkedEvents(nullptr);
        move->SortPathEvents(*program, &start, nullptr);
        move->UpdatePointText();
        reversed->AddMove(std::move(move));
    }
    return reversed;
}

// The search goes to the preceding event of the same move, then to the last event of the nearest
// earlier paint move that has any, and last to defaultBrush. An event whose data cannot be read
// counts as brush 0 and ends the search. The linked events must have been collected beforehand.
int ProgramPathWriter::GetPreviousEventBrush(const CLomar_Routine& routine, int moveIndex, int eventIndex, int defaultBrush)
{
    auto brushOf = [](const CLomar_PaintL& move, int event) {
        std::unique_ptr<CLomarEventData> value = move.GetLinkedEventData(event);
        return value ? static_cast<int>(value->GetBrushNo().GetValue()) : 0;
    };
    if (eventIndex > 0) {
        const auto* move = dynamic_cast<const CLomar_PaintL*>(routine.GetMoveAt(moveIndex));
        return move ? brushOf(*move, eventIndex - 1) : defaultBrush;
    }
    for (int index = moveIndex - 1; index >= 0; --index) {
        const auto* move = dynamic_cast<const CLomar_PaintL*>(routine.GetMoveAt(index));
        if (isPaintMove(move) && move->GetLinkedEventCount() > 0)
            return brushOf(*move, move->GetLinkedEventCount() - 1);
    }
    return defaultBrush;
}

int ProgramPathWriter::WriteContourPath(ContourPathInput input)
{
    CLomar_Program& program = m_document.GetProgram();
    const CLomar_Routine* contour = program.FindRoutine(input.routine);
    if (contour == nullptr || contour->GetMoveCount() < 2)
        return 0;
    // The reversed copy is built before the name is claimed, so it no longer depends on the
    // contour pointer, which is looked up again after a possible deletion.
    std::unique_ptr<CLomar_Routine> reversed =
        BuildReversedPaintRoutine(contour, &program, m_values.unknownBrush);
    const bool withEvents = PathGeneration::HasEventsAfterFirst(*contour);
    const kvmath::CVector3 offset(input.offsetX, input.offsetY, input.offsetZ);
    const double offsetLength = offset.Length();
    // The quotient is cut, not rounded: a width of 1000 with an offset of length 100 gives 10
    // strokes, and 250 gives 2. A zero offset yields 0 strokes instead of a division by zero, and
    // fewer than two strokes write nothing.
    const int strokes = offsetLength > 0.0 ? static_cast<int>(input.pathWidth / offsetLength) : 0;
    if (!reversed || strokes < 2)
        return 0;
    if (kvtext::AsciiText::EqualNoCase(input.pathName, input.routine))
        input.pathName.clear();
    if (input.pathName.empty())
        input.pathName = m_document.GetNewRoutineName();
    // Scene updates are off while a routine of the same name may be deleted. The flag is set back
    // before any return, so a refused name does not leave the scene switched off.
    m_document.m_bSceneUpdate = 0;
    const bool claimed = claimPathName(input.pathName);
    m_document.m_bSceneUpdate = 1;
    contour = program.FindRoutine(input.routine);
    if (!claimed || contour == nullptr)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    const std::string pattern = m_text.pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string routineText = "\r\n  PROC " + input.pathName + "()\r\n";
    routineText += "    ! Contour [" + input.routine + "], PathWidth [" + PathGeneration::Number(input.pathWidth) + "], OffsetX [" +
                   PathGeneration::Number(input.offsetX) + "], OffsetY [" + PathGeneration::Number(input.offsetY) + "], OffsetZ [" +
                   PathGeneration::Number(input.offsetZ) + "], StartAtTop [" + std::to_string(input.startAtTop) + "]\r\n";
    const int moveCount = contour->GetMoveCount();
    StatusProgress progress(*m_document.GetFrameLinks().bars, creatingPathLabel);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // Strokes alternate in direction. With startAtTop 0 the even strokes run forwards and the
        // odd ones backwards; any other value swaps them.
        const bool backwards = (stroke % 2 == 1) == (input.startAtTop == 0);
        const kvmath::CVector3 shift = offset * static_cast<double>(stroke);
        for (int index = 0; index < moveCount; ++index) {
            progress.Set((index + stroke * moveCount) * 100 / (strokes * moveCount));
            // The position comes from the taught contour in both directions, and only the events
            // come from the reversed copy. Both indexes name the same point: with four moves,
            // index 1 of a backward stroke is contour point 2 and also the target of reversed move
            // 1.
            const CLomar_Move& source = *contour->GetMoveAt(backwards ? moveCount - 1 - index : index);
            const auto* eventSource =
                dynamic_cast<const CLomar_PaintL*>(backwards ? reversed->GetMoveAt(index) : &source);
            CLomarRobtarget target = PathGeneration::SourceTarget(program, source);
            // The shift comes before the machine adjustment, so that the axes are worked out for
            // the point the stroke really reaches.
            target.OffsetTrans(shift.GetX(), shift.GetY(), shift.GetZ());
            m_document.AdjustRobtargetForMachine(&target, PathGeneration::ToolFrame(program, source.GetTool()));
            CLomar_PaintL move;
            move.SetTool(source.GetTool());
            move.SetZone(source.GetZone());
            move.SetWObj(source.GetWObj());
            move.SetSpeed(source.GetSpeed());
            if (input.inlinePoints != 0) {
                move.SetToPoint(target.Format(), CLomar_Move::kToPoint);
                move.TransformToPoint(program, CLomar_Move::kToPoint, target);
                move.UpdatePointText();
            } else {
                std::unique_ptr<CLomar_Robtarget> declaration = m_document.CreateRobtargetData(target, pattern, &nextNumber);
                const std::string name = declaration->GetName();
                // The program takes over the declaration, so a reference is kept to format it
                // afterwards. It is formatted after TransformToPoint, so the text shows what the
                // declaration holds by then.
                CLomar_Robtarget& declared = *declaration;
                program.AddData(moduleName, std::move(declaration));
                move.SetToPoint(name, CLomar_Move::kToPoint);
                move.TransformToPoint(program, CLomar_Move::kToPoint, target);
                declarations += "  " + declared.Format() + ";\r\n";
            }
            if (withEvents && eventSource != nullptr)
                copyShiftedEvents(program, *eventSource, move, shift);
            routineText += PathGeneration::Line(move);
        }
    }
    routineText += "  ENDPROC\r\n";
    // Commenting out the body has to wait until the loop has read the contour's last move.
    // Declarations and routine then go into the text in a single insertion.
    if (input.commentBody)
        m_sections.CommentRoutineBody(*contour);
    m_sections.InsertDeclarations(moduleName, declarations + routineText);
    m_values.pathWidth = input.pathWidth;
    m_values.offsetX = input.offsetX;
    m_values.offsetY = input.offsetY;
    m_values.offsetZ = input.offsetZ;
    m_values.startAtTop = input.startAtTop;
    m_values.inlinePoints = input.inlinePoints;
    m_text.MarkModified();
    return 1;
}

int ProgramPathWriter::WriteLinearPath(LinearPathInput input)
{
    CLomar_Program& program = m_document.GetProgram();
    const CLomar_Routine* routine = program.FindRoutine(input.routine);
    if (routine == nullptr || routine->GetMoveCount() == 0)
        return 0;
    if (kvtext::AsciiText::EqualNoCase(input.pathName, input.routine))
        input.pathName.clear();
    // A section needs a routine to stand in; an empty name would make the routine nameless.
    if (input.pathName.empty())
        input.pathName = m_document.GetNewRoutineName();
    // If the path name already exists, its module receives the section and the declarations.
    // Otherwise the new routine goes into the module of the input routine.
    const std::string moduleName = program.GetModuleNameOf(
        program.FindItem(input.pathName) != nullptr ? input.pathName : input.routine);
    const CLomar_Move& firstMove = *routine->GetMoveAt(0);
    const CLomar_Move& lastMove = *routine->GetMoveAt(routine->GetMoveCount() - 1);
    const std::string tool = firstMove.GetTool();
    const std::string endTool = lastMove.GetTool();
    const kvmath::CTransformationMatrix frame = PathGeneration::ToolFrame(program, tool);
    const CLomarRobtarget firstTarget = PathGeneration::SourceTarget(program, firstMove);
    const CLomarRobtarget lastTarget = PathGeneration::SourceTarget(program, lastMove);
    const double conveyorEnd = LomarTargetMatrix::ConveyorPosition(lastTarget);
    const bool synchronised = PathGeneration::IsSyncMachine(m_document.m_nMachineType);
    const std::string pattern = m_text.pointNameFormat(input.pathName);
    std::string declarations;
    std::string zone = PathGeneration::kSplitZone;
    int nextNumber = 1;
    // The linear path never writes inline points. The lambda also carries nextNumber from one
    // declaration to the next.
    auto declare = [&](const CLomarRobtarget& value, CLomar_PaintL& move) {
        declarations += m_sections.DeclareTarget(move, value, false, pattern, nextNumber);
    };
    std::string section = "    ! Linear [" + input.routine + "], SplitUp [" + std::to_string(input.splitUp) +
                          "], SplitUpSize [" + PathGeneration::Number(input.splitUpSize) + "]\r\n";
    if (input.splitUp != 0) {
        LomarRoutinePath path(*routine);
        const double length = path.GetPathLength(program);
        const double step = input.splitUpSize;
        // A split size of 100 on a path of length 250 gives points at 0, 100 and 200. The test of
        // the step stands in the loop condition because a step of zero would never reach the
        // length.
        for (double distance = 0.0; step > 0.0 && distance < length; distance += step) {
            CLomarRobtarget target = path.GetPointAtDistance(program, distance, true);
            // X is read before the machine adjustment, which may change the target, and the axis
            // value is set after it so that it stays. A point at X 500 gets the axis value -500.
            const double x = target.GetTrans().GetX().GetValue();
            m_document.AdjustRobtargetForMachine(&target, frame);
            target.SetEaxF(-x);
            std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(synchronised);
            declare(target, *move);
            move->SetTool(tool);
            move->SetZone(PathGeneration::kSplitZone);
            move->SetSpeed(PathGeneration::kPathSpeed);
            // The brush changes of the stretch just covered stand before the move that ends it. At
            // distance 0 there is no such stretch.
            if (distance > 0.0)
                section += path.GenerateSetBrushLines(program, distance - step, distance);
            section += PathGeneration::Line(*move);
        }
    } else {
        // Without splitting, the routine is copied instruction by instruction. SetBrush lines and
        // moves are taken over in their order, and other instructions are dropped. Moves keep
        // their tool and zone but get the path speed.
        for (int index = 0; index < routine->GetInstructionCount(); ++index) {
            const CLomar_Instruction* instruction = routine->GetInstructionAt(index);
            if (instruction == nullptr)
                return 0;
            if (kvtext::AsciiText::EqualNoCase(instruction->GetName(), "SetBrush")) {
                section += PathGeneration::Line(*instruction);
                continue;
            }
            const auto* source = dynamic_cast<const CLomar_Move*>(instruction);
            if (source == nullptr || !LomarItemType::IsMove(source->GetType()))
                continue;
            std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(synchronised);
            declare(PathGeneration::SourceTarget(program, *source), *move);
            move->SetTool(source->GetTool());
            move->SetZone(source->GetZone());
            move->SetSpeed(PathGeneration::kPathSpeed);
            // After the loop this holds the zone of the last copied move, which the section passes
            // on for its synchronisation moves. With splitting it stays at kSplitZone.
            zone = source->GetZone();
            if (const auto* paint = dynamic_cast<const CLomar_PaintL*>(source))
                copyShiftedEvents(program, *paint, *move, kvmath::CVector3());
            section += PathGeneration::Line(*move);
        }
    }
    // The start and end targets are the taught points themselves, read before any splitting.
    // Synchronisation targets are asked for only on a synchronised machine, and unused targets are
    // left in place when no handler is written.
    PathSectionWriter::PathSection write = newSection(input.pathName, input.routine, moduleName, declarations, section);
    write.start = {firstTarget, tool};
    write.end = {lastTarget, endTool};
    write.zone = zone;
    write.syncTargets = synchronised;
    write.syncDistance = conveyorEnd;
    write.collisionHandler = PathGeneration::IsCollisionMachine(m_document.m_nMachineType);
    write.deleteUnusedTargets = false;
    return m_sections.WritePathSection(write);
}

int ProgramPathWriter::WriteContourPatternPath(PatternPathInput input)
{
    const auto [contour, step] = patternSource(m_document.GetProgram(), input);
    if (contour == nullptr)
        return 0;
    CLomar_Program& program = m_document.GetProgram();
    const int moveCount = contour->GetMoveCount();
    std::vector<CLomarRobtarget> targets;
    for (int index = 0; index < moveCount; ++index) {
        targets.push_back(PathGeneration::SourceTarget(program, *contour->GetMoveAt(index)));
        // The taught conveyor values are cleared because each generated point gets its own below,
        // from its share of the whole way.
        targets.back().SetEaxF(0.0);
    }
    double length = 0.0;
    for (int index = 1; index < moveCount; ++index)
        length += crossDistance(LomarTargetMatrix::Position(targets[index - 1]), LomarTargetMatrix::Position(targets[index]));
    std::unique_ptr<CLomar_Routine> reversed =
        BuildReversedPaintRoutine(contour, &program, m_values.unknownBrush);
    if (!reversed)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    input.pathName = sectionName(input.pathName, input.routine, m_document.GetNewRoutineName());
    const kvmath::CVector3 offset(0.0, input.offsetY, input.offsetZ);
    // The end moves to a whole number of strokes. From 0 to 4000 with a step of 150 there are 27
    // strokes and a span of 4050, so the comment, the end target and the remembered values use
    // 4050 and not 4000.
    const int strokes = strokeCount(input.end - input.start, step);
    // The total covers all strokes plus the full offset. The shift only grows to
    // (strokes-1)/strokes of the offset, so the accumulated way cannot exceed the total and no
    // point lies beyond start plus span.
    const double total = strokes * length + offset.Length();
    const double span = strokes * step;
    const std::string pattern = m_text.pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string section = "    ! Contour [" + input.routine + "], Start [" + PathGeneration::Number(input.start) +
                          "], End [" + PathGeneration::Number(input.start + span) + "], PatternWidth [" +
                          PathGeneration::Number(input.patternWidth) + "], Overlap [" +
                          PathGeneration::Number(input.overlap) + "], StartAtTop [" +
                          std::to_string(input.startAtTop) + "], CanStopInContour [" + std::to_string(input.canStop) +
                          "], OffsetY [" + PathGeneration::Number(input.offsetY) + "], OffsetZ [" +
                          PathGeneration::Number(input.offsetZ) + "]\r\n";
    CLomar_PaintLSync move;
    kvmath::CVector3 previousShift;
    double accumulated = 0.0;
    StatusProgress progress(*m_document.GetFrameLinks().bars, creatingPathLabel);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        const bool backwards = (stroke % 2 == 1) == (input.startAtTop == 0);
        const kvmath::CVector3 shift = offset * (static_cast<double>(stroke) / strokes);
        // The linked events of the reversed moves are collected afresh before each backward
        // stroke, because placeLinkedEvents reads them from there.
        if (backwards)
            for (int index = 0; index < reversed->GetMoveCount(); ++index)
                if (auto* paint = dynamic_cast<CLomar_PaintL*>(reversed->GetMoveAt(index)))
                    paint->CollectLinkedEvents(nullptr);
        // Index 0 is skipped because each stroke begins where the one before ended, and the first
        // one begins at the section's start target. With four points, a backward stroke goes from
        // 3 to 2 at index 1 and ends at point 0.
        for (int index = 1; index < moveCount; ++index) {
            progress.Set((index + stroke * moveCount) * 100 / (moveCount * strokes));
            const int earlier = backwards ? moveCount - index : index - 1;
            const int later = backwards ? moveCount - 1 - index : index;
            const CLomar_Move& laterMove = *contour->GetMoveAt(later);
            // The first segment of a stroke still starts from the shift of the previous stroke, so
            // the step across to the new shift is counted in the way. From the second segment on
            // both shifts are equal.
            const kvmath::CVector3 from = LomarTargetMatrix::Position(targets[earlier]) + previousShift;
            const kvmath::CVector3 to = LomarTargetMatrix::Position(targets[later]) + shift;
            previousShift = shift;
            accumulated += crossDistance(from, to);
            CLomarRobtarget target = targets[later];
            target.SetTransValues(to.GetX(), to.GetY(), to.GetZ());
            // The conveyor advances in proportion to the way painted. With 4 strokes of length
            // 1000, no offset, start 0 and a span of 600, the first stroke ends at 1000/4000 of
            // 600, which is 150.
            target.SetEaxF(input.start + (total > 0.0 ? accumulated / total : 0.0) * span);
            m_document.AdjustRobtargetForMachine(&target, PathGeneration::ToolFrame(program, laterMove.GetTool()));
            move.ClearAll();
            declarations += m_sections.DeclareTarget(move, target, input.inlinePoints != 0, pattern, nextNumber);
            // Given where the indexes start, this is true only at the last point of a stroke.
            // There the split zone replaces the taught one and the move waits, even when canStop
            // is off.
            const bool turning = later == 0 || later == moveCount - 1;
            move.SetTool(laterMove.GetTool());
            move.SetZone(turning ? PathGeneration::kSplitZone : laterMove.GetZone());
            move.SetSpeed(PathGeneration::kPathSpeed);
            move.SetWait(input.canStop != 0 || turning);
            const auto* eventSource =
                dynamic_cast<const CLomar_PaintL*>(backwards ? reversed->GetMoveAt(index) : &laterMove);
            // This has to precede the formatting of the move: it returns the SetBrush lines that
            // stand before it and adds the remaining events to it.
            if (eventSource != nullptr)
                section += placeLinkedEvents(*eventSource, move);
            section += PathGeneration::Line(move);
        }
    }
    const int startIndex = input.startAtTop != 0 ? moveCount - 1 : 0;
    // With startAtTop 0 and 27 strokes, the last stroke runs forwards and ends at the last point;
    // with 26 it ends at the first. A start at the top swaps the two.
    const bool endAtFirst = (strokes % 2 == 1) != (input.startAtTop == 0);
    PathSectionWriter::PathSection write = newSection(input.pathName, input.routine, moduleName, declarations, section);
    write.start.value = PathGeneration::SourceTarget(program, *contour->GetMoveAt(startIndex));
    write.start.value.SetEaxF(input.start);
    write.start.tool = contour->GetMoveAt(startIndex)->GetTool();
    write.end.value = PathGeneration::SourceTarget(program, *contour->GetMoveAt(endAtFirst ? 0 : moveCount - 1));
    write.end.value.SetEaxF(input.start + span);
    write.end.tool = write.start.tool;
    write.zone = move.GetZone();
    write.syncTargets = true;
    write.syncDistance = input.start + span;
    if (input.commentBody)
        m_sections.CommentRoutineBody(*contour);
    const int written = m_sections.WritePathSection(write);
    if (written) {
        // The next run is offered right behind this one: after 0 to 4050 the wizard proposes 4050
        // to 8100. A failed write leaves the old proposal.
        m_values.start = input.start + span;
        m_values.end = input.start + 2 * span;
        storePatternValues(input);
    }
    return written;
}

// Holds only what the contour pattern and the envelope have in common. Each generator stores its
// conveyor run itself, because they compute the next one differently.
void ProgramPathWriter::storePatternValues(const PatternPathInput& input)
{
    m_values.startAtTop = input.startAtTop;
    m_values.canStop = input.canStop;
    m_values.inlinePoints = input.inlinePoints;
    m_values.patternWidth = input.patternWidth;
    m_values.overlap = input.overlap;
    m_values.passes = input.passes;
}

int ProgramPathWriter::WriteEnvelopePath(PatternPathInput input)
{
    const auto [envelope, step] = patternSource(m_document.GetProgram(), input);
    if (envelope == nullptr)
        return 0;
    CLomar_Program& program = m_document.GetProgram();
    const int machineType = m_document.m_nMachineType;
    const CLomar_Move& firstMove = *envelope->GetMoveAt(0);
    const CLomar_Move& lastMove = *envelope->GetMoveAt(envelope->GetMoveCount() - 1);
    // An envelope without a work object is refused with a message, except on a non-tracking top
    // machine. This happens before anything is declared or written.
    if (firstMove.GetWObj().empty() && !PathGeneration::IsNonTrackingTopMachine(machineType)) {
        platform::PromptService::current().messageBox("Input envelope teached without wobj.", "Error",
                                                      MB_OK | MB_ICONERROR);
        return 0;
    }
    LomarRoutinePath path(*envelope);
    // Two points belong to each step, and the count is cut. A length of 1000 with a step of 150
    // gives 13 points, 75 apart, the last at 975, so none lies beyond the path's end. A count
    // below 1 is refused, which also protects the division for conveyorStep.
    const int points = static_cast<int>(2.0 * path.GetPathLength(program) / step);
    if (points < 1)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    input.pathName = sectionName(input.pathName, input.routine, m_document.GetNewRoutineName());
    const double conveyorStep = (input.end - input.start) / points;
    const kvmath::CVector3 swing(0.0, input.oszillationLength / 2.0, 0.0);
    int side = input.startAtTop != 0 ? -1 : 1;
    const kvmath::CTransformationMatrix firstFrame = PathGeneration::ToolFrame(program, firstMove.GetTool());
    const kvmath::CTransformationMatrix lastFrame = PathGeneration::ToolFrame(program, lastMove.GetTool());
    // The first point, placed at the start of the run and adjusted for the machine, gives the
    // value against which the loop compares the first generated point.
    CLomarRobtarget reference = firstMove.GetToPointInWorld(program);
    reference.SetEaxF(input.start);
    m_document.AdjustRobtargetForMachine(&reference, firstFrame);
    double previousConveyor = LomarTargetMatrix::ConveyorPosition(reference);
    CLomarRobtarget startTarget = firstMove.GetToPointInWorld(program);
    m_document.AdjustRobtargetForMachine(&startTarget, firstFrame);
    CLomarRobtarget endTarget = lastMove.GetToPointInWorld(program);
    m_document.AdjustRobtargetForMachine(&endTarget, lastFrame);
    const std::string pattern = m_text.pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string section = "    ! Envelope [" + input.routine + "], ConvStart [" + PathGeneration::Number(input.start) +
                          "], ConvEnd [" + PathGeneration::Number(input.end) + "], PatternWidth [" +
                          PathGeneration::Number(input.patternWidth) + "], Overlap [" +
                          PathGeneration::Number(input.overlap) + "], OszillationLength [" +
                          PathGeneration::Number(input.oszillationLength) + "], StartToLeft [" +
                          std::to_string(input.startAtTop) + "], CanStopInEnvelope [" +
                          std::to_string(input.canStop) + "]\r\n";
    const bool plainMoves = PathGeneration::IsTrackingTopMachine(machineType);
    std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(!plainMoves);
    bool executable = true;
    StatusProgress progress(*m_document.GetFrameLinks().bars, creatingPathLabel);
    for (int index = 1; index <= points; ++index) {
        CLomarRobtarget target = path.GetPointAtDistance(program, index * step / 2.0, true);
        // Odd points are swung to one side by half the oscillation length; even points stay on the
        // taught path and change the side for the next swing. With a length of 500 and startAtTop
        // 0, points 1, 3 and 5 are moved by -250, +250 and -250 in Y. Another startAtTop value
        // begins with +250.
        if (index % 2 == 1) {
            const kvmath::CVector3 moved = LomarTargetMatrix::Position(target) + swing * static_cast<double>(-side);
            target.SetTransValues(moved.GetX(), moved.GetY(), moved.GetZ());
        } else {
            side = -side;
        }
        target.SetEaxF(input.start + index * conveyorStep);
        // All generated moves carry the tool of the last taught move, so the frame of that tool is
        // used for each of them, not that of the first.
        m_document.AdjustRobtargetForMachine(&target, lastFrame);
        const double conveyor = LomarTargetMatrix::ConveyorPosition(target);
        // The conveyor may stand still but not run back from one point to the next. The test is
        // skipped when the previous position counts as unused. A violation only sets the flag; the
        // path is still completed and written.
        if (previousConveyor < CMachine::kUnusedAbove && conveyor < previousConveyor)
            executable = false;
        previousConveyor = conveyor;
        move->ClearAll();
        declarations += m_sections.DeclareTarget(*move, target, input.inlinePoints != 0, pattern, nextNumber);
        move->SetTool(lastMove.GetTool());
        move->SetSpeed(PathGeneration::kPathSpeed);
        if (plainMoves) {
            move->SetWObj(firstMove.GetWObj());
            move->SetZone(index % 2 == 1 ? kLargeZone : lastMove.GetZone());
        } else {
            move->SetZone(index % 2 == 1 ? PathGeneration::kSplitZone : lastMove.GetZone());
            // The cast relies on NewPaintMove having been asked for a synchronised move, which
            // holds in this branch because plainMoves is false. Swung points wait in any case,
            // points on the path only when canStop is set.
            static_cast<CLomar_PaintLSync&>(*move).SetWait(input.canStop != 0 || index % 2 == 1);
        }
        // The stretches join without a gap: with a step of 150, point 1 covers 0 to 75 and point 2
        // covers 75 to 150. The SetBrush lines come before the move that ends their stretch.
        section += path.GenerateSetBrushLines(program, (index - 1) * step / 2.0, index * step / 2.0);
        section += PathGeneration::Line(*move);
        progress.Set(index * 100 / points);
    }
    if (input.commentBody)
        m_sections.CommentRoutineBody(*envelope);
    PathSectionWriter::PathSection write = newSection(input.pathName, input.routine, moduleName, declarations, section);
    write.start = {startTarget, firstMove.GetTool()};
    write.end = {endTarget, firstMove.GetTool()};
    // The move object is reused for all points and cleared at the start of each turn, so after the
    // loop its zone is that of the last point. The loop ran at least once, since points is at
    // least 1.
    write.zone = move->GetZone();
    write.syncTargets = true;
    write.syncMoves = !plainMoves;
    write.syncDistance = LomarTargetMatrix::ConveyorPosition(endTarget);
    write.collisionHandler = PathGeneration::IsCollisionMachine(machineType);
    write.handlerOnlyWhenLast = true;
    const int written = m_sections.WritePathSection(write);
    if (written) {
        m_values.start = input.end;
        // The next run gets the same length and follows on directly: after 1000 to 4000 the wizard
        // offers 4000 to 7000.
        m_values.end = 2 * input.end - input.start;
        m_values.oszillationLength = input.oszillationLength;
        storePatternValues(input);
    }
    // The message comes after writing and does not change the result, so the caller still gets 1
    // for a section that was written but runs the conveyor backwards.
    if (!executable)
        platform::PromptService::current().messageBox(
            "The generated path is not executable. Please check input path and parameters.", "Error",
            MB_OK | MB_ICONERROR);
    return written;
}

} // namespace kelvane
