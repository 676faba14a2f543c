#pragma once

#include "Components/Text/LomarOp/InstructionStatement.h"

namespace lomarop {

// SetBrush: its trigger position \X or \Y lies across the mirror plane; no filter applies.
class SetBrushStatement : public InstructionStatement {
public:
    explicit SetBrushStatement(std::string_view text)
        : InstructionStatement(StatementKind::SetBrush, text)
    {
    }

    void Mirror(const MirrorRun& run) override;
};

} // namespace lomarop
