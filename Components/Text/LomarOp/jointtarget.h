#pragma once

#include "Components/Text/LomarOp/AxisValues.h"

#include <string>
#include <string_view>

namespace lomarop {

class MirrorConfiguration;

// The language's jointtarget: [robax, extax].
class jointtarget {
public:
    bool FromText(std::string_view text);
    void AppendText(std::string& text) const;
    // Negates the axes flagged in the settings; axes not in use stay.
    void Mirror(const MirrorConfiguration& settings);

    robjoint robax;
    extjoint extax;
};

} // namespace lomarop
