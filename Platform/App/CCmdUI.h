#pragma once
// The state a command's update rule gives the menu item or button of that command: enabled, checked, its
// text, and for a command that stands for a list (the recent files) the entries shown in its place. The base
// records what the rule said; the main frame's form applies it to a QAction as well.

#include "Platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::app {

class CCmdTarget;

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetText(const std::string& text);
    // The entries of a list command, shown from this item on; empty shows the item alone.
    virtual void SetMenuEntries(const std::vector<std::string>& entries);
    // The rule leaves the command to the next target of the route.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the target's route for the rule; a command that no target handles is disabled.
    void DoUpdate(CCmdTarget& target);
    // After DoUpdate: whether a target of the route knew the command, by a handler or an update rule. A command
    // disabled by its rule was answered; one that nobody knows is disabled only because nobody answered.
    bool isAnswered() const { return m_answered; }
    // Asks the target's route whether a handler takes the command when it runs; update rules are passed by, so
    // that a command enabled by a rule alone shows as one that nobody runs.
    bool FindHandler(CCmdTarget& target);
    bool isHandlerSearch() const { return m_handlerSearch; }

    UINT m_nID;
    bool m_bContinueRouting = false;

    bool isEnabled() const { return m_enabled; }
    int checkState() const { return m_check; }
    const std::optional<std::string>& text() const { return m_text; }
    const std::vector<std::string>& menuEntries() const { return m_entries; }

private:
    bool m_enabled = true;
    bool m_enableSet = false;
    bool m_answered = false;
    bool m_handlerSearch = false;
    int m_check = 0;
    std::optional<std::string> m_text;
    std::vector<std::string> m_entries;
};

} // namespace platform::app
