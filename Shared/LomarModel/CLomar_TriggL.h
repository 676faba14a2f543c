#pragma once

#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// TriggL: a linear move that sets outputs at positions along its path.
class CLomar_TriggL : public CLomar_MoveL {
public:
    CLomar_TriggL() : CLomar_MoveL(LomarItemType::kTriggL, "TriggL", 5) {}

protected:
    CLomar_TriggL(int type, const std::string& keyword) : CLomar_MoveL(type, keyword, 5) {}
    std::string FormatFields() const override { return LomarProcessMoveText::Trigg(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        return IsNameOneOf(name, {"Conc", "T", "T2", "T3", "T4", "WObj", "Corr"});
    }
};

} // namespace kelvane
