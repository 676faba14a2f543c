#pragma once
// One brush change recorded while the targets of a routine move to another tool: where along its paint
// segment it lies, so that it can be put back at the same share of the segment once the targets have moved.

namespace kelvane {

struct CEventRepresentator {
    // The SetBrush instruction's line; -1, -2, ... for the events of paint moves.
    int m_nLine = -1;
    // The movement, in its routine's list, whose segment the change lies on.
    int m_nMovement = 0;
    int m_nBrush = 0;
    int m_nApplicator = 0;
    // Position along the segment as a share of the segment's extent along the axis.
    double m_dFraction = 0.0;
    // The event's slot in its paint move (events only).
    int m_nSlot = -1;
    // 0 X, 1 Y, 2 Z: the change stays on its own axis.
    int m_nAxis = 0;
};

} // namespace kelvane
