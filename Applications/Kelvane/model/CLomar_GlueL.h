/*
 * Describes a linear gluing move as a MoveL with its own item type, keyword, text formatter and
 * list of optional arguments; it adds no parsing of its own.
 */
#pragma once

#include "Applications/Kelvane/model/CLomar_MoveL.h"
#include "Applications/Kelvane/model/LomarItemType.h"
#include "Applications/Kelvane/model/LomarProcessMoveText.h"

namespace kelvane {

// GlueL: a linear gluing move.
class CLomar_GlueL : public CLomar_MoveL {
public:
    CLomar_GlueL() : CLomar_MoveL(LomarItemType::kGlueL, "GlueL", 5) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Glue(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        return IsNameOneOf(name, {"On", "Off", "Conc", "F1", "F2", "D", "WObj"});
    }
};

} // namespace kelvane
