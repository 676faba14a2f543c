#pragma once
// The parts of a message box's MB_ style word: its icon, its set of buttons and which of them is the default.

#include "Platform/Ui/PromptCodes.h"

#include <string>
#include <vector>

namespace platform {

class MessageBoxStyle {
public:
    explicit MessageBoxStyle(UINT style) : m_style(style) {}

    UINT icon() const { return m_style & MB_ICONMASK; }
    UINT buttons() const { return m_style & MB_TYPEMASK; }
    UINT defaultButton() const { return m_style & MB_DEFMASK; }

    // The results of the buttons, in the order Windows shows them; a set Windows does not know shows OK only.
    std::vector<int> buttonIds() const;
    // A default button beyond the last one falls back to the first, as on Windows.
    int defaultButtonId() const;
    bool offers(int id) const;

    // "IDYES", "MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2": for messages about prompts nobody expected.
    static std::string idName(int id);
    std::string describe() const;

private:
    UINT m_style;
};

} // namespace platform
