#pragma once
// The Input dialog: one line of text under a prompt. It runs through the prompt service, so that every command
// that asks for a name or a number can be answered by a test's script.

#include "Platform/Ui/PromptCodes.h"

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
};

} // namespace kelvane
