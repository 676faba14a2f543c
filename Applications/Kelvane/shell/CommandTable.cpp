#include "Applications/Kelvane/shell/CommandTable.h"

#include "Applications/Kelvane/shell/CMainFrame.h"

namespace kelvane {

namespace {

constexpr unsigned textAndGraphic = programTextMenu | graphicMenu;
// The point editor, brush-table and colour-change windows, whose views hand the Edit commands to their controls.
constexpr unsigned controlViews = pointEditorMenu | brushTableMenu | colorChangeMenu;

// clang-format off
const std::vector<CommandRow> rows = {
    {57600, everyMenu, "&File", "&New\tCtrl+N", "Ctrl+N", nullptr},
    {57601, everyMenu, "&File", "&Open...\tCtrl+O", "Ctrl+O", nullptr},
    {33218, everyMenu, "&File", "Factory Open...\tShift+Ctrl+O", "Ctrl+Shift+O", &CMainFrame::OnFactoryOpen},
    {33176, colorChangeMenu, "&File/&Configuration", "&New...", nullptr, &CMainFrame::OnFileConfigurationNew},
    {33177, colorChangeMenu, "&File/&Configuration", "&Edit...", nullptr, &CMainFrame::OnFileConfigurationEdit},
    {57603, documentMenus, "&File", "&Save\tCtrl+S", "Ctrl+S", nullptr},
    {57604, documentMenus, "&File", "Save &As...", nullptr, nullptr},
    {32892, programMenus, "&File", "Re&load", nullptr, nullptr},
    {32837, brushTableMenu, "&File", "Cl&ose", nullptr, nullptr},
    {32836, everyMenu, "&File", "Close Al&l", nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr},
    {33148, everyMenu, "&File", "New Brushfile...", nullptr, &CMainFrame::OnNewBrushFile},
    {33147, everyMenu, "&File", "Open Brushfile...", nullptr, &CMainFrame::OnOpenBrushFile},
    {33167, everyMenu, "&File", "New Color Change File...", nullptr, &CMainFrame::OnNewColorChangeFile},
    {33168, everyMenu, "&File", "Open Color Change File...", nullptr, &CMainFrame::OnOpenColorChangeFile},
    {33029, programMenus, "&File", "Assign &BrushFile and Table...", nullptr, nullptr},
    {43008, everyMenu, "&File", "Open Wor&kspace...", nullptr, nullptr},
    {43009, everyMenu, "&File", "Sa&ve Workspace", nullptr, nullptr},
    {43013, everyMenu, "&File", "Save Workspace As...", nullptr, nullptr},
    {43010, everyMenu, "&File", "Close Workspa&ce", nullptr, nullptr},
    {43020, everyMenu, "&File/Recent &Workspaces", "(None)", nullptr, nullptr},
    {0, textAndGraphic | controlViews, "&File", nullptr, nullptr, nullptr},
    {57607, textAndGraphic | controlViews, "&File", "&Print...\tCtrl+P", "Ctrl+P", nullptr},
    {33027, graphicMenu, "&File", "Export as VRML", nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr},
    {32905, everyMenu, "&File", "(None)", nullptr, nullptr},
    {0, everyMenu, "&File", nullptr, nullptr, nullptr},
    {57665, everyMenu, "&File", "E&xit", nullptr, nullptr},

    {57643, textAndGraphic | controlViews, "&Edit", "&Undo\tCtrl+Z", "Ctrl+Z|Alt+Backspace", nullptr},
    {57644, textAndGraphic | controlViews, "&Edit", "&Redo\tCtrl+Y", "Ctrl+Y", nullptr},
    {0, textAndGraphic | controlViews, "&Edit", nullptr, nullptr, nullptr},
    {57635, programTextMenu | pointEditorMenu | brushTableMenu, "&Edit", "Cu&t\tCtrl+X", "Ctrl+X|Shift+Del", nullptr},
    {57634, programTextMenu | controlViews, "&Edit", "&Copy\tCtrl+C", "Ctrl+C|Ctrl+Ins", nullptr},
    {57637, programTextMenu | controlViews, "&Edit", "&Paste\tCtrl+V", "Ctrl+V|Shift+Ins", nullptr},
    {0, controlViews, "&Edit", nullptr, nullptr, nullptr},
    {33193, pointEditorMenu, "&Edit", "&Set values...", nullptr, nullptr},
    {33149, pointEditorMenu | brushTableMenu, "&Edit", "&Offset...", nullptr, nullptr},
    {33195, pointEditorMenu, "&Edit", "C&lip...", nullptr, nullptr},
    {33155, brushTableMenu, "&Edit", "&Add Brush Table...", nullptr, nullptr},
    {33169, colorChangeMenu, "&Edit", "&Insert Copied Cells", nullptr, nullptr},
    {33170, colorChangeMenu, "&Edit", "&Delete", nullptr, nullptr},
    {33171, colorChangeMenu, "&Edit", "Delete &Cells", nullptr, nullptr},
    {33172, colorChangeMenu, "&Edit", "&Scale Sequence...", nullptr, nullptr},
    {32927, graphicMenu, "&Edit", "Select All\tCtrl+A", "Ctrl+A", nullptr},
    {33196, graphicMenu, "&Edit", "Deselect All\tCtrl+D", nullptr, nullptr},
    {32923, graphicMenu, "&Edit", "S&elect Movements In...", nullptr, nullptr},
    {32814, graphicMenu, "&Edit", "&Movements In...", nullptr, nullptr},
    {32896, graphicMenu, "&Edit", "&Delete Movement\tDel", nullptr, nullptr},
    {0, graphicMenu, "&Edit", nullptr, nullptr, nullptr},
    {32844, graphicMenu, "&Edit", "&Offset...\tCtrl+'+'", "Ctrl+Num++", nullptr},
    {33157, graphicMenu, "&Edit", "Se&t to...", nullptr, nullptr},
    {33181, graphicMenu, "&Edit", "&Spray Distance...", nullptr, nullptr},
    {33213, graphicMenu, "&Edit", "&Expand Movement...", nullptr, nullptr},
    {32833, graphicMenu, "&Edit/E&vents", "&Add PaintL Event...", "Ctrl+E", nullptr},
    {33150, graphicMenu, "&Edit/E&vents", "Add &SetBrush Event...", nullptr, nullptr},
    {32838, graphicMenu, "&Edit/E&vents", "&Delete Event", nullptr, nullptr},
    {32839, graphicMenu, "&Edit/E&vents", "Change Brush...", nullptr, nullptr},
    {33028, graphicMenu, "&Edit/E&vents", "Change Brush &Values...", nullptr, nullptr},
    {33153, graphicMenu, "&Edit/E&vents", "&Edit CC Position", nullptr, nullptr},
    {33233, graphicMenu, "&Edit/E&vents", "Gun On", nullptr, nullptr},
    {33234, graphicMenu, "&Edit/E&vents", "Gun Off", nullptr, nullptr},
    {33232, graphicMenu, "&Edit/E&vents", "Edit Bead Values...", nullptr, nullptr},
    {32891, graphicMenu, "&Edit", "Path creation wizard", nullptr, nullptr},
    {0, programTextMenu, "&Edit", nullptr, nullptr, nullptr},
    {57636, programTextMenu, "&Edit", "&Find...\tCtrl+F", "Ctrl+F", nullptr},
    {32773, programTextMenu, "&Edit", "Find &Next\tF3", "F3", nullptr},
    {32897, programTextMenu, "&Edit", "Find Pre&vious\tShift+F3", "Shift+F3", nullptr},
    {57641, programTextMenu, "&Edit", "R&eplace...\tCtrl+H", "Ctrl+H", nullptr},
    {32775, programTextMenu, "&Edit", "&Goto...\tCtrl+G", "Ctrl+G", nullptr},
    {0, programTextMenu, "&Edit", nullptr, nullptr, nullptr},
    {32779, programTextMenu, "&Edit/&Bookmarks", "&Toggle\tCtrl+F2", "Ctrl+F2", nullptr},
    {32780, programTextMenu, "&Edit/&Bookmarks", "&Next\tF2", nullptr, nullptr},
    {32783, programTextMenu, "&Edit/&Bookmarks", "&Previous\tShift+F2", "Shift+F2", nullptr},
    {32781, programTextMenu, "&Edit/&Bookmarks", "&Clear All\tCtrl+Shift+F2", "Ctrl+Shift+F2", nullptr},
    {33023, 0, nullptr, nullptr, "Ctrl+F3", nullptr},
    {33024, 0, nullptr, nullptr, "Ctrl+Shift+F3", nullptr},
    {32850, 0, nullptr, nullptr, "Ctrl+L", nullptr},

    {59392, everyMenu, "&View", "&Toolbar", nullptr, nullptr},
    {33190, everyMenu, "&View", "Op&eration Toolbar", nullptr, nullptr},
    {32821, everyMenu, "&View", "Se&lection Toolbar", nullptr, nullptr},
    {32820, everyMenu, "&View", "&Display Toolbar", nullptr, nullptr},
    {32818, everyMenu, "&View", "&Orientation Toolbar", nullptr, nullptr},
    {32819, everyMenu, "&View", "&Fixed Views Toolbar", nullptr, nullptr},
    {32901, everyMenu, "&View", "C&ustomize Toolbars...", nullptr, &CMainFrame::OnCustomizeToolbars},
    {0, everyMenu, "&View", nullptr, nullptr, nullptr},
    {32843, everyMenu, "&View", "&Lomar Guide Window\tAlt+0", "Alt+0", &CMainFrame::OnViewLomarGuide},
    {33225, everyMenu, "&View", "&Process Window", nullptr, &CMainFrame::OnViewProcessWindow},
    {33253, everyMenu, "&View", "O&ffset Window", nullptr, &CMainFrame::OnViewOffsetWindow},
    {32831, everyMenu, "&View", "&Jogging Window", nullptr, &CMainFrame::OnViewJogging},
    {32832, everyMenu, "&View", "&Info Window", nullptr, &CMainFrame::OnViewInfo},
    {32822, everyMenu, "&View", "Out&put Window", nullptr, &CMainFrame::OnViewOutput},
    {33224, programMenus, "&View", "&Graphic Window", "Ctrl+Shift+G", &CMainFrame::OnWindowGraphic},
    {33228, everyMenu, "&View", "F&ull Screen\tF11", "F11", &CMainFrame::OnViewFullScreen},
    {0, everyMenu, "&View", nullptr, nullptr, nullptr},
    {32924, everyMenu, "&View", "Synchronization &enabled", nullptr, &CMainFrame::OnSynchronizationEnabled},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr},
    {32882, graphicMenu, "&View", "E&dit Mode", nullptr, nullptr},
    {32881, graphicMenu, "&View", "&Navigation Mode", "F2|Ctrl+Space", nullptr},
    {32926, graphicMenu, "&View", "&View All\tShift+Ctrl+A", "Ctrl+Shift+A", nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr},
    {33013, graphicMenu, "&View", "Front", nullptr, nullptr},
    {33012, graphicMenu, "&View", "Back", nullptr, nullptr},
    {33014, graphicMenu, "&View", "Left", nullptr, nullptr},
    {33015, graphicMenu, "&View", "Right", nullptr, nullptr},
    {33017, graphicMenu, "&View", "Top", nullptr, nullptr},
    {33016, graphicMenu, "&View", "Bottom", nullptr, nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr},
    {32887, graphicMenu, "&View", "Perspective View", nullptr, nullptr},
    {32888, graphicMenu, "&View", "Parallel View", nullptr, nullptr},
    {33010, graphicMenu, "&View", "Load Default View", nullptr, nullptr},
    {33011, graphicMenu, "&View", "Save Default View", nullptr, nullptr},
    {0, graphicMenu, "&View", nullptr, nullptr, nullptr},
    {33183, graphicMenu, "&View", "High", nullptr, nullptr},
    {33184, graphicMenu, "&View", "Medium", nullptr, nullptr},
    {33185, graphicMenu, "&View", "Low", nullptr, nullptr},
    // The buttons of the selection, display and orientation bars; their texts are the buttons' tips.
    {32808, 0, nullptr, "Select previous (Cursor Left)", nullptr, nullptr},
    {32809, 0, nullptr, "Select next (Cursor Right)", nullptr, nullptr},
    {32811, 0, nullptr, "Select previous path (PgUp)", nullptr, nullptr},
    {32806, 0, nullptr, "Select next path (PgDn)", nullptr, nullptr},
    {32801, 0, nullptr, "Display/hide robtargets", nullptr, nullptr},
    {32802, 0, nullptr, "Display/hide path", nullptr, nullptr},
    {32804, 0, nullptr, "Display/hide robtarget names", nullptr, nullptr},
    {32805, 0, nullptr, "Display/hide routine names", nullptr, nullptr},
    {32815, 0, nullptr, "Display/hide trigger positions", nullptr, nullptr},
    {32810, 0, nullptr, "Display/hide brushes", nullptr, nullptr},
    {32840, 0, nullptr, "Display/hide workobject", nullptr, nullptr},
    {33025, 0, nullptr, "Display/hide machine movements", nullptr, nullptr},
    {33030, 0, nullptr, "Display/hide CAD data", nullptr, nullptr},
    {33154, 0, nullptr, "Display/hide Color Change positions", nullptr, nullptr},
    {33191, 0, nullptr, "Display/hide zone data", nullptr, nullptr},
    {33223, 0, nullptr, "Display/hide Move Direction", nullptr, nullptr},
    {33221, 0, nullptr, "Rotate clockwise", nullptr, nullptr},
    {33222, 0, nullptr, "Rotate counterclockwise", nullptr, nullptr},
    {33000, 0, nullptr, nullptr, "Ctrl+Alt+Num++", nullptr},
    {33004, 0, nullptr, nullptr, "Ctrl+Alt+Num+-", nullptr},
    {33005, 0, nullptr, "Rotate up (Ctrl+Alt+Up)", "Ctrl+Alt+Up", nullptr},
    {33001, 0, nullptr, "Rotate Down (Ctrl+Alt+Down)", "Ctrl+Alt+Down", nullptr},
    {33002, 0, nullptr, "Rotate left (Ctrl+Alt+Left)", "Ctrl+Alt+Left", nullptr},
    {33003, 0, nullptr, "Rotate right (Ctrl+Alt+Right)", "Ctrl+Alt+Right", nullptr},
    {33009, 0, nullptr, nullptr, "Alt+Shift+Up", nullptr},
    {33006, 0, nullptr, nullptr, "Alt+Shift+Down", nullptr},
    {33007, 0, nullptr, nullptr, "Alt+Shift+Left", nullptr},
    {33008, 0, nullptr, nullptr, "Alt+Shift+Right", nullptr},
    {32817, 0, nullptr, nullptr, "F4", &CMainFrame::OnNextError},
    {32823, 0, nullptr, nullptr, "Esc", &CMainFrame::OnHideOutput},

    {32899, programMenus, "&Tools", "&Check Syntax\tF7", "F7", nullptr},
    {33219, textAndGraphic, "&Tools", "&Workobject...", nullptr, nullptr},
    {32863, textAndGraphic, "&Tools", "&Mirror...", nullptr, nullptr},
    {32854, textAndGraphic, "&Tools", "Context Wi&zard...\tCtrl+W", "Ctrl+W", nullptr},
    {0, programMenus, "&Tools", nullptr, nullptr, nullptr},
    {32900, programMenus, "&Tools", "Res&ync Document", nullptr, nullptr},
    {32894, programMenus, "&Tools", "Remove &unused robtargets", nullptr, nullptr},
    {33143, programMenus, "&Tools", "Convert * to &robtargets", nullptr, nullptr},
    {33144, programMenus, "&Tools", "Convert robargets to &*", nullptr, nullptr},
    {33214, programMenus, "&Tools", "&Touch up program", nullptr, nullptr},
    {32886, graphicMenu, "&Tools", "Workpiece &Manager...", nullptr, nullptr},
    {33022, graphicMenu, "&Tools", "&Animation...", nullptr, nullptr},
    {0, programMenus, "&Tools", nullptr, nullptr, nullptr},
    {33220, programMenus, "&Tools", "Edit user defined movements...", nullptr, &CMainFrame::OnEditUserMotions},
    {33173, colorChangeMenu, "&Tools", "Configure &IO List..", nullptr, nullptr},
    {33178, colorChangeMenu, "&Tools", "&Assign...", nullptr, nullptr},
    {33186, programMenus, "&Tools", "Change &Workobject...", nullptr, nullptr},
    {33187, programMenus, "&Tools", "Change &Tool...", nullptr, nullptr},
    {32898, programMenus, "&Tools", "&Options...", nullptr, &CMainFrame::OnOptions},
    {33018, programMenus, "&Tools", "Set &Language...", nullptr, &CMainFrame::OnSetLanguage},
    {33217, programMenus, "&Tools", "Configure &Factory...", nullptr, &CMainFrame::OnConfigureFactory},
    {33255, programMenus, "&Tools", "Configure Factory Open...", nullptr, &CMainFrame::OnConfigureFactoryOpen},
    {298, programMenus, "&Tools", "Factory &Transfer...", nullptr, &CMainFrame::OnFactoryTransfer},
    // The program tree's popup menus (module items: the first three).
    {32776, 0, "&Pop Up", "&Copy", nullptr, nullptr},
    {32777, 0, "&Pop Up", "Cu&t", nullptr, nullptr},
    {32778, 0, "&Pop Up", "&Delete", nullptr, nullptr},
    {33137, 0, "&Pop Up", "Du&plicate", nullptr, nullptr},
    {33146, 0, "&Pop Up", "&Reverse", nullptr, nullptr},
    {33141, 0, "&Pop Up", "&Offset copy...", nullptr, nullptr},
    {33142, 0, "&Pop Up", "&Mirror copy...", nullptr, nullptr},
    {0, graphicMenu, "&Tools", nullptr, nullptr, nullptr},
    {32889, graphicMenu, "&Tools", "Contour to Path Wizard...", nullptr, nullptr},
    {33020, graphicMenu, "&Tools", "Envelope to Path Wizard...", nullptr, nullptr},
    {33211, graphicMenu, "&Tools", "Linear to Path Wizard...", nullptr, nullptr},
    {106, graphicMenu, "&Tools", "Paint &Surface Preview", nullptr, nullptr},

    {32799, programMenus, "&Window", "New Graphic Window", nullptr, &CMainFrame::OnNewGraphicWindow},
    {33180, programMenus, "&Window", "New Point Editor Window", nullptr, &CMainFrame::OnNewPointEditorWindow},
    {57650, documentMenus, "&Window", "&Cascade", nullptr, &CMainFrame::OnWindowCascade},
    {57651, documentMenus, "&Window", "&Tile", nullptr, &CMainFrame::OnWindowTile},
    {57649, documentMenus, "&Window", "&Arrange Icons", nullptr, &CMainFrame::OnWindowArrange},

    {57670, everyMenu, "&Help", "&Open Help...\tF1", "F1", nullptr},
    {33175, brushTableMenu, "&Help", "&About TorvoBrushEditor...", nullptr, nullptr},
    {33174, colorChangeMenu, "&Help", "About TorvoZevuvOzirezAvered", nullptr, nullptr},
    {57664, everyMenu, "&Help", "&About Kelvane...", nullptr, nullptr},
};
// clang-format on

} // namespace

const std::vector<CommandRow>& CommandTable()
{
    return rows;
}

unsigned MenuOfResource(UINT resourceId)
{
    switch (resourceId) {
    case 129:
        return programTextMenu;
    case 235:
        return graphicMenu;
    case 273:
        return pointEditorMenu;
    case 237:
        return brushTableMenu;
    case 256:
        return colorChangeMenu;
    default:
        return noDocumentMenu;
    }
}

} // namespace kelvane
