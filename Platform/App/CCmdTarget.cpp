#include "Platform/App/CCmdTarget.h"

#include "Platform/App/CCmdUI.h"

namespace platform::app {

bool CCmdTarget::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    return handleOwnCommand(nID, pCmdUI);
}

void CCmdTarget::addCommand(UINT id, std::function<void()> handler)
{
    addCommandEx(id, id, [handler = std::move(handler)](UINT) {
        handler();
        return true;
    });
}

void CCmdTarget::addCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    addCommandEx(first, last, [handler = std::move(handler)](UINT id) {
        handler(id);
        return true;
    });
}

void CCmdTarget::addCommandEx(UINT first, UINT last, std::function<bool(UINT)> handler)
{
    m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::addUpdateRule(UINT id, std::function<void(CCmdUI&)> rule)
{
    addUpdateRuleRange(id, id, std::move(rule));
}

void CCmdTarget::addUpdateRuleRange(UINT first, UINT last, std::function<void(CCmdUI&)> rule)
{
    m_updateRules.push_back({first, last, std::move(rule)});
}

bool CCmdTarget::handleOwnCommand(UINT nID, CCmdUI* pCmdUI)
{
    if (!pCmdUI) {
        const CommandEntry* command = findCommand(nID);
        return command && command->handler(nID);
    }
    if (const UpdateEntry* update = findUpdateRule(nID)) {
        pCmdUI->m_bContinueRouting = false;
        update->rule(*pCmdUI);
        const bool handled = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = false;
        return handled;
    }
    if (findCommand(nID)) {
        pCmdUI->Enable(true);
        return true;
    }
    return false;
}

const CCmdTarget::CommandEntry* CCmdTarget::findCommand(UINT id) const
{
    // The latest entry wins, so that a derived target's handler replaces its base's.
    for (auto entry = m_commands.rbegin(); entry != m_commands.rend(); ++entry)
        if (id >= entry->first && id <= entry->last)
            return &*entry;
    return nullptr;
}

const CCmdTarget::UpdateEntry* CCmdTarget::findUpdateRule(UINT id) const
{
    for (auto entry = m_updateRules.rbegin(); entry != m_updateRules.rend(); ++entry)
        if (id >= entry->first && id <= entry->last)
            return &*entry;
    return nullptr;
}

} // namespace platform::app
