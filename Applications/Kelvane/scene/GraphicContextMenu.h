#pragma once
// The context menus of the graphic view: which one a right-clicked object gets, and the commands each holds in
// the order the user sees them.

#include "Platform/WinTypes.h"

#include <vector>

namespace kelvane {

class GraphicContextMenu {
public:
    enum class Kind {
        none,
        paintMovement,
        synchronisedPaintMovement,
        dispenseMovement,
        otherMovement,
        event,
        eventWithBrushTable,
        colorChange,
    };

    // The menu of a movement by its type and its index in the routine: the first movement of a routine has no
    // movement before it to place an event on.
    static Kind ForMovement(int type, int index);
    // The commands of the menu; 0 stands for a separator.
    static std::vector<UINT> Commands(Kind kind);
    // The menu text of a command of these menus.
    static const char* Text(UINT command);
};

} // namespace kelvane
