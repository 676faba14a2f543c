#pragma once
// The bits of the scene document's display-flag word, one per kind of scene content.

namespace kelvane {

class SceneDisplayFlags {
public:
    static constexpr unsigned kTargets = 0x1;
    static constexpr unsigned kPath = 0x2;
    static constexpr unsigned kTargetNames = 0x20;
    static constexpr unsigned kRoutineNames = 0x40;
    static constexpr unsigned kTriggers = 0x100;
    static constexpr unsigned kBrushes = 0x200;
    static constexpr unsigned kWorkobjects = 0x400;
    static constexpr unsigned kMachineMovements = 0x800;
    static constexpr unsigned kCadData = 0x1000;
    static constexpr unsigned kColorChanges = 0x2000;
    static constexpr unsigned kZones = 0x4000;
    static constexpr unsigned kMoveDirection = 0x8000;
    static constexpr unsigned kDefault = 48095;
    // A target group is built when any of these is shown.
    static constexpr unsigned kTargetMarker = kTargets | kTargetNames | kZones;
};

} // namespace kelvane
