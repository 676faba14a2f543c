// The main frame's options sheet: its pages filled from the frame, the application and the active program,
// and, after OK, the values sent back to where they came from and to every open program.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CDlgBrushColors.h"
#include "Applications/Kelvane/shell/CDlgDirectories.h"
#include "Applications/Kelvane/shell/CDlgEditor.h"
#include "Applications/Kelvane/shell/CDlgGeneral.h"
#include "Applications/Kelvane/shell/CDlgGraphics.h"
#include "Applications/Kelvane/shell/CDlgPointNameFormat.h"
#include "Applications/Kelvane/shell/CDlgRobtargetEditor.h"
#include "Applications/Kelvane/shell/CDlgSyntaxColors.h"
#include "Applications/Kelvane/shell/CDlgWorkspace.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COptionsSheet.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CView.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

// The application holds lengths in metres and the graphics page in millimetres: 0.25 is shown as
// 250 on filling, and 250 is stored as 0.25 on applying. Both directions must use this factor, or
// a value would change with each OK.
constexpr double millimetresPerMetre = 1000.0;
// Case control is one bit of a mask whose other bits must survive: setting it turns 0x5 into 0x7,
// and clearing it turns 0x7 back into 0x5.
constexpr LONG caseControlOption = 0x2;
// The second argument of the text document's option call: 0 when a bit is set, 2 when it is cleared.
constexpr LONG optionSet = 0;
// Tells the option call that the bit was removed; it has to match the way the mask was changed.
constexpr LONG optionCleared = 2;

} // namespace

// Keeps each page under its own type, because the sheet takes them as plain COptionsPage pointers
// while filling and applying need their fields.
struct CMainFrame::OptionPages {
    CDlgEditor* editor = new CDlgEditor;
    CDlgWorkspace* workspace = new CDlgWorkspace;
    CDlgDirectories* directories = new CDlgDirectories;
    CDlgSyntaxColors* syntaxColors = new CDlgSyntaxColors;
    CDlgBrushColors* brushColors = new CDlgBrushColors;
    CDlgPointNameFormat* pointNameFormat = new CDlgPointNameFormat;
    CDlgRobtargetEditor* pointEditor = new CDlgRobtargetEditor;
    CDlgGraphics* graphics = new CDlgGraphics;
    CDlgGeneral* general = new CDlgGeneral;
};

// The pages hold copies of the settings. They are filled before the sheet runs and read back only
// after OK, so a cancelled sheet changes nothing.
void CMainFrame::OnOptions()
{
    // Null when the active document is not a program. The sheet still opens, but the values that
    // belong to a program's text control are then neither read nor written.
    auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument());
    COptionsSheet sheet(QString::fromStdString(m_app.m_pszAppName), this);
    OptionPages pages;
    if (document)
        pages.pointEditor->SetMachineType(document->GetMachineType());
    // The order of this list is the order in which the pages are added to the sheet.
    for (COptionsPage* page : std::initializer_list<COptionsPage*>{
             pages.editor, pages.workspace, pages.directories, pages.syntaxColors, pages.brushColors,
             pages.pointNameFormat, pages.pointEditor, pages.graphics, pages.general})
        sheet.AddPage(page);
    // Filling and applying both call the change log, whose failures arrive as ComError. A failure
    // while filling means the sheet is not shown; one while applying leaves the steps already done
    // in force and skips the rest.
    try {
        fillOptionPages(pages, document);
        if (sheet.exec() != QDialog::Accepted)
            return;
        applyOptionPages(pages, document);
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox(error.what(), m_app.m_pszAppName, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CMainFrame::fillOptionPages(OptionPages& pages, CKelvaneDoc* document)
{
    if (document) {
        CTextpane3& textpane = document->GetTextpane();
        pages.editor->m_nTabSize = static_cast<int>(textpane.GetTabSize());
        pages.editor->m_nKeepTabs = textpane.GetKeepTabs() ? 1 : 0;
        pages.editor->m_nMarginType = static_cast<int>(textpane.GetMarginType());
        // The masked value is 0x2 or 0, and the page wants 1 or 0, so a mask of 0x6 gives 1 and
        // 0x4 gives 0.
        pages.editor->m_nCaseControl = (document->GetEditorOptions() & caseControlOption) ? 1 : 0;
    }
    // The colours come from the frame's settings, so they are filled even without an active
    // program.
    pages.editor->m_editorColors = m_settings.m_editorColors;
    pages.workspace->m_nRecentFiles = m_app.m_nMruMaxFiles;
    CDlgDirectories& directories = *pages.directories;
    directories.m_strProgramDirectory = m_app.GetDefaultDirectory();
    directories.m_strWorkpieceDirectory = m_settings.m_strWorkpieceDirectory;
    directories.m_strToolDirectory = m_settings.m_strToolDirectory;
    // The log folder can be edited only while there is a change log to receive it. Without one,
    // the page shows the LogFiles folder beneath the program folder, and applying does not store
    // it.
    directories.m_bLogfileDirectoryEditable = m_bChangeLog ? 1 : 0;
    BSTR location;
    // The change log pointer is used only behind m_bChangeLog, here and in every other place in
    // these two methods.
    if (m_bChangeLog)
        com::ComError::check(m_pVynChangeLog->get_Location(&location));
    directories.m_strLogfileDirectory =
        m_bChangeLog ? com::toPath(location).string() : (platform::StandardLocations::programFolder() / "LogFiles").string();
    pages.syntaxColors->m_syntaxColors = m_settings.m_syntaxColors;
    pages.syntaxColors->m_nSyntaxColorMask = m_settings.m_nSyntaxColorMask;
    pages.brushColors->m_brushColors = m_settings.m_brushColors;
    pages.pointNameFormat->m_strPrefix1 = m_settings.m_strPrefix1;
    pages.pointNameFormat->m_strPrefix2 = m_settings.m_strPrefix2;
    pages.pointNameFormat->m_strPostfix = m_settings.m_strPostfix;
    pages.pointNameFormat->m_nRoutine = m_settings.m_nPointNameUsesRoutine;
    CDlgGraphics& graphics = *pages.graphics;
    graphics.m_dZAxisLength = m_app.m_dZAxisLength * millimetresPerMetre;
    graphics.m_dPyramidHeight = m_app.m_dMoveDirSize * millimetresPerMetre;
    graphics.m_dGridX = m_app.m_dGridSpacing[0] * millimetresPerMetre;
    graphics.m_dGridY = m_app.m_dGridSpacing[1] * millimetresPerMetre;
    graphics.m_dGridZ = m_app.m_dGridSpacing[2] * millimetresPerMetre;
    graphics.m_nUse3DFrame = m_app.m_nUse3DBasisFrame;
    CDlgGeneral& general = *pages.general;
    general.m_strBrushHeadings = m_settings.m_strBrushHeadings;
    // The frame's own count is the starting value; an active change log replaces it with its own
    // limit.
    LONG days = GetLogfileDays();
    if (m_bChangeLog)
        com::ComError::check(m_pVynChangeLog->get_MaxDays(&days));
    general.m_nNoOfDays = static_cast<int>(days);
    general.m_nBackupMode = m_settings.m_nBackupMode;
    general.m_nLogDifferences = m_settings.m_nLogDifferences;
    general.m_nRequestReason = m_settings.m_nRequestReason;
    general.m_nExtendedSetBrush = m_settings.m_nExtendedSetBrush;
}

// Takes the way back from the pages to where filling read them. All values are stored first and
// the open views and documents are refreshed last, so that the refresh finds the new settings in
// place.
void CMainFrame::applyOptionPages(const OptionPages& pages, CKelvaneDoc* document)
{
    const CDlgGraphics& graphics = *pages.graphics;
    m_app.SetUse3DBasisFrame(graphics.m_nUse3DFrame);
    m_app.SetZAxisLength(graphics.m_dZAxisLength / millimetresPerMetre);
    m_app.SetMoveDirSize(graphics.m_dPyramidHeight / millimetresPerMetre);
    m_app.SetGridSpacing(graphics.m_dGridX / millimetresPerMetre, graphics.m_dGridY / millimetresPerMetre,
                         graphics.m_dGridZ / millimetresPerMetre);
    // Without a program the tab, margin and case fields were not filled from a control, so writing
    // them would replace real settings with the page's initial values. The colours below do not
    // depend on a program.
    if (document)
        applyEditorPage(*pages.editor, *document);
    m_settings.m_editorColors = pages.editor->m_editorColors;
    m_app.m_nMruMaxFiles = pages.workspace->m_nRecentFiles;
    m_app.SetDefaultDirectory(pages.directories->m_strProgramDirectory);
    m_settings.m_strWorkpieceDirectory = pages.directories->m_strWorkpieceDirectory;
    m_settings.m_strToolDirectory = pages.directories->m_strToolDirectory;
    // The same condition as on filling: the folder shown without a change log is for information
    // and goes nowhere.
    if (m_bChangeLog)
        com::ComError::check(
            m_pVynChangeLog->put_Location(com::fromPath(pages.directories->m_strLogfileDirectory)));
    m_settings.m_nSyntaxColorMask = pages.syntaxColors->m_nSyntaxColorMask;
    m_settings.m_syntaxColors = pages.syntaxColors->m_syntaxColors;
    m_settings.m_brushColors = pages.brushColors->m_brushColors;
    m_settings.m_strPrefix1 = pages.pointNameFormat->m_strPrefix1;
    m_settings.m_strPrefix2 = pages.pointNameFormat->m_strPrefix2;
    m_settings.m_nPointNameUsesRoutine = pages.pointNameFormat->m_nRoutine;
    m_settings.m_strPostfix = pages.pointNameFormat->m_strPostfix;
    const CDlgGeneral& general = *pages.general;
    m_settings.m_strBrushHeadings = general.m_strBrushHeadings;
    // The count returns to the place it was read from: the change log while it is active,
    // otherwise the frame.
    if (m_bChangeLog)
        com::ComError::check(m_pVynChangeLog->put_MaxDays(general.m_nNoOfDays));
    else
        SetLogfileDays(general.m_nNoOfDays);
    CKelvaneDoc::SaveLogfileDays(GetLogfileDays());
    m_settings.m_nBackupMode = general.m_nBackupMode;
    m_settings.m_nExtendedSetBrush = general.m_nExtendedSetBrush;
    m_settings.m_nLogDifferences = general.m_nLogDifferences;
    m_settings.m_nRequestReason = general.m_nRequestReason;
    // Program documents read these from the profile at each save, not from the frame.
    m_settings.WriteBackupMode();
    m_settings.WriteLogDifferences();
    m_settings.WriteRequestReason();
    RefreshPointEditorViews();
    ApplyOptionsToDocuments();
}

// Goes through every view of every document, since a program can have several point editor windows
// beside its text window. The cast picks these out and passes over other views.
void CMainFrame::RefreshPointEditorViews()
{
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (platform::app::CDocument* document : docTemplate->GetDocuments())
            for (platform::app::CView* view : document->GetViews())
                if (auto* pointEditor = dynamic_cast<CPointEditorView*>(view))
                    pointEditor->ApplySettings();
}

// Tabs, margin and case control go to the active program's control and from there into the profile, from
// which every program takes them.
void CMainFrame::applyEditorPage(const CDlgEditor& editor, CKelvaneDoc& document)
{
    // Each value is set on the control before its save call, because saving takes the value from
    // the control.
    CTextpane3& textpane = document.GetTextpane();
    textpane.SetTabSize(editor.m_nTabSize);
    textpane.SetKeepTabs(editor.m_nKeepTabs != 0);
    document.SaveTabSettings();
    textpane.SetMarginType(editor.m_nMarginType);
    document.SaveMarginType();
    // The options are loaded before the mask is read, so that the bits this page does not show are
    // carried over from the loaded state.
    document.LoadEditorOptions();
    const LONG options = document.GetEditorOptions();
    // The new mask and the second argument go together: the bit is added with optionSet or removed
    // with optionCleared. The save below comes after either branch.
    if (editor.m_nCaseControl)
        document.SetEditorOptions(options | caseControlOption, optionSet);
    else
        document.SetEditorOptions(options & ~caseControlOption, optionCleared);
    document.SaveEditorOptions();
}

// Brings the open programs in line with the stored options. It must run after the values are
// written, since it passes no values on and each program fetches its own.
void CMainFrame::ApplyOptionsToDocuments()
{
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (platform::app::CDocument* document : docTemplate->GetDocuments()) {
            auto* program = dynamic_cast<CKelvaneDoc*>(document);
            // Brush tables, colour change files and other documents that are not programs are
            // passed over.
            if (program == nullptr)
                continue;
            program->ApplyGraphicsDefaults();
            program->RebuildProgramNode();
            program->LoadEditorSettings();
            // The views are updated last, once the defaults, the program node and the editor
            // settings are renewed, so that they do not draw from the earlier state.
            for (platform::app::CView* view : program->GetViews())
                view->update();
        }
}

} // namespace kelvane
