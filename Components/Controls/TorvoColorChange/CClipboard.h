#pragma once
// The system clipboard's plain text, as the copied-cells text travels between charts and programs.

#include <string>

namespace torvocolorchange {

class CClipboard {
public:
    // 1 when the text was put; an empty text empties the clipboard and gives 0.
    static int SetText(const std::u16string& text);
    // Empty without a clipboard or without text on it.
    static std::u16string GetText();
};

} // namespace torvocolorchange
