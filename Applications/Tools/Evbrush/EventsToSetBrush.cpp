/*
 * Moves events out of PaintL instructions into SetBrush instructions of their own. The walk goes
 * forward through each routine, finds a PaintL by its keyword and tries its event places in turn;
 * each convertible event is written as a SetBrush in front and then deleted. A failing call throws
 * out of the whole conversion. The query for events uses the same lookups but changes nothing.
 */
#include "Applications/Tools/Evbrush/EventsToSetBrush.h"

#include "Applications/Tools/Evbrush/ProgramWalk.h"

#include <limits>

namespace evbrush {

using namespace TORVOLOMARLib;
using namespace TORVOCOATIXLib;
using com::ComError;

namespace {

// Event places are tried from 1 up to and including this number.
constexpr int eventPlaces = 10;

} // namespace

void EventsToSetBrush::convert(ProgramWalk& program)
{
    program.forEachRoutine([](IRoutine& routine) {
        const auto instructions = ProgramWalk::instructionsOf(routine);
        // The count is read again on each pass because insertions lengthen the routine while it is
        // walked.
        for (LONG i = 1; i <= ProgramWalk::countOf(*instructions); ++i) {
            // Skips what was inserted. With a PaintL at 4 and two events converted, the SetBrushes
            // stand at 4 and 5 and the PaintL at 6; i becomes 6 and the loop goes on at 7.
            if (const auto paint = paintAt(*instructions, i))
                i += convertPaint(routine, i, *paint);
        }
    });
}

bool EventsToSetBrush::hasEvents(ProgramWalk& program)
{
    bool found = false;
    program.forEachRoutine([&found](IRoutine& routine) {
        const auto instructions = ProgramWalk::instructionsOf(routine);
        const LONG count = ProgramWalk::countOf(*instructions);
        // forEachRoutine cannot be stopped early, so once found is set the remaining routines just
        // skip their loops.
        for (LONG i = 1; i <= count && !found; ++i) {
            const auto paint = paintAt(*instructions, i);
            for (int place = 1; paint && place <= eventPlaces && !found; ++place)
                found = static_cast<bool>(eventAt(*paint, place));
        }
    });
    return found;
}

LONG EventsToSetBrush::convertPaint(IRoutine& routine, LONG position, IPaintL& paint)
{
    LONG converted = 0;
    for (int place = 1; place <= eventPlaces; ++place) {
        const auto event = eventAt(paint, place);
        if (!event || !isConvertible(*event))
            continue;
        // Each insertion pushes the PaintL down by one, so adding the number converted puts the
        // next SetBrush after the earlier ones and still directly before the PaintL.
        insertSetBrush(routine, position + converted, *event);
        ++converted;
        // The loop goes on with the next place after a deletion, so it relies on the other events
        // keeping their place numbers.
        ComError::check(paint.DeleteEvent(place));
    }
    return converted;
}

com::ComPtr<IPaintL> EventsToSetBrush::paintAt(IInstructionCollection& instructions, LONG position)
{
    const auto instruction = ProgramWalk::instructionAt(instructions, position);
    if (!ProgramWalk::isNamed(*instruction, u"PaintL"))
        return {};
    // An instruction with the keyword but without the interface is an error, not a null answer,
    // which callers would take for another instruction.
    const auto paint = ProgramWalk::as<IPaintL>(*instruction);
    if (!paint)
        throw ComError(E_NOINTERFACE);
    return paint;
}

com::ComPtr<IEventData> EventsToSetBrush::eventAt(IPaintL& paint, int place)
{
    // Null stands for an empty place, and callers test for it; a failing call throws.
    com::ComPtr<IEventData> event;
    ComError::check(paint.Event(place, event.put()));
    return event;
}

bool EventsToSetBrush::isConvertible(IEventData& event)
{
    SHORT axis = -1;
    ComError::check(event.get_event_axis(&axis));
    LONG brushNumber = 0;
    ComError::check(event.get_brush_no(&brushNumber));
    const bool onAnAxisOfSetBrush = axis == eventAxisX || axis == eventAxisY || axis == eventAxisZ;
    // Brush 32767 passes and 32768 does not. The narrowing cast in insertSetBrush relies on this
    // test.
    const bool fitsSetBrush = brushNumber >= std::numeric_limits<SHORT>::min() &&
                              brushNumber <= std::numeric_limits<SHORT>::max();
    return onAnAxisOfSetBrush && fitsSetBrush;
}

void EventsToSetBrush::insertSetBrush(IRoutine& routine, LONG position, IEventData& event)
{
    com::ComPtr<IInstruction> instruction;
    ComError::check(routine.InsertInstruction(BSTR(u"SetBrush"), position, instruction.put()));
    if (!instruction)
        throw ComError(E_POINTER);
    const auto brush = ProgramWalk::as<ISetBrush>(*instruction);
    if (!brush)
        throw ComError(E_NOINTERFACE);
    LONG brushNumber = 0;
    SHORT axis = eventAxisX;
    double eventPosition = 0;
    ComError::check(event.get_brush_no(&brushNumber));
    ComError::check(event.get_event_axis(&axis));
    ComError::check(event.get_event_pos(&eventPosition));
    ComError::check(brush->put_Brush(static_cast<SHORT>(brushNumber)));
    // The last branch can take Z for granted because convertPaint passes on only events that
    // isConvertible accepted.
    if (axis == eventAxisX)
        ComError::check(brush->put_X(eventPosition));
    else if (axis == eventAxisY)
        ComError::check(brush->put_Y(eventPosition));
    else
        ComError::check(brush->put_Z(eventPosition));
}

} // namespace evbrush
