#pragma once
// One family of units of an edit control (speeds or distances): the names its list shows and the factors that
// convert a number between two of its units. Speed factors count how many of a unit make one metre per second,
// distance factors how many metres one unit is: the two tables run in opposite senses.

#include <array>
#include <string>
#include <vector>

namespace qorcontrols {

class UnitFamily {
public:
    static constexpr int unitCount = 4;

    static const UnitFamily& Speed();
    static const UnitFamily& Distance();

    static bool IsUnit(long unit) { return unit >= 0 && unit < unitCount; }

    const std::string& Name(int unit) const { return m_names[static_cast<std::size_t>(unit)]; }
    // The unit whose name equals text, letter case ignored; -1 when none does.
    int UnitNamed(const std::string& text) const;
    // The names sorted as the list shows them, letter case ignored.
    std::vector<std::string> SortedNames() const;

    // The value given in unit from, expressed in unit to.
    double Convert(double value, int from, int to) const;

private:
    enum class Sense { unitsPerBase, basePerUnit };

    UnitFamily(std::array<std::string, unitCount> names, std::array<long double, unitCount> factors, Sense sense)
        : m_names(std::move(names)), m_factors(factors), m_sense(sense)
    {
    }

    std::array<std::string, unitCount> m_names;
    std::array<long double, unitCount> m_factors;
    Sense m_sense;
};

} // namespace qorcontrols
