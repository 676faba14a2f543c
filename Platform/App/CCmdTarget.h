#pragma once
// Something that commands are routed to: a table of command handlers and update rules by command number,
// in place of a message map. A target that passes commands on (a view to its document, a frame to its active
// view) overrides OnCmdMsg and asks the next target when its own table does not handle the command.

#include "Platform/WinTypes.h"

#include <functional>
#include <vector>

namespace platform::app {

class CCmdUI;

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Without a command UI: runs the command. With one: applies the command's update rule to it; a command
    // that has a handler but no rule is enabled. True when this target handled it.
    virtual bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI);

    // Runs a command through this target's route; false when nobody handled it.
    bool routeCommand(UINT id) { return OnCmdMsg(id, nullptr); }

protected:
    void addCommand(UINT id, std::function<void()> handler);
    void addCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    // A handler that may decline: routing goes on when it answers false.
    void addCommandEx(UINT first, UINT last, std::function<bool(UINT)> handler);
    void addUpdateRule(UINT id, std::function<void(CCmdUI&)> rule);
    void addUpdateRuleRange(UINT first, UINT last, std::function<void(CCmdUI&)> rule);

    // This target's own table only.
    bool handleOwnCommand(UINT nID, CCmdUI* pCmdUI);

private:
    struct CommandEntry {
        UINT first;
        UINT last;
        std::function<bool(UINT)> handler;
    };
    struct UpdateEntry {
        UINT first;
        UINT last;
        std::function<void(CCmdUI&)> rule;
    };

    const CommandEntry* findCommand(UINT id) const;
    const UpdateEntry* findUpdateRule(UINT id) const;

    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updateRules;
};

} // namespace platform::app
