#include "Shared/LomarModel/CLomarOrient.h"

#include "Shared/LomarModel/CLomarRecord.h"
#include "Shared/Math/RotationMath.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>

namespace kelvane {

namespace {

// Each round moves a written digit by at most one; two rounds settle every quaternion seen, the rest is margin.
constexpr int kSettlingRounds = 4;

double AsWritten(double value)
{
    double read = value;
    kvtext::ProgramNumber::Read(kvtext::ProgramNumber::Format(value, true), read);
    return read;
}

// Six digits of a unit quaternion need not read back as unit: read and scaled to unit again, a last digit may
// move, and a statement written from the model would not read back as itself. The value written is the one
// whose digits read back to themselves; it differs from the held value in the sixth digit at most.
void SettleWrittenDigits(double quaternion[4])
{
    for (int round = 0; round < kSettlingRounds; ++round) {
        double reread[4];
        for (int index = 0; index < 4; ++index)
            reread[index] = AsWritten(quaternion[index]);
        if (kvmath::NormalizeValues(reread, 4) < 0)
            return;
        bool settled = true;
        for (int index = 0; index < 4; ++index)
            settled = settled && AsWritten(reread[index]) == AsWritten(quaternion[index]);
        if (settled)
            return;
        std::copy(reread, reread + 4, quaternion);
    }
}

} // namespace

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
    double written[4];
    GetQuaternion(written);
    SettleWrittenDigits(written);
    const CLomarNum q1(written[0]), q2(written[1]), q3(written[2]), q4(written[3]);
    CLomarRecord::Append(text, {&q1, &q2, &q3, &q4});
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
