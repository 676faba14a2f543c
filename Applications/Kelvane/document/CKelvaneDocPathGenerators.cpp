// The robot-contour and linear path generators: a taught routine becomes a generated paint routine or a wizard
// section of one, with its targets declared and, on machines that follow the conveyor, its synchronisation code.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <cmath>
#include <vector>

namespace kelvane {

namespace {

// The text is inserted in front of a routine's last line, so it ends the body. It carries its own
// line ends, because it goes into the text as it stands.
const char* const kCollisionHandler = "  ERROR(ERR_PHCELL_COLL)\r\n    IF ERRNO=ERR_PHCELL_COLL retry;\r\n";

// An axis other than 0 or 1 yields Z, so the caller has to check the range first, as
// copyShiftedEvents does.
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
        // The axis is stored as a number and rounded down to pick a component; rounding down turns
        // -0.5 into -1, which stays out of range instead of becoming X. With axis 1 and a shift of
        // (0, -100, 0), an event at 250 moves to 150. Events with another axis value are copied
        // with their position unchanged.
        const int axis = static_cast<int>(std::floor(value->GetEventAxis().GetValue()));
        if (axis >= 0 && axis <= 2)
            value->SetEventPos(CLomarNum(value->GetEventPos().GetValue() + componentOf(shift, axis)));
        move.AddEvent(value.get());
    }
}

// The generated routine replaces a routine of that name only when the user agrees; a module or declaration of
// that name is never deleted for a path.
bool claimPathName(CKelvaneDoc& document, const std::string& name)
{
    // FindItem sees items of each kind, so a free name passes at once. IsFreeForPath then refuses
    // anything but a routine with its own message, and only a routine gets as far as the question.
    // After the deletion, pointers into the program taken earlier must be fetched again.
    if (document.GetProgram().FindItem(name) == nullptr)
        return true;
    if (!document.IsFreeForPath(name))
        return false;
    if (platform::PromptService::current().messageBox("Routine '" + name + "' already exists. Do you want to replace it?",
                                                      "Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    document.DeleteItem(name, 0, HintOrigin::model, 1);
    return true;
}

} // namespace

// Lays copies of the contour side by side, each shifted one offset further than the one before and
// run in alternating direction. The contour, the reversed routine and the stroke count are checked
// before the user is asked and a routine is deleted, so bad input costs nothing.
int CKelvaneDoc::WriteContourPath(ContourPathInput input)
{
    CLomar_Program& program = GetProgram();
    const CLomar_Routine* contour = program.FindRoutine(input.routine);
    if (contour == nullptr || contour->GetMoveCount() < 2)
        return 0;
    // The backward strokes take their events from this reversed copy. It gets the brush the user
    // named for places where the contour does not tell it, which is why the wizard asks before
    // calling this method.
    std::unique_ptr<CLomar_Routine> reversed =
        BuildReversedPaintRoutine(contour, &program, m_pathWizardValues.unknownBrush);
    const bool withEvents = PathGeneration::HasEventsAfterFirst(*contour);
    const kvmath::CVector3 offset(input.offsetX, input.offsetY, input.offsetZ);
    const double offsetLength = offset.Length();
    // The quotient is cut, not rounded: a width of 1000 with an offset of length 150 gives 6
    // strokes, at distances 0 to 750 from the contour. A zero offset gives 0 strokes instead of a
    // division by zero and is refused below with fewer than 2.
    const int strokes = offsetLength > 0.0 ? static_cast<int>(input.pathWidth / offsetLength) : 0;
    if (!reversed || strokes < 2)
        return 0;
    // A path with the contour's own name would make claimPathName delete the contour it is built
    // from, so the name is dropped and a new one is made.
    if (kvtext::AsciiText::EqualNoCase(input.pathName, input.routine))
        input.pathName.clear();
    if (input.pathName.empty())
        input.pathName = GetNewRoutineName();
    // The scene is held still while a routine may be deleted. The flag is set again before the
    // result is looked at, so a refusal cannot leave the scene switched off.
    m_bSceneUpdate = 0;
    const bool claimed = claimPathName(*this, input.pathName);
    m_bSceneUpdate = 1;
    // The deletion changes the program's model, so the pointer fetched at the start is no longer
    // relied on. A contour that cannot be found any more ends the method.
    contour = program.FindRoutine(input.routine);
    if (!claimed || contour == nullptr)
        return 0;
    const std::string moduleName = program.GetModuleNameOf(input.routine);
    const std::string pattern = pointNameFormat(input.pathName);
    int nextNumber = 1;
    std::string declarations;
    std::string routineText = "\r\n  PROC " + input.pathName + "()\r\n";
    // This line doubles as the memory of the path: GetPathParameterComment returns the line below
    // the routine's first line, and the wizard page reads its values back from it. It must
    // therefore stay first in the body.
    routineText += "    ! Contour [" + input.routine + "], PathWidth [" + PathGeneration::Number(input.pathWidth) + "], OffsetX [" +
                   PathGeneration::Number(input.offsetX) + "], OffsetY [" + PathGeneration::Number(input.offsetY) + "], OffsetZ [" +
                   PathGeneration::Number(input.offsetZ) + "], StartAtTop [" + std::to_string(input.startAtTop) + "]\r\n";
    const int moveCount = contour->GetMoveCount();
    for (int stroke = 0; stroke < strokes; ++stroke) {
        // With startAtTop 0 the strokes 1, 3, 5 run backwards; with any other value the strokes 0,
        // 2, 4 do. Neighbouring strokes thus run in opposite directions in both cases.
        const bool backwards = (stroke % 2 == 1) == (input.startAtTop == 0);
        const kvmath::CVector3 shift = offset * static_cast<double>(stroke);
        for (int index = 0; index < moveCount; ++index) {
            // Progress counts moves over all strokes: with 6 strokes of 4 moves, stroke 2 and
            // index 1 give (1 + 8) * 100 / 24 = 37.
            ShowProgress((index + stroke * moveCount) * 100 / (strokes * moveCount));
            const CLomar_Move& source = *contour->GetMoveAt(backwards ? moveCount - 1 - index : index);
            // The reversed routine already lies in backward order, so it is read with the plain
            // index while the contour itself is read from its end. A source that is no
            // CLomar_PaintL gives null here, and the move is written without events.
            const auto* eventSource =
                dynamic_cast<const CLomar_PaintL*>(backwards ? reversed->GetMoveAt(index) : &source);
            CLomarRobtarget target = PathGeneration::SourceTarget(program, source);
            // The shift comes before the machine's adjustment, so that the machine adjusts the
            // target for the place where this stroke really lies.
            target.OffsetTrans(shift.GetX(), shift.GetY(), shift.GetZ());
            AdjustRobtargetForMachine(&target, PathGeneration::ToolFrame(program, source.GetTool()));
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
                // The target becomes a named declaration; the counter is passed by pointer so that
                // numbering can run on across the strokes. AddData takes over the object, so the
                // name is copied and a reference kept beforehand. The declaration is formatted
                // last, after TransformToPoint has worked on the move that names it.
                std::unique_ptr<CLomar_Robtarget> declaration = CreateRobtargetData(target, pattern, &nextNumber);
                const std::string name = declaration->GetName();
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
    // Has to run before the insertion below, while the contour's line numbers still match the
    // text. Commenting keeps the number of lines, so the place for the declarations does not shift
    // either.
    if (input.commentBody)
        commentRoutineBody(*contour);
    // Declarations and routine go in as one text, so the parser never meets a routine whose points
    // are not declared yet.
    insertDeclarations(moduleName, declarations + routineText);
    ShowProgress(0);
    // Kept for the next run: GenerateContourPath fills its wizard with these values. They are
    // stored only here, so a run that ended early does not change them.
    m_pathWizardValues.pathWidth = input.pathWidth;
    m_pathWizardValues.offsetX = input.offsetX;
    m_pathWizardValues.offsetY = input.offsetY;
    m_pathWizardValues.offsetZ = input.offsetZ;
    m_pathWizardValues.startAtTop = input.startAtTop;
    m_pathWizardValues.inlinePoints = input.inlinePoints;
    MarkModified();
    return 1;
}

void CKelvaneDoc::commentRoutineBody(const CLomar_Routine& routine)
{
    std::string body;
    for (int line = routine.GetFirstLine() + 1; line < routine.GetLastLine(); ++line)
        body += "!" + GetLine(line) + "\r\n";
    try {
        com::ComError::check(source().ReplaceText(0, routine.GetFirstLine() + 1, 0, routine.GetLastLine(),
                                                  BSTR::fromAnsi(body)));
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox(error.what(), "", MB_OK);
        // After a failed replacement the whole text is parsed again, so that the model matches
        // whatever the text now holds.
        ParseAll(HintOrigin::document);
    }
}

// The declaration of a synchronisation target (pStart, pEnd) holds the value; false when it cannot.
bool CKelvaneDoc::writeSyncTarget(const std::string& name, const CLomarRobtarget& value, const std::string& moduleName)
{
    // An existing target of that name is overwritten where it stands. If the name belongs to
    // another kind of item, or the module is unknown, nothing is written. Otherwise a declaration
    // is inserted below the module's first line.
    CLomar_Program& program = GetProgram();
    if (auto* declared = dynamic_cast<CLomar_Robtarget*>(program.FindData(name))) {
        declared->GetValue() = value;
        // Assigning the value also replaces the name the target carried, so the name is set again
        // before the text is rebuilt from it.
        declared->GetValue().SetName(name);
        declared->UpdateValueText();
        NotifyModify(declared->GetLine(), HintOrigin::model);
        return true;
    }
    const CLomar_Module* module = program.FindModule(moduleName);
    if (program.FindItem(name) != nullptr || module == nullptr)
        return false;
    CLomar_Robtarget declaration;
    declaration.SetName(name);
    declaration.GetValue() = value;
    declaration.GetValue().SetName(name);
    declaration.UpdateValueText();
    InsertTextAt(0, module->GetFirstLine() + 1, "  " + declaration.Format() + ";\r\n");
    // The insertion counts as done only when the program now knows the name as a robtarget.
    return dynamic_cast<CLomar_Robtarget*>(program.FindData(name)) != nullptr;
}

// Writes one move in front of the given line. The caller must work out that line after its last
// change to the text, since earlier insertions move the lines.
void CKelvaneDoc::insertSyncMove(const std::string& target, const std::string& tool, const std::string& zone,
                                 int line, bool synchronised)
{
    std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(synchronised);
    move->SetToPoint(target, CLomar_Move::kToPoint);
    move->SetSpeed(PathGeneration::kPathSpeed);
    move->SetZone(zone);
    move->SetTool(tool);
    InsertTextAt(0, line, PathGeneration::Line(*move));
}

// An end move is removed only if it is the routine's last move and goes to pEnd; another last move
// stays. This makes room for a following section, behind which writeSyncTargets puts pEnd again.
// The text is parsed anew because the lines below the deleted one have moved up.
void CKelvaneDoc::deleteOldPathEnd(const std::string& routineName)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    const CLomar_Move* last = routine && routine->GetMoveCount() > 0
                                  ? routine->GetMoveAt(routine->GetMoveCount() - 1) : nullptr;
    if (last == nullptr || !kvtext::AsciiText::EqualNoCase(last->GetToPointText(), "pEnd"))
        return;
    DeleteProgramLine(last->GetLine());
    ParseAll(HintOrigin::document);
}

// The handler is added once, as a routine that already has one is left alone. Unused robtargets
// are deleted in either case, so writePathSection needs no second clean-up after this call.
void CKelvaneDoc::writeCollisionHandler(const std::string& routineName)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (routine != nullptr && !HasErrorHandler(routine))
        InsertTextAt(0, routine->GetLastLine(), kCollisionHandler);
    DeleteUnusedRobtargets();
}

// Collects the whole section as text first, either as evenly spaced points or as a copy of the
// routine's moves, and leaves the writing to writePathSection. The first and last targets are
// taken along separately for pStart and pEnd.
int CKelvaneDoc::WriteLinearPath(LinearPathInput input)
{
    CLomar_Program& program = GetProgram();
    const CLomar_Routine* routine = program.FindRoutine(input.routine);
    if (routine == nullptr || routine->GetMoveCount() == 0)
        return 0;
    if (kvtext::AsciiText::EqualNoCase(input.pathName, input.routine))
        input.pathName.clear();
    // A section needs a routine to stand in; an empty name would make the routine nameless.
    if (input.pathName.empty())
        input.pathName = GetNewRoutineName();
    // A section added to an existing path belongs in that path's module; a new path goes into the
    // module of its input routine.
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
    const bool synchronised = PathGeneration::IsSyncMachine(GetMachineType());
    const std::string pattern = pointNameFormat(input.pathName);
    std::string declarations;
    std::string zone = PathGeneration::kSplitZone;
    int nextNumber = 1;
    auto declare = [&](const CLomarRobtarget& value, CLomar_PaintL& move) {
        declarations += declareTarget(move, value, false, pattern, nextNumber);
    };
    // This line opens the section because GetPathParameterComment returns the line right below the
    // section's marker for the wizard to read back.
    std::string section = "    ! Linear [" + input.routine + "], SplitUp [" + std::to_string(input.splitUp) +
                          "], SplitUpSize [" + PathGeneration::Number(input.splitUpSize) + "]\r\n";
    if (input.splitUp != 0) {
        LomarRoutinePath path(*routine);
        const double length = path.GetPathLength(program);
        const double step = input.splitUpSize;
        // Points lie at 0, step, 2 * step and so on below the length: a length of 1000 with step
        // 300 gives 0, 300, 600 and 900, not the end point itself. A step of zero or less ends the
        // loop at once instead of running forever.
        for (double distance = 0.0; step > 0.0 && distance < length; distance += step) {
            CLomarRobtarget target = path.GetPointAtDistance(program, distance, true);
            // X is read before the machine adjusts the target and goes negated into the external
            // axis afterwards, so the adjustment can neither change the value used nor overwrite
            // the axis. An X of 500 gives -500.
            const double x = target.GetTrans().GetX().GetValue();
            AdjustRobtargetForMachine(&target, frame);
            target.SetEaxF(-x);
            std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(synchronised);
            declare(target, *move);
            move->SetTool(tool);
            move->SetZone(PathGeneration::kSplitZone);
            move->SetSpeed(PathGeneration::kPathSpeed);
            // Brush changes on the stretch just covered are written ahead of the move that ends
            // it. The first point has no stretch behind it.
            if (distance > 0.0)
                section += path.GenerateSetBrushLines(program, distance - step, distance);
            section += PathGeneration::Line(*move);
        }
    } else {
        // Without splitting, the instructions keep their order: SetBrush lines are copied as they
        // are, moves become new paint moves, and other instructions are left out. The zone of the
        // last move copied is later used for pStart and pEnd as well.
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
            zone = source->GetZone();
            // The zero vector makes the copy exact: the points are not shifted here, so the events
            // keep their positions.
            if (const auto* paint = dynamic_cast<const CLomar_PaintL*>(source))
                copyShiftedEvents(program, *paint, *move, kvmath::CVector3());
            section += PathGeneration::Line(*move);
        }
    }
    PathSection write;
    write.pathName = input.pathName;
    write.input = input.routine;
    write.moduleName = moduleName;
    write.declarations = declarations;
    write.text = section;
    write.start = {firstTarget, tool};
    write.end = {lastTarget, endTool};
    write.zone = zone;
    write.syncTargets = synchronised;
    write.syncDistance = conveyorEnd;
    write.collisionHandler = PathGeneration::IsCollisionMachine(GetMachineType());
    write.deleteUnusedTargets = false;
    return writePathSection(write);
}

// The steps build on one another: declarations, section text, pStart and pEnd, then the handler or
// the clean-up, and the synchronisation code last. The scene is held still throughout. The result
// is that of writing the section; later steps are skipped when it is 0.
int CKelvaneDoc::writePathSection(const PathSection& write)
{
    m_bSceneUpdate = 0;
    int written = 0;
    // A new routine is its first and last section.
    int first = 1;
    int last = 1;
    if (joinsDeclarations(write)) {
        written = insertDeclarations(write.moduleName, write.declarations +
                                                           PathGeneration::NewRoutine(write.pathName, write.input, write.text));
    } else {
        insertDeclarations(write.moduleName, write.declarations);
        // Both answers are taken before the new section is written. They decide whether pStart
        // goes in front of the section and pEnd behind it; a section between two others gets
        // neither.
        first = IsFirstWizardSection(write.pathName, write.input);
        last = IsLastWizardSection(write.pathName, write.input);
        if (write.syncTargets && last)
            deleteOldPathEnd(write.pathName);
        written = WriteRoutineHeader(write.pathName, write.input, write.text);
    }
    if (written && write.syncTargets)
        writeSyncTargets(write, first != 0, last != 0);
    // By now the moves to pStart and pEnd stand in the text, so the deletion of unused targets
    // finds both in use. The handler branch does that deletion itself, hence the else.
    if (written && write.collisionHandler && (last || !write.handlerOnlyWhenLast))
        writeCollisionHandler(write.pathName);
    else if (written && write.deleteUnusedTargets)
        DeleteUnusedRobtargets();
    if (written && write.syncTargets && last)
        WritePathSyncCode(write.start.tool, write.syncDistance, write.pathName);
    // Every step kept the model up to the text; the scene, not updated meanwhile, is built once to show the path.
    m_bSceneUpdate = 1;
    // These steps also run when nothing was written, since declarations may have gone in before
    // the section failed, and the scene must be switched on again in any case.
    DropPreparedLines();
    NotifyItem(CHint::kSyncAll, HintOrigin::document, nullptr, "");
    MarkModified();
    return written;
}

// A new routine goes before the first module's first routine, where that module's declarations go too unless a
// blank line stands above it: then both are one change of the text, and one step to undo.
bool CKelvaneDoc::joinsDeclarations(const PathSection& write) const
{
    const CLomar_Program& program = GetProgram();
    const CLomar_Module* module = program.FindModule(write.moduleName);
    return program.FindRoutine(write.pathName) == nullptr && module != nullptr && module == program.GetModuleAt(0) &&
           pathDeclarationLine(*module) == module->GetFirstRoutineLine();
}

int CKelvaneDoc::pathDeclarationLine(const CLomar_Module& module) const
{
    const int line = module.GetFirstRoutineLine();
    return line > 0 && GetLine(line - 1).find_first_not_of(" \t") == std::string::npos ? line - 1 : line;
}

// The result is 0 for an unknown module but also for empty text, so 0 does not always mean a
// failure.
int CKelvaneDoc::insertDeclarations(const std::string& moduleName, const std::string& declarations)
{
    const CLomar_Module* module = GetProgram().FindModule(moduleName);
    if (declarations.empty() || module == nullptr)
        return 0;
    const int insertLine = pathDeclarationLine(*module);
    // The text about to be parsed declares these names itself, so the entries that exist only in
    // the model have to go first. They have no line, so the insert position worked out above still
    // holds.
    forgetUnplacedDeclarations(moduleName);
    return insertParsedLines(insertLine, declarations);
}

void CKelvaneDoc::forgetUnplacedDeclarations(const std::string& moduleName)
{
    CLomar_Module* module = GetProgram().FindModule(moduleName);
    if (module == nullptr)
        return;
    // Names are gathered first and deleted afterwards, because a deletion inside the index loop
    // would move the entries behind it. A negative line marks data that is in the model but not in
    // the text, as WriteContourPath adds it.
    std::vector<std::string> names;
    for (int index = 0; index < module->GetDataCount(); ++index)
        if (module->GetDataAt(index)->GetLine() < 0)
            names.push_back(module->GetDataAt(index)->GetName());
    for (const std::string& name : names)
        module->DeleteData(name);
}

// The first section gets the move to pStart and the last one the move to pEnd; a new routine is
// both. If pStart cannot be declared the method ends, and pEnd is not tried either.
void CKelvaneDoc::writeSyncTargets(const PathSection& write, bool first, bool last)
{
    if (first) {
        if (!writeSyncTarget("pStart", write.start.value, write.moduleName))
            return;
        if (const CLomar_Routine* path = GetProgram().FindRoutine(write.pathName))
            insertSyncMove("pStart", write.start.tool, write.zone, path->GetFirstLine() + 3, write.syncMoves);
    }
    if (last) {
        if (!writeSyncTarget("pEnd", write.end.value, write.moduleName))
            return;
        // The line comes from GetErrorHandlerLine, so that the move joins the body instead of
        // landing inside a handler. As the last move to pEnd, it is what deleteOldPathEnd looks
        // for when another section follows.
        if (const CLomar_Routine* path = GetProgram().FindRoutine(write.pathName))
            insertSyncMove("pEnd", write.end.tool, write.zone, GetErrorHandlerLine(path), write.syncMoves);
    }
}

} // namespace kelvane
