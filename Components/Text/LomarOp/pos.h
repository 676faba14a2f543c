#pragma once

#include "Components/Text/LomarOp/ValueText.h"

#include <string>

namespace lomarop {

// The language's pos: x, y, z in mm.
class pos {
public:
    bool Read(ValueText& text);
    void AppendText(std::string& text) const;
    void Mirror(int plane, double offset);

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace lomarop
