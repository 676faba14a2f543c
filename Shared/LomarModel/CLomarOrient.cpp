#include "Shared/LomarModel/CLomarOrient.h"

#include "Shared/LomarModel/CLomarRecord.h"
#include "Shared/Math/RotationMath.h"

namespace kelvane {

CLomarOrient::CLomarOrient()
{
    SetTypeName("orient");
}

std::string CLomarOrient::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarOrient::AppendFormat(std::string& text) const
{
    CLomarRecord::Append(text, {&m_q1, &m_q2, &m_q3, &m_q4});
}

bool CLomarOrient::Parse(const CLomarText& text, int& line, int& column)
{
    CLomarNum q1, q2, q3, q4;
    int readLine = line;
    int readColumn = column;
    if (!CLomarRecord::Read(text, readLine, readColumn, {&q1, &q2, &q3, &q4}) || !SetQuaternion(q1, q2, q3, q4))
        return false;
    line = readLine;
    column = readColumn;
    return true;
}

bool CLomarOrient::GetComponents(CLomarNum& q1, CLomarNum& q2, CLomarNum& q3, CLomarNum& q4) const
{
    q1 = m_q1;
    q2 = m_q2;
    q3 = m_q3;
    q4 = m_q4;
    return true;
}

bool CLomarOrient::SetQuaternion(const CLomarNum& q1, const CLomarNum& q2, const CLomarNum& q3, const CLomarNum& q4)
{
    const double quaternion[4] = {q1.GetValue(), q2.GetValue(), q3.GetValue(), q4.GetValue()};
    return SetQuaternionValues(quaternion);
}

bool CLomarOrient::SetQuaternionValues(const double quaternion[4])
{
    double normalised[4] = {quaternion[0], quaternion[1], quaternion[2], quaternion[3]};
    if (kvmath::NormalizeValues(normalised, 4) < 0)
        return false;
    m_q1.SetValue(normalised[0]);
    m_q2.SetValue(normalised[1]);
    m_q3.SetValue(normalised[2]);
    m_q4.SetValue(normalised[3]);
    return true;
}

void CLomarOrient::GetQuaternion(double quaternion[4]) const
{
    quaternion[0] = m_q1.GetValue();
    quaternion[1] = m_q2.GetValue();
    quaternion[2] = m_q3.GetValue();
    quaternion[3] = m_q4.GetValue();
}

bool CLomarOrient::GetMatrix(double* matrix) const
{
    if (matrix == nullptr)
        return false;
    double quaternion[4];
    GetQuaternion(quaternion);
    kvmath::QuaternionToRotationMatrix(quaternion, matrix);
    return true;
}

bool CLomarOrient::RotateEuler(double rz, double ry, double rx)
{
    double own[9];
    double rotation[9];
    double product[9];
    double quaternion[4];
    GetMatrix(own);
    kvmath::EulerAnglesToRotationMatrix(rotation, rz, ry, rx);
    kvmath::MultiplyRotationMatrices(own, rotation, product);
    kvmath::RotationMatrixToQuaternion(quaternion, product);
    return SetQuaternionValues(quaternion);
}

} // namespace kelvane
