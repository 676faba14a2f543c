/*
 * Mirrors or transforms both points of a circle move, arguments 1 and 2, provided that the filter
 * passes inline robtargets; otherwise the statement stays unchanged.
 */
#include "Components/Text/LomarOp/CircleMoveStatement.h"

namespace lomarop {

void CircleMoveStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "robtarget"))
        return;
    MirrorTargetArgument(1, run);
    MirrorTargetArgument(2, run);
}

void CircleMoveStatement::Apply(const Operation& operation, const Filter& filter)
{
    if (!PassesInline(filter, "robtarget"))
        return;
    ApplyToTargetArgument(1, operation);
    ApplyToTargetArgument(2, operation);
}

} // namespace lomarop
