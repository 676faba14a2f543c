#pragma once
// The one arithmetic operation that OperationsDo applies to selected robtargets.

namespace lomarop {

class robtarget;

class Operation {
public:
    // component: 0..2 x, y, z (mm); 3..5 the Euler angles about z, y, x (degrees); 6..11 eax_a..eax_f.
    // arithmetic: 0 add, 1 subtract, 2 multiply, 3 divide, 4 at least, 5 at most.
    Operation() = default;
    Operation(int component, int arithmetic, double value)
        : m_component(component), m_arithmetic(arithmetic), m_value(value)
    {
    }

    double Compute(double value) const;
    // False, with the target unchanged, when the result would not be a finite number (a division
    // by 0): such a value cannot be written into a program.
    bool ApplyTo(robtarget& target) const;

private:
    bool ApplyToAngle(robtarget& target) const;

    int m_component = 0;
    int m_arithmetic = 0;
    double m_value = 0.0;
};

} // namespace lomarop
