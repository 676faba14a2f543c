#pragma once
// A module: its MODULE and ENDMODULE lines, its data declarations and its routines, in text order.
// Module names are stored in upper case.

#include "Applications/Kelvane/model/CLomar_Item.h"

#include <memory>
#include <vector>

namespace kelvane {

class CLomar_Data;
class CLomar_Routine;

class CLomar_Module : public CLomar_Item {
public:
    CLomar_Module();
    ~CLomar_Module() override;

    void SetRange(int firstLine, int lastLine);
    int GetFirstLine() const override { return m_firstLine; }
    int GetLastLine() const override { return m_lastLine; }

    int GetRoutineCount() const { return static_cast<int>(m_routines.size()); }
    CLomar_Routine* GetRoutineAt(int index) const;
    int AddRoutine(std::unique_ptr<CLomar_Routine> routine);
    CLomar_Routine* FindRoutine(const std::string& name) const;
    int DeleteRoutine(const std::string& name);
    int GetRoutineMoveCount(int index) const;
    int GetMoveCount() const;

    int GetDataCount() const { return static_cast<int>(m_data.size()); }
    CLomar_Data* GetDataAt(int index) const;
    int AddData(std::unique_ptr<CLomar_Data> declaration);
    // Before the first declaration on a later line, so that the list stays in text order.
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

    // 0 when the line is a MODULE header; the module then takes its name.
    int ParseHeader(const std::string& line);

private:
    int m_firstLine = -1;
    int m_lastLine = -1;
    std::vector<std::unique_ptr<CLomar_Data>> m_data;
    std::vector<std::unique_ptr<CLomar_Routine>> m_routines;
};

// 0 when the line is an ENDMODULE line, -1 otherwise.
int IsModuleEndLine(const std::string& line);

} // namespace kelvane
