/*
 * Declares a position value whose three doubles can be reached as CLomarNum objects, as plain
 * doubles or as one array. The three views share the same storage, so a change made through one
 * setter shows in each getter.
 */
#pragma once

#include "Shared/LomarModel/CLomarNum.h"

#include <array>

namespace kelvane {

// The numbers are kept as plain doubles: every robtarget holds a pos, and a program a great many robtargets.
class CLomarPos : public CLomarDataType {
public:
    CLomarPos();
    CLomarPos(double x, double y, double z);
    CLomarPos(const CLomarPos& other) = default;
    CLomarPos& operator=(const CLomarPos& other) = default;

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    // Builds a new CLomarNum on each call; changing the returned object does not change the
    // position.
    CLomarNum GetX() const { return CLomarNum(m_xyz[0]); }
    CLomarNum GetY() const { return CLomarNum(m_xyz[1]); }
    CLomarNum GetZ() const { return CLomarNum(m_xyz[2]); }
    bool SetX(const CLomarNum& x);
    bool SetY(const CLomarNum& y);
    bool SetZ(const CLomarNum& z);
    double GetXValue() const { return m_xyz[0]; }
    double GetYValue() const { return m_xyz[1]; }
    double GetZValue() const { return m_xyz[2]; }
    bool SetValues(double x, double y, double z);
    // Refers to the stored array itself, so it follows later changes and must not outlive this
    // object.
    const std::array<double, 3>& GetNumbers() const { return m_xyz; }
    bool GetComponents(CLomarNum& x, CLomarNum& y, CLomarNum& z) const;
    bool SetComponents(const CLomarNum& x, const CLomarNum& y, const CLomarNum& z);

private:
    std::array<double, 3> m_xyz{};
};

} // namespace kelvane
