#pragma once
// How one jog step moves a target: the word the jogging bar, the offset dialog and the graphic view share.
// Bits 0..7 hold the frame (world, tool, work object) or an external-axis step (offset or set), bits 8..11
// the motion (rotation or translation), bits 12..15 the axis: X 1, Y 2, Z 4 for poses, the axis number 1..6
// (eax_a..eax_f) for external axes.

namespace kelvane {

class JogMode {
public:
    static constexpr int kWorld = 0x0001;
    static constexpr int kTool = 0x0002;
    static constexpr int kWorkObject = 0x0004;
    static constexpr int kOffsetAxis = 0x0008;
    static constexpr int kSetAxis = 0x0010;
    static constexpr int kRotation = 0x0100;
    static constexpr int kTranslation = 0x0200;
    static constexpr int kAxisX = 0x1000;
    static constexpr int kAxisY = 0x2000;
    static constexpr int kAxisZ = 0x4000;
    static constexpr int kFrameMask = 0x00FF;
    static constexpr int kMotionAndAxisMask = 0xFF00;
    // World frame, translation along X.
    static constexpr int kInitial = kAxisX | kTranslation | kWorld;

    constexpr JogMode() = default;
    constexpr explicit JogMode(int word) : m_nWord(word) {}
    // Offsetting external axis 1..6 (the jogging bar's Index and Tilt use 1 and 2).
    static constexpr JogMode ExternalAxisOffset(int axis) { return JogMode(axis << 12 | kOffsetAxis); }

    constexpr int Word() const { return m_nWord; }
    constexpr bool Has(int bits) const { return (m_nWord & bits) != 0; }
    constexpr int Frame() const { return m_nWord & kFrameMask; }
    // X 1, Y 2, Z 4, or the external axis number.
    constexpr int AxisCode() const { return (m_nWord & 0xFFFF) >> 12; }
    constexpr bool IsExternalAxis() const { return Has(kOffsetAxis | kSetAxis); }

    // The frame byte replaced; motion and axis kept.
    constexpr JogMode WithFrame(int frame) const { return JogMode((m_nWord & ~kFrameMask) | (frame & kFrameMask)); }
    // Motion and axis replaced; the frame byte kept.
    constexpr JogMode WithMotionAndAxis(int bits) const
    {
        return JogMode((m_nWord & ~kMotionAndAxisMask) | (bits & kMotionAndAxisMask));
    }
    constexpr JogMode WithAxisCode(int code) const { return JogMode((m_nWord & 0x0FFF) | (code & 0xF) << 12); }

    constexpr bool operator==(const JogMode&) const = default;

private:
    int m_nWord = kInitial;
};

} // namespace kelvane
