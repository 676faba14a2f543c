#pragma once

#include "Components/Text/LomarOp/AxisValues.h"
#include "Components/Text/LomarOp/confdata.h"
#include "Components/Text/LomarOp/orient.h"
#include "Components/Text/LomarOp/pos.h"

#include <string>
#include <string_view>

namespace lomarop {

// The language's robtarget: [trans, rot, robconf, extax].
class robtarget {
public:
    // False, with the value unchanged, when the text is not a robtarget.
    bool FromText(std::string_view text);
    // Reads the robtarget that starts text, whatever follows it; the length up to its closing bracket, or 0 with the
    // value unchanged when none starts text.
    std::size_t ReadFrom(std::string_view text);
    // Reads into this value, which a failed read leaves half changed.
    bool Read(ValueText& reader);
    void AppendText(std::string& text) const;
    // The external axes never change.
    void Mirror(int plane, double offset, const MirrorConfiguration& settings);

    pos trans;
    orient rot;
    confdata robconf;
    extjoint extax;
};

} // namespace lomarop
