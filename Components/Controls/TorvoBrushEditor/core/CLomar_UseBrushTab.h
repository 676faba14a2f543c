#pragma once
// The instruction that selects a brush table, optionally for one applicator:
// UseBrushTab name[\App:=n];

#include "Shared/LomarModel/CLomar_Instruction.h"

namespace torvobrush {

class CLomar_UseBrushTab : public kelvane::CLomar_Instruction {
public:
    static constexpr int kType = 0x4000;

    CLomar_UseBrushTab();

    // 0, or the base's codes (-1 not this instruction, -3 not one positional argument).
    int ParseString(const std::string& line) override;
    // A bare \App switch is written back as \App:=App.
    std::string Format() const override;
    void UpdateArguments();

    const std::string& GetTableName() const { return m_tableName; }
    void SetTableName(const std::string& name) { m_tableName = name; }
    int GetApplicator() const { return m_applicator; }
    void SetApplicator(int applicator) { m_applicator = applicator; }

private:
    std::string m_tableName;
    // 0: no applicator.
    int m_applicator = 0;
};

} // namespace torvobrush
