#pragma once
// "IF condition THEN", or the one-line "IF condition instruction;" whose instruction is never changed.
// A value in that instruction which the run would have changed makes the run's result 0, so that the
// caller knows the new file is not wholly mirrored.

#include "Components/Text/LomarOp/Statement.h"

#include <functional>
#include <memory>

namespace lomarop {

class IfStatement : public Statement {
public:
    explicit IfStatement(std::string_view text) : Statement(StatementKind::If, text) {}

    void Mirror(const MirrorRun& run) override;
    void Apply(const Operation& operation, const Filter& filter) override;

private:
    // The instruction of a one-line IF when it is one whose values a run changes.
    std::unique_ptr<Statement> EmbeddedInstruction() const;
    void CheckEmbeddedInstruction(const std::function<void(Statement&)>& change);
};

} // namespace lomarop
