#pragma once
// An instruction: its name, then arguments up to ";". The motion instructions change the
// robtargets written inline as their positional arguments.

#include "Components/Text/LomarOp/Statement.h"

namespace lomarop {

class InstructionStatement : public Statement {
public:
    using Statement::Statement;

protected:
    // Instructions hold inline values only; the filter's inline flag decides.
    static bool PassesInline(const Filter& filter, std::string_view type);
    void MirrorTargetArgument(int number, const MirrorRun& run);
    void ApplyToTargetArgument(int number, const Operation& operation);
};

} // namespace lomarop
