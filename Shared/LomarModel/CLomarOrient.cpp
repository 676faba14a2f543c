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

CLomarOrient::CLomarOrient(const std::array<double, 4>& unitQuaternion) : CLomarOrient()
{
    m_quaternion = unitQuaternion;
}

std::string CLomarOrient::Format() const
{
    std::string text;
    AppendFormat(text);
    return text;
}

void CLomarOrient::AppendFormat(std::string& text) const
{
    std::array<double, 4> written = m_quaternion;
    SettleWrittenDigits(written.data());
    CLomarRecord::AppendNumbers(text, written);
}

bool CLomarOrient::Parse(const CLomarText& text, int& line, int& column)
{
    std::array<double, 4> quaternion{};
    int readLine = line;
    int readColumn = column;
    if (!CLomarRecord::ReadNumbers(text, readLine, readColumn, quaternion) || !SetQuaternionValues(quaternion.data()))
        return false;
    line = readLine;
    column = readColumn;
    return true;
}

bool CLomarOrient::GetComponents(CLomarNum& q1, CLomarNum& q2, CLomarNum& q3, CLomarNum& q4) const
{
    q1 = GetQ1();
    q2 = GetQ2();
    q3 = GetQ3();
    q4 = GetQ4();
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
    std::copy(normalised, normalised + 4, m_quaternion.begin());
    return true;
}

void CLomarOrient::GetQuaternion(double quaternion[4]) const
{
    std::copy(m_quaternion.begin(), m_quaternion.end(), quaternion);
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
