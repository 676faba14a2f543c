#pragma once

#include "Shared/LomarModel/CLomarNum.h"

namespace kelvane {

class CLomarPos : public CLomarDataType {
public:
    CLomarPos();
    CLomarPos(double x, double y, double z);
    CLomarPos(const CLomarPos& other) = default;
    CLomarPos& operator=(const CLomarPos& other) = default;

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    const CLomarNum& GetX() const { return m_x; }
    const CLomarNum& GetY() const { return m_y; }
    const CLomarNum& GetZ() const { return m_z; }
    bool SetX(const CLomarNum& x);
    bool SetY(const CLomarNum& y);
    bool SetZ(const CLomarNum& z);
    double GetXValue() const { return m_x.GetValue(); }
    double GetYValue() const { return m_y.GetValue(); }
    double GetZValue() const { return m_z.GetValue(); }
    bool SetValues(double x, double y, double z);
    bool GetComponents(CLomarNum& x, CLomarNum& y, CLomarNum& z) const;
    bool SetComponents(const CLomarNum& x, const CLomarNum& y, const CLomarNum& z);

private:
    CLomarNum m_x;
    CLomarNum m_y;
    CLomarNum m_z;
};

} // namespace kelvane
