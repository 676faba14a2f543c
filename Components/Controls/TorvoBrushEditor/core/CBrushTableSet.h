#pragma once
// The working tables, which wrap the program model's items, and their unchanged copies made on
// loading; the k-th entries of both lists belong together.

#include "Components/Controls/TorvoBrushEditor/core/CBrushTable.h"

#include <memory>
#include <string>
#include <vector>

namespace torvobrush {

class CBrushTableSet {
public:
    using TableList = std::vector<std::unique_ptr<CBrushTable>>;

    // Wraps the item as the current table and makes its private copy the current original.
    CBrushTable* AddTable(CLomar_BrushDataArray* item, const std::string& configText);
    void RemoveAll();
    // The first table of that item name, case-sensitive.
    static CBrushTable* FindTable(const TableList& list, const std::string& name);
    // True only when both lists hold the name; both current pointers are set in any case.
    bool SelectTable(const std::string& name);

    CBrushTable* GetCurrentTable() const { return m_currentTable; }
    CBrushTable* GetCurrentOriginal() const { return m_currentOriginal; }
    const TableList& GetWorkingTables() const { return m_workingTables; }
    const TableList& GetOriginalTables() const { return m_originalTables; }

    bool SetCurrentValue(int brush, int channel, double value);
    double GetCurrentValue(int brush, int channel) const;
    double GetOriginalValue(int brush, int channel) const;
    std::string GetCurrentValueText(int brush, int channel) const;
    std::string GetCurrentCommentItems(int count);

    // Index 5 the comment, else the channel's value as the file writes it.
    static std::string GetItemText(const CBrushTable* table, int brush, int index);

private:
    CBrushTable* m_currentTable = nullptr;
    CBrushTable* m_currentOriginal = nullptr;
    TableList m_workingTables;
    TableList m_originalTables;
};

} // namespace torvobrush
