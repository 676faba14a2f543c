// The program document's operations on the robtargets its movements name: selection, deletion, the names of
// the selected points, new declarations and routine copies.
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_EventData.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kelvane {

namespace {


// Blanks around the whole list are ignored; a text without "|" is one name.
std::vector<std::string> splitNames(const std::string& names)
{
    const std::size_t first = names.find_first_not_of(" \t");
    // A list of nothing but blanks yields no names at all, so the callers' `!list.empty()` loop
    // conditions skip the walk through the program.
    if (first == std::string::npos)
        return {};
    const std::string trimmed = names.substr(first, names.find_last_not_of(" \t") - first + 1);
    std::vector<std::string> list;
    std::size_t start = 0;
    // For "p10|p20" the first bar is at 3, so "p10" is stored and the search resumes at 4; the
    // text after the last bar, "p20", is added behind the loop. Blanks beside an inner bar stay
    // part of the name, and two bars in a row give an empty name.
    for (std::size_t bar = trimmed.find('|'); bar != std::string::npos; bar = trimmed.find('|', start)) {
        list.push_back(trimmed.substr(start, bar - start));
        start = bar + 1;
    }
    list.push_back(trimmed.substr(start));
    return list;
}

bool containsNameNoCase(const std::vector<std::string>& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(),
                       [&name](const std::string& entry) { return kvtext::AsciiText::EqualNoCase(entry, name); });
}

} // namespace

void CKelvaneDoc::MarkModified()
{
    SetModifiedFlag(true);
    UpdateTitle();
}

// The comparison ignores case, so the first spelling met is the one kept. The result is true only
// for a newly added name, which lets CopyRoutine report an undefined point once.
bool CKelvaneDoc::AddUniqueName(std::vector<std::string>& list, const std::string& name)
{
    if (containsNameNoCase(list, name))
        return false;
    list.push_back(name);
    return true;
}

// HasToPoint is used as a count of points, not as a yes or no. With two points the loop index
// itself selects the argument; with a single point index 0 is turned into kToPoint.
int CKelvaneDoc::PointArgumentOf(const CLomar_Move& move, int point)
{
    return move.HasToPoint() == 2 ? point : CLomar_Move::kToPoint;
}

// With `clear` false the matches are added to the present selection. Each matching point is added
// with its own index, so a move with both points listed is added twice, as point 0 and as point 1.
// The node update and the select hint follow even when nothing matched, because clearing alone may
// have changed the selection.
void CKelvaneDoc::SelectMovementsUsing(const std::string& names, bool clear)
{
    if (clear)
        m_SelectionList.RemoveAll();
    const std::vector<std::string> list = splitNames(names);
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; !list.empty() && moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            for (int moveIndex = 0; moveIndex < routine.GetMoveCount(); ++moveIndex) {
                const CLomar_Move& move = *routine.GetMoveAt(moveIndex);
                for (int point = 0; point < move.HasToPoint(); ++point) {
                    if (containsNameNoCase(list, move.GetPointName(PointArgumentOf(move, point))))
                        m_SelectionList.Add(CSelection(module.GetName(), routine.GetName(), moveIndex, point));
                }
            }
        }
    }
    UpdateSelectionNode();
    NotifyItem(CHint::kSelect, HintOrigin::document, nullptr, "");
}

int CKelvaneDoc::DeleteMovementsUsing(const std::string& names)
{
    const std::vector<std::string> list = splitNames(names);
    CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; !list.empty() && moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            // After a deletion the movement that followed takes the deleted one's index.
            for (int moveIndex = 0; moveIndex < routine.GetMoveCount();) {
                const CLomar_Move& move = *routine.GetMoveAt(moveIndex);
                // The matches of all points are gathered first, so a move that names two listed
                // points is still passed to DeleteMovement only once per visit.
                bool named = false;
                for (int point = 0; point < move.HasToPoint(); ++point)
                    named = named || containsNameNoCase(list, move.GetPointName(PointArgumentOf(move, point)));
                const int movesBefore = routine.GetMoveCount();
                // Asked for each; its points go with it when no other movement names them.
                if (named)
                    DeleteMovement(CSelection(module.GetName(), routine.GetName(), moveIndex, 0));
                // The count tells whether the move really went. If it stayed, the index must
                // advance or the loop would meet the same move for ever; with 4 moves and index 1,
                // a deletion leaves 3 and index 1, otherwise index 2 comes next.
                if (routine.GetMoveCount() == movesBefore)
                    ++moveIndex;
            }
        }
    }
    return 1;
}

// The result has the form that splitNames reads, so it can be handed to SelectMovementsUsing or
// DeleteMovementsUsing. Points that carry their value in the move itself have no name to give and
// are left out.
std::string CKelvaneDoc::GetSelectedRobtargetNames() const
{
    std::vector<std::string> names;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        const CLomar_Routine* routine = GetProgram().FindRoutine(selection.m_strRoutine);
        const CLomar_Move* move = routine ? routine->GetMoveAt(selection.m_nMovement) : nullptr;
        // A selection entry can refer to a routine or point that the program does not have; such
        // an entry adds no name.
        if (!move || selection.m_nPoint < 0 || selection.m_nPoint >= move->HasToPoint())
            continue;
        const int which = PointArgumentOf(*move, selection.m_nPoint);
        if (!move->HasPointValue(which))
            AddUniqueName(names, move->GetPointName(which));
    }
    std::string joined;
    // The names are joined from the last to the first: a selection of p10, p20 and P10 is
    // collected as p10, p20 and returned as "p20|p10".
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        joined += (joined.empty() ? "" : "|") + *name;
    return joined;
}

int CKelvaneDoc::AddRobtargetDeclaration()
{
    std::unique_ptr<CLomar_Robtarget> declaration = CreateRobtargetData(CLomarRobtarget(), pointNameFormat(""));
    if (!declaration)
        return 0;
    // This insertion happens while the model is still active, because the check below and
    // GetFirstLine need the new module in the model. If it does not appear there, nothing is
    // declared and the result is 0.
    if (GetProgram().GetModuleCount() == 0)
        InsertTextAt(0, 0, "MODULE M1\r\nENDMODULE\r\n");
    if (GetProgram().GetModuleCount() == 0)
        return 0;
    const int line = GetProgram().GetModuleAt(0)->GetFirstLine() + 1;
    const std::string text = "  " + declaration->Format() + ";\r\n";
    // The model stays out of the insertion and reads the new line afterwards, so that no view parses it twice.
    SetModelActive(0);
    InsertProgramText(line, text);
    SetModelActive(1);
    return 1;
}

// `copies` pairs each original event name with its copy and is kept by CopyRoutine for the whole
// routine, so moves that share an event also share its copy. An event that cannot be found or
// parsed anew keeps its original name in the move.
void CKelvaneDoc::copyNamedEventsOf(CLomar_PaintL& paint, const std::string& moduleName,
                                    std::vector<std::pair<std::string, std::string>>& copies, std::string& declarations)
{
    CLomar_Program& program = GetProgram();
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot) {
        if (paint.IsEventInlineOrEmpty(slot))
            continue;
        const std::string name = paint.GetEventText(slot);
        const auto copied = std::find_if(copies.begin(), copies.end(), [&name](const auto& copy) {
            return kvtext::AsciiText::EqualNoCase(copy.first, name);
        });
        if (copied != copies.end()) {
            paint.RenameEvent(slot, copied->second);
            continue;
        }
        const auto* original = dynamic_cast<const CLomar_EventData*>(program.FindData(name));
        if (!original)
            continue;
        const std::string copyName = FreeRobtargetName(name + "_%i");
        auto copy = std::make_unique<CLomar_EventData>();
        const std::string value = original->GetValueText().empty() ? "" : ":=" + original->GetValueText();
        // The copy is made by parsing a declaration built from the original's parts, with only the
        // name changed. An original without a value gets no ":=" part.
        if (copy->ParseString(std::string(original->GetLocal() ? "LOCAL " : "") + original->GetStorage() + " " +
                              original->GetTypeName() + " " + copyName + value + ";") != 0)
            continue;
        declarations += "  " + copy->Format() + ";\r\n";
        // The model receives the copy at once, while its text waits in `declarations` until
        // CopyRoutine inserts everything together.
        program.AddData(moduleName, std::move(copy));
        copies.emplace_back(name, copyName);
        paint.RenameEvent(slot, copyName);
    }
}

// The source's moves are themselves renamed to the new points and formatted as the copy's body,
// while the source's text stays untouched. Until the closing text replacement, model and text
// therefore disagree, so nothing in between may rely on the source's point names.
void CKelvaneDoc::CopyRoutine(const std::string& source, const std::string& newName, bool ownEvents)
{
    CLomar_Program& program = GetProgram();
    const CLomar_Routine* routine = program.FindRoutine(source);
    const std::string moduleName = routine ? program.GetModuleNameOf(source) : std::string();
    const CLomar_Module* module = routine ? program.FindModule(moduleName) : nullptr;
    if (!module)
        return;
    CLomar_Routine copy;
    copy.ParseHeader("PROC " + newName + "()");
    const std::string pattern = pointNameFormat(newName);
    std::string declarations;
    std::string body = "  " + copy.FormatHeader() + "\r\n";
    std::vector<std::string> reported;
    std::vector<std::pair<std::string, std::string>> eventCopies;
    for (int line = routine->GetFirstLine() + 1; line < routine->GetLastLine(); ++line) {
        auto* move = dynamic_cast<CLomar_Move*>(program.FindItemByLine(line));
        if (!move || move->GetType() == LomarItemType::kOtherInstruction || move->GetType() == 0) {
            body += GetLine(line) + "\r\n";
            continue;
        }
        // A kPaintLSync move gets a new declaration for its first point at most; a further point
        // keeps the name it has.
        const int pointCount = move->GetType() == LomarItemType::kPaintLSync ? std::min(move->HasToPoint(), 1)
                                                                              : move->HasToPoint();
        for (int point = 0; point < pointCount; ++point) {
            const int which = PointArgumentOf(*move, point);
            const CLomarRobtarget value = move->GetToPoint(program, which);
            if (value.IsDefined()) {
                // An undefined point keeps its name: a made-up value would send the robot somewhere.
                const std::string name = move->GetPointName(which);
                if (AddUniqueName(reported, name))
                    ReportUndefinedRobtarget(move->GetLine(), name);
                continue;
            }
            // Every use gets its own declaration, so two moves that share one point in the source
            // have separate points in the copy, unlike named events.
            std::unique_ptr<CLomar_Robtarget> declaration = CreateRobtargetData(value, pattern);
            // The name is read before AddData takes ownership of the declaration, as the pointer
            // is empty afterwards.
            const std::string name = declaration->GetName();
            declarations += "  " + declaration->Format() + ";\r\n";
            program.AddData(moduleName, std::move(declaration));
            move->SetToPoint(name, which);
        }
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(move); paint && ownEvents)
            copyNamedEventsOf(*paint, moduleName, eventCopies, declarations);
        // Formatting comes after the points and events are renamed, so that the copied line
        // carries the new names.
        body += "    " + move->Format() + ";\r\n";
    }
    body += "  " + copy.FormatEnd() + "\r\n";
    int insertLine = module->GetFirstRoutineLine();
    if (insertLine > 0 && GetLine(insertLine - 1).find_first_not_of(" \t") == std::string::npos)
        --insertLine;
    // The source routine's moves now name the copy's points: the model is read again from the text as a whole.
    ReplaceLinesReadOnce(insertLine, insertLine, declarations + "\r\n" + body, HintOrigin::model);
    m_bSceneUpdate = 1;
    MarkModified();
}

void CKelvaneDoc::CopyRoutineModified(const std::string& source, const std::string& newName,
                                      CRobtarget_Modifier& modifier)
{
    const TextUndoGroup undoStep(*this);
    // The caller's flag is kept and restored at the end, so the intermediate steps leave no trace
    // in it.
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    m_bHintsToTextOnly = true;
    CopyRoutine(source, newName, true);
    // CopyRoutine sets this flag to 1 when it succeeds, so it has to be cleared again before the
    // points are modified.
    m_bSceneUpdate = 0;
    ModifyRoutineRobtargets(newName, modifier);
    m_bHintsToTextOnly = false;
    m_bSceneUpdate = sceneUpdate;
    // Parsing comes last, once the hint restriction is lifted and the flag restored.
    ParseAll(HintOrigin::document);
}

} // namespace kelvane
