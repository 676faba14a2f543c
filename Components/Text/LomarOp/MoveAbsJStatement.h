#pragma once

#include "Components/Text/LomarOp/InstructionStatement.h"

namespace lomarop {

// MoveAbsJ: the first argument is a joint target, mirrored by the joint settings only.
class MoveAbsJStatement : public InstructionStatement {
public:
    explicit MoveAbsJStatement(std::string_view text)
        : InstructionStatement(StatementKind::MoveAbsJ, text)
    {
    }

    void Mirror(const MirrorRun& run) override;
};

} // namespace lomarop
