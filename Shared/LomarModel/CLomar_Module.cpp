/*
 * Keeps a module's routines and declarations findable both by name and by line. Each kind lives in
 * a list in text order that owns the items, with a name index beside it; adding, taking out and
 * clearing must change both, or a name would lead to an item that is gone. Line look-ups ask the
 * list for the first item ending at or after a line and then check that it really covers the line.
 * Name look-ups go through the index and turn the result into a list position.
 */
#include "Shared/LomarModel/CLomar_Module.h"

#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarKeywordLine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kelvane {

namespace {

bool Encloses(const CLomar_Routine& routine, int line)
{
    return routine.GetFirstLine() < line && line < routine.GetLastLine();
}

// Shorter lines cannot hold "MODULE a" or "ENDMODULE".
constexpr std::size_t kShortestHeader = 8;
constexpr std::size_t kShortestEnd = 9;
const std::string kModule = "MODULE";
const std::string kEndModule = "ENDMODULE";

// The first in text order when several items share the name; -1 when none has it.
template <typename Item>
int FindNamed(const LomarLineOrderedItems<Item>& items, const LomarNameIndex& names, const std::string& name)
{
    // The index gives its matches in no order this code relies on, so the lowest list position is
    // picked. The cast holds because each index is only given items of its own list's type.
    int first = -1;
    names.ForEachNamed(name, [&items, &first](CLomar_IndexedItem& item) {
        const int index = items.IndexOf(static_cast<const Item&>(item));
        if (first < 0 || index < first)
            first = index;
    });
    return first;
}

// An item just taken from its list leaves that list's name index.
template <typename Item>
std::unique_ptr<CLomar_Item> Unnamed(std::unique_ptr<Item> item, LomarNameIndex& names)
{
    if (item)
        names.Remove(*item);
    return item;
}

} // namespace

CLomar_Module::CLomar_Module() : CLomar_NamedItem(LomarItemType::kModule)
{
    // Through the watcher an item in the list reports a coming rename to the index, which would
    // otherwise go on finding it under the old name.
    m_data.SetNameWatcher(&m_dataNames);
    m_routines.SetNameWatcher(&m_routineNames);
}

CLomar_Module::~CLomar_Module()
{
    DeleteContents();
}

void CLomar_Module::SetRange(int firstLine, int lastLine)
{
    // The header line is kept twice, as the item's own line and as the start of the range; both
    // must stay equal.
    SetLine(firstLine);
    m_firstLine = firstLine;
    m_lastLine = lastLine;
}

CLomar_Routine* CLomar_Module::GetRoutineAt(int index) const
{
    return m_routines.GetAt(index);
}

int CLomar_Module::AddRoutine(std::unique_ptr<CLomar_Routine> routine)
{
    // Read before the pointer is moved into the list, after which it can no longer be used.
    const int line = routine->GetFirstLine();
    m_routineNames.Add(*routine);
    m_routines.Insert(std::move(routine), line);
    return 0;
}

CLomar_Routine* CLomar_Module::FindRoutine(const std::string& name) const
{
    return m_routines.GetAt(FindNamed(m_routines, m_routineNames, name));
}

bool CLomar_Module::HoldsRoutineOrData(const std::string& name) const
{
    return m_routineNames.Holds(name) || m_dataNames.Holds(name);
}

int CLomar_Module::DeleteRoutine(const std::string& name)
{
    // When no routine has the name, the index is -1 and nothing is taken, which the null check
    // below turns into the -1 result. With duplicates only the first in text order goes.
    const std::unique_ptr<CLomar_Routine> routine = m_routines.TakeAt(FindNamed(m_routines, m_routineNames, name));
    if (!routine)
        return -1;
    // The routine is still alive here, owned by the local pointer, so the index can remove it by
    // reference.
    m_routineNames.Remove(*routine);
    routine->DeleteContents();
    return 0;
}

int CLomar_Module::GetRoutineMoveCount(int index) const
{
    const CLomar_Routine* routine = GetRoutineAt(index);
    return routine ? routine->GetMoveCount() : -1;
}

int CLomar_Module::GetMoveCount() const
{
    int count = 0;
    m_routines.ForEach([&count](const CLomar_Routine& routine) { count += routine.GetMoveCount(); });
    return count;
}

CLomar_Data* CLomar_Module::GetDataAt(int index) const
{
    return m_data.GetAt(index);
}

int CLomar_Module::AddData(std::unique_ptr<CLomar_Data> declaration)
{
    const int line = declaration->GetLine();
    m_dataNames.Add(*declaration);
    m_data.Insert(std::move(declaration), line);
    return 0;
}

void CLomar_Module::InsertDataSorted(std::unique_ptr<CLomar_Data> declaration, int line)
{
    // The caller's line decides the place, whereas AddData uses the line the declaration carries.
    m_dataNames.Add(*declaration);
    m_data.Insert(std::move(declaration), line);
}

CLomar_Data* CLomar_Module::FindData(const std::string& name) const
{
    return m_data.GetAt(FindNamed(m_data, m_dataNames, name));
}

int CLomar_Module::CountDataOfType(const std::string& typeName) const
{
    int count = 0;
    m_data.ForEach([&typeName, &count](const CLomar_Data& declaration) {
        if (kvtext::AsciiText::EqualNoCase(declaration.GetTypeName(), typeName))
            ++count;
    });
    return count;
}

CLomar_Data* CLomar_Module::GetDataOfTypeAt(const std::string& typeName, int n) const
{
    int found = 0;
    // The counter rises only for declarations of the type, as the name test comes first. With n =
    // 1 the first match compares 0 and goes on, the second compares 1 and ends the search.
    return m_data.GetAt(m_data.FindIndexIf([&typeName, n, &found](const CLomar_Data& declaration) {
        return kvtext::AsciiText::EqualNoCase(declaration.GetTypeName(), typeName) && found++ == n;
    }));
}

int CLomar_Module::DeleteData(const std::string& name)
{
    const std::unique_ptr<CLomar_Data> declaration = m_data.TakeAt(FindNamed(m_data, m_dataNames, name));
    if (!declaration)
        return -1;
    m_dataNames.Remove(*declaration);
    return 0;
}

CLomar_Item* CLomar_Module::FindBlockContainingLine(int line)
{
    CLomar_Routine* routine = RoutineReachingLine(line);
    if (routine != nullptr && routine->GetFirstLine() <= line)
        return routine;
    if (m_firstLine <= line && line <= m_lastLine)
        return this;
    return nullptr;
}

CLomar_Item* CLomar_Module::FindItemByLine(int line) const
{
    if (CLomar_Routine* routine = RoutineReachingLine(line)) {
        if (routine->StandsOn(line))
            return routine;
        // An instruction stands between its routine's header and end line.
        if (Encloses(*routine, line))
            if (CLomar_Instruction* instruction = routine->FindInstructionByLine(line))
                return instruction;
    }
    // Also reached when a routine encloses the line but has no instruction on it.
    return m_data.GetAt(DataIndexOnLine(line));
}

std::unique_ptr<CLomar_Item> CLomar_Module::RemoveItemAtLine(int line)
{
    // The same search as in FindItemByLine, but the index is kept because taking the routine out
    // needs it.
    const int routineIndex = m_routines.FindFirstEndingAtOrAfter(line);
    if (CLomar_Routine* routine = m_routines.GetAt(routineIndex)) {
        // Either the header or the end line takes out the whole routine, with its instructions
        // still in it.
        if (routine->StandsOn(line))
            return Unnamed(m_routines.TakeAt(routineIndex), m_routineNames);
        if (Encloses(*routine, line))
            if (std::unique_ptr<CLomar_Instruction> instruction = routine->RemoveInstructionAtLine(line))
                return instruction;
    }
    return Unnamed(m_data.TakeAt(DataIndexOnLine(line)), m_dataNames);
}

int CLomar_Module::GetFirstRoutineLine() const
{
    const CLomar_Routine* first = m_routines.GetAt(0);
    // Without routines the answer is the module's end line, which also caps a routine header
    // beyond it.
    return first != nullptr ? std::min(m_lastLine, first->GetFirstLine()) : m_lastLine;
}

void CLomar_Module::CountPointReferences(const std::string& name, int& counter) const
{
    m_routines.ForEach([&name, &counter](const CLomar_Routine& routine) { routine.CountPointReferences(name, counter); });
}

void CLomar_Module::DeleteContents()
{
    // The indexes are emptied while the items still exist, so they never refer to destroyed ones.
    m_dataNames.Clear();
    m_routineNames.Clear();
    m_data.Clear();
    m_routines.ForEach([](CLomar_Routine& routine) { routine.DeleteContents(); });
    m_routines.Clear();
}

void CLomar_Module::ShiftLines(int fromLine, int delta)
{
    CLomar_Item::ShiftLines(fromLine, delta);
    // Follows the same rule as the item's own line shifted above, which keeps the two header lines
    // equal. For a module on 0 to 50 and two lines inserted at 10, the header stays at 0 and the
    // end goes to 52.
    ShiftLine(m_firstLine, fromLine, delta);
    // Children of a module that ends before the changed line cannot be affected.
    if (m_lastLine < fromLine)
        return;
    ShiftLine(m_lastLine, fromLine, delta);
    m_routines.ShiftLines(fromLine, delta);
    m_data.ShiftLines(fromLine, delta);
}

void CLomar_Module::JoinProgramIndexes(LomarNameIndex& dataNames, LomarNameIndex& routineNames)
{
    m_dataNames.JoinOuter(dataNames);
    m_routineNames.JoinOuter(routineNames);
}

void CLomar_Module::LeaveProgramIndexes()
{
    m_dataNames.LeaveOuter();
    m_routineNames.LeaveOuter();
}

CLomar_Routine* CLomar_Module::RoutineReachingLine(int line) const
{
    return m_routines.GetAt(m_routines.FindFirstEndingAtOrAfter(line));
}

int CLomar_Module::DataIndexOnLine(int line) const
{
    // The search may answer with a declaration further down, so its line is compared before the
    // index is used.
    const int index = m_data.FindFirstEndingAtOrAfter(line);
    const CLomar_Data* declaration = m_data.GetAt(index);
    return declaration != nullptr && declaration->GetLine() == line ? index : -1;
}

int CLomar_Module::ParseHeader(const std::string& line)
{
    if (line.size() < kShortestHeader)
        return -1;
    const std::string upper = kvtext::AsciiText::Upper(line);
    const std::size_t position = LomarKeywordLine::Find(upper, kModule, true);
    if (position == std::string::npos || !LomarKeywordLine::IsFollowedByBlank(upper, position, kModule))
        return -1;
    const std::size_t nameStart = LomarKeywordLine::SkipBlanksAndTabs(upper, position + kModule.size());
    // The name ends at an attribute list, a comment, a blank or the end of the line: "Module
    // Main(SYSMODULE)" gives "MAIN". Nothing between the keyword and such a character means the
    // line is no header.
    const std::size_t nameEnd = std::min(upper.find_first_of("(! \t", nameStart), upper.size());
    if (nameEnd == nameStart)
        return -1;
    SetName(upper.substr(nameStart, nameEnd - nameStart));
    return 0;
}

// Zero means yes, so the result must be compared with 0 and not used as a truth value.
int IsModuleEndLine(const std::string& line)
{
    // Most lines hold no end keyword at all: they are told without an upper-case copy.
    if (line.size() < kShortestEnd || kvtext::AsciiText::FindNoCase(line, kEndModule) == std::string::npos)
        return -1;
    const std::string upper = kvtext::AsciiText::Upper(line);
    const std::size_t position = LomarKeywordLine::Find(upper, kEndModule, true);
    return position != std::string::npos && LomarKeywordLine::EndsEndKeyword(upper, position, kEndModule) ? 0 : -1;
}

} // namespace kelvane
