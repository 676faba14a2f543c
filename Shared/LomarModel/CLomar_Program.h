#pragma once
// The program model: the modules of a program in text order, with lookups across all of them. All
// name comparisons are case-insensitive.

#include "Shared/LomarModel/LomarNameIndex.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class CLomar_Data;
class CLomar_Item;
class CLomar_Module;
class CLomar_Move;
class CLomar_Routine;

class CLomar_Program {
public:
    CLomar_Program();
    virtual ~CLomar_Program();
    CLomar_Program(const CLomar_Program&) = delete;
    CLomar_Program& operator=(const CLomar_Program&) = delete;

    int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
    CLomar_Module* GetModuleAt(int index) const;
    // Takes the module's place in text order by its header line.
    int AddModule(std::unique_ptr<CLomar_Module> module);
    // Unlinks the module and hands it over.
    std::unique_ptr<CLomar_Module> TakeModule(const CLomar_Module& module);
    std::string GetModuleName(int index) const;
    CLomar_Module* FindModule(const std::string& name) const;
    int GetModuleFirstLine(const std::string& moduleName) const;
    int GetModuleLastLine(const std::string& moduleName) const;

    int GetRoutineCount(int moduleIndex) const;
    int GetRoutineCountOf(const std::string& moduleName) const;
    std::string GetRoutineName(int moduleIndex, int routineIndex) const;
    std::string GetRoutineNameOf(const std::string& moduleName, int routineIndex) const;
    CLomar_Routine* FindRoutine(const std::string& name) const;
    int GetRoutineFirstLine(const std::string& routineName) const;
    int GetRoutineLastLine(const std::string& routineName) const;
    CLomar_Move* GetRoutineMoveAt(const std::string& routineName, int index) const;
    // An insertion that answers -1 (no such index or module) drops the item.
    int AddRoutine(const std::string& moduleName, std::unique_ptr<CLomar_Routine> routine);

    int DeleteModule(const std::string& name);
    int DeleteRoutine(const std::string& name);
    CLomar_Data* FindData(const std::string& name) const;
    int AddData(const std::string& moduleName, std::unique_ptr<CLomar_Data> declaration);
    int DeleteData(const std::string& name);
    // Deletes the module, else the routine, else the declaration of the name; answers 6, 7 or 0xF0
    // for what it deleted, -1 when nothing.
    int DeleteItemByName(const std::string& name);
    CLomar_Item* FindItem(const std::string& name) const;
    std::string GetModuleNameOf(const std::string& name) const;

    CLomar_Item* FindBlockContainingLine(int line) const;
    CLomar_Item* FindItemByLine(int line) const;
    // Unlinks the item on the line and hands it over; nothing is deleted.
    std::unique_ptr<CLomar_Item> RemoveItemAtLine(int line);
    // Whether an item parsed from a line may stand there.
    bool IsValidPlacement(const CLomar_Item& item, int line) const;

    int GetMoveCount() const;
    int GetModuleMoveCount(int moduleIndex) const;
    int CountPointReferences(const std::string& pointName) const;
    int GetRobtargetCount() const;
    CLomar_Data* GetRobtargetAt(int n) const;
    void RemoveAll();

    // The last line an item of the model stands on, -1 when the model is empty.
    int GetLastUsedLine() const;
    // After lines were inserted (delta > 0) or removed at fromLine; the items of removed lines are deleted.
    virtual void ShiftLines(int fromLine, int delta);

private:
    // Unlinks the module from the list and from the program's indexes; null when not held.
    std::unique_ptr<CLomar_Module> Unlink(std::vector<std::unique_ptr<CLomar_Module>>::const_iterator module);

    // The declarations and the routines of every module, so that a look-up by name need not ask each
    // module in turn. Before the modules, so that they outlive them.
    LomarNameIndex m_dataNames;
    LomarNameIndex m_routineNames;
    std::vector<std::unique_ptr<CLomar_Module>> m_modules;
};

} // namespace kelvane
