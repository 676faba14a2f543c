/*
 * Adapts the linear move to the DispL keyword, leaving the text of its fields to
 * LomarProcessMoveText::Disp.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// DispL: a linear dispensing move.
class CLomar_DispL : public CLomar_MoveL {
public:
    CLomar_DispL() : CLomar_MoveL(LomarItemType::kDispL, "DispL", 5) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Disp(*this, false); }
    bool IsModelledOptional(const std::string& name) const override
    {
        // DispC lists the same five names, so an optional added for both forms has to go into both
        // lists.
        return IsNameOneOf(name, {"On", "Off", "D", "WObj", "Corr"});
    }
};

} // namespace kelvane
