#include "Platform/App/CCmdTarget.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/FailureReport.h"

#include <string>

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

// A command the application refuses stops at the first target it meets, so that no rule of a view enables it and
// no handler runs it. What a handler or a rule throws ends here, told as the command's failure. A failed handler
// counts as handled, so that no other target runs the command too.
bool CCmdTarget::handleOwnCommand(UINT nID, CCmdUI* pCmdUI)
{
    if (pCmdUI && pCmdUI->isHandlerSearch())
        return findCommand(nID) != nullptr;
    if (const CWinApp* app = AfxGetApp(); app && app->IsCommandRefused(nID)) {
        if (pCmdUI)
            pCmdUI->Enable(false);
        return true;
    }
    if (!pCmdUI) {
        const CommandEntry* command = findCommand(nID);
        if (!command)
            return false;
        try {
            return command->handler(nID);
        } catch (...) {
            ReportFailure("Command " + std::to_string(nID) + " failed: " + ReasonOfCurrentException(), true);
            return true;
        }
    }
    if (const UpdateEntry* update = findUpdateRule(nID)) {
        pCmdUI->m_bContinueRouting = false;
        try {
            update->rule(*pCmdUI);
        } catch (...) {
            ReportFailure("Command " + std::to_string(nID) + " disabled, its state could not be found: " +
                              ReasonOfCurrentException(),
                          false);
            pCmdUI->m_bContinueRouting = false;
            pCmdUI->Enable(false);
            return true;
        }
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
