#pragma once

#include "Components/Text/LomarOp/ValueText.h"

#include <string>

namespace lomarop {

class MirrorConfiguration;

// The language's confdata: the quarter-turn numbers cf1, cf4, cf6 and cfx, held as doubles.
class confdata {
public:
    bool Read(ValueText& text);
    void AppendText(std::string& text) const;
    // The same for both planes: each value flagged in the settings is recomputed.
    void Mirror(const MirrorConfiguration& settings);

    double cf[4] = {0.0, 0.0, 0.0, 0.0};
};

} // namespace lomarop
