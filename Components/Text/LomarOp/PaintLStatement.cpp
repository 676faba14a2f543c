#include "Components/Text/LomarOp/PaintLStatement.h"

#include "Components/Text/LomarOp/eventdata.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace lomarop {

namespace {

constexpr std::string_view kEventNames[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10"};

} // namespace

void PaintLStatement::MirrorEvent(std::size_t valueAt, const MirrorRun& run)
{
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
    // The first value of each event the statement names, found in one pass; mirroring one changes its value
    // alone, so the values are changed from the last back and each still stands where the pass found it.
    const std::vector<StatementText::Option> options = Body().OptionsWithValues();
    std::vector<std::size_t> eventValues;
    for (const std::string_view name : kEventNames) {
        const auto named = std::find_if(options.begin(), options.end(), [name](const StatementText::Option& option) {
            return kvtext::AsciiText::EqualNoCase(option.name, name);
        });
        if (named != options.end())
            eventValues.push_back(named->valueAt);
    }
    std::sort(eventValues.begin(), eventValues.end(), std::greater<>());
    for (const std::size_t valueAt : eventValues)
        MirrorEvent(valueAt, run);
}

} // namespace lomarop
