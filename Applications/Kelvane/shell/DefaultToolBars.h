#pragma once
// The six toolbars the main frame starts with: each bar's id, title, the dock it starts at and the commands
// its buttons run (id 0: a separator), and the View command that shows and hides it. The operation bar's
// buttons are its speed and zone boxes, which the frame makes itself.

#include "Platform/WinTypes.h"

#include <Qt>

#include <vector>

namespace kelvane {

// The button's label is short, so that a bar docked at a side stays narrow; its tip is the command's.
struct ToolBarButton {
    UINT id;
    const char* label;
};

struct DefaultToolBar {
    UINT id;
    const char* title;
    Qt::ToolBarArea area;
    UINT viewCommand;
    std::vector<ToolBarButton> buttons;
};

// In the order the bars line up at their docks.
const std::vector<DefaultToolBar>& DefaultToolBars();

} // namespace kelvane
