/*
 * Reads an event value from a program line and, once that value has been edited, stores its
 * formatted text again.
 */
#include "Shared/LomarModel/CLomar_EventData.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_EventData::CLomar_EventData() : CLomar_Data(LomarItemType::kEventData)
{
}

int CLomar_EventData::ParseString(const std::string& line)
{
    return ParseTypedString(line, m_value);
}

void CLomar_EventData::UpdateValueText()
{
    StoreValueText(m_value.Format());
}

} // namespace kelvane
