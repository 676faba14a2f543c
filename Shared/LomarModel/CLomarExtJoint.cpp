/*
 * Keeps the positions of six axes as plain doubles, with 9E9 standing for an axis not in use. Text
 * goes through CLomarRecord for all six at once, while single axes are reached by an index that is
 * checked first.
 */
#include "Shared/LomarModel/CLomarExtJoint.h"

#include "Shared/LomarModel/CLomarRecord.h"

namespace kelvane {

namespace {
bool IsAxis(int axis)
{
    // Accepts 0 to 5. The check has to precede the casts below, since -1 as a std::size_t would be
    // a huge index.
    return axis >= 0 && axis < CLomarExtJoint::kAxisCount;
}
} // namespace

CLomarExtJoint::CLomarExtJoint()
{
    SetTypeName("extjoint");
    // A new value has every axis unused; zero would be a real position.
    m_axes.fill(kUnusedAxis);
}

CLomarExtJoint::CLomarExtJoint(const std::array<double, kAxisCount>& axes) : CLomarExtJoint()
{
    m_axes = axes;
}

std::string CLomarExtJoint::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarExtJoint::AppendFormat(std::string& text) const
{
    CLomarRecord::AppendNumbers(text, m_axes);
}

bool CLomarExtJoint::Parse(const CLomarText& text, int& line, int& column)
{
    // The members change only after all six numbers have been read.
    std::array<double, kAxisCount> axes{};
    if (!CLomarRecord::ReadNumbers(text, line, column, axes))
        return false;
    m_axes = axes;
    return true;
}

std::optional<CLomarNum> CLomarExtJoint::GetAxis(int axis) const
{
    // No result means a bad index only; an unused axis still returns a number, 9E9.
    if (!IsAxis(axis))
        return std::nullopt;
    return CLomarNum(m_axes[static_cast<std::size_t>(axis)]);
}

bool CLomarExtJoint::SetAxis(int axis, const CLomarNum& value)
{
    if (!IsAxis(axis))
        return false;
    // Just the number is stored, so the argument's name and undefined flag are lost.
    m_axes[static_cast<std::size_t>(axis)] = value.GetValue();
    return true;
}

bool CLomarExtJoint::GetComponents(std::array<CLomarNum, kAxisCount>& axes) const
{
    for (std::size_t axis = 0; axis < m_axes.size(); ++axis)
        axes[axis] = CLomarNum(m_axes[axis]);
    return true;
}

bool CLomarExtJoint::SetComponents(const std::array<CLomarNum, kAxisCount>& axes)
{
    // Replaces all six axes; one that is to stay unused must be passed as 9E9.
    for (std::size_t axis = 0; axis < m_axes.size(); ++axis)
        m_axes[axis] = axes[axis].GetValue();
    return true;
}

} // namespace kelvane
