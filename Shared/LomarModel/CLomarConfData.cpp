/*
 * Keeps four configuration numbers as plain doubles and converts them to and from text through
 * CLomarRecord. CLomarNum objects are made only when a caller asks for single components, so
 * changing one of those leaves the stored value as it was.
 */
#include "Shared/LomarModel/CLomarConfData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarConfData::CLomarConfData()
{
    SetTypeName("confdata");
}

CLomarConfData::CLomarConfData(const std::array<double, 4>& numbers) : CLomarConfData()
{
    m_values = numbers;
}

std::string CLomarConfData::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarConfData::AppendFormat(std::string& text) const
{
    CLomarRecord::AppendNumbers(text, m_values);
}

bool CLomarConfData::Parse(const CLomarText& text, int& line, int& column)
{
    // Reading into a local array keeps the old numbers when the text turns out to be incomplete or
    // malformed.
    std::array<double, 4> values{};
    if (!CLomarRecord::ReadNumbers(text, line, column, values))
        return false;
    m_values = values;
    return true;
}

bool CLomarConfData::GetComponents(CLomarNum& cf1, CLomarNum& cf4, CLomarNum& cf6, CLomarNum& cfx) const
{
    cf1 = GetCf1();
    cf4 = GetCf4();
    cf6 = GetCf6();
    cfx = GetCfx();
    return true;
}

bool CLomarConfData::SetComponents(const CLomarNum& cf1, const CLomarNum& cf4, const CLomarNum& cf6,
                                   const CLomarNum& cfx)
{
    // Takes the bare numbers without rounding; names and undefined flags of the arguments are not
    // kept.
    m_values = {cf1.GetValue(), cf4.GetValue(), cf6.GetValue(), cfx.GetValue()};
    return true;
}

void CLomarConfData::GetValues(int& cf1, int& cf4, int& cf6, int& cfx) const
{
    cf1 = GetCf1().GetInt();
    cf4 = GetCf4().GetInt();
    cf6 = GetCf6().GetInt();
    cfx = GetCfx().GetInt();
}

} // namespace kelvane
