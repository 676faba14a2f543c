#include "Components/Controls/QorControls/UnitFamily.h"

#include <QString>

#include <algorithm>

namespace qorcontrols {

namespace {

int CompareIgnoringCase(const std::string& left, const std::string& right)
{
    return QString::compare(QString::fromStdString(left), QString::fromStdString(right), Qt::CaseInsensitive);
}

} // namespace

// The names are those of the English string table, which every table but the Chinese one shares.
const UnitFamily& UnitFamily::Speed()
{
    static const UnitFamily speed({"mm/sec", "m/sec", "m/min", "ft/min"}, {1000.0L, 1.0L, 60.0L, 60.0L / 0.3048L},
                                  Sense::unitsPerBase);
    return speed;
}

const UnitFamily& UnitFamily::Distance()
{
    static const UnitFamily distance({"mm", "m", "ft", "in"}, {0.001L, 1.0L, 0.3048L, 0.0254L}, Sense::basePerUnit);
    return distance;
}

int UnitFamily::UnitNamed(const std::string& text) const
{
    for (int unit = 0; unit < unitCount; ++unit) {
        if (CompareIgnoringCase(text, Name(unit)) == 0)
            return unit;
    }
    return -1;
}

std::vector<std::string> UnitFamily::SortedNames() const
{
    std::vector<std::string> names(m_names.begin(), m_names.end());
    std::sort(names.begin(), names.end(),
              [](const std::string& left, const std::string& right) { return CompareIgnoringCase(left, right) < 0; });
    return names;
}

// Multiplies before it divides, in extended precision, and rounds to a double once, at the end.
double UnitFamily::Convert(double value, int from, int to) const
{
    const long double factorFrom = m_factors[static_cast<std::size_t>(from)];
    const long double factorTo = m_factors[static_cast<std::size_t>(to)];
    if (m_sense == Sense::unitsPerBase)
        return static_cast<double>(value * factorTo / factorFrom);
    return static_cast<double>(value * factorFrom / factorTo);
}

} // namespace qorcontrols
