#pragma once

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// TriggC: a circular move that sets outputs at positions along its path.
class CLomar_TriggC : public CLomar_MoveC {
public:
    CLomar_TriggC() : CLomar_MoveC(LomarItemType::kTriggC, "TriggC", 6) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Trigg(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        return IsNameOneOf(name, {"Conc", "T", "T2", "T3", "T4", "WObj", "Corr"});
    }
};

} // namespace kelvane
