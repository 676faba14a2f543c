#pragma once
// Every command number of the main program, named once: the menus, keys and tool bars of the command table,
// the handlers and update rules of the views, documents and frames, and the tests all use these names. The
// numbers are those the menus, accelerators, tool-bar layouts and profiles were made with; a number changed
// here changes what a stored tool-bar layout or hidden button means.

#include "Platform/App/CommandIds.h"
#include "Platform/WinTypes.h"

namespace kelvane {

// The framework's own commands keep the framework's names and numbers.
using platform::app::ID_APP_EXIT;
using platform::app::ID_FILE_NEW;
using platform::app::ID_FILE_OPEN;
using platform::app::ID_FILE_PRINT;
using platform::app::ID_FILE_PRINT_DIRECT;
using platform::app::ID_FILE_PRINT_PREVIEW;
using platform::app::ID_FILE_SAVE;
using platform::app::ID_FILE_SAVE_AS;
using platform::app::ID_HELP;

// File.
inline constexpr UINT ID_FACTORY_OPEN = 33218;
inline constexpr UINT ID_FILE_CONFIGURATION_NEW = 33176;
inline constexpr UINT ID_FILE_CONFIGURATION_EDIT = 33177;
inline constexpr UINT ID_FILE_RELOAD = 32892;
inline constexpr UINT ID_WINDOW_CLOSE = 32837;
inline constexpr UINT ID_FILE_CLOSE_ALL = 32836;
inline constexpr UINT ID_NEW_BRUSH_FILE = 33148;
inline constexpr UINT ID_OPEN_BRUSH_FILE = 33147;
inline constexpr UINT ID_NEW_COLOR_CHANGE_FILE = 33167;
inline constexpr UINT ID_OPEN_COLOR_CHANGE_FILE = 33168;
inline constexpr UINT ID_ASSIGN_BRUSH_FILE = 33029;
inline constexpr UINT ID_WORKSPACE_OPEN = 43008;
inline constexpr UINT ID_WORKSPACE_SAVE = 43009;
inline constexpr UINT ID_WORKSPACE_SAVE_TO = 43013;
inline constexpr UINT ID_WORKSPACE_CLOSE = 43010;
// The first recent workspace; the next ones follow it.
inline constexpr UINT ID_WORKSPACE_MRU_FIRST = 43020;
inline constexpr UINT ID_EXPORT_VRML = 33027;
// The first recent file; the next ones follow it.
inline constexpr UINT ID_FILE_MRU_FIRST = 32905;

// Edit: the clipboard, undo and the text view's search, go-to and bookmarks.
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_FIND = 57636;
inline constexpr UINT ID_EDIT_FIND_NEXT = 32773;
inline constexpr UINT ID_EDIT_FIND_PREVIOUS = 32897;
inline constexpr UINT ID_EDIT_FIND_NEXT_SELECTED = 33023;
inline constexpr UINT ID_EDIT_FIND_PREVIOUS_SELECTED = 33024;
inline constexpr UINT ID_EDIT_REPLACE = 57641;
inline constexpr UINT ID_EDIT_GOTO = 32775;
inline constexpr UINT ID_EDIT_CUT_LINE = 32850;
inline constexpr UINT ID_BOOKMARK_TOGGLE = 32779;
inline constexpr UINT ID_BOOKMARK_NEXT = 32780;
inline constexpr UINT ID_BOOKMARK_PREVIOUS = 32783;
inline constexpr UINT ID_BOOKMARK_CLEAR_ALL = 32781;
inline constexpr UINT ID_EDIT_SELECT_ALL = 32927;
inline constexpr UINT ID_EDIT_DESELECT_ALL = 33196;

// Edit: the point editor, brush-table and colour-change windows.
inline constexpr UINT ID_EDIT_SET_VALUES = 33193;
inline constexpr UINT ID_EDIT_OFFSET = 33149;
inline constexpr UINT ID_EDIT_CLIP = 33195;
inline constexpr UINT ID_ADD_BRUSH_TABLE = 33155;
inline constexpr UINT ID_INSERT_COPIED_CELLS = 33169;
inline constexpr UINT ID_DELETE_SIGNAL_CHANGES = 33170;
inline constexpr UINT ID_DELETE_CELLS = 33171;
inline constexpr UINT ID_SCALE_SEQUENCE = 33172;

// Edit: the movements, points and events of the graphic window.
inline constexpr UINT ID_SELECT_MOVEMENTS_IN = 32923;
inline constexpr UINT ID_MOVEMENTS_IN = 32814;
inline constexpr UINT ID_DELETE_MOVEMENT = 32896;
inline constexpr UINT ID_OFFSET_MOVEMENTS = 32844;
inline constexpr UINT ID_SET_TO = 33157;
inline constexpr UINT ID_SPRAY_DISTANCE = 33181;
inline constexpr UINT ID_EXPAND_MOVEMENT = 33213;
inline constexpr UINT ID_ADD_PAINTL_EVENT = 32833;
inline constexpr UINT ID_ADD_SETBRUSH_EVENT = 33150;
inline constexpr UINT ID_DELETE_EVENT = 32838;
inline constexpr UINT ID_CHANGE_BRUSH = 32839;
inline constexpr UINT ID_CHANGE_BRUSH_VALUES = 33028;
inline constexpr UINT ID_EDIT_CC_POSITION = 33153;
inline constexpr UINT ID_GUN_ON = 33233;
inline constexpr UINT ID_GUN_OFF = 33234;
inline constexpr UINT ID_EDIT_BEAD_VALUES = 33232;
inline constexpr UINT ID_PATH_CREATION_WIZARD = 32891;

// View: bars and windows of the main frame.
inline constexpr UINT ID_VIEW_TOOLBAR = 59392;
inline constexpr UINT ID_VIEW_OPERATION_TOOLBAR = 33190;
inline constexpr UINT ID_VIEW_SELECTION_TOOLBAR = 32821;
inline constexpr UINT ID_VIEW_DISPLAY_TOOLBAR = 32820;
inline constexpr UINT ID_VIEW_ORIENTATION_TOOLBAR = 32818;
inline constexpr UINT ID_VIEW_FIXED_VIEWS_TOOLBAR = 32819;
inline constexpr UINT ID_CUSTOMIZE_TOOLBARS = 32901;
inline constexpr UINT ID_VIEW_LOMAR_GUIDE = 32843;
inline constexpr UINT ID_VIEW_PROCESS_WINDOW = 33225;
inline constexpr UINT ID_VIEW_OFFSET_WINDOW = 33253;
inline constexpr UINT ID_VIEW_JOGGING = 32831;
inline constexpr UINT ID_VIEW_INFO = 32832;
inline constexpr UINT ID_VIEW_OUTPUT = 32822;
inline constexpr UINT ID_VIEW_FULL_SCREEN = 33228;
inline constexpr UINT ID_SYNCHRONIZATION_ENABLED = 32924;
inline constexpr UINT ID_NEXT_ERROR = 32817;
inline constexpr UINT ID_HIDE_OUTPUT = 32823;

// View: the graphic window's viewer, cameras and render quality.
inline constexpr UINT ID_EDIT_MODE = 32882;
inline constexpr UINT ID_NAVIGATION_MODE = 32881;
inline constexpr UINT ID_VIEW_ALL = 32926;
inline constexpr UINT ID_VIEW_FRONT = 33013;
inline constexpr UINT ID_VIEW_BACK = 33012;
inline constexpr UINT ID_VIEW_LEFT = 33014;
inline constexpr UINT ID_VIEW_RIGHT = 33015;
inline constexpr UINT ID_VIEW_TOP = 33017;
inline constexpr UINT ID_VIEW_BOTTOM = 33016;
inline constexpr UINT ID_PERSPECTIVE_VIEW = 32887;
inline constexpr UINT ID_PARALLEL_VIEW = 32888;
inline constexpr UINT ID_LOAD_DEFAULT_VIEW = 33010;
inline constexpr UINT ID_SAVE_DEFAULT_VIEW = 33011;
inline constexpr UINT ID_QUALITY_HIGH = 33183;
inline constexpr UINT ID_QUALITY_MEDIUM = 33184;
inline constexpr UINT ID_QUALITY_LOW = 33185;
inline constexpr UINT ID_ZOOM_IN = 33000;
inline constexpr UINT ID_ZOOM_OUT = 33004;
inline constexpr UINT ID_ROTATE_UP = 33005;
inline constexpr UINT ID_ROTATE_DOWN = 33001;
inline constexpr UINT ID_ROTATE_LEFT = 33002;
inline constexpr UINT ID_ROTATE_RIGHT = 33003;
inline constexpr UINT ID_ROTATE_CLOCKWISE = 33221;
inline constexpr UINT ID_ROTATE_COUNTERCLOCKWISE = 33222;
inline constexpr UINT ID_PAN_UP = 33009;
inline constexpr UINT ID_PAN_DOWN = 33006;
inline constexpr UINT ID_PAN_LEFT = 33007;
inline constexpr UINT ID_PAN_RIGHT = 33008;

// The graphic window's selection and display bars.
inline constexpr UINT ID_SELECT_PREVIOUS = 32808;
inline constexpr UINT ID_SELECT_NEXT = 32809;
inline constexpr UINT ID_SELECT_PREVIOUS_PATH = 32811;
inline constexpr UINT ID_SELECT_NEXT_PATH = 32806;
inline constexpr UINT ID_DISPLAY_TARGETS = 32801;
inline constexpr UINT ID_DISPLAY_PATH = 32802;
inline constexpr UINT ID_DISPLAY_TARGET_NAMES = 32804;
inline constexpr UINT ID_DISPLAY_ROUTINE_NAMES = 32805;
inline constexpr UINT ID_DISPLAY_TRIGGERS = 32815;
inline constexpr UINT ID_DISPLAY_BRUSHES = 32810;
inline constexpr UINT ID_DISPLAY_WORKOBJECTS = 32840;
inline constexpr UINT ID_DISPLAY_MACHINE_MOVEMENTS = 33025;
inline constexpr UINT ID_DISPLAY_CAD_DATA = 33030;
inline constexpr UINT ID_DISPLAY_COLOR_CHANGES = 33154;
inline constexpr UINT ID_DISPLAY_ZONES = 33191;
inline constexpr UINT ID_DISPLAY_MOVE_DIRECTION = 33223;
inline constexpr UINT ID_DISPLAY_GRID = 33230;
inline constexpr UINT ID_DELETE_TCP_TRACK = 33231;

// Tools.
inline constexpr UINT ID_CHECK_SYNTAX = 32899;
inline constexpr UINT ID_WORKOBJECT = 33219;
inline constexpr UINT ID_EDIT_MIRROR = 32863;
inline constexpr UINT ID_CONTEXT_WIZARD = 32854;
inline constexpr UINT ID_RESYNC_DOCUMENT = 32900;
inline constexpr UINT ID_REMOVE_UNUSED_ROBTARGETS = 32894;
inline constexpr UINT ID_CONVERT_INLINE_TO_ROBTARGETS = 33143;
inline constexpr UINT ID_CONVERT_ROBTARGETS_TO_INLINE = 33144;
inline constexpr UINT ID_TOUCH_UP_PROGRAM = 33214;
inline constexpr UINT ID_WORKPIECE_MANAGER = 32886;
inline constexpr UINT ID_LOAD_WORKPIECE = 32813;
inline constexpr UINT ID_LOAD_3D_TOOL = 32884;
inline constexpr UINT ID_ANIMATION = 33022;
inline constexpr UINT ID_EDIT_USER_MOTIONS = 33220;
inline constexpr UINT ID_CONFIGURE_IO_LIST = 33173;
inline constexpr UINT ID_ASSIGN_CONFIGURATION = 33178;
inline constexpr UINT ID_CHANGE_WORKOBJECT = 33186;
inline constexpr UINT ID_CHANGE_TOOL = 33187;
inline constexpr UINT ID_OPTIONS = 32898;
inline constexpr UINT ID_SET_LANGUAGE = 33018;
inline constexpr UINT ID_CONFIGURE_FACTORY = 33217;
inline constexpr UINT ID_CONFIGURE_FACTORY_OPEN = 33255;
inline constexpr UINT ID_FACTORY_TRANSFER = 298;
inline constexpr UINT ID_CONTOUR_TO_PATH = 32889;
inline constexpr UINT ID_ENVELOPE_TO_PATH = 33020;
inline constexpr UINT ID_LINEAR_TO_PATH = 33211;
inline constexpr UINT ID_PAINT_SURFACE = 106;

// The program tree's popup menus.
inline constexpr UINT ID_PRG_COPY = 32776;
inline constexpr UINT ID_PRG_CUT = 32777;
inline constexpr UINT ID_PRG_DELETE = 32778;
inline constexpr UINT ID_PRG_DUPLICATE = 33137;
inline constexpr UINT ID_PRG_REVERSE = 33146;
inline constexpr UINT ID_PRG_OFFSET_COPY = 33141;
inline constexpr UINT ID_PRG_MIRROR_COPY = 33142;

// Window.
inline constexpr UINT ID_WINDOW_GRAPHIC = 33224;
inline constexpr UINT ID_WINDOW_TEXT = 33227;
inline constexpr UINT ID_WINDOW_POINT_EDITOR = 33229;
inline constexpr UINT ID_WINDOW_NEW_GRAPHIC = 32799;
inline constexpr UINT ID_WINDOW_NEW_POINT_EDITOR = 33180;
inline constexpr UINT ID_WINDOW_CASCADE = 57650;
inline constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
inline constexpr UINT ID_WINDOW_ARRANGE = 57649;

// Help.
inline constexpr UINT ID_ABOUT_BRUSH_EDITOR = 33175;
inline constexpr UINT ID_ABOUT_COLOR_CHANGE = 33174;
inline constexpr UINT ID_APP_ABOUT = 57664;

// The status bar's indicator panes, whose texts come from update rules as menu items' states do.
inline constexpr UINT ID_INDICATOR_POSITION = 33046;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICATOR_OVR = 59140;

// The default tool bars; the stored layouts and hidden buttons name them by these numbers. The standard bar
// has the number of the command that shows and hides it.
inline constexpr UINT ID_STANDARD_TOOLBAR = ID_VIEW_TOOLBAR;
inline constexpr UINT ID_SELECTION_TOOLBAR = 59397;
inline constexpr UINT ID_DISPLAY_TOOLBAR = 59398;
inline constexpr UINT ID_FIXED_VIEWS_TOOLBAR = 59399;
inline constexpr UINT ID_ORIENTATION_TOOLBAR = 59400;
inline constexpr UINT ID_OPERATION_TOOLBAR = 59401;

// The main window's resource and the document templates', whose menus the active child window shows.
inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_PROGRAM_TEXT = 129;
inline constexpr UINT IDR_GRAPHIC = 235;
inline constexpr UINT IDR_POINT_EDITOR = 273;
inline constexpr UINT IDR_BRUSH_TABLE = 237;
inline constexpr UINT IDR_COLOR_CHANGE = 256;

} // namespace kelvane
