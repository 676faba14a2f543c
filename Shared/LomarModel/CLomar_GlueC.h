/*
 * Sets up a circular move whose lines must have six positional arguments.
 */
#pragma once

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"

namespace kelvane {

// GlueC: a circular gluing move.
class CLomar_GlueC : public CLomar_MoveC {
public:
    CLomar_GlueC() : CLomar_MoveC(LomarItemType::kGlueC, "GlueC", 6) {}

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
