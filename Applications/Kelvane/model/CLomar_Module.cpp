/*
 * Keeps a module's data declarations and routines in two owned lists and answers questions about
 * them by name, index, type or text line. Looking up an item by line tries the routines, then the
 * instructions inside them, then the declarations. These lookups rely on stored line numbers,
 * which ShiftLines moves for the module and its children together when the text grows or shrinks.
 * Header and end lines are recognised in upper case, with 0 for a match and -1 otherwise.
 */
#include "Applications/Kelvane/model/CLomar_Module.h"

#include "Applications/Kelvane/model/CLomar_Data.h"
#include "Applications/Kelvane/model/CLomar_Instruction.h"
#include "Applications/Kelvane/model/CLomar_Routine.h"
#include "Applications/Kelvane/model/LomarItemType.h"
#include "Applications/Kelvane/model/LomarKeywordLine.h"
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

// Returns the first match with case ignored, or end() when there is none; of two items with the
// same name only the earlier one is found.
template <typename Item>
auto FindNamed(const std::vector<std::unique_ptr<Item>>& items, const std::string& name)
{
    return std::find_if(items.begin(), items.end(),
                        [&name](const auto& item) { return kvtext::AsciiText::EqualNoCase(item->GetName(), name); });
}

template <typename Items>
auto FindOnLine(Items& items, int line)
{
    return std::find_if(items.begin(), items.end(), [line](const auto& item) { return item->GetLine() == line; });
}

} // namespace

CLomar_Module::CLomar_Module() : CLomar_Item(LomarItemType::kModule)
{
}

// Defined here because the header only forward-declares CLomar_Data and CLomar_Routine, and
// destroying the unique_ptr lists needs the complete types.
CLomar_Module::~CLomar_Module()
{
    DeleteContents();
}

// The base item's line is set as well, so the first line is held twice and ShiftLines has to move
// both copies.
void CLomar_Module::SetRange(int firstLine, int lastLine)
{
    SetLine(firstLine);
    m_firstLine = firstLine;
    m_lastLine = lastLine;
}

CLomar_Routine* CLomar_Module::GetRoutineAt(int index) const
{
    return index >= 0 && index < GetRoutineCount() ? m_routines[static_cast<std::size_t>(index)].get() : nullptr;
}

int CLomar_Module::AddRoutine(std::unique_ptr<CLomar_Routine> routine)
{
    m_routines.push_back(std::move(routine));
    return 0;
}

CLomar_Routine* CLomar_Module::FindRoutine(const std::string& name) const
{
    const auto found = FindNamed(m_routines, name);
    return found != m_routines.end() ? found->get() : nullptr;
}

int CLomar_Module::DeleteRoutine(const std::string& name)
{
    const auto found = FindNamed(m_routines, name);
    if (found == m_routines.end())
        return -1;
    (*found)->DeleteContents();
    m_routines.erase(found);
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
    for (const auto& routine : m_routines)
        count += routine->GetMoveCount();
    return count;
}

CLomar_Data* CLomar_Module::GetDataAt(int index) const
{
    return index >= 0 && index < GetDataCount() ? m_data[static_cast<std::size_t>(index)].get() : nullptr;
}

int CLomar_Module::AddData(std::unique_ptr<CLomar_Data> declaration)
{
    m_data.push_back(std::move(declaration));
    return 0;
}

void CLomar_Module::InsertDataSorted(std::unique_ptr<CLomar_Data> declaration, int line)
{
    const auto later = std::find_if(m_data.begin(), m_data.end(),
                                    [line](const auto& existing) { return existing->GetLine() > line; });
    m_data.insert(later, std::move(declaration));
}

CLomar_Data* CLomar_Module::FindData(const std::string& name) const
{
    const auto found = FindNamed(m_data, name);
    return found != m_data.end() ? found->get() : nullptr;
}

int CLomar_Module::CountDataOfType(const std::string& typeName) const
{
    return static_cast<int>(std::count_if(m_data.begin(), m_data.end(), [&typeName](const auto& declaration) {
        return kvtext::AsciiText::EqualNoCase(declaration->GetTypeName(), typeName);
    }));
}

CLomar_Data* CLomar_Module::GetDataOfTypeAt(const std::string& typeName, int n) const
{
    int found = 0;
    // The counter goes up only on a type match, because && skips found++ otherwise. With types
    // num, string, num, asking for num with n = 1 passes over the first and returns the third; a
    // negative or too large n gives null.
    for (const auto& declaration : m_data)
        if (kvtext::AsciiText::EqualNoCase(declaration->GetTypeName(), typeName) && found++ == n)
            return declaration.get();
    return nullptr;
}

int CLomar_Module::DeleteData(const std::string& name)
{
    const auto found = FindNamed(m_data, name);
    if (found == m_data.end())
        return -1;
    m_data.erase(found);
    return 0;
}

CLomar_Item* CLomar_Module::FindBlockContainingLine(int line)
{
    for (const auto& routine : m_routines)
        if (routine->GetFirstLine() <= line && line <= routine->GetLastLine())
            return routine.get();
    if (m_firstLine <= line && line <= m_lastLine)
        return this;
    return nullptr;
}

CLomar_Item* CLomar_Module::FindItemByLine(int line) const
{
    for (const auto& routine : m_routines)
        if (routine->StandsOn(line))
            return routine.get();
    // An instruction stands between its routine's header and end line.
    for (const auto& routine : m_routines)
        if (Encloses(*routine, line))
            if (CLomar_Instruction* instruction = routine->FindInstructionByLine(line))
                return instruction;
    // An enclosing routine without an instruction on the line does not end the search; the
    // declarations are still tried.
    const auto declaration = FindOnLine(m_data, line);
    return declaration != m_data.end() ? declaration->get() : nullptr;
}

std::unique_ptr<CLomar_Item> CLomar_Module::RemoveItemAtLine(int line)
{
    const auto routine = std::find_if(m_routines.begin(), m_routines.end(),
                                      [line](const auto& candidate) { return candidate->StandsOn(line); });
    if (routine != m_routines.end()) {
        // Ownership is moved out before the erase, which would otherwise destroy the item along
        // with its list entry.
        std::unique_ptr<CLomar_Item> removed = std::move(*routine);
        m_routines.erase(routine);
        return removed;
    }
    for (const auto& candidate : m_routines)
        if (Encloses(*candidate, line))
            if (std::unique_ptr<CLomar_Instruction> instruction = candidate->RemoveInstructionAtLine(line))
                return instruction;
    const auto declaration = FindOnLine(m_data, line);
    if (declaration == m_data.end())
        return nullptr;
    std::unique_ptr<CLomar_Item> removed = std::move(*declaration);
    m_data.erase(declaration);
    return removed;
}

int CLomar_Module::GetFirstRoutineLine() const
{
    int firstLine = m_lastLine;
    for (const auto& routine : m_routines)
        firstLine = std::min(firstLine, routine->GetFirstLine());
    return firstLine;
}

void CLomar_Module::CountPointReferences(const std::string& name, int& counter) const
{
    for (const auto& routine : m_routines)
        routine->CountPointReferences(name, counter);
}

void CLomar_Module::DeleteContents()
{
    m_data.clear();
    for (const auto& routine : m_routines)
        routine->DeleteContents();
    m_routines.clear();
}

void CLomar_Module::ShiftLines(int fromLine, int delta)
{
    CLomar_Item::ShiftLines(fromLine, delta);
    ShiftLine(m_firstLine, fromLine, delta);
    // Children of a module that ends before the changed line cannot be affected.
    if (m_lastLine < fromLine)
        return;
    m_lastLine += delta;
    for (const auto& routine : m_routines)
        routine->ShiftLines(fromLine, delta);
    for (const auto& declaration : m_data)
        declaration->ShiftLines(fromLine, delta);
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
    // For "MODULE Main(SYSMODULE)" the name runs from 7 up to the bracket at 11, and MAIN is
    // stored. A name that reaches the end of the line finds no delimiter, so npos is cut down to
    // the line's size.
    const std::size_t nameEnd = std::min(upper.find_first_of("(! \t", nameStart), upper.size());
    if (nameEnd == nameStart)
        return -1;
    SetName(upper.substr(nameStart, nameEnd - nameStart));
    return 0;
}

int IsModuleEndLine(const std::string& line)
{
    if (line.size() < kShortestEnd)
        return -1;
    const std::string upper = kvtext::AsciiText::Upper(line);
    const std::size_t position = LomarKeywordLine::Find(upper, kEndModule, true);
    return position != std::string::npos && LomarKeywordLine::EndsEndKeyword(upper, position, kEndModule) ? 0 : -1;
}

} // namespace kelvane
