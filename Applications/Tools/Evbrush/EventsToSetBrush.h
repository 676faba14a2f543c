#pragma once
// Convert to SetBrush: every event of every PaintL becomes a SetBrush inserted directly before that PaintL, in
// event-number order, and the event is removed. An event that SetBrush cannot carry (an axis other than X, Y
// or Z, or a brush number beyond SetBrush's 16 bits) stays on its PaintL, so nothing of it is lost.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Platform/Com/ComPtr.h"

namespace evbrush {

class ProgramWalk;

class EventsToSetBrush {
public:
    static void convert(ProgramWalk& program);
    // True when some PaintL of the program has an event.
    static bool hasEvents(ProgramWalk& program);

private:
    // The events converted.
    static LONG convertPaint(TORVOLOMARLib::IRoutine& routine, LONG position, TORVOCOATIXLib::IPaintL& paint);
    // The PaintL at the position, or null for another instruction.
    static com::ComPtr<TORVOCOATIXLib::IPaintL> paintAt(TORVOLOMARLib::IInstructionCollection& instructions,
                                                        LONG position);
    static com::ComPtr<TORVOCOATIXLib::IEventData> eventAt(TORVOCOATIXLib::IPaintL& paint, int place);
    static bool isConvertible(TORVOCOATIXLib::IEventData& event);
    static void insertSetBrush(TORVOLOMARLib::IRoutine& routine, LONG position, TORVOCOATIXLib::IEventData& event);
};

} // namespace evbrush
