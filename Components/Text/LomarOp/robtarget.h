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
    void AppendText(std::string& text) const;
    // The external axes never change.
    void Mirror(int plane, double offset, const MirrorConfiguration& settings);

    pos trans;
    orient rot;
    confdata robconf;
    extjoint extax;
};

} // namespace lomarop
