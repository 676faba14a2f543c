/*
 * Records what update rules say about a command, and sends itself along a target's route to
 * collect that state or just to look for a handler.
 */
#include "Platform/App/CCmdUI.h"

#include "Platform/App/CCmdTarget.h"

namespace platform::app {

void CCmdUI::Enable(bool on)
{
    m_enabled = on;
    m_enableSet = true;
}

void CCmdUI::SetCheck(int check)
{
    m_check = check;
}

void CCmdUI::SetText(const std::string& text)
{
    m_text = text;
}

void CCmdUI::SetMenuEntries(const std::vector<std::string>& entries)
{
    m_entries = entries;
}

void CCmdUI::DoUpdate(CCmdTarget& target)
{
    m_bContinueRouting = false;
    // Forgets earlier updates, so an unanswered command is disabled unless a target called Enable
    // during this very route.
    m_enableSet = false;
    m_answered = target.OnCmdMsg(m_nID, this);
    if (!m_answered && !m_enableSet)
        Enable(false);
}

bool CCmdUI::FindHandler(CCmdTarget& target)
{
    // Makes handleOwnCommand look only for a handler; left set, it would keep later updates from
    // reaching their rules.
    m_handlerSearch = true;
    const bool found = target.OnCmdMsg(m_nID, this);
    m_handlerSearch = false;
    return found;
}

} // namespace platform::app
