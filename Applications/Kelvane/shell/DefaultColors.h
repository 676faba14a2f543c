#pragma once
// The default colours of the profile (Windows colour references 0x00BBGGRR), which the options pages' "Default"
// buttons give as well.

#include "Platform/WinTypes.h"

class QColor;

namespace kelvane {

using COLORREF = DWORD;

class DefaultColors {
public:
    static constexpr int brushColorCount = 10;
    static constexpr int syntaxColorCount = 7;
    static constexpr int editorColorCount = 5;
    static constexpr int customColorCount = 16;

    // Brush 1 to 10 at index 0 to 9.
    static COLORREF brushColor(int index);
    // Reserved words, instructions, functions, data types, comments, numbers, strings.
    static COLORREF syntaxColor(int index);
    // Text foreground and background, selection foreground and background, bookmarks.
    static COLORREF editorColor(int index);
    static COLORREF customColor(int index);

    static QColor toQColor(COLORREF color);
    static COLORREF toColorRef(const QColor& color);
};

} // namespace kelvane
