#pragma once

#include "Components/Text/LomarOp/AxisValues.h"

#include <string>
#include <string_view>

namespace lomarop {

class MirrorConfiguration;

// The language's jointtarget: [robax, extax].
class jointtarget {
public:
    // False, with the value unchanged, when the text is not a jointtarget.
    bool FromText(std::string_view text);
    // Reads the jointtarget that starts text, whatever follows it; the length up to its closing bracket, or 0 with
    // the value unchanged when none starts text.
    std::size_t ReadFrom(std::string_view text);
    // Reads into this value, which a failed read leaves half changed.
    bool Read(ValueText& reader);
    void AppendText(std::string& text) const;
    // Negates the axes flagged in the settings; axes not in use stay.
    void Mirror(const MirrorConfiguration& settings);

    robjoint robax;
    extjoint extax;
};

} // namespace lomarop
