/*
 * Passes the caption, label and present answer to the prompt service and keeps a new answer unless
 * the user cancels.
 */
#include "Components/Factory/Plantree/CDlgInput.h"

#include "Platform/Ui/PromptService.h"

namespace torvoplantree {

bool CDlgInput::DoModal()
{
    const std::optional<std::string> answer =
        platform::PromptService::current().inputDialog(m_strCaption, m_strLabel, m_strInput);
    if (!answer)
        return false;
    m_strInput = *answer;
    return true;
}

} // namespace torvoplantree
