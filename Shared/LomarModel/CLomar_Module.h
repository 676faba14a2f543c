#pragma once
// A module: its MODULE and ENDMODULE lines, its data declarations and its routines, in text order.
// Module names are stored in upper case.

#include "Shared/LomarModel/CLomar_NamedItem.h"
#include "Shared/LomarModel/LomarLineOrderedItems.h"
#include "Shared/LomarModel/LomarNameIndex.h"

#include <memory>

namespace kelvane {

class CLomar_Data;
class CLomar_Routine;

class CLomar_Module : public CLomar_NamedItem {
public:
    CLomar_Module();
    ~CLomar_Module() override;

    void SetRange(int firstLine, int lastLine);
    int GetFirstLine() const override { return m_firstLine; }
    int GetLastLine() const override { return m_lastLine; }

    // Routines and declarations are kept in text order: an index counts from the top of the module.
    int GetRoutineCount() const { return m_routines.GetCount(); }
    CLomar_Routine* GetRoutineAt(int index) const;
    // Takes the routine's place in text order by its header line.
    int AddRoutine(std::unique_ptr<CLomar_Routine> routine);
    CLomar_Routine* FindRoutine(const std::string& name) const;
    // Whether a routine or declaration of the module has the name, without finding where it stands.
    bool HoldsRoutineOrData(const std::string& name) const;
    int DeleteRoutine(const std::string& name);
    int GetRoutineMoveCount(int index) const;
    int GetMoveCount() const;

    int GetDataCount() const { return m_data.GetCount(); }
    CLomar_Data* GetDataAt(int index) const;
    // Takes the declaration's place in text order by its line.
    int AddData(std::unique_ptr<CLomar_Data> declaration);
    // Before the first declaration on a later line.
    void InsertDataSorted(std::unique_ptr<CLomar_Data> declaration, int line);
    CLomar_Data* FindData(const std::string& name) const;
    int CountDataOfType(const std::string& typeName) const;
    CLomar_Data* GetDataOfTypeAt(const std::string& typeName, int n) const;
    int DeleteData(const std::string& name);

    // The routine whose range holds the line, else the module itself when its range does, else null.
    CLomar_Item* FindBlockContainingLine(int line);
    CLomar_Item* FindItemByLine(int line) const;
    // Unlinks the item on the line and hands it over; nothing is deleted.
    virtual std::unique_ptr<CLomar_Item> RemoveItemAtLine(int line);
    int GetFirstRoutineLine() const;
    void CountPointReferences(const std::string& name, int& counter) const;
    void DeleteContents();

    void ShiftLines(int fromLine, int delta) override;

    // While the module belongs to a program, the program's indexes hold its declarations and routines too.
    void JoinProgramIndexes(LomarNameIndex& dataNames, LomarNameIndex& routineNames);
    void LeaveProgramIndexes();

    // 0 when the line is a MODULE header; the module then takes its name.
    int ParseHeader(const std::string& line);

private:
    // The routine that holds the line or lies below it, else null.
    CLomar_Routine* RoutineReachingLine(int line) const;
    // The declaration standing on the line, -1 when none does.
    int DataIndexOnLine(int line) const;

    int m_firstLine = -1;
    int m_lastLine = -1;
    // Before the lists, so that they outlive the items whose renames they are told of.
    LomarNameIndex m_dataNames;
    LomarNameIndex m_routineNames;
    LomarLineOrderedItems<CLomar_Data> m_data;
    LomarLineOrderedItems<CLomar_Routine> m_routines;
};

// 0 when the line is an ENDMODULE line, -1 otherwise.
int IsModuleEndLine(const std::string& line);

} // namespace kelvane
