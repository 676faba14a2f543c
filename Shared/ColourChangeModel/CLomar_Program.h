#pragma once
// The program model: the modules of the text in order, which it owns. Name comparisons ignore case.

#include "Shared/ColourChangeModel/CLomar_Item.h"

#include <memory>
#include <vector>

namespace kvcolourchange {

class CLomar_Data;
class CLomar_Module;
class CLomar_Routine;

class CLomar_Program {
public:
    CLomar_Program();
    ~CLomar_Program();
    CLomar_Program(const CLomar_Program&) = delete;
    CLomar_Program& operator=(const CLomar_Program&) = delete;

    int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
    CLomar_Module* GetModuleAt(int index) const;
    void AddModule(std::unique_ptr<CLomar_Module> module);
    // Among the modules in order of their first lines, so that they stay in text order.
    void InsertModuleInLineOrder(std::unique_ptr<CLomar_Module> module);

    CLomar_Module* FindModule(std::u16string_view name) const;
    int DeleteModule(std::u16string_view name);
    CLomar_Routine* FindRoutine(std::u16string_view name) const;
    int AddRoutine(std::u16string_view moduleName, std::unique_ptr<CLomar_Routine> routine);
    int DeleteRoutine(std::u16string_view name);
    CLomar_Data* FindData(std::u16string_view name) const;
    int DeleteData(std::u16string_view name);
    // The type code of what was deleted: moduleType, routineType, dataTypeGroup, or -1 for nothing.
    int DeleteItem(std::u16string_view name);
    CLomar_Item* FindItem(std::u16string_view name) const;
    std::u16string GetModuleNameOf(std::u16string_view name) const;

    CLomar_Item* FindItemByLine(int line) const;
    CLomar_Item* FindBlockContainingLine(int line) const;
    std::unique_ptr<CLomar_Item> RemoveItemAtLine(int line);
    // The module holding the routine or data declaration (the module itself for a module), null when none.
    CLomar_Module* FindModuleOfItem(const CLomar_Item* item) const;
    // Unlinks the item wherever the model holds it, a block with its contents emptied; null when not held.
    std::unique_ptr<CLomar_Item> UnlinkItem(const CLomar_Item* item);
    // The line numbers items hold from firstLine to lastLine, rising, each once.
    std::vector<int> GetUsedLines(long long firstLine, long long lastLine) const;
    bool CanInsertAt(const CLomar_Item& item, int line) const;
    int CountPointReferences(std::u16string_view pointName) const;

    // Lines inserted (delta > 0) or deleted (delta < 0; the items on the deleted lines are deleted) at fromLine.
    void ShiftLines(int fromLine, int delta);
    void Clear();

private:
    std::vector<std::unique_ptr<CLomar_Module>> m_modules;
};

} // namespace kvcolourchange
