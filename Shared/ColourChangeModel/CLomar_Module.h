#pragma once
// A MODULE of the program: its MODULE and ENDMODULE lines, its routines and data declarations, which it owns.

#include "Shared/ColourChangeModel/CLomar_Item.h"

#include <memory>
#include <vector>

namespace kvcolourchange {

class CLomar_Data;
class CLomar_Routine;

class CLomar_Module : public CLomar_Item {
public:
    CLomar_Module();
    ~CLomar_Module() override;

    int GetFirstLine() const { return m_firstLine; }
    int GetLastLine() const { return m_lastLine; }
    void SetFirstLine(int line) { m_firstLine = line; }
    void SetLastLine(int line) { m_lastLine = line; }

    // 0 when the line is a MODULE line (the name set, in upper case), -1 otherwise.
    int ParseHeader(std::u16string_view line);
    // 0 when the line is an ENDMODULE line, -1 otherwise.
    static int IsEndLine(std::u16string_view line);

    // A module whose last line is not set or lies above fromLine moves only its own lines, not its contents.
    void ShiftLines(int fromLine, int delta) override;
    std::unique_ptr<CLomar_Item> RemoveItemAtLine(int line);
    CLomar_Item* FindItemByLine(int line) const;
    CLomar_Item* FindBlockContainingLine(int line);

    int GetRoutineCount() const { return static_cast<int>(m_routines.size()); }
    CLomar_Routine* GetRoutineAt(int index) const;
    void AddRoutine(std::unique_ptr<CLomar_Routine> routine);
    // Among the routines in order of their first lines, so that they stay in text order.
    void InsertRoutineInLineOrder(std::unique_ptr<CLomar_Routine> routine);
    std::unique_ptr<CLomar_Routine> UnlinkRoutine(const CLomar_Routine* routine);
    // A routine or data declaration of this module (not the items of its routines).
    bool Holds(const CLomar_Item* item) const;
    CLomar_Routine* FindRoutine(std::u16string_view name) const;
    int DeleteRoutine(std::u16string_view name);

    int GetDataCount() const { return static_cast<int>(m_data.size()); }
    CLomar_Data* GetDataAt(int index) const;
    void AddData(std::unique_ptr<CLomar_Data> data);
    CLomar_Data* FindData(std::u16string_view name) const;
    std::unique_ptr<CLomar_Data> UnlinkData(const CLomar_Item* data);
    int DeleteData(std::u16string_view name);
    int CountDataOfType(std::u16string_view typeName) const;
    CLomar_Data* GetDataOfTypeAt(std::u16string_view typeName, int n) const;

    void CountPointReferences(std::u16string_view pointName, int& counter) const;
    void DeleteAll();

private:
    int m_firstLine = -1;
    int m_lastLine = -1;
    std::vector<std::unique_ptr<CLomar_Data>> m_data;
    std::vector<std::unique_ptr<CLomar_Routine>> m_routines;
};

} // namespace kvcolourchange
