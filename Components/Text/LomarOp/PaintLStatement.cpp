#include "Components/Text/LomarOp/PaintLStatement.h"

#include "Components/Text/LomarOp/eventdata.h"

#include <string>

namespace lomarop {

namespace {

constexpr int kEventSlots = 10;

} // namespace

void PaintLStatement::MirrorEvent(int slot, const MirrorRun& run)
{
    const std::size_t valueAt = Body().FindOptionValue("E" + std::to_string(slot));
    if (valueAt == StatementText::npos)
        return;
    eventdata event;
    if (!event.FromText(Body().ValueAt(valueAt)))
        return;
    event.Mirror(run.plane, run.offset);
    Body().ReplaceValueAt(valueAt, event.ToText());
}

void PaintLStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "robtarget"))
        return;
    MoveStatement::Mirror(run);
    for (int slot = 1; slot <= kEventSlots; ++slot)
        MirrorEvent(slot, run);
}

} // namespace lomarop
