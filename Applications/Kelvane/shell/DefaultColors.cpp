/*
 * Answers colour requests from fixed tables and converts between Windows colour values and QColor.
 * The table getters share one bounds-checked lookup, so an index outside a table gives black
 * instead of reading past it.
 */
#include "Applications/Kelvane/shell/DefaultColors.h"

#include <QColor>

namespace kelvane {

namespace {

constexpr COLORREF brushColors[DefaultColors::brushColorCount] = {
    0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x008000, 0xFF0000, 0x800080, 0x808080, 0xC0C0C0, 0x505050};
constexpr COLORREF syntaxColors[DefaultColors::syntaxColorCount] = {
    0xFF0000, 0x800080, 0x000080, 0x008080, 0x008000, 0x800000, 0x0000FF};
constexpr COLORREF editorColors[DefaultColors::editorColorCount] = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFF00};
constexpr COLORREF white = 0xFFFFFF;

template <std::size_t count>
COLORREF colorAt(const COLORREF (&colors)[count], int index)
{
    // With five colours, index 4 gives the last one, while 5 and -1 give 0.
    return index >= 0 && static_cast<std::size_t>(index) < count ? colors[index] : 0;
}

} // namespace

COLORREF DefaultColors::brushColor(int index)
{
    return colorAt(brushColors, index);
}

COLORREF DefaultColors::syntaxColor(int index)
{
    return colorAt(syntaxColors, index);
}

COLORREF DefaultColors::editorColor(int index)
{
    return colorAt(editorColors, index);
}

COLORREF DefaultColors::customColor(int index)
{
    return white;
}

QColor DefaultColors::toQColor(COLORREF color)
{
    // Red sits in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

COLORREF DefaultColors::toColorRef(const QColor& color)
{
    // Alpha is dropped, so a translucent colour comes back opaque.
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}

} // namespace kelvane
