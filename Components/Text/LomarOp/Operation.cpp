/*
 * Applies one arithmetic step to one number of a robtarget. Coordinates and external axes are
 * reached through a pointer, while an angle has to be taken out of the rotation and put back. Both
 * paths compute first and store only a finite result, which keeps a refused target unchanged.
 */
#include "Components/Text/LomarOp/Operation.h"

#include "Components/Text/LomarOp/robtarget.h"

#include <cmath>

namespace lomarop {

namespace {

enum Component : int {
    kX = 0,
    kY = 1,
    kZ = 2,
    kAngleZ = 3,
    kAngleY = 4,
    kAngleX = 5,
    kFirstExternalAxis = 6,
    kLastExternalAxis = 11,
};

enum Arithmetic : int {
    kAdd = 0,
    kSubtract = 1,
    kMultiply = 2,
    kDivide = 3,
    kAtLeast = 4,
    kAtMost = 5,
};

double* TranslationOrAxis(robtarget& target, int component)
{
    switch (component) {
    case kX:
        return &target.trans.x;
    case kY:
        return &target.trans.y;
    case kZ:
        return &target.trans.z;
    default:
        // The range test keeps the index within 0 to 5: component 8 gives values[2].
        if (component >= kFirstExternalAxis && component <= kLastExternalAxis)
            return &target.extax.values[component - kFirstExternalAxis];
        return nullptr;
    }
}

} // namespace

double Operation::Compute(double value) const
{
    switch (m_arithmetic) {
    case kAdd:
        return value + m_value;
    case kSubtract:
        return value - m_value;
    case kMultiply:
        return value * m_value;
    case kDivide:
        return value / m_value;
    // A lower limit: with m_value 5, a value of 3 becomes 5 and 7 stays.
    case kAtLeast:
        return value < m_value ? m_value : value;
    case kAtMost:
        return value > m_value ? m_value : value;
    default:
        return value;
    }
}

bool Operation::ApplyToAngle(robtarget& target) const
{
    // The order z, y, x follows components 3 to 5 and the parameters of SetAngles, so component 4
    // selects angles[1], the angle about y. Changing one of these orders means changing all.
    double angles[3] = {target.rot.AngleZ(), target.rot.AngleY(), target.rot.AngleX()};
    double& selected = angles[m_component - kAngleZ];
    selected = Compute(selected);
    if (!std::isfinite(selected))
        return false;
    target.rot.SetAngles(angles[0], angles[1], angles[2]);
    return true;
}

bool Operation::ApplyTo(robtarget& target) const
{
    if (m_component >= kAngleZ && m_component <= kAngleX)
        return ApplyToAngle(target);
    double* value = TranslationOrAxis(target, m_component);
    // A component outside 0 to 11 counts as done, with nothing changed.
    if (value == nullptr)
        return true;
    const double result = Compute(*value);
    if (!std::isfinite(result))
        return false;
    *value = result;
    return true;
}

} // namespace lomarop
