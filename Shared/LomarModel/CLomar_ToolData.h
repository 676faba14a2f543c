/*
 * Holds a tool declaration's value beside its text: ParseString fills the value from a line, and
 * UpdateValueText stores the text of a value edited through GetValue.
 */
#pragma once

#include "Shared/LomarModel/CLomarToolData.h"
#include "Shared/LomarModel/CLomar_Data.h"

namespace kelvane {

// The declaration of a tool.
class CLomar_ToolData : public CLomar_Data {
public:
    CLomar_ToolData();

    int ParseString(const std::string& line) override;
    void UpdateValueText() override;

    const CLomarToolData& GetValue() const { return m_value; }
    CLomarToolData& GetValue() { return m_value; }

private:
    CLomarToolData m_value;
};

} // namespace kelvane
