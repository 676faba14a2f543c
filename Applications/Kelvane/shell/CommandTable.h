#pragma once
// Every command a user reaches by menu, key or tool-bar button: which of the six menus shows it, in which popup,
// with which text, its status-bar prompt and tool tip, and which keys of the main accelerator table run it
// anywhere in the main window. A command is handled along the command route (active view, its document, the
// frames, the application); a command of the main frame itself names its handler here as well. A new command
// is one row.

#include "Platform/WinTypes.h"

#include <string>
#include <vector>

namespace kelvane {

class CMainFrame;

// The menu resources, as bits: the menu shown follows the active child's document template.
enum MenuResource : unsigned {
    noDocumentMenu = 1u << 0,   // 128
    programTextMenu = 1u << 1,  // 129
    graphicMenu = 1u << 2,      // 235
    pointEditorMenu = 1u << 3,  // 273
    brushTableMenu = 1u << 4,   // 237
    colorChangeMenu = 1u << 5,  // 256
    programMenus = programTextMenu | graphicMenu | pointEditorMenu,
    documentMenus = programMenus | brushTableMenu | colorChangeMenu,
    everyMenu = noDocumentMenu | documentMenus,
};

// What a command-line switch does to a command: the read-only switch (R) refuses what could change a program's
// text, its model or a file, and the new brush-table and colour-change files, whose configuring dialogs would make
// files that could never be saved; the restricted switch (D) what would open, name or save files and workspaces
// the user chooses. A refused command is disabled wherever it is asked for (menu, key, button, context menu) and never
// runs; one that runs follows its window's rules.
enum class UnderSwitch : unsigned char {
    runs,
    refused,
};

struct CommandRow {
    UINT id;             // 0: a separator
    unsigned menus;      // MenuResource bits; 0: the command has keys or a button only
    const char* popup;   // "&Edit/&Bookmarks": a popup and its sub-popup
    const char* text;    // the menu text, "\t" and the key shown included
    const char* prompt;  // the status-bar prompt, then "\n" and the tool tip; null when the command has none
    const char* keys;    // the accelerators, portable key names separated by "|"
    void (CMainFrame::*frameHandler)();  // the main frame's own handler; null when the route finds another
    UnderSwitch underReadOnly = UnderSwitch::runs;
    UnderSwitch underRestriction = UnderSwitch::runs;
};

const std::vector<CommandRow>& CommandTable();
// The row of a command; null for a number that has none.
const CommandRow* FindCommandRow(UINT id);
// Whether the command's row says that the read-only (or the restricted) switch refuses it; false for a number
// without a row.
bool RefusedUnderReadOnly(UINT id);
bool RefusedUnderRestriction(UINT id);
// The prompt's part shown in the status bar while a menu item or button of the command is pointed at.
std::string StatusTextOf(const CommandRow& row);
// The prompt's tool tip; without one, the menu text without its key and mnemonic.
std::string ToolTipOf(const CommandRow& row);
// The menu resource bit of a document template's resource; the no-document menu for any other.
unsigned MenuOfResource(UINT resourceId);

} // namespace kelvane
