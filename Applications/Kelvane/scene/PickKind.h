#pragma once
// What the pointer picked in the 3D view: nothing, a selected target, an event of a paint movement, a SetBrush,
// or one of the colour-change markers.

namespace kelvane {

enum class PickKind { none, target, paintEvent, setBrush, proceedCC, moveCCPos, ccStart };

// What a drag with the left button moves.
constexpr bool IsDraggable(PickKind kind)
{
    return kind == PickKind::target || kind == PickKind::paintEvent || kind == PickKind::setBrush;
}

// An event of a paint movement: its own event or a SetBrush before it.
constexpr bool IsEventPick(PickKind kind)
{
    return kind == PickKind::paintEvent || kind == PickKind::setBrush;
}

} // namespace kelvane
