#pragma once

#include "Components/Text/LomarOp/ValueText.h"

#include <string>

namespace lomarop {

// Six axis values: the robot axes of a joint target (robjoint) or the external axes (extjoint).
// 9E+09 marks an axis that is not in use.
class AxisValues {
public:
    static constexpr int kCount = 6;

    bool Read(ValueText& text) { return text.Numbers(values, kCount); }
    void AppendText(std::string& text) const { ValueText::Append(text, values, kCount); }

    double values[kCount] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

using extjoint = AxisValues;
using robjoint = AxisValues;

} // namespace lomarop
