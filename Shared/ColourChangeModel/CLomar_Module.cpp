/*
 * Owns a module's routines and data declarations and finds, moves or removes them by line, name,
 * type or address. Line lookups try the routines first, asking each for its own instructions, and
 * then the data. The Unlink methods and RemoveItemAtLine hand ownership to the caller, while the
 * Delete methods destroy what they find. Pointers returned by the Find and Get methods stay owned
 * by the module and end with the item.
 */
#include "Shared/ColourChangeModel/CLomar_Module.h"

#include "Shared/ColourChangeModel/CLomar_Data.h"
#include "Shared/ColourChangeModel/CLomar_Instruction.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>

namespace kvcolourchange {

namespace {

// MODULE, one blank and a name of one character.
constexpr std::size_t shortestHeader = 8;
constexpr std::size_t shortestEnd = 9;
constexpr std::u16string_view headerKeyword = u"MODULE";

bool nameOf(const CLomar_Item& item, std::u16string_view name)
{
    return kvtext::AsciiText::EqualNoCase(item.GetName(), name);
}

} // namespace

CLomar_Module::CLomar_Module() : CLomar_Item(moduleType) {}

CLomar_Module::~CLomar_Module() = default;

// The name is stored in upper case, and only when the whole header is accepted; on -1 the old name
// stays. "MODULE Main(SYSMODULE)" gives MAIN.
int CLomar_Module::ParseHeader(std::u16string_view line)
{
    if (line.size() < shortestHeader)
        return -1;
    const std::size_t keyword = LineText::findInCode(line, headerKeyword);
    // The keyword has to start a word, which keeps the MODULE inside ENDMODULE from being taken
    // for a header.
    if (keyword == LineText::npos || !LineText::beforeCommentAndString(line, keyword) ||
        !LineText::startsAfterBlankOrLineStart(line, keyword))
        return -1;
    const std::size_t keywordEnd = keyword + headerKeyword.size();
    if (keywordEnd >= line.size() || !LineText::isBlank(line[keywordEnd]))
        return -1;
    const std::size_t nameStart = LineText::firstNonBlank(line, keywordEnd);
    if (nameStart == LineText::npos)
        return -1;
    const std::size_t nameEnd = std::min(line.find_first_of(u"(! \t", nameStart), line.size());
    // Happens when "(" or "!" follows the keyword directly after the blanks, so that there is no
    // name.
    if (nameEnd == nameStart)
        return -1;
    m_name = kvtext::AsciiText::Upper(line.substr(nameStart, nameEnd - nameStart));
    return 0;
}

int CLomar_Module::IsEndLine(std::u16string_view line)
{
    if (line.size() < shortestEnd)
        return -1;
    return LineText::findEndKeyword(line, u"ENDMODULE") == LineText::npos ? -1 : 0;
}

void CLomar_Module::ShiftLines(int fromLine, int delta)
{
    ShiftLine(m_line, fromLine, delta);
    ShiftLine(m_firstLine, fromLine, delta);
    // Routines and data lie between the module's first and last line, so when the end stands above
    // fromLine none of them has to move. The test needs the end line as it was before the shift.
    if (m_lastLine < fromLine)
        return;
    ShiftLine(m_lastLine, fromLine, delta);
    for (const auto& routine : m_routines)
        routine->ShiftLines(fromLine, delta);
    for (const auto& data : m_data)
        data->ShiftLines(fromLine, delta);
}

// A routine's first or last line removes the whole routine with its contents; a line inside it
// removes only the item there. Null when nothing stands on the line.
std::unique_ptr<CLomar_Item> CLomar_Module::RemoveItemAtLine(int line)
{
    for (auto routine = m_routines.begin(); routine != m_routines.end(); ++routine) {
        if ((*routine)->GetFirstLine() == line || (*routine)->GetLastLine() == line) {
            std::unique_ptr<CLomar_Item> removed = std::move(*routine);
            m_routines.erase(routine);
            return removed;
        }
        if (std::unique_ptr<CLomar_Item> instruction = (*routine)->RemoveItemAtLine(line))
            return instruction;
    }
    const auto data = std::find_if(m_data.begin(), m_data.end(), [line](const auto& item) {
        return item->GetLine() == line;
    });
    if (data == m_data.end())
        return nullptr;
    std::unique_ptr<CLomar_Item> removed = std::move(*data);
    m_data.erase(data);
    return removed;
}

CLomar_Item* CLomar_Module::FindItemByLine(int line) const
{
    for (const auto& routine : m_routines) {
        if (routine->GetFirstLine() == line || routine->GetLastLine() == line)
            return routine.get();
        if (CLomar_Item* instruction = routine->FindInstructionByLine(line))
            return instruction;
    }
    for (const auto& data : m_data) {
        if (data->GetLine() == line)
            return data.get();
    }
    return nullptr;
}

// Routines lie inside the module's own range, so they are asked first and the innermost block
// wins. First and last lines count as inside.
CLomar_Item* CLomar_Module::FindBlockContainingLine(int line)
{
    for (const auto& routine : m_routines) {
        if (routine->GetFirstLine() <= line && line <= routine->GetLastLine())
            return routine.get();
    }
    if (m_firstLine <= line && line <= m_lastLine)
        return this;
    return nullptr;
}

CLomar_Routine* CLomar_Module::GetRoutineAt(int index) const
{
    if (index < 0 || index >= GetRoutineCount())
        return nullptr;
    return m_routines[static_cast<std::size_t>(index)].get();
}

// Appends without looking at lines, so the caller has to add routines in text order;
// InsertRoutineInLineOrder relies on that order.
void CLomar_Module::AddRoutine(std::unique_ptr<CLomar_Routine> routine)
{
    m_routines.push_back(std::move(routine));
}

// Goes before the first routine that starts further down: 20 goes between 10 and 30. A routine
// with an equal first line stays ahead of the new one.
void CLomar_Module::InsertRoutineInLineOrder(std::unique_ptr<CLomar_Routine> routine)
{
    const int firstLine = routine->GetFirstLine();
    const auto after = std::find_if(m_routines.begin(), m_routines.end(), [firstLine](const auto& other) {
        return other->GetFirstLine() > firstLine;
    });
    m_routines.insert(after, std::move(routine));
}

std::unique_ptr<CLomar_Routine> CLomar_Module::UnlinkRoutine(const CLomar_Routine* routine)
{
    const auto found = std::find_if(m_routines.begin(), m_routines.end(),
                                    [routine](const auto& other) { return other.get() == routine; });
    if (found == m_routines.end())
        return nullptr;
    std::unique_ptr<CLomar_Routine> removed = std::move(*found);
    m_routines.erase(found);
    return removed;
}

// Compares addresses, so the item is never dereferenced. Only the module's direct routines and
// data count, not the instructions inside a routine.
bool CLomar_Module::Holds(const CLomar_Item* item) const
{
    return std::any_of(m_routines.begin(), m_routines.end(), [item](const auto& other) { return other.get() == item; }) ||
           std::any_of(m_data.begin(), m_data.end(), [item](const auto& other) { return other.get() == item; });
}

// Letter case is ignored, and the first of several routines with the same name is returned.
CLomar_Routine* CLomar_Module::FindRoutine(std::u16string_view name) const
{
    for (const auto& routine : m_routines) {
        if (nameOf(*routine, name))
            return routine.get();
    }
    return nullptr;
}

int CLomar_Module::DeleteRoutine(std::u16string_view name)
{
    CLomar_Routine* routine = FindRoutine(name);
    if (routine == nullptr)
        return -1;
    routine->DeleteAll();
    // The returned owner is dropped at once, which destroys the routine; the pointer is dead from
    // here on.
    UnlinkRoutine(routine);
    return 0;
}

CLomar_Data* CLomar_Module::GetDataAt(int index) const
{
    if (index < 0 || index >= GetDataCount())
        return nullptr;
    return m_data[static_cast<std::size_t>(index)].get();
}

void CLomar_Module::AddData(std::unique_ptr<CLomar_Data> data)
{
    m_data.push_back(std::move(data));
}

CLomar_Data* CLomar_Module::FindData(std::u16string_view name) const
{
    for (const auto& data : m_data) {
        if (nameOf(*data, name))
            return data.get();
    }
    return nullptr;
}

std::unique_ptr<CLomar_Data> CLomar_Module::UnlinkData(const CLomar_Item* data)
{
    const auto found = std::find_if(m_data.begin(), m_data.end(),
                                    [data](const auto& other) { return other.get() == data; });
    if (found == m_data.end())
        return nullptr;
    std::unique_ptr<CLomar_Data> removed = std::move(*found);
    m_data.erase(found);
    return removed;
}

int CLomar_Module::DeleteData(std::u16string_view name)
{
    const auto found = std::find_if(m_data.begin(), m_data.end(), [name](const auto& data) {
        return nameOf(*data, name);
    });
    if (found == m_data.end())
        return -1;
    m_data.erase(found);
    return 0;
}

int CLomar_Module::CountDataOfType(std::u16string_view typeName) const
{
    return static_cast<int>(std::count_if(m_data.begin(), m_data.end(), [typeName](const auto& data) {
        return kvtext::AsciiText::EqualNoCase(data->GetTypeName(), typeName);
    }));
}

CLomar_Data* CLomar_Module::GetDataOfTypeAt(std::u16string_view typeName, int n) const
{
    int found = 0;
    for (const auto& data : m_data) {
        // The counter moves only on a type match, so n counts from 0 among data of that type: in
        // robtarget, num, robtarget, n = 1 gives the third entry. A negative or too large n gives
        // null.
        if (kvtext::AsciiText::EqualNoCase(data->GetTypeName(), typeName) && found++ == n)
            return data.get();
    }
    return nullptr;
}

// The same counter goes through all routines and is not reset here, so the caller sets its start
// value and can add up several modules.
void CLomar_Module::CountPointReferences(std::u16string_view pointName, int& counter) const
{
    for (const auto& routine : m_routines)
        routine->CountPointReferences(pointName, counter);
}

// Empties the contents only; the module's name and line numbers stay.
void CLomar_Module::DeleteAll()
{
    m_data.clear();
    for (const auto& routine : m_routines)
        routine->DeleteAll();
    m_routines.clear();
}

} // namespace kvcolourchange
