#include "Components/Text/LomarOp/PaintLStatement.h"

#include "Components/Text/LomarOp/eventdata.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

namespace lomarop {

namespace {

constexpr int kEventSlots = 10;

// The slot an option's name stands for: 1 to 10 for "E1" to "E10" in either case, 0 for any other name.
int EventSlot(std::string_view name)
{
    if (name.size() < 2 || (name[0] != 'E' && name[0] != 'e') || name[1] == '0')
        return 0;
    int slot = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), slot);
    return error == std::errc() && end == name.data() + name.size() && slot >= 1 && slot <= kEventSlots ? slot : 0;
}

} // namespace

void PaintLStatement::MirrorEvent(std::size_t valueAt, const MirrorRun& run)
{
    const StatementText::Range value = Body().ValueAt(valueAt);
    eventdata event;
    if (!event.FromText(Body().View(value)))
        return;
    event.Mirror(run.plane, run.offset);
    Body().ReplaceWith(value, event);
}

void PaintLStatement::Mirror(const MirrorRun& run)
{
    if (!PassesInline(run.filter, "robtarget"))
        return;
    MoveStatement::Mirror(run);
    // The first value of each event the statement names, found in one pass; mirroring one changes its value
    // alone, so the values are changed from the last back and each still stands where the pass found it.
    std::array<bool, kEventSlots + 1> found{};
    std::array<std::size_t, kEventSlots> eventValues{};
    std::size_t eventCount = 0;
    Body().OptionsWithValues(m_options);
    for (const StatementText::Option& option : m_options) {
        const int slot = EventSlot(option.name);
        if (slot != 0 && !std::exchange(found[static_cast<std::size_t>(slot)], true))
            eventValues[eventCount++] = option.valueAt;
    }
    std::sort(eventValues.begin(), eventValues.begin() + static_cast<std::ptrdiff_t>(eventCount), std::greater<>());
    for (std::size_t index = 0; index < eventCount; ++index)
        MirrorEvent(eventValues[index], run);
}

} // namespace lomarop
