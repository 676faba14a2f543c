/*
 * Reads, writes and sets a position of three numbers. Text goes through the number lists of
 * CLomarRecord in both directions, so the bracket and comma rules are kept there and not here. The
 * setters take any value and return true; Parse is the one method here that can fail.
 */
#include "Shared/LomarModel/CLomarPos.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

CLomarPos::CLomarPos()
{
    SetTypeName("pos");
}

// Delegates to the default constructor so that the type name is set on this path too.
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
    CLomarRecord::AppendNumbers(text, m_xyz);
}

bool CLomarPos::Parse(const CLomarText& text, int& line, int& column)
{
    // ReadNumbers may have changed some of the numbers before it fails, so it fills a local array
    // and m_xyz is replaced only after a full read.
    std::array<double, 3> xyz{};
    if (!CLomarRecord::ReadNumbers(text, line, column, xyz))
        return false;
    m_xyz = xyz;
    return true;
}

bool CLomarPos::SetX(const CLomarNum& x)
{
    m_xyz[0] = x.GetValue();
    return true;
}

bool CLomarPos::SetY(const CLomarNum& y)
{
    m_xyz[1] = y.GetValue();
    return true;
}

bool CLomarPos::SetZ(const CLomarNum& z)
{
    m_xyz[2] = z.GetValue();
    return true;
}

bool CLomarPos::SetValues(double x, double y, double z)
{
    m_xyz = {x, y, z};
    return true;
}

bool CLomarPos::GetComponents(CLomarNum& x, CLomarNum& y, CLomarNum& z) const
{
    x = GetX();
    y = GetY();
    z = GetZ();
    return true;
}

bool CLomarPos::SetComponents(const CLomarNum& x, const CLomarNum& y, const CLomarNum& z)
{
    return SetValues(x.GetValue(), y.GetValue(), z.GetValue());
}

} // namespace kelvane
