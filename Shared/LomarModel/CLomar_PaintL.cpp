/*
 * Parses, formats and edits a linear paint move whose events sit in numbered slots, either as a
 * bracketed value or as the name of an eventdata declaration in the program. A slot is recorded
 * twice, in m_events and as an optional argument, so AddEvent, RenameEvent and UpdatePointText
 * write both. Separate tables, made on demand, link events from triggered SetBrush instructions
 * and inline events to the path. CollectLinkedEvents has to run again after either source changes,
 * because its table borrows pointers to their events. Sorting and point calculation both start
 * from GetPathPoints, which gives the ends of the move in world and work object coordinates.
 */
#include "Shared/LomarModel/CLomar_PaintL.h"

#include "Shared/LomarModel/CLomar_EventData.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/ILomarProcessErrors.h"
#include "Shared/LomarModel/ILomarPrompts.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvane {

namespace {

constexpr int kPaintArguments = 4;
constexpr double kHalfway = 0.5;
const char* const kTriggerCategory = "TRIGGER ERROR";
const char* const kBeforeStart = "Triggerposition is set before start of movement.";
const char* const kAfterEnd = "Triggerposition is set after end of movement.";
const char* const kTooManyEvents = "Too many events!";
const char* const kMessageCaption = "Kelvane";

// Null in gives null out, so callers can pass a lookup result straight through; otherwise the
// caller owns the copy.
std::unique_ptr<CLomarEventData> CopyOf(const CLomarEventData* value)
{
    return value != nullptr ? std::make_unique<CLomarEventData>(*value) : nullptr;
}

// A leading '[' after blanks or tabs marks a written-out value; other text gives null and is left
// to be looked up as a declaration name. Null also comes back when the bracketed text does not
// parse.
std::unique_ptr<CLomarEventData> ReadInlineEvent(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] != '[')
        return nullptr;
    auto value = std::make_unique<CLomarEventData>();
    return value->ParseText(text) ? std::move(value) : nullptr;
}

// The numbers go in by position: axis, trigger position, brush, then two more components whose
// meaning the caller settles.
CLomarEventData MakeEvent(int axis, double position, double brush, double fourth, double fifth)
{
    CLomarEventData event;
    event.SetComponents(CLomarNum(axis), CLomarNum(position), CLomarNum(brush), CLomarNum(fourth), CLomarNum(fifth));
    return event;
}

// The later slots of a table move down by one; the last one becomes empty.
template <typename Table>
void RemoveSlot(Table& table, int slot)
{
    // With slot 2 of ten, entries 3 to 9 move to 2 to 8. The last entry must then be emptied
    // explicitly, since moving a raw pointer leaves the old one behind as a duplicate.
    std::move(table.begin() + slot + 1, table.end(), table.begin() + slot);
    table.back() = {};
}

int AxisOf(const CLomarEventData& event)
{
    return event.GetEventAxis().GetInt();
}

// Axis 3, the conveyor, has no direction in space and falls to the zero vector. Dot products with
// it are 0, so callers treat the conveyor separately before they project on an axis.
kvmath::CVector3 AxisVector(int axis)
{
    switch (axis) {
    case 0:
        return {1.0, 0.0, 0.0};
    case 1:
        return {0.0, 1.0, 0.0};
    case 2:
        return {0.0, 0.0, 1.0};
    default:
        return {};
    }
}

// The coordinate on the axis, in the work object, at the fraction of the way from the move's start to its end.
double CoordinateAlong(const LomarMovePathPoints& points, int axis, double fraction)
{
    // From 100 to 300 at fraction 0.25 this gives 100 + 200 * 0.25 = 150.
    const kvmath::CVector3 axisVector = AxisVector(axis);
    const double from = points.startInWObj.Dot(axisVector);
    return from + (points.endInWObj.Dot(axisVector) - from) * fraction;
}

} // namespace

CLomar_PaintL::CLomar_PaintL() : CLomar_PaintL(LomarItemType::kPaintL, "PaintL")
{
}

// Derived moves come through here with their own type and keyword but share the four positional
// arguments: target, speed, zone and tool.
CLomar_PaintL::CLomar_PaintL(int type, const std::string& keyword)
    : CLomar_Move(type, keyword, kPaintArguments, 0)
{
}

CLomar_PaintL::~CLomar_PaintL() = default;

const std::string& CLomar_PaintL::EventName(int slot)
{
    // Asked for every slot of every line read: the names are made once.
    static const std::array<std::string, kEventSlots> names = [] {
        std::array<std::string, kEventSlots> made;
        for (std::size_t index = 0; index < made.size(); ++index)
            made[index] = "E" + std::to_string(index + 1);
        return made;
    }();
    // Unchecked index: callers test the slot or loop below kEventSlots.
    return names[static_cast<std::size_t>(slot)];
}

// Splitting the line comes first, as ParseArguments reads the argument lists it fills. A nonzero
// result from the split is returned as it is and the fields are left alone.
int CLomar_PaintL::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    return result != 0 ? result : ParseArguments();
}

int CLomar_PaintL::ParseArguments()
{
    // Clears the fields but not the argument lists, which are read right after this. ClearAll,
    // which empties the lists too, would leave nothing to read.
    ClearValues();
    SetSpeed(GetArgument(1));
    // A line without optional arguments has no events: its slots stay as ClearValues left them.
    for (int slot = 0; slot < kEventSlots && GetParameters().GetOptionalCount() > 0; ++slot) {
        // The slots are empty from ClearValues on: only those the line names take a text.
        const std::string_view named = GetParameters().GetOptionalView(EventName(slot));
        if (named.empty())
            continue;
        std::string text(named);
        // The value is parsed before the text is moved into the slot; the other way round the
        // parser would see a moved-from string. A declaration name leaves the value null and is
        // kept as text.
        m_events.SetValue(slot, ReadInlineEvent(text));
        m_events.SetText(slot, std::move(text));
    }
    SetZone(GetArgument(2));
    SetTool(GetArgument(3));
    ReadClosingArgument();
    // If the points cannot be read, the fields set above are cleared again, so a failed parse
    // leaves no half-filled move.
    if (!CLomar_Move::ReadPoints()) {
        ClearValues();
        return -1;
    }
    return 0;
}

// Virtual together with FormatClosingArgument: a derived move that ends with another argument
// overrides both, so that what is read is also what is written.
void CLomar_PaintL::ReadClosingArgument()
{
    SetWObj(GetOptionalArgument("WObj"));
}

std::string CLomar_PaintL::FormatClosingArgument() const
{
    return FormatOptional("WObj", GetWObj());
}

// The events are written between speed and zone, and the closing argument comes last. Text comes
// from the fields and slots, not from the argument lists, so a change made only to the lists does
// not show here.
std::string CLomar_PaintL::FormatFields() const
{
    std::string text = GetName() + " " + GetToPointText() + "," + GetSpeed();
    for (int slot = 0; slot < kEventSlots; ++slot)
        text += FormatOptional(EventName(slot), m_events.GetText(slot));
    return text + "," + GetZone() + "," + GetTool() + FormatClosingArgument();
}

// Must name the same optional arguments that FormatFields writes from fields: the event names and
// the closing argument. A derived move with a different closing argument has to adjust this as
// well.
bool CLomar_PaintL::IsModelledOptional(const std::string& name) const
{
    for (int slot = 0; slot < kEventSlots; ++slot)
        if (IsNameOneOf(name, {EventName(slot).c_str()}))
            return true;
    return IsNameOneOf(name, {"WObj"});
}

void CLomar_PaintL::ClearValues()
{
    CLomar_Move::ClearValues();
    m_events.Clear();
    ToPointText().clear();
}

void CLomar_PaintL::ClearAll()
{
    ClearValues();
    Parameters().RemoveAll();
}

int CLomar_PaintL::GetEventCount() const
{
    return m_events.CountTexts();
}

// Returns 0 for a slot that names a declaration, but also for a slot out of range, so a caller
// that takes 0 to mean "named" has to check the range first, as RenameEvent does.
int CLomar_PaintL::IsEventInlineOrEmpty(int slot) const
{
    if (slot < 0 || slot >= kEventSlots)
        return 0;
    return m_events.GetValue(slot) != nullptr || m_events.GetText(slot).empty() ? 1 : 0;
}

const std::string& CLomar_PaintL::GetEventText(int slot) const
{
    // A static empty string lets the method return a reference for a bad slot too.
    static const std::string none;
    return slot >= 0 && slot < kEventSlots ? m_events.GetText(slot) : none;
}

int CLomar_PaintL::AddEvent(const CLomarEventData* value)
{
    if (value == nullptr)
        return -1;
    for (int slot = 0; slot < kEventSlots; ++slot) {
        // A slot that names an eventdata declaration is taken: the new event goes beside it.
        if (m_events.GetValue(slot) != nullptr || !m_events.GetText(slot).empty())
            continue;
        // Value, text and argument are set together: calculations use the value, FormatFields the
        // text, and RenumberEvents finds occupied slots by the argument.
        m_events.SetValue(slot, CopyOf(value));
        m_events.SetText(slot, value->Format());
        SetOptionalArgument(EventName(slot), m_events.GetText(slot));
        return 0;
    }
    return -1;
}

void CLomar_PaintL::RemoveEvent(int slot)
{
    if (slot < 0 || slot >= kEventSlots)
        return;
    m_events.Remove(slot);
}

void CLomar_PaintL::RenameEvent(int slot, const std::string& name)
{
    if (slot < 0 || slot >= kEventSlots || IsEventInlineOrEmpty(slot))
        return;
    m_events.SetText(slot, name);
    SetOptionalArgument(EventName(slot), name);
}

// The inline value wins; otherwise the slot's text is looked up in the program. The result is null
// for an empty slot, an unknown name or an item that is not an eventdata declaration. The pointer
// is borrowed from the slot or the declaration.
const CLomarEventData* CLomar_PaintL::SlotEvent(const CLomar_Program& program, int slot) const
{
    if (const CLomarEventData* value = m_events.GetValue(slot))
        return value;
    const std::string& name = m_events.GetText(slot);
    const auto* declaration = dynamic_cast<const CLomar_EventData*>(name.empty() ? nullptr : program.FindItem(name));
    return declaration != nullptr ? &declaration->GetValue() : nullptr;
}

std::unique_ptr<CLomarEventData> CLomar_PaintL::GetEventValue(int slot, const CLomar_Program* program) const
{
    if (slot < 0 || slot >= kEventSlots)
        return nullptr;
    if (const CLomarEventData* inlineValue = m_events.GetValue(slot))
        return CopyOf(inlineValue);
    if (program == nullptr)
        return nullptr;
    // The copy of a declaration is given the name held in the slot. An inline value is returned
    // above without one, and needs no program.
    std::unique_ptr<CLomarEventData> value = CopyOf(SlotEvent(*program, slot));
    if (value)
        value->SetName(m_events.GetText(slot));
    return value;
}

// An inline event is overwritten in this move. For a named event the declaration itself changes,
// and with it each move that names it. An empty slot, or a named one without a program, is left
// alone.
void CLomar_PaintL::SetEventValue(int slot, const CLomarEventData& value, const CLomar_Program* program)
{
    if (slot < 0 || slot >= kEventSlots)
        return;
    if (CLomarEventData* inlineValue = m_events.GetValue(slot)) {
        *inlineValue = value;
        // The slot text and argument still describe the old value until this rewrites them.
        UpdatePointText();
        return;
    }
    if (m_events.GetText(slot).empty() || program == nullptr)
        return;
    if (auto* declaration = dynamic_cast<CLomar_EventData*>(program->FindItem(m_events.GetText(slot)))) {
        declaration->GetValue() = value;
        declaration->UpdateValueText();
    }
}

void CLomar_PaintL::UpdatePointText()
{
    CLomar_Move::UpdatePointText();
    for (int slot = 0; slot < kEventSlots; ++slot) {
        const CLomarEventData* value = m_events.GetValue(slot);
        // Slots without a value are skipped, so a declaration name is not replaced by a formatted
        // value.
        if (value == nullptr)
            continue;
        m_events.SetText(slot, value->Format());
        SetOptionalArgument(EventName(slot), m_events.GetText(slot));
    }
}

void CLomar_PaintL::TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget)
{
    // A move with no target yet has nothing to update, so a new inline target is made from the
    // world target, converted to the work object. An existing inline or named target goes to the
    // base class.
    if (InlineToPoint() == nullptr && GetToPointText().empty()) {
        auto value = std::make_unique<CLomarRobtarget>();
        ApplyWObj(program, worldTarget, *value);
        SetInlineToPoint(std::move(value));
        return;
    }
    CLomar_Move::TransformToPoint(program, which, worldTarget);
}

// Keeps an event built from the trigger data and, at the same index, a borrowed pointer to the
// SetBrush, which must outlive the link. An event already at the index is destroyed, so linked
// pointers to it have to be collected again. The applicator becomes the fourth component.
void CLomar_PaintL::SetPathEvent(int index, CLomar_SetBrush& setBrush)
{
    const auto slot = static_cast<std::size_t>(index);
    const CLomarEventData event = MakeEvent(setBrush.GetTriggerAxis(), setBrush.GetTriggerPosition(),
                                            setBrush.GetBrushNumber(), setBrush.GetApplicator(), 1);
    Links().pathEvent[slot] = std::make_unique<CLomarEventData>(event);
    Links().eventSetBrush[slot] = &setBrush;
}

CLomar_PaintL::EventLinks& CLomar_PaintL::Links()
{
    if (!m_pLinks)
        m_pLinks = std::make_unique<EventLinks>();
    return *m_pLinks;
}

// Without a trigger the brush is set directly. With one, the first free path slot is taken; when
// all are in use, nothing is added.
void CLomar_PaintL::ApplySetBrush(CLomar_SetBrush& setBrush)
{
    if (setBrush.HasNoTrigger()) {
        SetApplicatorBrush(setBrush.GetBrushNumber(), setBrush.GetApplicator());
        return;
    }
    for (int index = 0; index < kEventSlots; ++index) {
        // Without tables slot 0 counts as free, and SetPathEvent then makes them.
        if (!m_pLinks || !m_pLinks->pathEvent[static_cast<std::size_t>(index)]) {
            SetPathEvent(index, setBrush);
            return;
        }
    }
}

// Unlike ApplySetBrush, the caller picks the slot and an event already there is replaced. The
// index is checked even for a SetBrush without a trigger, which does not use it.
void CLomar_PaintL::SetEventSetBrush(int index, CLomar_SetBrush* setBrush)
{
    if (setBrush == nullptr || index < 0 || index >= kEventSlots)
        return;
    if (setBrush->HasNoTrigger())
        SetApplicatorBrush(setBrush->GetBrushNumber(), setBrush->GetApplicator());
    else
        SetPathEvent(index, *setBrush);
}

// Drops path events, linked pointers and SetBrush pointers in one go; the move's own events in
// m_events stay.
void CLomar_PaintL::ClearApplicatorBrushes()
{
    CLomar_Move::ClearApplicatorBrushes();
    m_pLinks.reset();
}

// Rebuilds the linked table from scratch: path events keep their index, and the move's inline
// events follow from the index equal to the number of path events. With 3 path events the inline
// ones start at index 3.
void CLomar_PaintL::CollectLinkedEvents(ILomarPrompts* prompts)
{
    int pathEvents = 0;
    if (m_pLinks) {
        m_pLinks->linkedEvent.fill(nullptr);
        for (std::size_t index = 0; index < kEventSlots; ++index) {
            if (m_pLinks->pathEvent[index]) {
                m_pLinks->linkedEvent[index] = m_pLinks->pathEvent[index].get();
                ++pathEvents;
            }
        }
    }
    // Three path events leave room for seven of the move's own; an eighth brings up the message.
    // Named events count here too, though only inline values are placed below. Values beyond the
    // last place are left out.
    if (GetEventCount() > kEventSlots - pathEvents && prompts != nullptr)
        prompts->MessageBox(kTooManyEvents, kMessageCaption, MB_OK | MB_ICONEXCLAMATION);
    auto place = static_cast<std::size_t>(pathEvents);
    for (int slot = 0; slot < kEventSlots && place < kEventSlots; ++slot) {
        if (CLomarEventData* value = m_events.GetValue(slot))
            Links().linkedEvent[place++] = value;
    }
}

int CLomar_PaintL::GetLinkedEventCount() const
{
    if (!m_pLinks)
        return 0;
    int count = 0;
    for (const CLomarEventData* event : m_pLinks->linkedEvent)
        count += event != nullptr ? 1 : 0;
    return count;
}

// Returns a copy, so the caller may keep it after the tables are rebuilt or dropped.
std::unique_ptr<CLomarEventData> CLomar_PaintL::GetLinkedEventData(int index) const
{
    return m_pLinks && index >= 0 && index < kEventSlots ? CopyOf(m_pLinks->linkedEvent[static_cast<std::size_t>(index)])
                                                         : nullptr;
}

std::unique_ptr<CLomarEventData> CLomar_PaintL::GetPathEventData(int index) const
{
    return m_pLinks && index >= 0 && index < kEventSlots
               ? CopyOf(m_pLinks->pathEvent[static_cast<std::size_t>(index)].get())
               : nullptr;
}

CLomar_SetBrush* CLomar_PaintL::GetEventSetBrush(int index) const
{
    return m_pLinks && index >= 0 && index < kEventSlots ? m_pLinks->eventSetBrush[static_cast<std::size_t>(index)]
                                                         : nullptr;
}

// The tables shift at the same index to keep each SetBrush beside its path event. The removed path
// event is destroyed.
void CLomar_PaintL::RemoveEventLink(int index)
{
    if (!m_pLinks || index < 0 || index >= kEventSlots)
        return;
    RemoveSlot(m_pLinks->pathEvent, index);
    RemoveSlot(m_pLinks->linkedEvent, index);
    RemoveSlot(m_pLinks->eventSetBrush, index);
}

kvmath::CVector3 CLomar_PaintL::GetEventAxisVector(const CLomarEventData& value)
{
    return AxisVector(AxisOf(value));
}

// Compares distances with the length of the move. On a line from 0 to 100, the point -10 is 110
// from the end and gives the start; 120 is 20 from the end but 120 from the start and gives the
// end. Exact end points pass unchanged. Null errors only suppresses the report.
kvmath::CVector3 CLomar_PaintL::ClampEventPoint(const kvmath::CVector3& start, const kvmath::CVector3& end,
                                                const kvmath::CVector3& point, ILomarProcessErrors* errors) const
{
    const double length = (end - start).Length();
    if (length < (point - end).Length()) {
        if (errors != nullptr)
            errors->AddProcessError(GetLine() + 1, kTriggerCategory, kBeforeStart);
        return start;
    }
    if (length < (point - start).Length()) {
        if (errors != nullptr)
            errors->AddProcessError(GetLine() + 1, kTriggerCategory, kAfterEnd);
        return end;
    }
    return point;
}

void CLomar_PaintL::RenumberEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot)
{
    if (start == nullptr)
        return;
    int kept = 0;
    for (int slot = 0; slot < kEventSlots; ++slot) {
        // Occupied slots are found by their argument. With E1, E3 and E4 in use, E3 moves to E2
        // and then E4 to E3; a tracked slot 2 becomes 1. The target slot is free by then, as it
        // was either empty or just vacated.
        const std::string value = GetOptionalArgument(EventName(slot));
        if (value.empty())
            continue;
        if (slot != kept) {
            SetOptionalArgument(EventName(kept), value);
            SetOptionalArgument(EventName(slot), "");
            m_events.SetText(kept, value);
            m_events.SetText(slot, "");
            // Only an inline event has a value to carry over; for a named one the text is enough.
            if (std::unique_ptr<CLomarEventData> moved = m_events.TakeValue(slot))
                m_events.SetValue(kept, std::move(moved));
            if (trackedSlot != nullptr && *trackedSlot == slot)
                *trackedSlot = kept;
        }
        ++kept;
    }
    // Sorting comes after the gaps are closed, and exchanges slots in the arguments and m_events
    // alike.
    SortEvents(program, *start, trackedSlot, kEventTable);
}

// The linked and path tables hold events directly and give null when no tables exist; the event
// table resolves names through the program. The slot must be in range.
const CLomarEventData* CLomar_PaintL::TableEvent(const CLomar_Program& program, int slot, int table) const
{
    const auto index = static_cast<std::size_t>(slot);
    if (table == kLinkedEventTable)
        return m_pLinks ? m_pLinks->linkedEvent[index] : nullptr;
    if (table == kPathEventTable)
        return m_pLinks ? m_pLinks->pathEvent[index].get() : nullptr;
    return SlotEvent(program, slot);
}

// Puts axis and conveyor events on a comparable scale. An X event at 150 on a move starting at X
// 100 with length 200 gets 50 / 200 = 0.25; a conveyor event at 1100 between 1000 and 1400 gets
// 100 / 400 = 0.25. The length must be positive, which SortEvents ensures.
double CLomar_PaintL::SortKey(const CLomar_Program& program, const CLomarRobtarget& start,
                              const kvmath::CVector3& startInWObj, double length, const CLomarEventData& event) const
{
    const double position = event.GetEventPos().GetValue();
    if (AxisOf(event) != kConveyorAxis)
        return std::fabs(position - startInWObj.Dot(GetEventAxisVector(event))) / length;
    const double startConveyor = LomarTargetMatrix::ConveyorPosition(start);
    const double endConveyor = LomarTargetMatrix::ConveyorPosition(GetToPointInWorld(program));
    // A conveyor that stands still would mean a division by zero; the fixed key ranks such an
    // event as if at the end of the move.
    if (endConveyor == startConveyor)
        return 1.0;
    return std::fabs(position - startConveyor) / std::fabs(endConveyor - startConveyor);
}

void CLomar_PaintL::ExchangeSlots(int slot, int other, int table)
{
    const auto first = static_cast<std::size_t>(slot);
    const auto second = static_cast<std::size_t>(other);
    if (table == kLinkedEventTable) {
        std::swap(Links().linkedEvent[first], Links().linkedEvent[second]);
    } else if (table == kPathEventTable) {
        // Event and SetBrush swap together to stay paired. Linked pointers remain valid, since the
        // event objects themselves do not move.
        std::swap(Links().pathEvent[first], Links().pathEvent[second]);
        std::swap(Links().eventSetBrush[first], Links().eventSetBrush[second]);
    } else {
        const std::string firstValue = GetOptionalArgument(EventName(slot));
        const std::string secondValue = GetOptionalArgument(EventName(other));
        SetOptionalArgument(EventName(slot), secondValue);
        SetOptionalArgument(EventName(other), firstValue);
        m_events.Exchange(slot, other);
    }
}

void CLomar_PaintL::SortEvents(const CLomar_Program& program, const CLomarRobtarget& start, int* trackedSlot, int table)
{
    const LomarMovePathPoints points = GetPathPoints(program, start);
    const double length = (points.endWorld - points.startWorld).Length();
    // Written as a negation so that a length that is not a number stops here as well as zero.
    if (!(length > 0.0))
        return;
    // Selection sort: each slot receives the smallest key from itself onwards. Keys 0.7, 0.2, 0.5
    // become 0.2, 0.7, 0.5 and then 0.2, 0.5, 0.7, and a tracked slot 0 follows its event to 1 and
    // then 2. Slots without a resolvable event are passed over as candidates, so events behind
    // them move forward.
    for (int slot = 0; slot < kEventSlots; ++slot) {
        int best = -1;
        double bestKey = 0.0;
        for (int candidate = slot; candidate < kEventSlots; ++candidate) {
            const CLomarEventData* event = TableEvent(program, candidate, table);
            if (event == nullptr)
                continue;
            const double key = SortKey(program, start, points.startInWObj, length, *event);
            // The strict comparison keeps the lower slot on equal keys, avoiding needless
            // exchanges.
            if (best < 0 || key < bestKey) {
                best = candidate;
                bestKey = key;
            }
        }
        if (best < 0 || best == slot)
            continue;
        ExchangeSlots(slot, best, table);
        if (trackedSlot != nullptr && *trackedSlot == slot)
            *trackedSlot = best;
        else if (trackedSlot != nullptr && *trackedSlot == best)
            *trackedSlot = slot;
    }
}

void CLomar_PaintL::SortLinkedEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot)
{
    if (start != nullptr)
        SortEvents(program, *start, trackedSlot, kLinkedEventTable);
}

void CLomar_PaintL::SortPathEvents(const CLomar_Program& program, const CLomarRobtarget* start, int* trackedSlot)
{
    if (start != nullptr)
        SortEvents(program, *start, trackedSlot, kPathEventTable);
}

kvmath::CVector3 CLomar_PaintL::GetEventPoint(const CLomar_Program& program, const CLomarEventData* event,
                                              const CLomarRobtarget& start, ILomarProcessErrors* errors) const
{
    if (event == nullptr)
        return {};
    const LomarMovePathPoints points = GetPathPoints(program, start);
    CLomarEventData fired = *event;
    // A conveyor event has no position in space, so it is replaced by one on the main axis at the
    // same share of the way. Conveyor 1100 between 1000 and 1400 is 0.25, which on an axis from
    // 100 to 300 becomes 150.
    if (AxisOf(*event) == kConveyorAxis) {
        const int axis = GetMainAxis(program, &start, -1, &points.startInWObj, &points.endInWObj);
        const double startConveyor = LomarTargetMatrix::ConveyorPosition(start);
        const double endConveyor = LomarTargetMatrix::ConveyorPosition(GetToPointInWorld(program));
        const double travelled = std::fabs(event->GetEventPos().GetValue() - startConveyor);
        const double fraction =
            endConveyor == startConveyor ? 0.0 : travelled / std::fabs(endConveyor - startConveyor);
        fired = MakeEvent(axis, CoordinateAlong(points, axis, fraction), 0, 0, 0);
    }
    const kvmath::CVector3 axisVector = GetEventAxisVector(fired);
    const kvmath::CVector3 direction = points.endInWObj - points.startInWObj;
    const double advance = direction.Dot(axisVector);
    // A move that does not advance along the axis never crosses the position: no finite point exists.
    if (advance == 0.0)
        return points.startWorld;
    // The position is solved in work object coordinates, where event positions are given, then
    // transformed to world. Position 150 on a move from 100 to 300 gives 50 / 200 = 0.25. A result
    // below 0 or above 1 lies off the move and is left to ClampEventPoint.
    const double fraction = (fired.GetEventPos().GetValue() - points.startInWObj.Dot(axisVector)) / advance;
    const kvmath::CVector3 point = points.wobjMatrix.TransformPoint(points.startInWObj + direction * fraction);
    return ClampEventPoint(points.startWorld, points.endWorld, point, errors);
}

kvmath::CVector3 CLomar_PaintL::GetEventPointAt(const CLomar_Program& program, int slot, const CLomarRobtarget& start,
                                                ILomarProcessErrors* errors) const
{
    if (slot < 0 || slot >= kEventSlots)
        return {};
    const CLomarEventData* event = SlotEvent(program, slot);
    return event != nullptr ? GetEventPoint(program, event, start, errors) : kvmath::CVector3();
}

void CLomar_PaintL::AddEventAtPoint(const CLomar_Program& program, const CLomarRobtarget& start, int brush)
{
    const LomarMovePathPoints points = GetPathPoints(program, start);
    const int axis = GetMainAxis(program, &start, -1, &points.startInWObj, &points.endInWObj);
    const CLomarEventData event = MakeEvent(axis, CoordinateAlong(points, axis, kHalfway), brush, 0, 0);
    // Renumbering is skipped when no slot was free, as nothing changed.
    if (AddEvent(&event) == 0)
        RenumberEvents(program, &start, nullptr);
}

// Only builds the instruction: the caller owns it and must insert and link it. A slot that is
// empty or names a declaration is enough to pass the first test.
std::unique_ptr<CLomar_SetBrush> CLomar_PaintL::CreateEventSetBrush(const CLomar_Program& program,
                                                                    const CLomarRobtarget& start, int brush,
                                                                    int applicator, int axis) const
{
    if (m_events.AreAllInline())
        return nullptr;
    const LomarMovePathPoints points = GetPathPoints(program, start);
    const int triggerAxis = GetMainAxis(program, &start, axis, &points.startInWObj, &points.endInWObj);
    double position = 0.0;
    // The conveyor trigger is the mean of both conveyor positions, 1200 for 1000 and 1400; any
    // other axis uses the mean of the end coordinates in the work object.
    if (axis == kConveyorAxis) {
        position = (LomarTargetMatrix::ConveyorPosition(start)
                    + LomarTargetMatrix::ConveyorPosition(GetToPointInWorld(program)))
                   * kHalfway;
    } else {
        const kvmath::CVector3 axisVector = AxisVector(triggerAxis);
        position = (points.startInWObj.Dot(axisVector) + points.endInWObj.Dot(axisVector)) * kHalfway;
    }
    auto setBrush = std::make_unique<CLomar_SetBrush>();
    setBrush->SetTriggerAxis(triggerAxis);
    setBrush->SetTriggerPosition(position);
    setBrush->SetBrushNumber(brush);
    setBrush->SetApplicator(applicator);
    return setBrush;
}

} // namespace kelvane
