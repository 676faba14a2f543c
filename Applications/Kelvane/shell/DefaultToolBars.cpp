/*
 * Holds the frame's starting toolbars as one constant table, from which bars, buttons and
 * separators can be built. The first four bars start at the top dock and the last two at the left
 * one. Nothing here creates a widget, and the Operation entry has an empty button list.
 */
#include "Applications/Kelvane/shell/DefaultToolBars.h"

#include "Applications/Kelvane/commands/CommandIds.h"

namespace kelvane {

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid. A separator has a null label as well as id 0, so a reader must test the id before
// using the label. Entries are filled by position: bar id, title, dock, View command, buttons.
const std::vector<DefaultToolBar>& DefaultToolBars()
{
    // clang-format off
    static const std::vector<DefaultToolBar> bars = {
        {ID_STANDARD_TOOLBAR, "Standard", Qt::TopToolBarArea, ID_VIEW_TOOLBAR,
         {{ID_FILE_NEW, "New"}, {ID_FILE_OPEN, "Open"}, {ID_FILE_SAVE, "Save"}, {0, nullptr}, {ID_EDIT_CUT, "Cut"},
          {ID_EDIT_COPY, "Copy"}, {ID_EDIT_PASTE, "Paste"}, {0, nullptr}, {ID_FILE_PRINT, "Print"}, {ID_HELP, "Help"}}},
        {ID_OPERATION_TOOLBAR, "Operation", Qt::TopToolBarArea, ID_VIEW_OPERATION_TOOLBAR, {}},
        {ID_SELECTION_TOOLBAR, "Selection", Qt::TopToolBarArea, ID_VIEW_SELECTION_TOOLBAR,
         {{ID_SELECT_PREVIOUS, "<"}, {ID_SELECT_NEXT, ">"}, {ID_SELECT_PREVIOUS_PATH, "<<"}, {ID_SELECT_NEXT_PATH, ">>"},
          {0, nullptr}, {ID_EDIT_SELECT_ALL, "All"}, {ID_EDIT_DESELECT_ALL, "None"}}},
        {ID_DISPLAY_TOOLBAR, "Display", Qt::TopToolBarArea, ID_VIEW_DISPLAY_TOOLBAR,
         {{ID_DISPLAY_TARGETS, "Tgt"}, {ID_DISPLAY_PATH, "Path"}, {ID_DISPLAY_TARGET_NAMES, "TNm"},
          {ID_DISPLAY_ROUTINE_NAMES, "RNm"}, {ID_DISPLAY_TRIGGERS, "Trg"}, {ID_DISPLAY_BRUSHES, "Br"},
          {ID_DISPLAY_WORKOBJECTS, "WObj"}, {ID_DISPLAY_MACHINE_MOVEMENTS, "Mach"}, {ID_DISPLAY_CAD_DATA, "CAD"},
          {ID_DISPLAY_COLOR_CHANGES, "CC"}, {ID_DISPLAY_ZONES, "Zone"}, {ID_DISPLAY_MOVE_DIRECTION, "Dir"}}},
        {ID_ORIENTATION_TOOLBAR, "Orientation", Qt::LeftToolBarArea, ID_VIEW_ORIENTATION_TOOLBAR,
         {{ID_ROTATE_UP, "Up"}, {ID_ROTATE_DOWN, "Dn"}, {ID_ROTATE_LEFT, "Lt"}, {ID_ROTATE_RIGHT, "Rt"},
          {ID_ROTATE_CLOCKWISE, "CW"}, {ID_ROTATE_COUNTERCLOCKWISE, "CCW"}}},
        {ID_FIXED_VIEWS_TOOLBAR, "Fixed Views", Qt::LeftToolBarArea, ID_VIEW_FIXED_VIEWS_TOOLBAR,
         {{ID_VIEW_FRONT, "Fr"}, {ID_VIEW_BACK, "Bk"}, {ID_VIEW_LEFT, "L"}, {ID_VIEW_RIGHT, "R"}, {ID_VIEW_TOP, "Top"},
          {ID_VIEW_BOTTOM, "Bot"}}},
    };
    // clang-format on
    return bars;
}

} // namespace kelvane
