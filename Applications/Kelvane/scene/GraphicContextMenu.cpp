/*
 * Chooses the context menu of a movement and supplies the entries and texts of the menus. A
 * movement's type and index give a kind, the kind gives a list of command ids, and an id can then
 * be looked up in a table of texts. The functions keep no state between calls. A command put into
 * a menu needs a row in that table too, or its text comes back empty.
 */
#include "Applications/Kelvane/scene/GraphicContextMenu.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {

constexpr UINT separator = 0;

struct CommandText {
    UINT command;
    // The ampersand marks the access key and the tab sets off the shortcut, as Windows menus read
    // them.
    const char* text;
};

// The texts of the 3D window's menu, so that the context menu names a command as its menu bar does.
const CommandText commandTexts[] = {
    {ID_ADD_SETBRUSH_EVENT, "Add &SetBrush Event..."},
    {ID_ADD_PAINTL_EVENT, "&Add PaintL Event...\tCtrl+E"},
    {ID_DELETE_MOVEMENT, "&Delete Movement\tDel"},
    {ID_OFFSET_MOVEMENTS, "&Offset...\tCtrl+'+'"},
    {ID_SET_TO, "Se&t to..."},
    {ID_SPRAY_DISTANCE, "&Spray Distance..."},
    {ID_EXPAND_MOVEMENT, "&Expand Movement..."},
    {ID_CONTEXT_WIZARD, "Context Wi&zard...\tCtrl+W"},
    {ID_GUN_ON, "Gun On"},
    {ID_GUN_OFF, "Gun Off"},
    {ID_EDIT_BEAD_VALUES, "Edit Bead Values..."},
    {ID_DELETE_EVENT, "&Delete Event"},
    {ID_CHANGE_BRUSH, "Change Brush..."},
    {ID_CHANGE_BRUSH_VALUES, "Change Brush &Values..."},
    {ID_EDIT_CC_POSITION, "&Edit CC Position"},
};

} // namespace

GraphicContextMenu::Kind GraphicContextMenu::ForMovement(int type, int index)
{
    // Tested before the type, so a paint movement at index 0 gets the menu without event commands.
    if (index <= 0)
        return Kind::otherMovement;
    switch (type) {
    case LomarItemType::kPaintL:
        return Kind::paintMovement;
    case LomarItemType::kPaintLSync:
        return Kind::synchronisedPaintMovement;
    case LomarItemType::kDispL:
    case LomarItemType::kDispC:
        return Kind::dispenseMovement;
    default:
        return Kind::otherMovement;
    }
}

std::vector<UINT> GraphicContextMenu::Commands(Kind kind)
{
    const std::vector<UINT> movementCommands = {
        ID_DELETE_MOVEMENT, ID_OFFSET_MOVEMENTS, ID_SET_TO,         separator,
        ID_SPRAY_DISTANCE,  ID_EXPAND_MOVEMENT,  separator,         ID_CONTEXT_WIZARD};
    // Entries special to a movement kind go first, closed by a separator; a paint movement gets 3
    // + 8 = 11 entries.
    std::vector<UINT> commands;
    switch (kind) {
    case Kind::paintMovement:
        commands = {ID_ADD_SETBRUSH_EVENT, ID_ADD_PAINTL_EVENT, separator};
        break;
    case Kind::synchronisedPaintMovement:
        commands = {ID_ADD_SETBRUSH_EVENT, separator};
        break;
    case Kind::dispenseMovement:
        commands = {ID_GUN_ON, ID_GUN_OFF, separator, ID_EDIT_BEAD_VALUES, separator};
        break;
    case Kind::otherMovement:
        break;
    case Kind::event:
        // Returns at once, as do the kinds below, so the shared movement commands are not
        // appended.
        return {ID_DELETE_EVENT, ID_CHANGE_BRUSH};
    case Kind::eventWithBrushTable:
        return {ID_DELETE_EVENT, ID_CHANGE_BRUSH, ID_CHANGE_BRUSH_VALUES};
    case Kind::colorChange:
        return {ID_EDIT_CC_POSITION};
    case Kind::none:
        return {};
    }
    commands.insert(commands.end(), movementCommands.begin(), movementCommands.end());
    return commands;
}

const char* GraphicContextMenu::Text(UINT command)
{
    for (const CommandText& entry : commandTexts)
        if (entry.command == command)
            return entry.text;
    return "";
}

} // namespace kelvane
