/*
 * Adapts the linear move to the ArcL keyword, leaving the text of its fields to
 * LomarProcessMoveText::Arc.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// ArcL: a linear arc-welding move.
class CLomar_ArcL : public CLomar_MoveL {
public:
    CLomar_ArcL() : CLomar_MoveL(LomarItemType::kArcL, "ArcL", 7) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Arc(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        // The names stand without their backslash and match the list in ArcC, so a change to one
        // concerns both.
        return IsNameOneOf(name, {"On", "Off", "T", "Z", "SeamName", "WObj"});
    }
};

} // namespace kelvane
