#pragma once
// Type codes of the program model: a small bit-field scheme that callers test by masks. Stored
// nowhere but in memory; the views rely on the masks.

namespace kelvane {

class LomarItemType {
public:
    static constexpr int kModule = 6;
    static constexpr int kRoutine = 7;

    static constexpr int kRobtarget = 0x10;
    static constexpr int kWObj = 0x20;
    static constexpr int kEventData = 0x30;
    static constexpr int kToolData = 0x40;
    static constexpr int kBeadData = 0x60;
    static constexpr int kData = 0xF0;

    static constexpr int kMoveL = 0x1100;
    static constexpr int kMoveJ = 0x1200;
    static constexpr int kMoveC = 0x1300;
    static constexpr int kPaintL = 0x1400;
    static constexpr int kPaintC = 0x1500;
    static constexpr int kTriggL = 0x1600;
    static constexpr int kTriggJ = 0x1700;
    static constexpr int kTriggC = 0x1800;
    static constexpr int kPaintLSync = 0x1900;
    static constexpr int kGlueL = 0x1A00;
    static constexpr int kGlueC = 0x1B00;
    static constexpr int kDispL = 0x1C00;
    static constexpr int kDispC = 0x1D00;
    static constexpr int kArcL = 0x1E00;
    static constexpr int kArcC = 0x1F00;
    static constexpr int kUserDefinedLinear = 0x2100;
    static constexpr int kUserDefinedCircular = 0x2200;
    static constexpr int kMove = 0x3F00;
    static constexpr int kOtherInstruction = 0x4000;

    static constexpr int kDataMask = 0x00F0;
    static constexpr int kMoveMask = 0x0F00;
    static constexpr int kInstructionMask = 0xF000;
    // The mask the views use for moves.
    static constexpr int kViewMoveMask = 0x3F00;

    static constexpr bool IsBlock(int type) { return type == kModule || type == kRoutine; }
    static constexpr bool IsData(int type) { return (type & kDataMask) != 0; }
    static constexpr bool IsMove(int type) { return (type & kMoveMask) != 0; }
    static constexpr bool IsInstruction(int type) { return (type & kInstructionMask) != 0; }
    // The moves that carry a circle point besides their target.
    static constexpr bool IsCircularMove(int type) { return type == kMoveC || type == kPaintC || type == kTriggC; }
};

} // namespace kelvane
