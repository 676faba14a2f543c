#include "Shared/LomarModel/CLomarConfData.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarConfData::CLomarConfData()
{
    SetTypeName("confdata");
}

std::string CLomarConfData::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarConfData::AppendFormat(std::string& text) const
{
    CLomarRecord::Append(text, {&m_cf1, &m_cf4, &m_cf6, &m_cfx});
}

bool CLomarConfData::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarNum cf1, cf4, cf6, cfx;
    if (!CLomarRecord::Read(text, line, column, {&cf1, &cf4, &cf6, &cfx}))
        return false;
    return SetComponents(cf1, cf4, cf6, cfx);
}

bool CLomarConfData::GetComponents(CLomarNum& cf1, CLomarNum& cf4, CLomarNum& cf6, CLomarNum& cfx) const
{
    cf1 = m_cf1;
    cf4 = m_cf4;
    cf6 = m_cf6;
    cfx = m_cfx;
    return true;
}

bool CLomarConfData::SetComponents(const CLomarNum& cf1, const CLomarNum& cf4, const CLomarNum& cf6,
                                   const CLomarNum& cfx)
{
    m_cf1 = cf1;
    m_cf4 = cf4;
    m_cf6 = cf6;
    m_cfx = cfx;
    return true;
}

void CLomarConfData::GetValues(int& cf1, int& cf4, int& cf6, int& cfx) const
{
    cf1 = m_cf1.GetInt();
    cf4 = m_cf4.GetInt();
    cf6 = m_cf6.GetInt();
    cfx = m_cfx.GetInt();
}

} // namespace kelvane
