/*
 * Turns SetBrush instructions into events of the PaintL that follows them. Each routine is walked
 * from its end to its start while the last PaintL met is remembered, so a SetBrush always meets
 * the nearest PaintL after it. The SetBrush is deleted only once its brush number, axis and
 * position are on a new event; one that cannot be converted stays where it is.
 */
#include "Applications/Tools/Evbrush/SetBrushToEvents.h"

#include "Applications/Tools/Evbrush/ProgramWalk.h"

namespace evbrush {

using namespace TORVOLOMARLib;
using namespace TORVOCOATIXLib;
using com::ComError;

namespace {

// The first instruction of a routine is not examined: a SetBrush there may set the brush for the whole routine.
constexpr LONG firstExamined = 2;

// The axis an event watches and the position on it, as read from a SetBrush.
struct Trigger {
    SHORT axis;
    double position;
};

// Takes one axis, X before Y before Z. The Has flags decide, not the values, so a position of 0
// counts as given. Z is the fallback without a test, which relies on isConvertible having found at
// least one axis.
Trigger triggerOf(ISetBrush& brush)
{
    LONG hasX = 0;
    LONG hasY = 0;
    ComError::check(brush.get_HasX(&hasX));
    ComError::check(brush.get_HasY(&hasY));
    Trigger trigger{eventAxisZ, 0};
    if (hasX) {
        trigger.axis = eventAxisX;
        ComError::check(brush.get_X(&trigger.position));
    } else if (hasY) {
        trigger.axis = eventAxisY;
        ComError::check(brush.get_Y(&trigger.position));
    } else {
        ComError::check(brush.get_Z(&trigger.position));
    }
    return trigger;
}

} // namespace

void SetBrushToEvents::convert(ProgramWalk& program)
{
    program.forEachRoutine([](IRoutine& routine) { convertRoutine(routine); });
}

bool SetBrushToEvents::hasCandidate(ProgramWalk& program)
{
    bool found = false;
    program.forEachRoutine([&found](IRoutine& routine) {
        const auto instructions = ProgramWalk::instructionsOf(routine);
        // Starts at the same lower bound as the conversion, so a SetBrush standing only at
        // position 1 does not count.
        for (LONG p = ProgramWalk::countOf(*instructions); p >= firstExamined && !found; --p)
            found = ProgramWalk::isNamed(*ProgramWalk::instructionAt(*instructions, p), u"SetBrush");
    });
    return found;
}

void SetBrushToEvents::convertRoutine(IRoutine& routine)
{
    const auto instructions = ProgramWalk::instructionsOf(routine);
    com::ComPtr<IPaintL> currentPaint;
    // Going backwards, a deletion at p shifts only instructions already examined. With SetBrush at
    // 1 and 2, PaintL at 3, SetBrush at 4 and PaintL at 5, the one at 4 goes to the PaintL at 5,
    // the one at 2 to the PaintL at 3, and the one at 1 stays.
    for (LONG p = ProgramWalk::countOf(*instructions); p >= firstExamined; --p) {
        const auto instruction = ProgramWalk::instructionAt(*instructions, p);
        if (ProgramWalk::isNamed(*instruction, u"PaintL")) {
            // Kept as an object, not a position, so it stays usable when deletions move the
            // PaintL.
            currentPaint = ProgramWalk::as<IPaintL>(*instruction);
        } else if (currentPaint && ProgramWalk::isNamed(*instruction, u"SetBrush")) {
            const auto brush = ProgramWalk::as<ISetBrush>(*instruction);
            if (!brush)
                throw ComError(E_NOINTERFACE);
            if (attach(*brush, *currentPaint))
                ComError::check(routine.DeleteInstruction(p));
        }
    }
}

bool SetBrushToEvents::attach(ISetBrush& brush, IPaintL& paint)
{
    // Tested before AddEvent, so that a refused SetBrush leaves no empty event on the PaintL.
    if (!isConvertible(brush))
        return false;
    int place = 0;
    ComError::check(paint.AddEvent(&place));
    // Without a place of 1 or more there is no event to fill; false keeps the SetBrush in the
    // routine.
    if (place <= 0)
        return false;
    com::ComPtr<IEventData> event;
    ComError::check(paint.Event(place, event.put()));
    if (!event)
        throw ComError(E_POINTER);
    SHORT number = 0;
    ComError::check(brush.get_Brush(&number));
    const Trigger trigger = triggerOf(brush);
    ComError::check(event->put_brush_no(number));
    ComError::check(event->put_event_axis(trigger.axis));
    ComError::check(event->put_event_pos(trigger.position));
    return true;
}

bool SetBrushToEvents::isConvertible(ISetBrush& brush)
{
    LONG hasApp = 0;
    ComError::check(brush.get_HasApp(&hasApp));
    // An applicator is accepted only if it is absent or 1; a SetBrush naming applicator 2 stays an
    // instruction.
    if (hasApp) {
        SHORT applicator = 0;
        ComError::check(brush.get_App(&applicator));
        if (applicator != 1)
            return false;
    }
    LONG hasConveyor = 0;
    ComError::check(brush.get_HasCNV(&hasConveyor));
    if (hasConveyor)
        return false;
    LONG hasX = 0;
    LONG hasY = 0;
    LONG hasZ = 0;
    ComError::check(brush.get_HasX(&hasX));
    ComError::check(brush.get_HasY(&hasY));
    ComError::check(brush.get_HasZ(&hasZ));
    // At least one axis must be given, or triggerOf would have no position to read.
    return hasX || hasY || hasZ;
}

} // namespace evbrush
