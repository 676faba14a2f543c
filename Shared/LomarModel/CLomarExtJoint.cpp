#include "Shared/LomarModel/CLomarExtJoint.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

namespace {
bool IsAxis(int axis)
{
    return axis >= 0 && axis < CLomarExtJoint::kAxisCount;
}
} // namespace

CLomarExtJoint::CLomarExtJoint()
{
    SetTypeName("extjoint");
    for (CLomarNum& axis : m_axes)
        axis.SetValue(kUnusedAxis);
}

std::string CLomarExtJoint::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarExtJoint::AppendFormat(std::string& text) const
{
    CLomarRecord::Append(text, {&m_axes[0], &m_axes[1], &m_axes[2], &m_axes[3], &m_axes[4], &m_axes[5]});
}

bool CLomarExtJoint::Parse(const CLomarText& text, int& line, int& column)
{
    std::array<CLomarNum, kAxisCount> axes;
    if (!CLomarRecord::Read(text, line, column, {&axes[0], &axes[1], &axes[2], &axes[3], &axes[4], &axes[5]}))
        return false;
    return SetComponents(axes);
}

const CLomarNum* CLomarExtJoint::GetAxis(int axis) const
{
    return IsAxis(axis) ? &m_axes[static_cast<std::size_t>(axis)] : nullptr;
}

bool CLomarExtJoint::SetAxis(int axis, const CLomarNum& value)
{
    if (!IsAxis(axis))
        return false;
    m_axes[static_cast<std::size_t>(axis)] = value;
    return true;
}

bool CLomarExtJoint::GetComponents(std::array<CLomarNum, kAxisCount>& axes) const
{
    axes = m_axes;
    return true;
}

bool CLomarExtJoint::SetComponents(const std::array<CLomarNum, kAxisCount>& axes)
{
    m_axes = axes;
    return true;
}

} // namespace kelvane
