#include "Components/Text/LomarOp/MoveAbsJStatement.h"

#include "Components/Text/LomarOp/jointtarget.h"

namespace lomarop {

void MoveAbsJStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "jointtarget"))
        return;
    jointtarget target;
    if (!target.FromText(Body().GetArgument(1)))
        return;
    target.Mirror(run.settings);
    Body().ReplaceArgument(1, target.ToText());
}

} // namespace lomarop
