// The document operations the path generators build on: reversed paint routines, error handlers, speed lines,
// wizard sections and the synchronisation routine "main".

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_MoveCCPos.h"
#include "Shared/LomarModel/CLomar_ProceedCC.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// The fixed beginning of a section marker line. Searching for it alone finds the marker of
// whichever section, which is how the scans below notice that one section ends and the next
// begins.
const char* const kSectionTag = "! Wizard [";
const char* const kSyncUnit = "CSync";
const char* const kMainRoutine = "main";
// The sync routine starts the colour change this far behind the path's end, and moves to its position further on.
constexpr double kProceedBehind = 100.0;
constexpr double kMoveCCBehind = 200.0;

// Only ASCII letters change and the length stays the same, so a position found in the result is
// also the position in the original text.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The lower-cased word stands in the line's code, not in its comment.
bool holdsBeforeComment(const std::string& line, const char* word)
{
    // The word must be given in lower case, because only the line is folded here.
    const std::string lower = lowerCase(line);
    const std::size_t at = lower.find(word);
    // In a line without a comment find('!') gives npos, which is larger than any position, so the
    // word counts.
    return at != std::string::npos && at < lower.find('!');
}

// Case matters here and comments are searched too, which the section markers need, being comments
// themselves.
bool holds(const std::string& line, const std::string& text)
{
    return line.find(text) != std::string::npos;
}

bool isPaintMove(const CLomar_Move* move)
{
    // Null is accepted so that the result of a dynamic_cast can be passed in directly.
    return move != nullptr &&
           (move->GetType() == LomarItemType::kPaintL || move->GetType() == LomarItemType::kPaintLSync);
}

void showError(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONERROR);
}

// One reversed move: the forward move's events, last first, each with the brush that was active before it.
void addReversedEvents(CLomar_Routine& reversed, CLomar_PaintL& move, const CLomar_Routine& routine,
                       const CLomar_PaintL& forward, int moveIndex, int defaultBrush)
{
    // Driving backwards, the stretch before an event needs the brush that was active there on the
    // way forward. With brush 3 before the move and events setting 5, 7 and 9, the reversed events
    // come in the order third, second, first and set 7, 5 and 3.
    for (int event = forward.GetLinkedEventCount() - 1; event >= 0; --event) {
        std::unique_ptr<CLomarEventData> value = forward.GetLinkedEventData(event);
        if (!value)
            continue;
        const int brush = CKelvaneDoc::GetPreviousEventBrush(routine, moveIndex, event, defaultBrush);
        value->SetBrushNo(CLomarNum(brush));
        // A non-zero fifth value marks an event that came from a triggered SetBrush. It becomes an
        // instruction of the routine again and is then linked to the move. The reference is taken
        // first because the unique_ptr is empty once it has been handed over.
        if (value->GetFifth().GetValue() != 0.0) {
            auto setBrush = std::make_unique<CLomar_SetBrush>();
            setBrush->SetTriggerAxis(static_cast<int>(std::floor(value->GetEventAxis().GetValue())));
            setBrush->SetBrushNumber(brush);
            setBrush->SetTriggerPosition(value->GetEventPos().GetValue());
            setBrush->UpdateArguments();
            CLomar_SetBrush& placed = *setBrush;
            reversed.AddInstruction(std::move(setBrush));
            move.ApplySetBrush(placed);
        } else {
            move.AddEvent(value.get());
        }
    }
}

} // namespace

// Gives a routine with as many moves as the forward one, or null for a missing argument or a
// routine without moves. Reversed move 0 goes to the last forward point and has no events. With n
// moves, reversed move k from 1 on goes to forward point n-1-k and carries the events of forward
// move n-k. WriteContourPatternPath relies on this numbering. Events of forward move 0 are not
// taken over.
std::unique_ptr<CLomar_Routine> CKelvaneDoc::BuildReversedPaintRoutine(const CLomar_Routine* routine,
                                                                       const CLomar_Program* program, int defaultBrush)
{
    if (routine == nullptr || program == nullptr || routine->GetMoveCount() == 0)
        return nullptr;
    const int moveCount = routine->GetMoveCount();
    // The events of all forward moves are collected before the first one is reversed, because
    // GetPreviousEventBrush looks back to earlier moves that the descending loop below has not
    // reached yet.
    for (int index = 0; index < moveCount; ++index)
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(routine->GetMoveAt(index)); isPaintMove(paint))
            paint->CollectLinkedEvents(nullptr);
    auto reversed = std::make_unique<CLomar_Routine>();
    auto first = std::make_unique<CLomar_PaintL>();
    first->TransformToPoint(*program, CLomar_Move::kToPoint,
                            routine->GetMoveAt(moveCount - 1)->GetToPointInWorld(*program));
    reversed->AddMove(std::move(first));
    for (int index = moveCount - 1; index >= 1; --index) {
        // The reversed segment starts where the forward move ended. The point is passed to the
        // event functions because the move joins the routine only after its events are in order.
        const CLomarRobtarget start = routine->GetMoveAt(index)->GetToPointInWorld(*program);
        auto move = std::make_unique<CLomar_PaintL>();
        move->TransformToPoint(*program, CLomar_Move::kToPoint, routine->GetMoveAt(index - 1)->GetToPointInWorld(*program));
        if (auto* forward = dynamic_cast<CLomar_PaintL*>(routine->GetMoveAt(index)); isPaintMove(forward))
            addReversedEvents(*reversed, *move, *routine, *forward, index, defaultBrush);
        move->RenumberEvents(*program, &start, nullptr);
        move->SortLinkedEvents(*program, &start, nullptr);
        move->CollectLinkedEvents(nullptr);
        move->SortPathEvents(*program, &start, nullptr);
        move->UpdatePointText();
        reversed->AddMove(std::move(move));
    }
    return reversed;
}

// Finds the brush set by the event before the given one: in the same move if there is one,
// otherwise the last event of the nearest earlier paint move that has events. For event 0 of move
// 4, with no events in move 3 and three in move 2, this is event 2 of move 2. If nothing is found
// the default applies, but an event whose data can't be obtained counts as brush 0.
int CKelvaneDoc::GetPreviousEventBrush(const CLomar_Routine& routine, int moveIndex, int eventIndex, int defaultBrush)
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

int CKelvaneDoc::GetErrorHandlerLine(const CLomar_Routine* routine) const
{
    if (routine == nullptr)
        return -1;
    int handler = routine->GetLastLine();
    for (int line = routine->GetLastLine(); line > routine->GetFirstLine(); --line)
        if (holdsBeforeComment(GetLine(line), " error("))
            handler = line;
    return handler;
}

bool CKelvaneDoc::HasErrorHandler(const CLomar_Routine* routine) const
{
    // The last line is GetErrorHandlerLine's answer for "no handler", so comparing with it is the
    // whole test.
    return routine != nullptr && GetErrorHandlerLine(routine) != routine->GetLastLine();
}

void CKelvaneDoc::RemoveToolSpeedLines()
{
    if (GetMachineType() == kMachineNonTrackingTop4)
        return;
    bool removed = false;
    for (int line = 0; line < GetLineCount();) {
        const std::string text = GetLine(line);
        // The generated lines set vRoZi; the other speed data name is kept for the lines older programs carry.
        const bool speedLine = holdsBeforeComment(text, "vrozi.v_tcp:=") || holdsBeforeComment(text, "vsito.v_tcp:=");
        // After a deletion the next line has moved up to this index, so the counter stays. If the
        // deletion fails the loop goes on to the next line and still comes to an end.
        if (speedLine && SUCCEEDED(DeleteProgramLine(line))) {
            removed = true;
            continue;
        }
        ++line;
    }
    // The callers go on through the model's moves, which must stand at their lines again.
    if (removed)
        ParseAll(HintOrigin::document);
}

// The closing bracket belongs to the search text: it keeps the marker of section Path1 from
// matching the one of Path10.
std::string CKelvaneDoc::FormatWizardSectionMarker(const std::string& section)
{
    return kSectionTag + section + "]";
}

// Gives the line at which the section's new text is to be inserted, after removing an older
// section of the same name. A negative result means that nothing may be written. The routine is
// scanned to its end before anything is deleted, so a section that exists twice leaves the program
// unchanged.
int CKelvaneDoc::PrepareWizardSection(const std::string& routineName, const std::string& section)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return -1;
    const int first = routine->GetFirstLine();
    const int last = routine->GetLastLine();
    if (first == -1)
        return last - 1;
    int errorLine = -1;
    for (int line = first; line < last; ++line)
        if (holds(GetLine(line), "ERROR("))
            errorLine = line;
    const std::string marker = FormatWizardSectionMarker(section);
    int markerLine = -1;
    int sectionEnd = -1;
    for (int line = first + 1; line < last; ++line) {
        const std::string text = GetLine(line);
        if (holds(text, marker)) {
            if (markerLine >= 0) {
                showError("Can't add section [" + section + "] to routine [" + routineName +
                          "]. The section exists twice.");
                return -1;
            }
            markerLine = line;
        } else if (markerLine >= 0 && sectionEnd < 0 && holds(text, kSectionTag)) {
            // Only the first foreign marker after the own one ends the section; later ones are
            // skipped by the sectionEnd test.
            sectionEnd = line - 1;
        }
    }
    // A new section goes to the handler's line if at least one more line stands between the
    // handler and the routine's last line, otherwise to the last line.
    if (markerLine < 0)
        return errorLine >= 0 && errorLine < last - 1 ? errorLine : last;
    // No marker follows, so the section reaches down to the line above the routine's last one.
    if (sectionEnd < 0)
        sectionEnd = last - 1;
    // The error handler is not part of a section and must survive its replacement. With the marker
    // at 12, the handler at 18 and the routine's last line at 21, the end moves from 20 to 17.
    // After the deletion the handler stands at 12, the line returned for the new text.
    if (errorLine > markerLine && errorLine <= sectionEnd)
        sectionEnd = errorLine - 1;
    DeleteLines(markerLine, sectionEnd);
    return markerLine;
}

// The first marker in the routine decides. An empty name, an unknown routine and a routine without
// markers give 1, since nothing stands before the section there.
int CKelvaneDoc::IsFirstWizardSection(const std::string& routineName, const std::string& section)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return 1;
    for (int line = routine->GetFirstLine() + 1; line < routine->GetLastLine(); ++line) {
        const std::string text = GetLine(line);
        if (holds(text, kSectionTag))
            return holds(text, FormatWizardSectionMarker(section)) ? 1 : 0;
    }
    return 1;
}

// Gives 0 as soon as another marker follows the section's own. A section that isn't in the routine
// yet counts as last.
int CKelvaneDoc::IsLastWizardSection(const std::string& routineName, const std::string& section)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (section.empty() || routine == nullptr)
        return 1;
    const std::string marker = FormatWizardSectionMarker(section);
    bool found = false;
    for (int line = routine->GetFirstLine() + 1; line < routine->GetLastLine(); ++line) {
        const std::string text = GetLine(line);
        // This test must come before the general one, because a second marker of the same section
        // also holds the tag and would end the scan without a message.
        if (found && holds(text, marker)) {
            showError("Can't add section [" + section + "] to routine [" + routineName + "]. The section exists twice.");
            return 0;
        }
        if (found && holds(text, kSectionTag))
            return 0;
        // Set at the end of the pass, so that the section's own marker line is not taken for a
        // following one.
        found = found || holds(text, marker);
    }
    return 1;
}

// Replaces or adds the section in an existing routine; otherwise it puts a new routine in front of
// the others in the first module. Gives 0 if the section is refused or there is no module.
int CKelvaneDoc::WriteRoutineHeader(const std::string& routineName, const std::string& section, const std::string& text)
{
    const std::string markerLine = "    " + FormatWizardSectionMarker(section) + "\r\n";
    if (GetProgram().FindRoutine(routineName) != nullptr) {
        const int line = PrepareWizardSection(routineName, section);
        // Marker and text go in one insertion, so that a failing control leaves no half section behind.
        return line < 0 ? 0 : InsertTextAt(0, line, markerLine + text);
    }
    if (GetProgram().GetModuleCount() == 0)
        return 0;
    return insertParsedLines(GetProgram().GetModuleAt(0)->GetFirstRoutineLine(),
                             PathGeneration::NewRoutine(routineName, section, text));
}

// An existing main keeps its text and only has its distances raised; the tool and the call are
// used only when main is created here.
void CKelvaneDoc::WritePathSyncCode(const std::string& tool, double distance, const std::string& call)
{
    if (const CLomar_Routine* main = GetProgram().FindRoutine(kMainRoutine)) {
        const std::pair<const char*, double> raises[] = {{"ProceedCC", kProceedBehind}, {"MoveCCPos", kMoveCCBehind}};
        for (const auto& [keyword, behind] : raises) {
            auto* instruction = dynamic_cast<CLomar_SetCCStart*>(main->FindInstruction(0, keyword));
            // A distance already beyond the path's end stays, so a shorter path does not lower it.
            // For a path ending at 1500 a ProceedCC at 1550 is kept, while one at 1400 becomes
            // 1600 and a MoveCCPos at 1400 becomes 1700.
            if (instruction == nullptr || instruction->GetDistance() >= distance)
                continue;
            instruction->SetDistance(distance + behind);
            // The arguments must take over the new distance before the line is reported as
            // changed.
            instruction->UpdateArguments();
            NotifyModify(instruction->GetLine(), HintOrigin::model);
        }
        return;
    }
    if (GetProgram().GetModuleCount() == 0)
        return;
    // These instructions never enter the model; they serve to format the lines of the new routine.
    CLomar_PaintL start;
    start.SetToPoint("pStart", CLomar_Move::kToPoint);
    start.SetTool(tool);
    CLomar_ProceedCC proceed;
    proceed.SetDistance(distance + kProceedBehind);
    CLomar_MoveCCPos moveTo;
    moveTo.SetDistance(distance + kMoveCCBehind);
    std::string text = "  PROC main()\r\n";
    text += "    " + start.Format() + ";\r\n";
    // WaitSensor has to come before the path call, since the call's moves follow the conveyor, and
    // DropSensor gives the connection up only after the last conveyor instruction.
    text += std::string("    WaitSensor ") + kSyncUnit + ";\r\n";
    text += "    " + call + ";\r\n";
    text += "    " + proceed.Format() + ";\r\n";
    text += "    " + moveTo.Format() + ";\r\n";
    text += std::string("    DropSensor ") + kSyncUnit + ";\r\n";
    // On these machines the handler repeats the failed instruction after a collision error instead
    // of letting the program stop.
    if (PathGeneration::IsCollisionMachine(GetMachineType()))
        text += "  ERROR(ERR_PHCELL_COLL)\r\n    if ERRNO = ERR_PHCELL_COLL retry;\r\n";
    text += "  ENDPROC\r\n\r\n";
    insertParsedLines(GetProgram().GetModuleAt(0)->GetFirstRoutineLine(), text);
}

} // namespace kelvane
