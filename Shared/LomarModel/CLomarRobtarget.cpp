#include "Shared/LomarModel/CLomarRobtarget.h"

#include "Shared/LomarModel/CLomarRecord.h"
#include "Shared/LomarModel/ILomarPrompts.h"
#include "Shared/Math/CVector3.h"
#include "Shared/Math/RotationMath.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <array>

namespace kelvane {

namespace {

// The machine rules treat anything above this as an axis that is not in use (9E9).
constexpr double kUnusedAxisLimit = 9E8;
const char* const kAxisNotEnabled =
    "This external axis is not enabled (9E+09). Set the axis to a valid value first.";
const char* const kAxisMarkedUnused =
    "External axis is marked as unused (9E+09). Do you want to change the value anyway?";
const char* const kErrorCaption = "Error";

} // namespace

CLomarRobtarget::CLomarRobtarget()
{
    SetTypeName("robtarget");
}

CLomarRobtarget::CLomarRobtarget(const CLomarRobtarget& other)
    : CLomarDataType(other), m_trans(other.m_trans), m_rot(other.m_rot), m_robconf(other.m_robconf),
      m_extax(other.m_extax)
{
    SetName(other.GetName());
}

CLomarRobtarget& CLomarRobtarget::operator=(const CLomarRobtarget& other)
{
    CLomarDataType::operator=(other);
    SetName(other.GetName());
    SetComponents(other.m_trans, other.m_rot, other.m_robconf, other.m_extax);
    return *this;
}

std::string CLomarRobtarget::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarRobtarget::AppendFormat(std::string& text) const
{
    CLomarRecord::Append(text, {&m_trans, &m_rot, &m_robconf, &m_extax});
}

bool CLomarRobtarget::ReadWritten(std::string_view text)
{
    // [[x,y,z],[q1,q2,q3,q4],[cf1,cf4,cf6,cfx],[eax_a,...,eax_f]]
    constexpr std::array<std::size_t, 4> kRecordSizes = {3, 4, 4, 6};
    std::array<double, 17> numbers{};
    std::size_t at = 0;
    const auto expect = [&text, &at](char expected) {
        if (at >= text.size() || text[at] != expected)
            return false;
        ++at;
        return true;
    };
    std::size_t next = 0;
    const auto readRecord = [&](std::size_t size) {
        if (!expect('['))
            return false;
        for (std::size_t index = 0; index < size; ++index, ++next) {
            if (index > 0 && !expect(','))
                return false;
            const std::size_t length = kvtext::ProgramNumber::Read(text.substr(at), numbers[next]);
            if (length == 0)
                return false;
            at += length;
        }
        return expect(']');
    };
    if (!expect('['))
        return false;
    for (std::size_t record = 0; record < kRecordSizes.size(); ++record)
        if ((record > 0 && !expect(',')) || !readRecord(kRecordSizes[record]))
            return false;
    if (!expect(']') || at != text.size())
        return false;
    // The orientation is the one part that can refuse its numbers, so it goes first.
    if (!m_rot.SetQuaternionValues(&numbers[3]))
        return false;
    m_trans.SetValues(numbers[0], numbers[1], numbers[2]);
    m_robconf.SetComponents(CLomarNum(numbers[7]), CLomarNum(numbers[8]), CLomarNum(numbers[9]), CLomarNum(numbers[10]));
    std::array<CLomarNum, CLomarExtJoint::kAxisCount> axes;
    for (std::size_t axis = 0; axis < axes.size(); ++axis)
        axes[axis] = CLomarNum(numbers[11 + axis]);
    return m_extax.SetComponents(axes);
}

bool CLomarRobtarget::ParseText(std::string_view text)
{
    return ReadWritten(text) || CLomarDataType::ParseText(text);
}

bool CLomarRobtarget::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarPos trans;
    CLomarOrient rot;
    CLomarConfData robconf;
    CLomarExtJoint extax;
    if (!CLomarRecord::Read(text, line, column, {&trans, &rot, &robconf, &extax}))
        return false;
    return SetComponents(trans, rot, robconf, extax);
}

bool CLomarRobtarget::SetTrans(const CLomarPos& trans)
{
    m_trans = trans;
    return true;
}

bool CLomarRobtarget::SetRot(const CLomarOrient& rot)
{
    m_rot = rot;
    return true;
}

bool CLomarRobtarget::SetRobConf(const CLomarConfData& robconf)
{
    m_robconf = robconf;
    return true;
}

bool CLomarRobtarget::SetExtAx(const CLomarExtJoint& extax)
{
    m_extax = extax;
    return true;
}

bool CLomarRobtarget::GetComponents(CLomarPos& trans, CLomarOrient& rot, CLomarConfData& robconf,
                                    CLomarExtJoint& extax) const
{
    trans = m_trans;
    rot = m_rot;
    robconf = m_robconf;
    extax = m_extax;
    return true;
}

bool CLomarRobtarget::SetComponents(const CLomarPos& trans, const CLomarOrient& rot, const CLomarConfData& robconf,
                                    const CLomarExtJoint& extax)
{
    m_trans = trans;
    m_rot = rot;
    m_robconf = robconf;
    m_extax = extax;
    return true;
}

void CLomarRobtarget::OffsetTrans(double dx, double dy, double dz)
{
    m_trans.SetValues(m_trans.GetXValue() + dx, m_trans.GetYValue() + dy, m_trans.GetZValue() + dz);
}

void CLomarRobtarget::SetTransValues(double x, double y, double z)
{
    m_trans.SetValues(x, y, z);
}

void CLomarRobtarget::OffsetInToolFrame(double dx, double dy, double dz)
{
    double rotation[9];
    m_rot.GetMatrix(rotation);
    const kvmath::CVector3 rotated = kvmath::CVector3(dx, dy, dz).Transform(rotation);
    OffsetTrans(rotated.GetX(), rotated.GetY(), rotated.GetZ());
}

void CLomarRobtarget::RotateRot(double rz, double ry, double rx)
{
    m_rot.RotateEuler(rz, ry, rx);
}

void CLomarRobtarget::RotateAboutOrigin(double rz, double ry, double rx)
{
    double turn[4];
    kvmath::EulerAnglesToQuaternion(turn, rz, ry, rx);
    kvmath::NormalizeValues(turn, 4);
    double turnMatrix[9];
    kvmath::QuaternionToRotationMatrix(turn, turnMatrix);

    const kvmath::CVector3 turnedPosition =
        kvmath::CVector3(m_trans.GetXValue(), m_trans.GetYValue(), m_trans.GetZValue()).Transform(turnMatrix);

    double own[9];
    double turnedRotation[9];
    double quaternion[4];
    m_rot.GetMatrix(own);
    kvmath::MultiplyRotationMatrices(turnMatrix, own, turnedRotation);
    kvmath::RotationMatrixToQuaternion(quaternion, turnedRotation);

    m_trans.SetValues(turnedPosition.GetX(), turnedPosition.GetY(), turnedPosition.GetZ());
    m_rot.SetQuaternionValues(quaternion);
}

void CLomarRobtarget::SetEaxF(double value)
{
    m_extax.SetAxis(5, CLomarNum(value));
}

void CLomarRobtarget::OffsetExternalAxis(int axis, double delta, ILomarPrompts* prompts)
{
    const std::optional<CLomarNum> current = m_extax.GetAxis(axis);
    if (!current)
        return;
    if (current->GetValue() > kUnusedAxisLimit) {
        if (prompts != nullptr)
            prompts->MessageBox(kAxisNotEnabled, kErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    m_extax.SetAxis(axis, CLomarNum(current->GetValue() + delta));
}

void CLomarRobtarget::SetExternalAxis(int axis, double value, bool warn, ILomarPrompts* prompts)
{
    const std::optional<CLomarNum> current = m_extax.GetAxis(axis);
    if (!current)
        return;
    if (warn && current->GetValue() > kUnusedAxisLimit
        && (prompts == nullptr
            || prompts->MessageBox(kAxisMarkedUnused, kErrorCaption, MB_YESNOCANCEL | MB_ICONWARNING) != IDYES))
        return;
    m_extax.SetAxis(axis, CLomarNum(value));
}

} // namespace kelvane
