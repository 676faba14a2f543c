/*
 * Sets up a linear move whose lines must have five positional arguments.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// GlueL: a linear gluing move.
class CLomar_GlueL : public CLomar_MoveL {
public:
    CLomar_GlueL() : CLomar_MoveL(LomarItemType::kGlueL, "GlueL", 5) {}

protected:
    std::string FormatFields() const override { return LomarProcessMoveText::Glue(*this); }
    bool IsModelledOptional(const std::string& name) const override
    {
        // These names belong to the class itself; an optional argument outside the list is put
        // back by the base class's Format.
        return IsNameOneOf(name, {"On", "Off", "Conc", "F1", "F2", "D", "WObj"});
    }
};

} // namespace kelvane
