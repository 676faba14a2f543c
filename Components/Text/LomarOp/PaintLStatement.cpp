#include "Components/Text/LomarOp/PaintLStatement.h"

#include "Components/Text/LomarOp/eventdata.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lomarop {

namespace {

constexpr int kEventSlots = 10;

} // namespace

void PaintLStatement::MirrorEvent(const std::string& name, const MirrorRun& run)
{
    const std::size_t valueAt = Body().FindOptionValue(name);
    if (valueAt == StatementText::npos)
        return;
    const StatementText::Range value = Body().ValueAt(valueAt);
    eventdata event;
    if (!event.FromText(Body().View(value)))
        return;
    event.Mirror(run.plane, run.offset);
    Body().Replace(value, event.ToText());
}

void PaintLStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "robtarget"))
        return;
    MoveStatement::Mirror(run);
    // Only the events the statement names are looked for; mirroring one changes its value, not the names.
    const std::vector<std::string> named = Body().OptionNamesWithValues();
    for (int slot = 1; slot <= kEventSlots; ++slot) {
        const std::string name = "E" + std::to_string(slot);
        if (std::any_of(named.begin(), named.end(),
                        [&](const std::string& given) { return kvtext::AsciiText::EqualNoCase(given, name); }))
            MirrorEvent(name, run);
    }
}

} // namespace lomarop
