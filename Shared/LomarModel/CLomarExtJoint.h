#pragma once

#include "Shared/LomarModel/CLomarNum.h"

#include <array>
#include <optional>

namespace kelvane {

// Six external axes [eax_a,...,eax_f]; 9E9 marks an axis that is not in use. Kept as plain doubles as a pos
// keeps its numbers.
class CLomarExtJoint : public CLomarDataType {
public:
    static constexpr int kAxisCount = 6;
    static constexpr double kUnusedAxis = 9E9;

    CLomarExtJoint();
    explicit CLomarExtJoint(const std::array<double, kAxisCount>& axes);

    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    // Axis 0 is eax_a, 5 is eax_f; none or false outside 0..5.
    std::optional<CLomarNum> GetAxis(int axis) const;
    bool SetAxis(int axis, const CLomarNum& value);
    bool GetComponents(std::array<CLomarNum, kAxisCount>& axes) const;
    bool SetComponents(const std::array<CLomarNum, kAxisCount>& axes);
    const std::array<double, kAxisCount>& GetNumbers() const { return m_axes; }

private:
    std::array<double, kAxisCount> m_axes;
};

} // namespace kelvane
