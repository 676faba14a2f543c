#pragma once
// A brush table as the program declares it: PERS brushdata name{N}:=[[...],...,[...]]; with one
// record per brush, brush n in element n.

#include "Components/Controls/TorvoBrushEditor/core/CLomarBrushData.h"
#include "Shared/LomarModel/CLomar_Data.h"

#include <memory>
#include <vector>

namespace torvobrush {

class CLomar_BrushDataArray : public kelvane::CLomar_Data {
public:
    static constexpr int kType = 0x50;

    CLomar_BrushDataArray();

    // 0, or -1 with no records kept: a declaration broken anywhere gives no partial table.
    int ParseString(const std::string& line) override;
    // Name written with its count, "bd1{2}".
    std::string Format() override;
    void UpdateValueText() override;

    // Brush n, 1-based; null outside 1..number of records.
    CLomarBrushData* GetElement(int brush);
    int GetElementCount() const { return m_elementCount; }
    int GetRecordCount() const { return static_cast<int>(m_elements.size()); }
    // The first record's channel count, rounded down; 0 without records.
    int GetChannelCount() const;
    // index is 0-based; nothing without such an element. The channel count stays.
    void SetElementValues(int index, double v1, double v2, double v3, double v4, double v5);
    void RemoveAllElements() { m_elements.clear(); }

private:
    bool ReadRecords(const std::string& valueText);
    bool AppendRecord(const std::string& recordText);

    int m_elementCount = 0;
    std::vector<std::unique_ptr<CLomarBrushData>> m_elements;
};

} // namespace torvobrush
