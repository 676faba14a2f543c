#pragma once

#include "Components/Text/LomarOp/ValueText.h"

#include <string>

namespace lomarop {

// The language's orient: a unit quaternion q1..q4, q1 the scalar part.
class orient {
public:
    bool Read(ValueText& text);
    void AppendText(std::string& text) const;
    void Mirror(int plane, double offset);

    // Euler angles in degrees, Z-Y-X order.
    double AngleZ() const;
    double AngleY() const;
    double AngleX() const;
    // Stored as computed, without normalising.
    void SetAngles(double z, double y, double x);

    double q[4] = {1.0, 0.0, 0.0, 0.0};

private:
    void Normalize();
    void EulerAngles(double& z, double& y, double& x) const;
};

} // namespace lomarop
