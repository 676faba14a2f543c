#include "Applications/Kelvane/document/CInputDlg.h"

#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

constexpr const char* templateCaption = "Input";

} // namespace

int CInputDlg::DoModal()
{
    const std::string caption = m_strCaption.empty() ? templateCaption : m_strCaption;
    const std::optional<std::string> value = platform::PromptService::current().inputDialog(caption, m_strPrompt, m_strValue);
    if (!value)
        return IDCANCEL;
    m_strValue = *value;
    return IDOK;
}

} // namespace kelvane
