#pragma once

#include "Components/Text/LomarOp/InstructionStatement.h"

namespace lomarop {

// MoveL, MoveJ and their kin: the first argument is the target.
class MoveStatement : public InstructionStatement {
public:
    using InstructionStatement::InstructionStatement;

    void Mirror(const MirrorRun& run) override;
    void Apply(const Operation& operation, const Filter& filter) override;
};

} // namespace lomarop
