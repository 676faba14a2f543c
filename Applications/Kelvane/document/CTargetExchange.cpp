/*
 * Exchanges one work object or tool for another in all routines of a program. An exchange is
 * checked as a whole first; then the routines are changed one by one, by name, inside one undo
 * group with scene updates off, and the document is parsed once at the end. ExchangeToolData also
 * keeps brush changes at their place on the path: for each routine it records them as shares of
 * their segments, changes the movements, and puts the changes back at the same shares of the new
 * segments. The other exchanges change the movements alone.
 */
#include "Applications/Kelvane/document/CTargetExchange.h"

#include "Applications/Kelvane/document/CDlgChangeData.h"
#include "Applications/Kelvane/document/CEventRepresentator.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CRobtarget_ExchangeTool.h"
#include "Applications/Kelvane/scene/CRobtarget_ExchangeWObj.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>

namespace kelvane {

namespace {

constexpr const char* builtInWObj = "wobj0";
constexpr const char* builtInTool = "tool0";
constexpr const char* noWorkObjectsMessage = "No workobjects defined in this file.";
constexpr const char* noToolsMessage = "No tools defined in this file.";
constexpr const char* warningCaption = "Warning";
// A segment shorter than this along an axis gives no share to place a change by; the change stays.
constexpr double shortestExtent = 1e-9;

// The built-in name is added last. acceptExchange and askExchange count on it: a list with fewer
// than two names has nothing to exchange with.
std::vector<std::string> declaredNames(const CLomar_Program& program, const char* typeName, const char* builtIn)
{
    std::vector<std::string> names;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int index = 0; index < module.CountDataOfType(typeName); ++index)
            names.push_back(module.GetDataOfTypeAt(typeName, index)->GetName());
    }
    CKelvaneDoc::AddUniqueName(names, builtIn);
    return names;
}

bool hasRoutines(const CLomar_Program& program)
{
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        if (program.GetModuleAt(moduleIndex)->GetRoutineCount() > 0)
            return true;
    }
    return false;
}

// recordRoutineEvents casts to CLomar_PaintL without a check on the strength of this answer, so a
// type added here must derive from that class.
bool isPaintLine(const CLomar_Move& move)
{
    return move.GetType() == LomarItemType::kPaintL || move.GetType() == LomarItemType::kPaintLSync;
}

// The synchronised paint line has no work object: its target counts as stored.
kvmath::CVector3 worldTarget(const CLomar_Program& program, const CLomar_Move& move)
{
    if (move.GetType() == LomarItemType::kPaintLSync)
        return LomarTargetMatrix::Position(move.GetToPoint(program, CLomar_Move::kToPoint));
    return LomarTargetMatrix::Position(move.GetToPointInWorld(program));
}

// Start o and vector w of the segment from the previous world target to the move's, in its work object.
struct Segment {
    kvmath::CVector3 start;
    kvmath::CVector3 vector;
};

Segment segmentOf(const CLomar_Program& program, const CLomar_Move& move, const kvmath::CVector3& previousTarget)
{
    kvmath::CTransformationMatrix frame;
    if (const CLomarWobjData* wobj = move.GetWObjValue(program))
        frame = LomarTargetMatrix::FromWObj(*wobj);
    // Both ends are brought into the move's work object, since trigger and event positions are
    // compared with them there. With a frame shifted by 100 along x and not turned, world targets
    // at x 300 and 500 give a start of 200 and a vector of 200. Without a work object value the
    // default matrix is used.
    const kvmath::CTransformationMatrix inverse = frame.GetInverse();
    const kvmath::CVector3 start = inverse.TransformPoint(previousTarget);
    return {start, inverse.TransformPoint(worldTarget(program, move)) - start};
}

kvmath::CVector3 axisVector(int axis)
{
    // An axis outside 0 to 2 gives the zero vector, for which fractionOf finds no extent.
    return kvmath::CVector3(axis == 0 ? 1 : 0, axis == 1 ? 1 : 0, axis == 2 ? 1 : 0);
}

// The share of the segment at which the position lies along the axis; none for a segment without extent.
bool fractionOf(const Segment& segment, int axis, double position, double& fraction)
{
    // With start 200, vector 200 and position 250 the share is 0.25. A segment running backwards
    // works the same way: start 400, vector -200 and position 350 also give 0.25. Positions beyond
    // the ends give shares below 0 or above 1, which are kept as they are.
    const double extent = axisVector(axis).Dot(segment.vector);
    if (std::fabs(extent) < shortestExtent)
        return false;
    fraction = (position - axisVector(axis).Dot(segment.start)) / extent;
    return true;
}

// Taken before any change: a change notification may rebuild the model's routines.
std::vector<std::string> routineNames(const CLomar_Program& program)
{
    std::vector<std::string> routines;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        for (int index = 0; index < program.GetRoutineCount(moduleIndex); ++index)
            routines.push_back(program.GetRoutineName(moduleIndex, index));
    }
    return routines;
}

} // namespace

CTargetExchange::CTargetExchange(CInventorLomarDocument& document) : m_document(document)
{
}

std::vector<std::string> CTargetExchange::GetWorkObjectNames() const
{
    return declaredNames(m_document.GetProgram(), "wobjdata", builtInWObj);
}

std::vector<std::string> CTargetExchange::GetToolNames() const
{
    return declaredNames(m_document.GetProgram(), "Tooldata", builtInTool);
}

bool CTargetExchange::acceptExchange(const CRobtarget_Exchange& exchange, const std::vector<std::string>& names,
                                     const char* noFramesMessage)
{
    // A program without routines is turned down silently, as are two equal names further down; the
    // other refusals show a box.
    if (!hasRoutines(m_document.GetProgram()))
        return false;
    platform::PromptService& prompts = platform::PromptService::current();
    if (names.size() < 2) {
        prompts.messageBox(noFramesMessage, warningCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Names that differ in case alone count as equal, so tool1 to TOOL1 changes nothing.
    if (kvtext::AsciiText::EqualNoCase(exchange.m_strFrom, exchange.m_strTo))
        return false;
    // An empty text means no objection. The check comes before the first change, so a refused
    // exchange leaves the program untouched.
    const std::string refusal = exchange.CheckProgram(m_document.GetProgram());
    if (!refusal.empty()) {
        prompts.messageBox(refusal, warningCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CTargetExchange::modifyAllRoutines(CRobtarget_Modifier& modifier)
{
    // Lives until the end of the method, so it spans the changes of all routines and the parse
    // that follows them.
    const TextUndoGroup undoStep(m_document);
    // The flag is saved and put back rather than set to 1, so that a caller who had already
    // switched it off finds it still off.
    const unsigned char sceneUpdate = m_document.m_bSceneUpdate;
    m_document.m_bSceneUpdate = 0;
    for (const std::string& routine : routineNames(m_document.GetProgram()))
        m_document.ModifyRoutineRobtargets(routine, modifier);
    // Restored before ParseAll, which therefore runs under the caller's setting.
    m_document.m_bSceneUpdate = sceneUpdate;
    m_document.ParseAll(HintOrigin::document);
}

std::optional<std::pair<std::string, std::string>>
CTargetExchange::askExchange(const std::vector<std::string>& names, const char* noFramesMessage, const char* caption,
                             const char* newLabel, const char* oldLabel)
{
    // Asks the same two questions as acceptExchange, so that no dialog opens when there is nothing
    // to choose. acceptExchange asks them again because the exchange methods can also be called
    // without the dialog.
    if (!hasRoutines(m_document.GetProgram()))
        return std::nullopt;
    if (names.size() < 2) {
        platform::PromptService::current().messageBox(noFramesMessage, warningCaption, MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    // The dialog shows text as the prompts do (UTF-8); the program's names are in its code page.
    CDlgChangeData dialog;
    for (const std::string& name : names)
        dialog.m_lstNames.push_back(platform::CodePage::ansiToUtf8(name));
    dialog.m_strCaption = caption;
    dialog.m_strNewLabel = newLabel;
    dialog.m_strOldLabel = oldLabel;
    // A cancelled dialog gives no names, and the callers then change nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The old name comes first and the new one second, the reverse of the label parameters; the
    // callers pass them on in that order. Both return to the program's code page, in which its
    // names are compared.
    return std::pair(platform::CodePage::utf8ToAnsi(dialog.m_strOld), platform::CodePage::utf8ToAnsi(dialog.m_strNew));
}

void CTargetExchange::OnChangeWorkobject()
{
    const auto names =
        askExchange(GetWorkObjectNames(), noWorkObjectsMessage, "Exchange Workobject", "New Workobject:", "Old Workobject:");
    if (names)
        ExchangeWorkObject(names->first, names->second);
}

void CTargetExchange::OnChangeTool()
{
    const auto names = askExchange(GetToolNames(), noToolsMessage, "Exchange Tool", "New Tool:", "Old Tool:");
    if (names)
        ExchangeToolData(names->first, names->second);
}

void CTargetExchange::ExchangeWorkObject(const std::string& oldName, const std::string& newName)
{
    CRobtarget_ExchangeWObj exchange;
    exchange.m_strFrom = oldName;
    exchange.m_strTo = newName;
    if (acceptExchange(exchange, GetWorkObjectNames(), noWorkObjectsMessage))
        modifyAllRoutines(exchange);
}

void CTargetExchange::ExchangeToolData(const std::string& oldName, const std::string& newName)
{
    CRobtarget_ExchangeTool exchange;
    exchange.m_strFrom = oldName;
    exchange.m_strTo = newName;
    if (!acceptExchange(exchange, GetToolNames(), noToolsMessage))
        return;
    // The same frame as in modifyAllRoutines, with a loop of its own because each routine's
    // changes have to be recorded before its movements change and replaced after.
    const TextUndoGroup undoStep(m_document);
    const unsigned char sceneUpdate = m_document.m_bSceneUpdate;
    m_document.m_bSceneUpdate = 0;
    // Carried from one routine to the next. A routine's first movement measures its segment from
    // it but records nothing; from the second movement on it holds a target of the same routine.
    kvmath::CVector3 previousTarget;
    for (const std::string& routine : routineNames(m_document.GetProgram()))
        exchangeRoutineTool(routine, exchange, previousTarget);
    m_document.m_bSceneUpdate = sceneUpdate;
    m_document.ParseAll(HintOrigin::document);
}

void CTargetExchange::ExchangeProgramTool(bool toTool0)
{
    std::string tool;
    const CLomar_Program& program = m_document.GetProgram();
    // Takes the first tool declared in the last module that declares any. If module A has t1, B
    // has t2 and t3, and C has none, the tool is t2.
    for (int moduleIndex = program.GetModuleCount() - 1; moduleIndex >= 0 && tool.empty(); --moduleIndex) {
        if (const CLomar_Data* declaration = program.GetModuleAt(moduleIndex)->GetDataOfTypeAt("tooldata", 0))
            tool = declaration->GetName();
    }
    if (tool.empty())
        return;
    CRobtarget_ExchangeTool exchange;
    exchange.m_strFrom = toTool0 ? tool : builtInTool;
    exchange.m_strTo = toTool0 ? builtInTool : tool;
    // A refusal stays silent here, with no box as in acceptExchange.
    if (exchange.CheckProgram(program).empty())
        modifyAllRoutines(exchange);
}

void CTargetExchange::exchangeRoutineTool(const std::string& routineName, CRobtarget_Modifier& exchange,
                                          kvmath::CVector3& previousTarget)
{
    // Looked up by name for each routine, because changes to an earlier one may have rebuilt the
    // model and left older pointers invalid.
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    if (!routine || routine->GetMoveCount() == 0)
        return;
    std::vector<CEventRepresentator> placements;
    // Has to run before the movements change, while the positions still fit the old segments. What
    // it records are movement indexes, slots and line numbers, not pointers, so it outlives a
    // rebuilt model; it does rely on the modifier adding or removing no lines or movements.
    recordRoutineEvents(routineName, previousTarget, placements);
    m_document.ModifyRoutineRobtargets(routineName, exchange);
    for (const CEventRepresentator& placement : placements)
        replaceEvent(routineName, placement);
}

// Changes on the first movement of a routine have no segment to be placed on, and changes on a segment without
// extent along their axis no share of it: neither is recorded, so both stay where they are.
void CTargetExchange::recordRoutineEvents(const std::string& routineName, kvmath::CVector3& previousTarget,
                                          std::vector<CEventRepresentator>& placements)
{
    const CLomar_Program& program = m_document.GetProgram();
    const CLomar_Routine& routine = *program.FindRoutine(routineName);
    // Brush instructions wait here for the next paint line, whose segment they are measured on.
    // Movements of other kinds in between leave them waiting, and those after the last paint line
    // are not recorded.
    std::vector<const CLomar_SetBrush*> queue;
    int moveIndex = -1;
    for (int index = 0; index < routine.GetInstructionCount(); ++index) {
        const CLomar_Instruction& instruction = *routine.GetInstructionAt(index);
        const auto* move = dynamic_cast<const CLomar_Move*>(&instruction);
        if (!move) {
            const auto* setBrush = dynamic_cast<const CLomar_SetBrush*>(&instruction);
            // Axes 0 to 2 are x, y and z; a trigger with another axis value has no position along
            // the segment to carry over.
            if (setBrush && setBrush->GetTriggerAxis() >= 0 && setBrush->GetTriggerAxis() <= 2)
                queue.push_back(setBrush);
            continue;
        }
        // Movements of every kind count, not just paint lines, because replaceEvent hands this
        // index to GetMoveAt.
        ++moveIndex;
        // Measured before previousTarget moves on; the other way round, start and end would be the
        // same point and the vector zero.
        const Segment segment = segmentOf(program, *move, previousTarget);
        previousTarget = worldTarget(program, *move);
        if (!isPaintLine(*move))
            continue;
        const auto& paint = static_cast<const CLomar_PaintL&>(*move);
        for (int slot = 0; moveIndex > 0 && slot < CLomar_PaintL::kEventSlots; ++slot) {
            const std::unique_ptr<CLomarEventData> event = paint.GetEventValue(slot, &program);
            // Only an event held in the movement itself is recorded, since replaceEvent writes the
            // new position back into that slot.
            if (!event || !paint.IsEventInlineOrEmpty(slot))
                continue;
            // A negative line marks an event in a slot: -1 while nothing is recorded yet, -2 after
            // one placement. replaceEvent looks at the sign alone, as real line numbers are taken
            // to be 0 or more.
            CEventRepresentator placement{.m_nLine = -static_cast<int>(placements.size()) - 1,
                                          .m_nMovement = moveIndex,
                                          .m_nBrush = event->GetBrushNo().GetInt(),
                                          .m_nSlot = slot,
                                          .m_nAxis = event->GetEventAxis().GetInt()};
            if (placement.m_nAxis >= 0 && placement.m_nAxis <= 2 &&
                fractionOf(segment, placement.m_nAxis, event->GetEventPos().GetValue(), placement.m_dFraction))
                placements.push_back(placement);
        }
        // Goes from the last waiting instruction back to the first; replaceEvent finds each again
        // by its line, so it does not depend on this order.
        for (auto queued = queue.rbegin(); moveIndex > 0 && queued != queue.rend(); ++queued) {
            CEventRepresentator placement{.m_nLine = (*queued)->GetLine(),
                                          .m_nMovement = moveIndex,
                                          .m_nBrush = (*queued)->GetBrushNumber(),
                                          .m_nApplicator = (*queued)->GetApplicator(),
                                          .m_nAxis = (*queued)->GetTriggerAxis()};
            if (fractionOf(segment, placement.m_nAxis, (*queued)->GetTriggerPosition(), placement.m_dFraction))
                placements.push_back(placement);
        }
        // Also emptied after a paint line that is the routine's first movement, where nothing was
        // recorded; otherwise its instructions would be measured on a later segment they do not
        // belong to.
        queue.clear();
    }
}

void CTargetExchange::replaceEvent(const std::string& routineName, const CEventRepresentator& placement)
{
    CLomar_Program& program = m_document.GetProgram();
    // Routine and movements are fetched anew for each placement, as the notification for the one
    // before may have rebuilt them.
    const CLomar_Routine* routine = program.FindRoutine(routineName);
    CLomar_Move* move = routine ? routine->GetMoveAt(placement.m_nMovement) : nullptr;
    const CLomar_Move* previous = routine ? routine->GetMoveAt(placement.m_nMovement - 1) : nullptr;
    if (!move || !previous)
        return;
    // Measured on the changed movements, with both targets as they are after the exchange. A
    // change recorded at share 0.25 goes to 400 on a new segment with start 300 and vector 400
    // along its axis.
    const Segment segment = segmentOf(program, *move, worldTarget(program, *previous));
    const double position = axisVector(placement.m_nAxis).Dot(segment.start + segment.vector * placement.m_dFraction);
    if (placement.m_nLine >= 0) {
        // If the line no longer holds a brush instruction, the change is left alone.
        auto* setBrush = dynamic_cast<CLomar_SetBrush*>(routine->FindInstructionByLine(placement.m_nLine));
        if (!setBrush)
            return;
        // The position is set first, then the arguments are updated, and the document hears of the
        // line last, when the instruction is complete.
        setBrush->SetTriggerPosition(position);
        setBrush->UpdateArguments();
        m_document.NotifyModify(placement.m_nLine, HintOrigin::model);
        return;
    }
    auto* paint = dynamic_cast<CLomar_PaintL*>(move);
    std::unique_ptr<CLomarEventData> event = paint ? paint->GetEventValue(placement.m_nSlot, &program) : nullptr;
    if (!event)
        return;
    // The event is an object of its own, so the new position reaches the movement only through
    // SetEventValue.
    event->SetEventPos(CLomarNum(position));
    paint->SetEventValue(placement.m_nSlot, *event, &program);
    paint->UpdatePointText();
    m_document.NotifyModify(move->GetLine(), HintOrigin::model);
}

} // namespace kelvane
