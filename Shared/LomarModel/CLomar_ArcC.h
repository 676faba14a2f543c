/*
 * Adapts the circular move to the ArcC keyword, leaving the text of its fields to
 * LomarProcessMoveText::Arc.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// ArcC: a circular arc-welding move.
class CLomar_ArcC : public CLomar_MoveC {
public:
    CLomar_ArcC() : CLomar_MoveC(LomarItemType::kArcC, "ArcC", 8) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Arc(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        // The names stand without their backslash; ArcL, which uses the same Arc function, lists
        // the same six.
        return IsNameOneOf(name, {"On", "Off", "T", "Z", "SeamName", "WObj"});
    }
};

} // namespace kelvane
