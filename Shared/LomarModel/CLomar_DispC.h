/*
 * Adapts the circular move to the DispC keyword, leaving the text of its fields to
 * LomarProcessMoveText::Disp.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// DispC: a circular dispensing move.
class CLomar_DispC : public CLomar_MoveC {
public:
    CLomar_DispC() : CLomar_MoveC(LomarItemType::kDispC, "DispC", 6) {}

protected:
    // The flag tells Disp which form it writes: true here for the circular move, false in DispL.
    std::string FormatFields() const override { return LomarProcessMoveText::Disp(*this, true); }
    bool IsModelledOptional(const std::string& name) const override
    {
        return IsNameOneOf(name, {"On", "Off", "D", "WObj", "Corr"});
    }
};

} // namespace kelvane
