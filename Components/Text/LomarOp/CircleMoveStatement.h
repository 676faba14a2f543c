#pragma once

#include "Components/Text/LomarOp/InstructionStatement.h"

namespace lomarop {

// MoveC, PaintC and their kin: the circle point, then the target.
class CircleMoveStatement : public InstructionStatement {
public:
    explicit CircleMoveStatement(std::string_view text)
        : InstructionStatement(StatementKind::CircleMove, text)
    {
    }

    void Mirror(const MirrorRun& run) override;
    void Apply(const Operation& operation, const Filter& filter) override;
};

} // namespace lomarop
