/*
 * Mirrors a joint target written inline as the first argument, if the filter admits inline values.
 * Text that does not read as one stays unchanged.
 */
#include "Components/Text/LomarOp/MoveAbsJStatement.h"

#include "Components/Text/LomarOp/jointtarget.h"

namespace lomarop {

void MoveAbsJStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "jointtarget"))
        return;
    const StatementText::Range value = Body().BracketedArgumentValue(1);
    jointtarget target;
    if (!target.FromText(Body().View(value)))
        return;
    target.Mirror(run.settings);
    Body().ReplaceWith(value, target);
}

} // namespace lomarop
