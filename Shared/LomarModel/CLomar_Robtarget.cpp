#include "Shared/LomarModel/CLomar_Robtarget.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_Robtarget::CLomar_Robtarget() : CLomar_Data(LomarItemType::kRobtarget)
{
    SetLocal(true);
    SetStorage("CONST");
    SetTypeName("robtarget");
}

int CLomar_Robtarget::ParseString(const std::string& line)
{
    return ParseTypedString(line, m_value);
}

void CLomar_Robtarget::UpdateValueText()
{
    m_value.SetName(GetName());
    StoreValueText(m_value.Format());
}

int CLomar_Robtarget::SetValueText(const std::string& text)
{
    if (!m_value.ParseText(text))
        return 0;
    StoreValueText(text);
    return 1;
}

} // namespace kelvane
