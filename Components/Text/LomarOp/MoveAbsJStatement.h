#pragma once

#include "Components/Text/LomarOp/InstructionStatement.h"

namespace lomarop {

// MoveAbsJ: the first argument is a joint target, mirrored by the joint settings only.
class MoveAbsJStatement : public InstructionStatement {
public:
    explicit MoveAbsJStatement(std::string_view firstText)
        : InstructionStatement(StatementKind::MoveAbsJ, firstText)
    {
    }

    void Mirror(const MirrorRun& run) override;
};

} // namespace lomarop
