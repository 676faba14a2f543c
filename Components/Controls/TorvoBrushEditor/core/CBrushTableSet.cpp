/*
 * Holds each loaded brush table twice: a working table around the caller's item, and an original
 * that owns a copy parsed from the item's text, so edited values can be compared with loaded ones.
 * AddTable and SelectTable set the two current pointers, and the current-value methods work
 * through them. The pointers refer to tables owned by the two lists, so they must change whenever
 * a list is cleared.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"

#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"

namespace torvobrush {

namespace {

constexpr int kCommentIndex = 5;

} // namespace

CBrushTable* CBrushTableSet::AddTable(CLomar_BrushDataArray* item, const std::string& configText)
{
    auto working = std::make_unique<CBrushTable>(item, false);
    working->LoadConfig(configText);
    m_currentTable = working.get();
    m_workingTables.push_back(std::move(working));

    auto original = std::make_unique<CBrushTable>();
    // The copy travels through text, so it holds numbers as Format writes them. A null item leaves
    // the original with its own empty item.
    if (item)
        original->GetItem()->ParseString(item->Format());
    original->LoadConfig(configText);
    m_currentOriginal = original.get();
    m_originalTables.push_back(std::move(original));
    // The caller gets the original; the working table is reached through GetCurrentTable.
    return m_currentOriginal;
}

void CBrushTableSet::RemoveAll()
{
    m_workingTables.clear();
    m_originalTables.clear();
    // The lists have just deleted these tables, so the pointers would dangle.
    m_currentTable = nullptr;
    m_currentOriginal = nullptr;
}

CBrushTable* CBrushTableSet::FindTable(const TableList& list, const std::string& name)
{
    for (const std::unique_ptr<CBrushTable>& table : list)
        if (table->GetItem() && table->GetItem()->GetName() == name)
            return table.get();
    return nullptr;
}

bool CBrushTableSet::SelectTable(const std::string& name)
{
    // Both lookups run before the result is formed, so a name missing from one list nulls that
    // side alone.
    m_currentTable = FindTable(m_workingTables, name);
    m_currentOriginal = FindTable(m_originalTables, name);
    return m_currentTable && m_currentOriginal;
}

bool CBrushTableSet::SetCurrentValue(int brush, int channel, double value)
{
    return m_currentTable && m_currentTable->SetValue(brush, channel, value);
}

double CBrushTableSet::GetCurrentValue(int brush, int channel) const
{
    return m_currentTable ? m_currentTable->GetValue(brush, channel) : 0.0;
}

double CBrushTableSet::GetOriginalValue(int brush, int channel) const
{
    return m_currentOriginal ? m_currentOriginal->GetValue(brush, channel) : 0.0;
}

std::string CBrushTableSet::GetCurrentValueText(int brush, int channel) const
{
    // No table gives empty text, which differs from a stored zero; GetItemText formats 0.0
    // instead.
    return m_currentTable ? CLomarBrushData::FormatValue(GetCurrentValue(brush, channel)) : std::string();
}

std::string CBrushTableSet::GetCurrentCommentItems(int count)
{
    return m_currentTable ? m_currentTable->GetCommentItems(count) : std::string();
}

std::string CBrushTableSet::GetItemText(const CBrushTable* table, int brush, int index)
{
    if (index == kCommentIndex)
        return table ? table->GetComment(brush) : std::string();
    return CLomarBrushData::FormatValue(table ? table->GetValue(brush, index) : 0.0);
}

} // namespace torvobrush
