#pragma once
// Small value types of the grid engine: colours, points, rectangles, sizes, key flags, and the
// window resources that cells and notifications only point to.

#include <cstdint>

namespace cellgrid {

// 0x00BBGGRR, as a Windows COLORREF; a value with the top bit set names a system colour by index,
// so that a cell's default colour follows the desktop's colours until the windows resolve it.
using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

enum SystemColourIndex : int {
    kColourWindow = 5,
    kColourWindowText = 8,
    kColourHighlight = 13,
    kColourHighlightText = 14,
    kColourButtonFace = 15,
    kColourButtonShadow = 16,
    kColourButtonHighlight = 20,
};

constexpr Colour kSystemColourFlag = 0x80000000u;

constexpr Colour SystemColour(SystemColourIndex index) { return kSystemColourFlag | static_cast<Colour>(index); }
constexpr bool isSystemColour(Colour colour) { return (colour & kSystemColourFlag) != 0; }

struct GridPoint {
    int x = 0;
    int y = 0;
};

struct GridSize {
    int width = 0;
    int height = 0;
};

struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GridRect&) const = default;
};

// The rectangles of a grid's parts as its layout computes them.
struct GridLayoutRects {
    GridRect cellArea;
    GridRect columnHeading;
    GridRect rowHeading;
    GridRect corner;
    GridRect verticalBar;
    GridRect horizontalBar;
    GridRect tabBar;
};

// Mouse key flags of a click or a drag, with the values the windows report.
enum KeyFlags : int {
    kKeyShift = 0x4,
    kKeyControl = 0x8,
};

// Key codes of key-down notifications, with the values of the Windows virtual keys.
enum VirtualKey : int {
    kKeyBack = 0x08,
    kKeyTab = 0x09,
    kKeyReturn = 0x0D,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyF1 = 0x70,
};

// Notification sections: which part of the grid raised a notification.
enum GridSection : int {
    kSectionCellArea = 1,
    kSectionColumnHeading = 2,
    kSectionRowHeading = 3,
    kSectionCorner = 4,
    kSectionHorizontalBar = 5,
    kSectionVerticalBar = 6,
    kSectionTabBar = 7,
};

// What MoveRowBy, MoveColumnBy and the scroll operations move by.
enum MoveKind : int {
    kMovePrevious = 0,
    kMoveNext = 1,
    kMovePageBack = 2,
    kMovePageForward = 3,
    kMoveFirst = 4,
    kMoveLast = 5,
};

// How the move in progress was started.
enum MoveCause : int {
    kMoveByKeyboard = 0,
    kMoveByLeftButton = 1,
    kMoveByRightButton = 2,
    kMoveByDrag = 3,
    kMoveByScrollBar = 4,
};

// Window resources owned by the windows; the engine passes them on and never looks inside.
struct GridFont;
struct GridPen;
struct GridBitmap;
struct GridDeviceContext;
struct GridEditWindow;

} // namespace cellgrid
