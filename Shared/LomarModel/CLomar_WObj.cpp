/*
 * Links a work object's declaration text with its typed value and derives the frame matrix from
 * that value.
 */
#include "Shared/LomarModel/CLomar_WObj.h"

#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

namespace kelvane {

CLomar_WObj::CLomar_WObj() : CLomar_Data(LomarItemType::kWObj)
{
    SetStorage("PERS");
    SetTypeName("wobjdata");
}

int CLomar_WObj::ParseString(const std::string& line)
{
    return ParseTypedString(line, m_value);
}

void CLomar_WObj::UpdateValueText()
{
    StoreValueText(m_value.Format());
}

kvmath::CTransformationMatrix CLomar_WObj::GetFrameMatrix() const
{
    // Computed from m_value at each call, so an edit through GetValue counts at once, even before
    // UpdateValueText.
    return LomarTargetMatrix::FromWObj(m_value);
}

} // namespace kelvane
