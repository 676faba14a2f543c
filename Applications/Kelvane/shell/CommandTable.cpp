/*
 * Keeps one constant list of command rows and answers questions about it, so a command's menu
 * place, texts, keys and switch rules stand in a single row. CommandTable hands out the whole
 * list, while FindCommandRow picks one row by its number, and the two Refused functions build on
 * that lookup. StatusTextOf and ToolTipOf take a row the caller already holds and cut its prompt
 * at the newline. MenuOfResource turns a template's resource number into the bit to test against a
 * row's menus. The list is built during static initialization and nothing here changes it
 * afterwards.
 */
#include "Applications/Kelvane/shell/CommandTable.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/shell/CMainFrame.h"

#include <algorithm>

namespace kelvane {

namespace {

// Short names for the last two columns of a row. The columns are positional and default to runs,
// so a row that lets both switches pass simply ends after its handler. A row refused only under
// restriction must still spell out the read-only column, as ID_FILE_NEW does with "runs, refused".
// ID_FILE_SAVE ends in a single refused, which lands in the read-only column and leaves the
// restricted one at runs, while ID_FILE_SAVE_AS writes refused twice.
constexpr UnderSwitch runs = UnderSwitch::runs;
// Also the value both lookup functions below compare a row's switch columns with, so the table and
// the tests share one spelling.
constexpr UnderSwitch refused = UnderSwitch::refused;
// Bits 2 and 4, giving 6: the two windows that show a movement program as text or as graphics,
// without the point editor that programMenus (14) adds. Joined with controlViews (8, 16 and 32,
// giving 56) it makes 62, the same value as documentMenus. Undo, Copy and Print are written in
// that joined form, so they are offered with each kind of document and left out of the no-document
// menu, whose bit is 1.
constexpr unsigned textAndGraphic = programTextMenu | graphicMenu;
// The point editor, brush-table and colour-change windows, whose views hand the Edit commands to their controls.
constexpr unsigned controlViews = pointEditorMenu | brushTableMenu | colorChangeMenu;

// clang-format off
const std::vector<CommandRow> rows = {
    {ID_FILE_NEW, everyMenu, "&File", "&New\tCtrl+N", nullptr, "Ctrl+N", nullptr, runs, refused},
    {ID_FILE_OPEN, everyMenu, "&File", "&Open...\tCtrl+O", nullptr, "Ctrl+O", nullptr, runs, refused},
    {ID_FACTORY_OPEN, everyMenu, "&File", "Factory Open...\tShift+Ctrl+O", "Opens a file from a robot.\nFactory Open (Shift Ctrl O)", "Ctrl+Shift+O", &CMainFrame::OnFactoryOpen},
    {ID_FILE_CONFIGURATION_NEW, colorChangeMenu, "&File/&Configuration", "&New...", "Creates a new ColorChange Configuration file.\nNew Color Change Configuration", nullptr, &CMainFrame::OnFileConfigurationNew},
    {ID_FILE_CONFIGURATION_EDIT, colorChangeMenu, "&File/&Configuration", "&Edit...", "Edits an existing ColorChange Configuration file.\nEdit Color Change Configuration", nullptr, &CMainFrame::OnFileConfigurationEdit},
    {ID_FILE_SAVE, documentMenus, "&File", "&Save\tCtrl+S", "Saves the active document\nSave (Ctrl+S)", "Ctrl+S", nullptr, refused},
    {ID_FILE_SAVE_AS, documentMenus, "&File", "Save &As...", nullptr, nullptr, nullptr, refused, refused},
    {ID_FILE_RELOAD, programMenus, "&File", "Re&load", "Reloads the active document.\nReload", nullptr, nullptr},
    {ID_WINDOW_CLOSE, brushTableMenu, "&File", "Cl&ose", "Closes the window\nClose Window", nullptr, nullptr},
    {ID_FILE_CLOSE_ALL, everyMenu, "&File", "Close Al&l", nullptr, nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr, nullptr},
    {ID_NEW_BRUSH_FILE, everyMenu, "&File", "New Brushfile...", nullptr, nullptr, &CMainFrame::OnNewBrushFile, refused},
    {ID_OPEN_BRUSH_FILE, everyMenu, "&File", "Open Brushfile...", nullptr, nullptr, &CMainFrame::OnOpenBrushFile},
    {ID_NEW_COLOR_CHANGE_FILE, everyMenu, "&File", "New Color Change File...", nullptr, nullptr, &CMainFrame::OnNewColorChangeFile, refused},
    {ID_OPEN_COLOR_CHANGE_FILE, everyMenu, "&File", "Open Color Change File...", nullptr, nullptr, &CMainFrame::OnOpenColorChangeFile},
    {ID_ASSIGN_BRUSH_FILE, programMenus, "&File", "Assign &BrushFile and Table...", "Assigns a brushtable in a specified file to a movement program.\nAssign BrushFile and Table", nullptr, nullptr, runs, refused},
    {ID_WORKSPACE_OPEN, everyMenu, "&File", "Open Wor&kspace...", nullptr, nullptr, nullptr, runs, refused},
    {ID_WORKSPACE_SAVE, everyMenu, "&File", "Sa&ve Workspace", nullptr, nullptr, nullptr, runs, refused},
    {ID_WORKSPACE_SAVE_TO, everyMenu, "&File", "Save Workspace As...", nullptr, nullptr, nullptr, runs, refused},
    {ID_WORKSPACE_CLOSE, everyMenu, "&File", "Close Workspa&ce", nullptr, nullptr, nullptr},
    {ID_WORKSPACE_MRU_FIRST, everyMenu, "&File/Recent &Workspaces", "(None)", nullptr, nullptr, nullptr},
    {0, textAndGraphic | controlViews, "&File", nullptr, nullptr, nullptr, nullptr},
    {ID_FILE_PRINT, textAndGraphic | controlViews, "&File", "&Print...\tCtrl+P", "Prints the active document\nPrint (Ctrl+P)", "Ctrl+P", nullptr},
    {ID_FILE_PRINT_DIRECT, graphicMenu, "&File", "Print &Direct", nullptr, nullptr, nullptr},
    {ID_FILE_PRINT_PREVIEW, graphicMenu, "&File", "Print Pre&view", nullptr, nullptr, nullptr},
    {ID_EXPORT_VRML, graphicMenu, "&File", "Export as VRML", "Exports program view as VRML file.", nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr, nullptr},
    {ID_FILE_MRU_FIRST, everyMenu, "&File", "(None)", nullptr, nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr, nullptr},
    {ID_APP_EXIT, everyMenu, "&File", "E&xit", nullptr, nullptr, nullptr},

    {ID_EDIT_UNDO, textAndGraphic | controlViews, "&Edit", "&Undo\tCtrl+Z", "Undoes the last action\nUndo (Ctrl+Z)", "Ctrl+Z|Alt+Backspace", nullptr, refused},
    {ID_EDIT_REDO, textAndGraphic | controlViews, "&Edit", "&Redo\tCtrl+Y", "Redoes the previously undone action\nRedo (Ctrl+Y)", "Ctrl+Y", nullptr, refused},
    {0, textAndGraphic | controlViews, "&Edit", nullptr, nullptr, nullptr, nullptr},
    {ID_EDIT_CUT, programTextMenu | pointEditorMenu | brushTableMenu, "&Edit", "Cu&t\tCtrl+X", "Cuts the selection and moves it to the Clipboard\nCut (Ctrl+X)", "Ctrl+X|Shift+Del", nullptr, refused},
    {ID_EDIT_COPY, textAndGraphic | controlViews, "&Edit", "&Copy\tCtrl+C", "Copies the selection to the clipboard\nCopy (Ctrl+C)", "Ctrl+C|Ctrl+Ins", nullptr},
    {ID_EDIT_PASTE, programTextMenu | controlViews, "&Edit", "&Paste\tCtrl+V", "Inserts the Clipboard contents at the insertion point\nPaste (Ctrl+V)", "Ctrl+V|Shift+Ins", nullptr, refused},
    {0, controlViews, "&Edit", nullptr, nullptr, nullptr, nullptr},
    {ID_EDIT_SET_VALUES, pointEditorMenu, "&Edit", "&Set values...", "Set new value in current selection\nSet new value", nullptr, nullptr, refused},
    {ID_EDIT_OFFSET, pointEditorMenu | brushTableMenu, "&Edit", "&Offset...", "Offsets the selection by percent/ value.\nOffset", nullptr, nullptr, refused},
    {ID_EDIT_CLIP, pointEditorMenu, "&Edit", "C&lip...", "Set min/max value of current selection\nMin/max value", nullptr, nullptr, refused},
    {ID_ADD_BRUSH_TABLE, brushTableMenu, "&Edit", "&Add Brush Table...", nullptr, nullptr, nullptr, refused},
    {ID_INSERT_COPIED_CELLS, colorChangeMenu, "&Edit", "&Insert Copied Cells", nullptr, nullptr, nullptr, refused},
    {ID_DELETE_SIGNAL_CHANGES, colorChangeMenu, "&Edit", "&Delete", nullptr, nullptr, nullptr, refused},
    {ID_DELETE_CELLS, colorChangeMenu, "&Edit", "Delete &Cells", nullptr, nullptr, nullptr, refused},
    {ID_SCALE_SEQUENCE, colorChangeMenu, "&Edit", "&Scale Sequence...", nullptr, nullptr, nullptr, refused},
    {ID_EDIT_SELECT_ALL, graphicMenu, "&Edit", "Select All\tCtrl+A", nullptr, "Ctrl+A", nullptr},
    {ID_EDIT_DESELECT_ALL, graphicMenu, "&Edit", "Deselect All\tCtrl+D", nullptr, "Ctrl+D", nullptr},
    {ID_SELECT_MOVEMENTS_IN, graphicMenu, "&Edit", "S&elect Movements In...", nullptr, nullptr, nullptr},
    {ID_MOVEMENTS_IN, graphicMenu, "&Edit", "&Movements In...", nullptr, nullptr, nullptr},
    {ID_DELETE_MOVEMENT, graphicMenu, "&Edit", "&Delete Movement\tDel", nullptr, nullptr, nullptr, refused},
    {0, graphicMenu, "&Edit", nullptr, nullptr, nullptr, nullptr},
    {ID_OFFSET_MOVEMENTS, graphicMenu, "&Edit", "&Offset...\tCtrl+'+'", nullptr, "Ctrl+Num++", nullptr, refused},
    {ID_SET_TO, graphicMenu, "&Edit", "Se&t to...", nullptr, nullptr, nullptr, refused},
    {ID_SPRAY_DISTANCE, graphicMenu, "&Edit", "&Spray Distance...", nullptr, nullptr, nullptr, refused},
    {ID_EXPAND_MOVEMENT, graphicMenu, "&Edit", "&Expand Movement...", nullptr, nullptr, nullptr, refused},
    {ID_ADD_PAINTL_EVENT, graphicMenu, "&Edit/E&vents", "&Add PaintL Event...", nullptr, "Ctrl+E", nullptr, refused},
    {ID_ADD_SETBRUSH_EVENT, graphicMenu, "&Edit/E&vents", "Add &SetBrush Event...", nullptr, nullptr, nullptr, refused},
    {ID_DELETE_EVENT, graphicMenu, "&Edit/E&vents", "&Delete Event", nullptr, nullptr, nullptr, refused},
    {ID_CHANGE_BRUSH, graphicMenu, "&Edit/E&vents", "Change Brush...", nullptr, nullptr, nullptr, refused},
    {ID_CHANGE_BRUSH_VALUES, graphicMenu, "&Edit/E&vents", "Change Brush &Values...", nullptr, nullptr, nullptr},
    {ID_EDIT_CC_POSITION, graphicMenu, "&Edit/E&vents", "&Edit CC Position", nullptr, nullptr, nullptr, refused},
    {ID_GUN_ON, graphicMenu, "&Edit/E&vents", "Gun On", nullptr, nullptr, nullptr, refused},
    {ID_GUN_OFF, graphicMenu, "&Edit/E&vents", "Gun Off", nullptr, nullptr, nullptr, refused},
    {ID_EDIT_BEAD_VALUES, graphicMenu, "&Edit/E&vents", "Edit Bead Values...", nullptr, nullptr, nullptr, refused},
    {ID_PATH_CREATION_WIZARD, graphicMenu, "&Edit", "Path creation wizard", nullptr, nullptr, nullptr, refused},
    {0, programTextMenu, "&Edit", nullptr, nullptr, nullptr, nullptr},
    {ID_EDIT_FIND, programTextMenu, "&Edit", "&Find...\tCtrl+F", "Finds the specified text\nFind (Ctrl+F)", "Ctrl+F", nullptr},
    {ID_EDIT_FIND_NEXT, programTextMenu, "&Edit", "Find &Next\tF3", "Finds the next occurence of the specified text\nFind Next (F3)", "F3", nullptr},
    {ID_EDIT_FIND_PREVIOUS, programTextMenu, "&Edit", "Find Pre&vious\tShift+F3", "Finds the previous occurence of the specified text\nFind Previous (Shift+F3)", "Shift+F3", nullptr},
    {ID_EDIT_REPLACE, programTextMenu, "&Edit", "R&eplace...\tCtrl+H", "Replaces the specified text with different text\nReplace (Ctrl+H)", "Ctrl+H", nullptr, refused},
    {ID_EDIT_GOTO, programTextMenu, "&Edit", "&Goto...\tCtrl+G", "Moves to a specified line\nGo To (Ctrl+G)", "Ctrl+G", nullptr},
    {0, programTextMenu, "&Edit", nullptr, nullptr, nullptr, nullptr},
    {ID_BOOKMARK_TOGGLE, programTextMenu, "&Edit/&Bookmarks", "&Toggle\tCtrl+F2", "Toggles a bookmark for the current line on and off\nToggle Bookmark (Ctrl+F2)", "Ctrl+F2", nullptr},
    {ID_BOOKMARK_NEXT, programTextMenu, "&Edit/&Bookmarks", "&Next\tF2", "Moves to the line containing the next bookmark\nNext Bookmark (F2)", nullptr, nullptr},
    {ID_BOOKMARK_PREVIOUS, programTextMenu, "&Edit/&Bookmarks", "&Previous\tShift+F2", "Moves to the line containing the previous bookmark\nPrevious  Bookmark (shift+F2)", "Shift+F2", nullptr},
    {ID_BOOKMARK_CLEAR_ALL, programTextMenu, "&Edit/&Bookmarks", "&Clear All\tCtrl+Shift+F2", "Clears all bookmarks in the window\nClear All Bookmarks (Ctrl+Shift+F2)", "Ctrl+Shift+F2", nullptr},
    {ID_EDIT_FIND_NEXT_SELECTED, 0, nullptr, nullptr, nullptr, "Ctrl+F3", nullptr},
    {ID_EDIT_FIND_PREVIOUS_SELECTED, 0, nullptr, nullptr, nullptr, "Ctrl+Shift+F3", nullptr},
    {ID_EDIT_CUT_LINE, 0, nullptr, nullptr, nullptr, "Ctrl+L", nullptr, refused},

    {ID_VIEW_TOOLBAR, everyMenu, "&View", "&Toolbar", nullptr, nullptr, nullptr},
    {ID_VIEW_OPERATION_TOOLBAR, everyMenu, "&View", "Op&eration Toolbar", nullptr, nullptr, nullptr},
    {ID_VIEW_SELECTION_TOOLBAR, everyMenu, "&View", "Se&lection Toolbar", nullptr, nullptr, nullptr},
    {ID_VIEW_DISPLAY_TOOLBAR, everyMenu, "&View", "&Display Toolbar", nullptr, nullptr, nullptr},
    {ID_VIEW_ORIENTATION_TOOLBAR, everyMenu, "&View", "&Orientation Toolbar", nullptr, nullptr, nullptr},
    {ID_VIEW_FIXED_VIEWS_TOOLBAR, everyMenu, "&View", "&Fixed Views Toolbar", nullptr, nullptr, nullptr},
    {ID_CUSTOMIZE_TOOLBARS, everyMenu, "&View", "C&ustomize Toolbars...", nullptr, nullptr, &CMainFrame::OnCustomizeToolbars},
    {0, everyMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_VIEW_LOMAR_GUIDE, everyMenu, "&View", "&Lomar Guide Window\tAlt+0", nullptr, "Alt+0", &CMainFrame::OnViewLomarGuide},
    {ID_VIEW_PROCESS_WINDOW, everyMenu, "&View", "&Process Window", nullptr, nullptr, &CMainFrame::OnViewProcessWindow},
    {ID_VIEW_OFFSET_WINDOW, everyMenu, "&View", "O&ffset Window", nullptr, nullptr, &CMainFrame::OnViewOffsetWindow},
    {ID_VIEW_JOGGING, everyMenu, "&View", "&Jogging Window", nullptr, nullptr, &CMainFrame::OnViewJogging},
    {ID_VIEW_INFO, everyMenu, "&View", "&Info Window", nullptr, nullptr, &CMainFrame::OnViewInfo},
    {ID_VIEW_OUTPUT, everyMenu, "&View", "Out&put Window", nullptr, nullptr, &CMainFrame::OnViewOutput},
    {ID_WINDOW_GRAPHIC, programMenus, "&View", "&Graphic Window", "Shows the graphic window.\nGraphic Window (Ctrl Shift G)", "Ctrl+Shift+G", &CMainFrame::OnWindowGraphic},
    {ID_WINDOW_TEXT, programMenus, "&View", "Te&xt Window", "Show the text editor window.\nText Window (Ctrl Shift T)", "Ctrl+Shift+T", &CMainFrame::OnWindowText},
    {ID_WINDOW_POINT_EDITOR, programMenus, "&View", "Point Edito&r Window", "Shows the Point Editor window.\nPoint Editor Window (Ctrl Shift P)", "Ctrl+Shift+P", &CMainFrame::OnWindowPointEditor},
    {ID_VIEW_FULL_SCREEN, everyMenu, "&View", "F&ull Screen\tF11", nullptr, "F11", &CMainFrame::OnViewFullScreen},
    {0, everyMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_SYNCHRONIZATION_ENABLED, everyMenu, "&View", "Synchronization &enabled", nullptr, nullptr, &CMainFrame::OnSynchronizationEnabled},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_EDIT_MODE, graphicMenu, "&View", "E&dit Mode", nullptr, nullptr, nullptr},
    {ID_NAVIGATION_MODE, graphicMenu, "&View", "&Navigation Mode", nullptr, "F2|Ctrl+Space", nullptr},
    {ID_VIEW_ALL, graphicMenu, "&View", "&View All\tShift+Ctrl+A", nullptr, "Ctrl+Shift+A", nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_VIEW_FRONT, graphicMenu, "&View", "Front", nullptr, nullptr, nullptr},
    {ID_VIEW_BACK, graphicMenu, "&View", "Back", nullptr, nullptr, nullptr},
    {ID_VIEW_LEFT, graphicMenu, "&View", "Left", nullptr, nullptr, nullptr},
    {ID_VIEW_RIGHT, graphicMenu, "&View", "Right", nullptr, nullptr, nullptr},
    {ID_VIEW_TOP, graphicMenu, "&View", "Top", nullptr, nullptr, nullptr},
    {ID_VIEW_BOTTOM, graphicMenu, "&View", "Bottom", nullptr, nullptr, nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_PERSPECTIVE_VIEW, graphicMenu, "&View", "Perspective View", nullptr, nullptr, nullptr},
    {ID_PARALLEL_VIEW, graphicMenu, "&View", "Parallel View", nullptr, nullptr, nullptr},
    {ID_LOAD_DEFAULT_VIEW, graphicMenu, "&View", "Load Default View", nullptr, nullptr, nullptr},
    {ID_SAVE_DEFAULT_VIEW, graphicMenu, "&View", "Save Default View", nullptr, nullptr, nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_QUALITY_HIGH, graphicMenu, "&View", "High", nullptr, nullptr, nullptr},
    {ID_QUALITY_MEDIUM, graphicMenu, "&View", "Medium", nullptr, nullptr, nullptr},
    {ID_QUALITY_LOW, graphicMenu, "&View", "Low", nullptr, nullptr, nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr, nullptr},
    {ID_DISPLAY_GRID, graphicMenu, "&View", "Display/hide grid", nullptr, nullptr, nullptr},
    {ID_DELETE_TCP_TRACK, graphicMenu, "&View", "Delete TCP Track", nullptr, nullptr, nullptr},
    // The buttons of the selection, display and orientation bars and the viewer's keys: a tip, no menu text.
    {ID_SELECT_PREVIOUS, 0, nullptr, nullptr, "\nSelect previous (Cursor Left)", nullptr, nullptr},
    {ID_SELECT_NEXT, 0, nullptr, nullptr, "\nSelect next (Cursor Right)", nullptr, nullptr},
    {ID_SELECT_PREVIOUS_PATH, 0, nullptr, nullptr, "\nSelect previous path (PgUp)", nullptr, nullptr},
    {ID_SELECT_NEXT_PATH, 0, nullptr, nullptr, "\nSelect next path (PgDn)", nullptr, nullptr},
    {ID_DISPLAY_TARGETS, 0, nullptr, nullptr, "Displays or hides robtargets in view.\nDisplay/hide robtargets", nullptr, nullptr},
    {ID_DISPLAY_PATH, 0, nullptr, nullptr, "Displays or hides path in view.\nDisplay/hide path", nullptr, nullptr},
    {ID_DISPLAY_TARGET_NAMES, 0, nullptr, nullptr, "Displays or hides names of robtargets in view.\nDisplay/hide robtarget names", nullptr, nullptr},
    {ID_DISPLAY_ROUTINE_NAMES, 0, nullptr, nullptr, "Displays/ hides names of routines in view.\nDisplay/hide routine names", nullptr, nullptr},
    {ID_DISPLAY_TRIGGERS, 0, nullptr, nullptr, "Displays or hides trigger positions in view.\nDisplay/hide trigger positions", nullptr, nullptr},
    {ID_DISPLAY_BRUSHES, 0, nullptr, nullptr, "Displays or hides brushes in view.\nDisplay/hide brushes", nullptr, nullptr},
    {ID_DISPLAY_WORKOBJECTS, 0, nullptr, nullptr, "Displays or hides workobjects.\nDisplay/hide workobject", nullptr, nullptr},
    {ID_DISPLAY_MACHINE_MOVEMENTS, 0, nullptr, nullptr, "Displays or hides machine movements in view.\nDisplay/hide machine movements", nullptr, nullptr},
    {ID_DISPLAY_CAD_DATA, 0, nullptr, nullptr, "Displays or hides CAD data.\nDisplay/hide CAD data", nullptr, nullptr},
    {ID_DISPLAY_COLOR_CHANGES, 0, nullptr, nullptr, "Displays or hides Color Changes positions in view.\nDisplay/hide Color Change positions", nullptr, nullptr},
    {ID_DISPLAY_ZONES, 0, nullptr, nullptr, "Displays or hides zone data.\nDisplay/hide zone data", nullptr, nullptr},
    {ID_DISPLAY_MOVE_DIRECTION, 0, nullptr, nullptr, "Displays or hides the movement direction in view.\nDisplay/hide Move Direction", nullptr, nullptr},
    {ID_ROTATE_CLOCKWISE, 0, nullptr, nullptr, "\nRotate clockwise", nullptr, nullptr},
    {ID_ROTATE_COUNTERCLOCKWISE, 0, nullptr, nullptr, "\nRotate counterclockwise", nullptr, nullptr},
    {ID_ZOOM_IN, 0, nullptr, nullptr, "\nZoom in (Crtl+Alt+ +)", "Ctrl+Alt+Num++", nullptr},
    {ID_ZOOM_OUT, 0, nullptr, nullptr, "\nZoom out (Crtl+Alt+ -)", "Ctrl+Alt+Num+-", nullptr},
    {ID_ROTATE_UP, 0, nullptr, nullptr, "\nRotate up (Ctrl+Alt+Up)", "Ctrl+Alt+Up", nullptr},
    {ID_ROTATE_DOWN, 0, nullptr, nullptr, "\nRotate Down (Ctrl+Alt+Down)", "Ctrl+Alt+Down", nullptr},
    {ID_ROTATE_LEFT, 0, nullptr, nullptr, "\nRotate left (Ctrl+Alt+Left)", "Ctrl+Alt+Left", nullptr},
    {ID_ROTATE_RIGHT, 0, nullptr, nullptr, "\nRotate right (Ctrl+Alt+Right)", "Ctrl+Alt+Right", nullptr},
    {ID_PAN_UP, 0, nullptr, nullptr, "\nPan up (Alt+Shift+Up)", "Alt+Shift+Up", nullptr},
    {ID_PAN_DOWN, 0, nullptr, nullptr, "\nPan down (Alt+Shift+Down)", "Alt+Shift+Down", nullptr},
    {ID_PAN_LEFT, 0, nullptr, nullptr, "\nPan left (Alt+Shift+Left)", "Alt+Shift+Left", nullptr},
    {ID_PAN_RIGHT, 0, nullptr, nullptr, "\nPan right (Alt+Shift+Right)", "Alt+Shift+Right", nullptr},
    {ID_NEXT_ERROR, 0, nullptr, nullptr, nullptr, "F4", &CMainFrame::OnNextError},
    {ID_HIDE_OUTPUT, 0, nullptr, nullptr, nullptr, "Esc", &CMainFrame::OnHideOutput},

    {ID_CHECK_SYNTAX, programMenus, "&Tools", "&Check Syntax\tF7", "Checks the current program for syntax errors.\nCheck Syntax", "F7", nullptr},
    {ID_WORKOBJECT, textAndGraphic, "&Tools", "&Workobject...", nullptr, nullptr, nullptr, refused},
    {ID_EDIT_MIRROR, textAndGraphic, "&Tools", "&Mirror...", "Mirrors the program\nMirror", nullptr, nullptr, refused},
    {ID_CONTEXT_WIZARD, textAndGraphic, "&Tools", "Context Wi&zard...\tCtrl+W", "Starts the context wizard.\nContext Wizard (Ctrl+W)", "Ctrl+W", nullptr, refused},
    {0, programMenus, "&Tools", nullptr, nullptr, nullptr, nullptr},
    {ID_RESYNC_DOCUMENT, programMenus, "&Tools", "Res&ync Document", "Resyncs views with document.\nResync Document", nullptr, nullptr},
    {ID_REMOVE_UNUSED_ROBTARGETS, programMenus, "&Tools", "Remove &unused robtargets", "Removes unused robtargets.\nRemove unused robtargets.", nullptr, nullptr, refused},
    {ID_CONVERT_INLINE_TO_ROBTARGETS, programMenus, "&Tools", "Convert * to &robtargets", "Converts inline points into robtargets.\nConvert * to robtargets", nullptr, nullptr, refused},
    {ID_CONVERT_ROBTARGETS_TO_INLINE, programMenus, "&Tools", "Convert robargets to &*", "Converts robtargets into inline points.\nConvert robargets to *", nullptr, nullptr, refused},
    {ID_TOUCH_UP_PROGRAM, programMenus, "&Tools", "&Touch up program", "Touch up program for displaying it in the graphics.\nTouch up program", nullptr, nullptr, refused},
    {ID_LOAD_3D_TOOL, graphicMenu, "&Tools", "Load 3D &Tool...", nullptr, nullptr, nullptr},
    {ID_LOAD_WORKPIECE, graphicMenu, "&Tools", "Load &Workpiece...\tShift+Ctrl+W", nullptr, "Ctrl+Shift+W", nullptr},
    {ID_WORKPIECE_MANAGER, graphicMenu, "&Tools", "Workpiece &Manager...", "Opens the Workpiece Manager. ", nullptr, nullptr},
    {ID_ANIMATION, graphicMenu, "&Tools", "&Animation...", "Runs an animation on a path.", nullptr, nullptr},
    {0, programMenus, "&Tools", nullptr, nullptr, nullptr, nullptr},
    {ID_EDIT_USER_MOTIONS, programMenus, "&Tools", "Edit user defined movements...", nullptr, nullptr, &CMainFrame::OnEditUserMotions},
    {ID_CONFIGURE_IO_LIST, colorChangeMenu, "&Tools", "Configure &IO List..", nullptr, nullptr, nullptr},
    {ID_ASSIGN_CONFIGURATION, colorChangeMenu, "&Tools", "&Assign...", nullptr, nullptr, nullptr, refused},
    {ID_CHANGE_WORKOBJECT, programMenus, "&Tools", "Change &Workobject...", "Exchanges the workobject for movements without causing the robot to move to a different location.\nChange Workojbect", nullptr, nullptr, refused},
    {ID_CHANGE_TOOL, programMenus, "&Tools", "Change &Tool...", "Exchanges the tool for movements without causing the robot to move to a different location.\nChange Tool", nullptr, nullptr, refused},
    {ID_OPTIONS, programMenus, "&Tools", "&Options...", "Changes options", nullptr, &CMainFrame::OnOptions},
    {ID_SET_LANGUAGE, programMenus, "&Tools", "Set &Language...", "Sets the language of Kelvane.\nSet language", nullptr, &CMainFrame::OnSetLanguage},
    {ID_CONFIGURE_FACTORY, programMenus, "&Tools", "Configure &Factory...", "Configures the factory.\nConfigure Factory", nullptr, &CMainFrame::OnConfigureFactory},
    {ID_CONFIGURE_FACTORY_OPEN, programMenus, "&Tools", "Configure Factory Open...", nullptr, nullptr, &CMainFrame::OnConfigureFactoryOpen},
    {ID_FACTORY_TRANSFER, programMenus, "&Tools", "Factory &Transfer...", nullptr, nullptr, &CMainFrame::OnFactoryTransfer},
    // The program tree's popup menus (module items: the first three).
    {ID_PRG_COPY, 0, "&Pop Up", "&Copy", "Copies the program selection to the clipboard", nullptr, nullptr},
    {ID_PRG_CUT, 0, "&Pop Up", "Cu&t", "Cuts the program selection and moves it to the clipboard", nullptr, nullptr, refused},
    {ID_PRG_DELETE, 0, "&Pop Up", "&Delete", "Deletes the program selection", nullptr, nullptr, refused},
    {ID_PRG_DUPLICATE, 0, "&Pop Up", "Du&plicate", "Duplicates the routine and creates new point declarations.\nDuplicate", nullptr, nullptr, refused},
    {ID_PRG_REVERSE, 0, "&Pop Up", "&Reverse", "Reverses the routine execution.\nReverse", nullptr, nullptr, refused},
    {ID_PRG_OFFSET_COPY, 0, "&Pop Up", "&Offset copy...", "Creates a duplication of the routine with a specified offset.\nOffset copy", nullptr, nullptr, refused},
    {ID_PRG_MIRROR_COPY, 0, "&Pop Up", "&Mirror copy...", "Creates a mirrored duplication of the routine.\nMirror copy", nullptr, nullptr, refused},
    {0, graphicMenu, "&Tools", nullptr, nullptr, nullptr, nullptr},
    {ID_CONTOUR_TO_PATH, graphicMenu, "&Tools", "Contour to Path Wizard...", nullptr, nullptr, nullptr, refused},
    {ID_ENVELOPE_TO_PATH, graphicMenu, "&Tools", "Envelope to Path Wizard...", nullptr, nullptr, nullptr, refused},
    {ID_LINEAR_TO_PATH, graphicMenu, "&Tools", "Linear to Path Wizard...", nullptr, nullptr, nullptr, refused},
    {ID_PAINT_SURFACE, graphicMenu, "&Tools", "Paint &Surface Preview", nullptr, nullptr, nullptr},

    {ID_WINDOW_NEW_GRAPHIC, programMenus, "&Window", "New Graphic Window", "Opens a new graphic window.\nNew graphic window", nullptr, &CMainFrame::OnNewGraphicWindow},
    {ID_WINDOW_NEW_POINT_EDITOR, programMenus, "&Window", "New Point Editor Window", "Opens a new point editor window.\nNew point editor window", nullptr, &CMainFrame::OnNewPointEditorWindow},
    {ID_WINDOW_CASCADE, documentMenus, "&Window", "&Cascade", nullptr, nullptr, &CMainFrame::OnWindowCascade},
    {ID_WINDOW_TILE_HORZ, documentMenus, "&Window", "&Tile", nullptr, nullptr, &CMainFrame::OnWindowTile},
    {ID_WINDOW_ARRANGE, documentMenus, "&Window", "&Arrange Icons", nullptr, nullptr, &CMainFrame::OnWindowArrange},

    {ID_HELP, everyMenu, "&Help", "&Open Help...\tF1", nullptr, "F1", nullptr},
    {ID_ABOUT_BRUSH_EDITOR, brushTableMenu, "&Help", "&About TorvoBrushEditor...", nullptr, nullptr, nullptr},
    {ID_ABOUT_COLOR_CHANGE, colorChangeMenu, "&Help", "About TorvoZevuvOzirezAvered", nullptr, nullptr, nullptr},
    {ID_APP_ABOUT, everyMenu, "&Help", "&About Kelvane...", nullptr, nullptr, nullptr},
};
// clang-format on


} // namespace

// Gives callers the complete list, separators and menu-less rows included, so code that walks it
// has to expect both. A separator has number 0 and a null text, yet it still carries its own menus
// mask and popup: the one above "&Set values..." has controlViews and so concerns only those three
// menus. A row with menus 0 matches no menu bit but can still hold keys, a tip or a handler.
// Popup, text, prompt and keys may each be null and need a test before use.
const std::vector<CommandRow>& CommandTable()
{
    // The reference stays good while the program runs, because the vector is const and does not
    // reallocate. Calling this from another file's static initializer is not covered, since the
    // order of initialization between source files is not fixed.
    return rows;
}

// Searches from the top and stops at the first match, so a command number should have one row
// only: a second row with the same number would be hidden here, along with its switch columns,
// though it would still show up in CommandTable. The returned pointer refers to the element inside
// the list, not to a copy, so callers can keep it and must not delete it.
const CommandRow* FindCommandRow(UINT id)
{
    // Only the number is compared. Menu bits play no part, so a command is found whichever window
    // is active, and so are the rows with menus 0, such as ID_NEXT_ERROR or the program tree's
    // popup commands.
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const CommandRow& row) { return row.id == id; });
    // The || binds tighter than the ?:, so either condition alone yields null, and the end
    // iterator is not dereferenced. The test for 0 is needed because the search does succeed for
    // it: the list holds many separators, and the first one in the File popup would be returned as
    // if it were a command. With the test, FindCommandRow(0) gives null, and callers such as
    // RefusedUnderReadOnly treat 0 like any number without a row.
    return found == rows.end() || id == 0 ? nullptr : &*found;
}

// Reads the answer from the command's row on each call and knows nothing about whether the switch
// is actually on; the caller has to combine the two. ID_EDIT_PASTE gives true because its row ends
// in refused, and ID_EDIT_COPY gives false because its row leaves the column at its default. A new
// command that changes a program or writes a file therefore needs refused in its row, since
// leaving the column out means it runs.
bool RefusedUnderReadOnly(UINT id)
{
    // May be null, for a separator's 0 or for a number that is not in the list.
    const CommandRow* row = FindCommandRow(id);
    // The null test has to come first, as the && then skips the member access. A number without a
    // row counts as not refused, so a command is blocked by the read-only switch only if it is
    // listed in the table.
    return row != nullptr && row->underReadOnly == refused;
}

// The same lookup for the last column, which is independent of the read-only one. ID_FILE_OPEN is
// refused here but runs under read-only, ID_FILE_SAVE is the other way round, and ID_FILE_SAVE_AS
// is refused by both. When both switches are on, a caller has to ask both functions, because
// neither answer implies the other.
bool RefusedUnderRestriction(UINT id)
{
    // The lookup is repeated rather than shared with RefusedUnderReadOnly, so each function can be
    // called alone and in any order.
    const CommandRow* row = FindCommandRow(id);
    // As above, a missing row gives false. Because the column is the last one and defaults to
    // runs, a row that stops after its read-only value is not refused here.
    return row != nullptr && row->underRestriction == refused;
}

// Takes a row instead of a number, so the caller must deal with a null result of FindCommandRow
// before calling. It returns a new string, which does not depend on the row's characters. There is
// no fallback to the menu text as in ToolTipOf: a command without a prompt, such as ID_FILE_NEW,
// yields an empty string.
std::string StatusTextOf(const CommandRow& row)
{
    // Constructing a std::string from a null pointer is undefined, and many rows have no prompt,
    // so null becomes an empty string first.
    const std::string prompt = row.prompt ? row.prompt : "";
    // Without a newline, find returns npos and substr(0, npos) keeps the whole prompt, so "Changes
    // options" comes back complete. A prompt that begins with the newline has it at position 0 and
    // gives an empty text: "\nZoom in (Crtl+Alt+ +)" supplies a tool tip only, with nothing for
    // the status bar.
    return prompt.substr(0, prompt.find('\n'));
}

// Tries two sources in turn. The part of the prompt after its newline wins: for ID_EDIT_FIND that
// is "Find (Ctrl+F)", key included, because the prompt is returned as written. Otherwise the tip
// is made from the menu text, so ID_FILE_OPEN turns "&Open...\tCtrl+O" into "Open...". The key in
// a prompt, the key in a menu text and the keys column are separate strings, so changing an
// accelerator means editing all the places where it appears.
std::string ToolTipOf(const CommandRow& row)
{
    // A null prompt becomes empty, has no newline, and so leads to the menu text below.
    const std::string prompt = row.prompt ? row.prompt : "";
    // What counts is the newline, not whether a prompt exists. ID_OPTIONS has the prompt "Changes
    // options" without one, so that text stays in the status bar and the tip is derived from
    // "&Options...", giving "Options...". Only the first newline splits the prompt; a further one
    // would stay inside the tip.
    if (const std::size_t newline = prompt.find('\n'); newline != std::string::npos)
        return prompt.substr(newline + 1);
    // Rows reached by key alone, such as ID_EDIT_CUT_LINE, have neither prompt nor text, and their
    // tip ends up empty.
    std::string text = row.text ? row.text : "";
    // The tab separates the label from the key shown beside it in the menu. A text without a tab
    // passes through whole, because find then returns npos.
    text = text.substr(0, text.find('\t'));
    // Erase-remove drops each ampersand, wherever the mnemonic mark stands: "Cl&ose" becomes
    // "Close". std::remove only moves the kept characters forward, and the erase then cuts off the
    // leftover tail. A label meant to show a real ampersand would lose it too, so such a command
    // needs its tip in the prompt.
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// The result is one bit, to be tested with & against a row's menus and not compared for equality,
// since most masks combine several bits. For IDR_GRAPHIC it is 4: a programMenus row (14) matches
// because 14 & 4 is 4, while a colorChangeMenu row (32) gives 0 and does not belong to that menu.
unsigned MenuOfResource(UINT resourceId)
{
    // Each case returns a single menu bit and not a combined mask such as programMenus, which
    // would mix the commands of several windows into one menu.
    switch (resourceId) {
    case IDR_PROGRAM_TEXT:
        return programTextMenu;
    case IDR_GRAPHIC:
        return graphicMenu;
    case IDR_POINT_EDITOR:
        return pointEditorMenu;
    case IDR_BRUSH_TABLE:
        return brushTableMenu;
    case IDR_COLOR_CHANGE:
        return colorChangeMenu;
    // A new kind of document window needs its own case here as well as a bit in MenuResource and
    // in the combined masks. Until then its number ends up here with bit 1, which matches the
    // everyMenu rows (63) but none of the documentMenus rows (62), so Save and Cascade would be
    // missing from its menu.
    default:
        return noDocumentMenu;
    }
}

} // namespace kelvane
