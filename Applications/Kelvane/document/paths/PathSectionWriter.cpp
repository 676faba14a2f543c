/*
 * Puts a generated path into the program text and fits the surrounding code to it.
 * WritePathSection drives a run: declarations first, then the routine or its marked section, then
 * the pStart and pEnd moves, the collision handler and the main routine. Places are found by line
 * numbers from the model, and an insertion or deletion shifts the lines below it, so the steps
 * look the routine up again by name instead of passing a pointer along. Inside a routine, marker
 * lines separate the wizard sections; replacing one leaves its neighbours and the error handler in
 * place.
 */
#include "Applications/Kelvane/document/paths/PathSectionWriter.h"

#include "Applications/Kelvane/document/paths/IPathDocument.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_MoveCCPos.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_ProceedCC.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

const char* const kSectionTag = "! Wizard [";
const char* const kSyncUnit = "CSync";
const char* const kMainRoutine = "main";
// The sync routine starts the colour change this far behind the path's end, and moves to its position further on.
constexpr double kProceedBehind = 100.0;
constexpr double kMoveCCBehind = 200.0;
// What a generated path routine does when the photocell reports a collision.
const char* const kCollisionHandler = "  ERROR(ERR_PHCELL_COLL)\r\n    IF ERRNO=ERR_PHCELL_COLL retry;\r\n";

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The lower-cased word stands in the line's code, not in its comment.
bool holdsBeforeComment(const std::string& line, const char* word)
{
    const std::string lower = lowerCase(line);
    const std::size_t at = lower.find(word);
    // Without a comment, find('!') gives npos, the largest value, so a hit anywhere in the line
    // counts. The word must be passed in lower case, since only the line is converted.
    return at != std::string::npos && at < lower.find('!');
}

bool holds(const std::string& line, const std::string& text)
{
    return line.find(text) != std::string::npos;
}

void showError(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONERROR);
}

} // namespace

PathSectionWriter::PathSectionWriter(CInventorLomarDocument& document, IPathDocument& text)
    : m_document(document), m_text(text)
{
}

int PathSectionWriter::GetErrorHandlerLine(const CLomar_Routine* routine) const
{
    if (routine == nullptr)
        return -1;
    // Starts from the routine's last line, which is also the answer when there is no handler.
    // Callers can therefore insert before the result in both cases, and HasErrorHandler only has
    // to compare the two. The walk goes upwards and keeps overwriting, so the topmost matching
    // line wins.
    int handler = routine->GetLastLine();
    for (int line = routine->GetLastLine(); line > routine->GetFirstLine(); --line)
        if (holdsBeforeComment(m_document.GetLine(line), " error("))
            handler = line;
    return handler;
}

bool PathSectionWriter::HasErrorHandler(const CLomar_Routine* routine) const
{
    return routine != nullptr && GetErrorHandlerLine(routine) != routine->GetLastLine();
}

void PathSectionWriter::RemoveToolSpeedLines()
{
    if (!PathGeneration::HasToolSpeedLines(m_document.m_nMachineType))
        return;
    bool removed = false;
    for (int line = 0; line < m_document.GetLineCount();) {
        const std::string text = m_document.GetLine(line);
        // The generated lines set vRoZi; the other speed data name is kept for the lines older programs carry.
        const bool speedLine = holdsBeforeComment(text, "vrozi.v_tcp:=") || holdsBeforeComment(text, "vsito.v_tcp:=");
        // A deletion moves the next line up to the same index, so the index stays: with speed
        // lines at 4 and 5, deleting 4 brings the second one to 4, where it is checked next. A
        // failed deletion falls through to the increment, otherwise the loop would never end.
        if (speedLine && SUCCEEDED(m_text.DeleteProgramLine(line))) {
            removed = true;
            continue;
        }
        ++line;
    }
    // The callers go on through the model's moves, which must stand at their lines again.
    if (removed)
        m_document.ParseAll(HintOrigin::document);
}

std::string PathSectionWriter::FormatWizardSectionMarker(const std::string& section)
{
    return kSectionTag + section + "]";
}

// Answers the line before which the section's marker and text are to be inserted, or -1 when the
// section can't be placed. An older section of the same name is deleted on the way, so a caller
// must follow up with the insertion.
int PathSectionWriter::PrepareWizardSection(const std::string& routineName, const std::string& section)
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return -1;
    const int first = routine->GetFirstLine();
    const int last = routine->GetLastLine();
    if (first == -1)
        return last - 1;
    int errorLine = -1;
    for (int line = first; line < last; ++line)
        if (holds(m_document.GetLine(line), "ERROR("))
            errorLine = line;
    const std::string marker = FormatWizardSectionMarker(section);
    int markerLine = -1;
    int sectionEnd = -1;
    for (int line = first + 1; line < last; ++line) {
        const std::string text = m_document.GetLine(line);
        if (holds(text, marker)) {
            // A second marker of the same name ends the run before anything is deleted, since it
            // would be unclear which section to replace. The loop therefore goes on to the
            // routine's end even after the section's own end is known.
            if (markerLine >= 0) {
                showError("Can't add section [" + section + "] to routine [" + routineName +
                          "]. The section exists twice.");
                return -1;
            }
            markerLine = line;
        } else if (markerLine >= 0 && sectionEnd < 0 && holds(text, kSectionTag)) {
            sectionEnd = line - 1;
        }
    }
    // A section the routine doesn't have yet goes behind the existing ones, but above an error
    // handler that has lines of its own, so that its moves don't become part of the handler.
    if (markerLine < 0)
        return errorLine >= 0 && errorLine < last - 1 ? errorLine : last;
    if (sectionEnd < 0)
        sectionEnd = last - 1;
    if (errorLine > markerLine && errorLine <= sectionEnd)
        sectionEnd = errorLine - 1;
    m_text.DeleteLines(markerLine, sectionEnd);
    return markerLine;
}

int PathSectionWriter::IsFirstWizardSection(const std::string& routineName, const std::string& section) const
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return 1;
    for (int line = routine->GetFirstLine() + 1; line < routine->GetLastLine(); ++line) {
        const std::string text = m_document.GetLine(line);
        // The first marker of any section decides. A routine without markers, like a missing one,
        // answers 1, because the new section will be its first.
        if (holds(text, kSectionTag))
            return holds(text, FormatWizardSectionMarker(section)) ? 1 : 0;
    }
    return 1;
}

int PathSectionWriter::IsLastWizardSection(const std::string& routineName, const std::string& section) const
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return 1;
    const std::string marker = FormatWizardSectionMarker(section);
    bool found = false;
    for (int line = routine->GetFirstLine() + 1; line < routine->GetLastLine(); ++line) {
        const std::string text = m_document.GetLine(line);
        // The order of these checks matters: a section's own marker also contains the general tag,
        // so the repeated marker is tested before the tag, and found is set last so that the
        // section's first marker isn't taken for a later section. A section that isn't in the
        // routine answers 1, since it will be added behind the others.
        if (found && holds(text, marker)) {
            showError("Can't add section [" + section + "] to routine [" + routineName + "]. The section exists twice.");
            return 0;
        }
        if (found && holds(text, kSectionTag))
            return 0;
        found = found || holds(text, marker);
    }
    return 1;
}

int PathSectionWriter::WriteRoutineHeader(const std::string& routineName, const std::string& section,
                                          const std::string& text)
{
    const CLomar_Program& program = m_document.GetProgram();
    const std::string markerLine = "    " + FormatWizardSectionMarker(section) + "\r\n";
    if (program.FindRoutine(routineName) != nullptr) {
        const int line = PrepareWizardSection(routineName, section);
        // Marker and text go in one insertion, so that a failing control leaves no half section behind.
        return line < 0 ? 0 : m_text.InsertTextAt(0, line, markerLine + text);
    }
    if (program.GetModuleCount() == 0)
        return 0;
    // NewRoutine writes the marker itself, so only the insertion into an existing routine puts it
    // in front of the text.
    return m_text.insertParsedLines(program.GetModuleAt(0)->GetFirstRoutineLine(),
                                    PathGeneration::NewRoutine(routineName, section, text));
}

void PathSectionWriter::WritePathSyncCode(const std::string& tool, double distance, const std::string& call)
{
    const CLomar_Program& program = m_document.GetProgram();
    if (const CLomar_Routine* main = program.FindRoutine(kMainRoutine)) {
        const std::pair<const char*, double> raises[] = {{"ProceedCC", kProceedBehind}, {"MoveCCPos", kMoveCCBehind}};
        for (const auto& [keyword, behind] : raises) {
            // An existing main only has its distances raised, never lowered, so a longer path that
            // it already serves stays covered. For a path distance of 1500, a ProceedCC at 1200
            // becomes 1600 and a MoveCCPos at 1200 becomes 1700, while a value of 1500 or more
            // stays as it is.
            auto* instruction = dynamic_cast<CLomar_SetCCStart*>(main->FindInstruction(0, keyword));
            if (instruction == nullptr || instruction->GetDistance() >= distance)
                continue;
            instruction->SetDistance(distance + behind);
            instruction->UpdateArguments();
            m_document.NotifyModify(instruction->GetLine(), HintOrigin::model);
        }
        return;
    }
    if (program.GetModuleCount() == 0)
        return;
    // Without a main routine one is written whole, with the path call between WaitSensor and
    // DropSensor. Its first move uses pStart by name, which is why the sync targets are written
    // before this step.
    CLomar_PaintL start;
    start.SetToPoint("pStart", CLomar_Move::kToPoint);
    start.SetTool(tool);
    CLomar_ProceedCC proceed;
    proceed.SetDistance(distance + kProceedBehind);
    CLomar_MoveCCPos moveTo;
    moveTo.SetDistance(distance + kMoveCCBehind);
    std::string text = "  PROC main()\r\n";
    text += "    " + start.Format() + ";\r\n";
    text += std::string("    WaitSensor ") + kSyncUnit + ";\r\n";
    text += "    " + call + ";\r\n";
    text += "    " + proceed.Format() + ";\r\n";
    text += "    " + moveTo.Format() + ";\r\n";
    text += std::string("    DropSensor ") + kSyncUnit + ";\r\n";
    if (PathGeneration::IsCollisionMachine(m_document.m_nMachineType))
        text += "  ERROR(ERR_PHCELL_COLL)\r\n    if ERRNO = ERR_PHCELL_COLL retry;\r\n";
    text += "  ENDPROC\r\n\r\n";
    m_text.insertParsedLines(program.GetModuleAt(0)->GetFirstRoutineLine(), text);
}

int PathSectionWriter::WritePathSection(const PathSection& write)
{
    // Switched off so that the edits below don't each update the scene. The function has no return
    // before the flag is set back; an early exit added in between would leave the document without
    // scene updates.
    m_document.m_bSceneUpdate = 0;
    int written = 0;
    // A new routine is its first and last section.
    int first = 1;
    int last = 1;
    if (joinsDeclarations(write)) {
        written = InsertDeclarations(write.moduleName, write.declarations +
                                                           PathGeneration::NewRoutine(write.pathName, write.input, write.text));
    } else {
        // Declarations go in ahead of the routine text that names them. The answer is ignored
        // because 0 also means that there was nothing to declare, as with inline targets.
        InsertDeclarations(write.moduleName, write.declarations);
        first = IsFirstWizardSection(write.pathName, write.input);
        last = IsLastWizardSection(write.pathName, write.input);
        // The old move to pEnd closes the path. If this section is added behind the others, that
        // move would end up in the middle of the path, so it goes before the new text is placed;
        // writeSyncTargets adds the new one.
        if (write.syncTargets && last)
            deleteOldPathEnd(write.pathName);
        written = WriteRoutineHeader(write.pathName, write.input, write.text);
    }
    if (written && write.syncTargets)
        writeSyncTargets(write, first != 0, last != 0);
    // This comes after the sync moves because both branches delete unused targets, and pStart and
    // pEnd count as used only once a move names them. writeCollisionHandler does that deletion
    // itself, hence the else.
    if (written && write.collisionHandler && (last || !write.handlerOnlyWhenLast))
        writeCollisionHandler(write.pathName);
    else if (written && write.deleteUnusedTargets)
        m_document.DeleteUnusedRobtargets();
    if (written && write.syncTargets && last)
        WritePathSyncCode(write.start.tool, write.syncDistance, write.pathName);
    // Every step kept the model up to the text; the scene, not updated meanwhile, is built once to show the path.
    m_document.m_bSceneUpdate = 1;
    // From here on the steps run even when written is 0, since the declarations or the removal of
    // the old path end may already have changed the text.
    m_document.DropPreparedLines();
    m_document.NotifyItem(CHint::kSyncAll, HintOrigin::document, nullptr, "");
    m_text.MarkModified();
    return written;
}

std::string PathSectionWriter::GetPathParameterComment(const std::string& pathName, const std::string& input,
                                                       bool inSection) const
{
    const CLomar_Routine* path = m_document.GetProgram().FindRoutine(pathName);
    if (pathName.empty() || path == nullptr || kvtext::AsciiText::EqualNoCase(pathName, input))
        return {};
    // Without sections the parameter comment is the line below PROC; with them it is the line
    // below the section's marker. The line is returned as it stands, and an empty string means
    // that no path or marker was found, or that the path is its own input.
    if (!inSection)
        return m_document.GetLine(path->GetFirstLine() + 1);
    const std::string marker = FormatWizardSectionMarker(input);
    for (int line = path->GetFirstLine() + 1; line < path->GetLastLine(); ++line)
        if (m_document.GetLine(line).find(marker) != std::string::npos)
            return m_document.GetLine(line + 1);
    return {};
}

bool PathSectionWriter::IsFreeForPath(const std::string& pathName) const
{
    const CLomar_Item* existing = pathName.empty() ? nullptr : m_document.GetProgram().FindItem(pathName);
    // An existing routine is no conflict, because a path can be written into it as a new or
    // replaced section. An empty name passes too, without a message.
    if (existing == nullptr || existing->GetType() == LomarItemType::kRoutine)
        return true;
    platform::PromptService::current().messageBox(
        "Object '" + pathName + "' already exists. Please use a different name.", "Error", MB_OK | MB_ICONERROR);
    return false;
}

std::string PathSectionWriter::DeclareTarget(CLomar_PaintL& move, const CLomarRobtarget& target, bool inlinePoint,
                                             const std::string& pattern, int& nextNumber)
{
    // An inline target travels in the move itself and needs no declaration. Otherwise the move
    // only holds a name, and the caller must add the returned line to the section's declarations
    // and pass the same nextNumber to the next call.
    if (inlinePoint) {
        move.SetToPoint(target.Format(), CLomar_Move::kToPoint);
        return {};
    }
    // The numbers count up, so the names of one generation differ without entering the model before their
    // lines, which the model takes as prepared here when they are inserted.
    const std::string name = m_document.FreeRobtargetName(pattern, &nextNumber);
    move.SetToPoint(name, CLomar_Move::kToPoint);
    return m_document.PrepareRobtargetLine("  ", name, target) + "\r\n";
}

void PathSectionWriter::CommentRoutineBody(const CLomar_Routine& routine)
{
    std::string body;
    // PROC and ENDPROC stay, and the lines between them each get a "!", including those that are
    // comments already. The body is collected completely before the text changes, so the line
    // numbers hold during the loop.
    for (int line = routine.GetFirstLine() + 1; line < routine.GetLastLine(); ++line)
        body += "!" + m_document.GetLine(line) + "\r\n";
    m_text.replaceLines(routine.GetFirstLine() + 1, routine.GetLastLine(), body);
}

// The declaration of a synchronisation target (pStart, pEnd) holds the value; false when it cannot.
bool PathSectionWriter::writeSyncTarget(const std::string& name, const CLomarRobtarget& value,
                                        const std::string& moduleName)
{
    CLomar_Program& program = m_document.GetProgram();
    if (auto* declared = dynamic_cast<CLomar_Robtarget*>(program.FindData(name))) {
        declared->GetValue() = value;
        // The assignment also replaces the name held in the value, so the declaration's own name
        // is set again before the text is rebuilt.
        declared->GetValue().SetName(name);
        declared->UpdateValueText();
        m_document.NotifyModify(declared->GetLine(), HintOrigin::model);
        return true;
    }
    const CLomar_Module* module = program.FindModule(moduleName);
    // Data of that name was no robtarget, or there was none. A name held by some other item can't
    // be declared a second time, so the write is refused.
    if (program.FindItem(name) != nullptr || module == nullptr)
        return false;
    CLomar_Robtarget declaration;
    declaration.SetName(name);
    declaration.GetValue() = value;
    declaration.GetValue().SetName(name);
    declaration.UpdateValueText();
    m_text.InsertTextAt(0, module->GetFirstLine() + 1, "  " + declaration.Format() + ";\r\n");
    // The insertion has the text parsed again, so success is judged by whether the model now knows
    // the target, not by the control's answer.
    return dynamic_cast<CLomar_Robtarget*>(program.FindData(name)) != nullptr;
}

void PathSectionWriter::insertSyncMove(const std::string& target, const std::string& tool, const std::string& zone,
                                       int line, bool synchronised)
{
    std::unique_ptr<CLomar_PaintL> move = PathGeneration::NewPaintMove(synchronised);
    move->SetToPoint(target, CLomar_Move::kToPoint);
    move->SetSpeed(PathGeneration::kPathSpeed);
    move->SetZone(zone);
    move->SetTool(tool);
    m_text.InsertTextAt(0, line, PathGeneration::Line(*move));
}

void PathSectionWriter::writeSyncTargets(const PathSection& write, bool first, bool last)
{
    if (first) {
        if (!writeSyncTarget("pStart", write.start.value, write.moduleName))
            return;
        // Three lines below PROC: with PROC at 40, the marker is at 41 and the section's first
        // text line, where the parameter comment is looked for, at 42, so the move goes in at 43.
        // The routine is looked up only now because declaring pStart may have pushed it down a
        // line.
        if (const CLomar_Routine* path = m_document.GetProgram().FindRoutine(write.pathName))
            insertSyncMove("pStart", write.start.tool, write.zone, path->GetFirstLine() + 3, write.syncMoves);
    }
    if (last) {
        if (!writeSyncTarget("pEnd", write.end.value, write.moduleName))
            return;
        // Inserting before the handler, or before ENDPROC when there is none, makes this the last
        // move of the normal run.
        if (const CLomar_Routine* path = m_document.GetProgram().FindRoutine(write.pathName))
            insertSyncMove("pEnd", write.end.tool, write.zone, GetErrorHandlerLine(path), write.syncMoves);
    }
}

void PathSectionWriter::deleteOldPathEnd(const std::string& routineName)
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    const CLomar_Move* last = routine && routine->GetMoveCount() > 0
                                  ? routine->GetMoveAt(routine->GetMoveCount() - 1) : nullptr;
    if (last == nullptr || !kvtext::AsciiText::EqualNoCase(last->GetToPointText(), "pEnd"))
        return;
    m_text.DeleteProgramLine(last->GetLine());
    // The section is placed next by the model's line numbers, which must match the shortened text.
    m_document.ParseAll(HintOrigin::document);
}

void PathSectionWriter::writeCollisionHandler(const std::string& routineName)
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    // A handler that is already there is kept, whatever it does, so writing further sections
    // doesn't stack up handlers.
    if (routine != nullptr && !HasErrorHandler(routine))
        m_text.InsertTextAt(0, routine->GetLastLine(), kCollisionHandler);
    m_document.DeleteUnusedRobtargets();
}

// A new routine goes before the first module's first routine, where that module's declarations go too unless a
// blank line stands above it: then both are one change of the text, and one step to undo.
bool PathSectionWriter::joinsDeclarations(const PathSection& write) const
{
    const CLomar_Program& program = m_document.GetProgram();
    const CLomar_Module* module = program.FindModule(write.moduleName);
    // The pointer comparison makes sure that the declarations belong to the module whose first
    // routine marks the insertion line; for another module the two places lie apart.
    return program.FindRoutine(write.pathName) == nullptr && module != nullptr && module == program.GetModuleAt(0) &&
           pathDeclarationLine(*module) == module->GetFirstRoutineLine();
}

int PathSectionWriter::pathDeclarationLine(const CLomar_Module& module) const
{
    const int line = module.GetFirstRoutineLine();
    // Keeps the blank line between declarations and routines: with the first routine at 30 and a
    // blank line at 29, declarations go in at 29 and the blank line stays below them. The test for
    // line > 0 avoids asking for line -1.
    return line > 0 && m_document.GetLine(line - 1).find_first_not_of(" \t") == std::string::npos ? line - 1 : line;
}

int PathSectionWriter::InsertDeclarations(const std::string& moduleName, const std::string& declarations)
{
    const CLomar_Module* module = m_document.GetProgram().FindModule(moduleName);
    if (declarations.empty() || module == nullptr)
        return 0;
    const int insertLine = pathDeclarationLine(*module);
    // Data still without a line would stand beside the same names read from the inserted text, so
    // it is removed from the model first.
    forgetUnplacedDeclarations(moduleName);
    return m_text.insertParsedLines(insertLine, declarations);
}

void PathSectionWriter::forgetUnplacedDeclarations(const std::string& moduleName)
{
    CLomar_Module* module = m_document.GetProgram().FindModule(moduleName);
    if (module == nullptr)
        return;
    // The names are collected before deleting, because DeleteData would shift the indexes the loop
    // walks over.
    std::vector<std::string> names;
    for (int index = 0; index < module->GetDataCount(); ++index)
        if (module->GetDataAt(index)->GetLine() < 0)
            names.push_back(module->GetDataAt(index)->GetName());
    for (const std::string& name : names)
        module->DeleteData(name);
}

} // namespace kelvane
