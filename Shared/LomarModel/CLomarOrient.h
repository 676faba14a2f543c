#pragma once

#include "Shared/LomarModel/CLomarNum.h"

#include <array>

namespace kelvane {

// A unit quaternion [q1,q2,q3,q4] with the scalar part first, kept as plain doubles as a pos is.
class CLomarOrient : public CLomarDataType {
public:
    CLomarOrient();
    CLomarOrient(const CLomarOrient& other) = default;
    CLomarOrient& operator=(const CLomarOrient& other) = default;

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    // The quaternion read is normalised; one that cannot be ([0,0,0,0]) fails the read.
    bool Parse(const CLomarText& text, int& line, int& column) override;

    CLomarNum GetQ1() const { return CLomarNum(m_quaternion[0]); }
    CLomarNum GetQ2() const { return CLomarNum(m_quaternion[1]); }
    CLomarNum GetQ3() const { return CLomarNum(m_quaternion[2]); }
    CLomarNum GetQ4() const { return CLomarNum(m_quaternion[3]); }
    bool GetComponents(CLomarNum& q1, CLomarNum& q2, CLomarNum& q3, CLomarNum& q4) const;

    // Normalises to unit length; false and no change when the norm is not above 0.001.
    bool SetQuaternion(const CLomarNum& q1, const CLomarNum& q2, const CLomarNum& q3, const CLomarNum& q4);
    bool SetQuaternionValues(const double quaternion[4]);
    void GetQuaternion(double quaternion[4]) const;
    // Row-major 3x3 rotation matrix of the quaternion as stored.
    bool GetMatrix(double* matrix) const;
    // Applies Rz(rz)·Ry(ry)·Rx(rx) about the orientation's own axes.
    bool RotateEuler(double rz, double ry, double rx);
    const std::array<double, 4>& GetNumbers() const { return m_quaternion; }

private:
    // A robtarget keeps its orientation as the numbers of a unit quaternion and gives it back as it was.
    friend class CLomarRobtarget;
    explicit CLomarOrient(const std::array<double, 4>& unitQuaternion);

    std::array<double, 4> m_quaternion{1.0, 0.0, 0.0, 0.0};
};

} // namespace kelvane
