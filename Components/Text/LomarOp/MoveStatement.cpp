/*
 * Passes the first argument to the inherited target methods, but only when the filter admits
 * inline values.
 */
#include "Components/Text/LomarOp/MoveStatement.h"

namespace lomarop {

void MoveStatement::Mirror(const MirrorRun& run)
{
    if (PassesInline(run.filter, "robtarget"))
        MirrorTargetArgument(1, run);
}

void MoveStatement::Apply(const Operation& operation, const Filter& filter)
{
    if (PassesInline(filter, "robtarget"))
        ApplyToTargetArgument(1, operation);
}

} // namespace lomarop
