#include "Shared/LomarModel/CLomarPos.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarPos::CLomarPos()
{
    SetTypeName("pos");
}

CLomarPos::CLomarPos(double x, double y, double z) : CLomarPos()
{
    SetValues(x, y, z);
}

std::string CLomarPos::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarPos::AppendFormat(std::string& text) const
{
    CLomarRecord::Append(text, {&m_x, &m_y, &m_z});
}

bool CLomarPos::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarNum x, y, z;
    if (!CLomarRecord::Read(text, line, column, {&x, &y, &z}))
        return false;
    return SetComponents(x, y, z);
}

bool CLomarPos::SetX(const CLomarNum& x)
{
    m_x = x;
    return true;
}

bool CLomarPos::SetY(const CLomarNum& y)
{
    m_y = y;
    return true;
}

bool CLomarPos::SetZ(const CLomarNum& z)
{
    m_z = z;
    return true;
}

bool CLomarPos::SetValues(double x, double y, double z)
{
    m_x.SetValue(x);
    m_y.SetValue(y);
    m_z.SetValue(z);
    return true;
}

bool CLomarPos::GetComponents(CLomarNum& x, CLomarNum& y, CLomarNum& z) const
{
    x = m_x;
    y = m_y;
    z = m_z;
    return true;
}

bool CLomarPos::SetComponents(const CLomarNum& x, const CLomarNum& y, const CLomarNum& z)
{
    m_x = x;
    m_y = y;
    m_z = z;
    return true;
}

} // namespace kelvane
