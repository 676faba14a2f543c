#include "Platform/App/CCmdTarget.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CWinApp.h"

#include <exception>
#include <iostream>
#include <string>

namespace platform::app {

namespace {

std::string reasonOfCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

void reportFailure(const std::string& text, bool repeatable)
{
    if (CWinApp* app = AfxGetApp())
        app->ReportCommandFailure(text, repeatable);
    else
        std::cerr << text << '\n';
}

} // namespace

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

// What a handler or a rule throws ends here: past this point it would leave a Qt signal and end the program
// with everything unsaved. A failed handler counts as handled, so that no other target runs the command too.
bool CCmdTarget::handleOwnCommand(UINT nID, CCmdUI* pCmdUI)
{
    if (!pCmdUI) {
        const CommandEntry* command = findCommand(nID);
        if (!command)
            return false;
        try {
            return command->handler(nID);
        } catch (...) {
            reportFailure("Command " + std::to_string(nID) + " failed: " + reasonOfCurrentException(), true);
            return true;
        }
    }
    if (const UpdateEntry* update = findUpdateRule(nID)) {
        pCmdUI->m_bContinueRouting = false;
        try {
            update->rule(*pCmdUI);
        } catch (...) {
            reportFailure("Command " + std::to_string(nID) + " disabled, its state could not be found: " +
                              reasonOfCurrentException(),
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
