/*
 * Moves a tool's value between program text and m_value; CLomar_Data handles the line and
 * CLomarToolData formats the value.
 */
#include "Shared/LomarModel/CLomar_ToolData.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_ToolData::CLomar_ToolData() : CLomar_Data(LomarItemType::kToolData)
{
}

int CLomar_ToolData::ParseString(const std::string& line)
{
    return ParseTypedString(line, m_value);
}

void CLomar_ToolData::UpdateValueText()
{
    StoreValueText(m_value.Format());
}

} // namespace kelvane
