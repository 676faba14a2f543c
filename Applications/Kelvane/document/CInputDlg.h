#pragma once
// The Input dialog: one line of text under a prompt. It runs through the prompt service, so that every command
// that asks for a name or a number can be answered by a test's script.

#include "Applications/Kelvane/document/NumberField.h"
#include "Platform/Ui/PromptCodes.h"

#include <optional>
#include <string>

namespace kelvane {

class CInputDlg {
public:
    // IDOK with m_strValue holding the accepted text, or IDCANCEL with m_strValue as it was.
    int DoModal();

    // The window title; "Input" while empty.
    std::string m_strCaption;
    std::string m_strPrompt;
    std::string m_strValue;
    // Set when the prompt asks for a number of that kind: OK on any other text, an empty one too, tells the user
    // as every number field does and asks again with the text kept.
    std::optional<NumberKind> m_numberKind;
};

} // namespace kelvane
