/*
 * Hosts the robtarget editor control as the whole area of a view and links it to the program
 * document. The first initial update creates the control, applies the column settings, hands over
 * the document's robtarget data and then synchronises. From then on model hints arrive through
 * OnUpdate and menu commands through the handlers registered in AddCommands. The control has a
 * window only after creation, so code that may run earlier tests GetSafeHwnd first; the document
 * is looked up at each use and may be missing.
 */
#include "Applications/Kelvane/shell/CPointEditorView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/commands/CommandReasons.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Applications/Kelvane/shell/PointEditorSettings.h"
#include "Applications/Kelvane/shell/ShowViewStatus.h"
#include "Components/Controls/TorvoRobtargetEditor/TorvoRobtargetEditorInterfaces.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Com/ComError.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <optional>

namespace kelvane {

namespace {

using namespace pointeditor;
namespace state = TORVOROBTARGETEDITORLib;



// Ties a machine type to its settings: key leads to the profile section, while machineMask is
// fixed here and not read from the profile.
struct MachineColumns {
    const char* key;
    std::uint32_t machineMask;
};

// Nothing for a machine type that has no point editor settings of its own.
std::optional<MachineColumns> columnsOfMachine(int machineType)
{
    switch (machineType) {
    case CKelvaneDoc::kMachineRobot:
        return MachineColumns{"Robot", 0};
    case CKelvaneDoc::kMachineSide:
        return MachineColumns{"Side", 0x9FC00000};
    // Both Top3 types share one key and so one set of stored columns; the same holds for the two
    // Top4 types.
    case CKelvaneDoc::kMachineTop3:
    case CKelvaneDoc::kMachineNonTrackingTop3:
        return MachineColumns{"Top3Bell", 0x1FC00000};
    case CKelvaneDoc::kMachineTop4:
    case CKelvaneDoc::kMachineNonTrackingTop4:
        return MachineColumns{"Top4Bell", 0x1FC00000};
    default:
        return std::nullopt;
    }
}

} // namespace

CPointEditorView::CPointEditorView(std::function<bool()> readOnly)
    : m_readOnly(std::move(readOnly)),
      m_nVisibleMask(defaultVisibleMask),
      m_strColumnNames(defaultColumnNames),
      m_strColumnFormats(defaultColumnFormats)
{
    // The control paints the whole view: no background of the view's own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Registering this early works because the handlers and rules look up the control and the
    // document when they run, not now.
    AddCommands();
}

CKelvaneDoc* CPointEditorView::Document() const
{
    return dynamic_cast<CKelvaneDoc*>(GetDocument());
}

// The control comes with the view's first update, once the view has its document.
void CPointEditorView::OnInitialUpdate()
{
    // A failed creation leaves the flag false, so a later initial update tries again; after a
    // success the control is not created twice.
    if (!m_bCreated)
        m_bCreated = CreateControl();
    CView::OnInitialUpdate();
}

// The settings and the data go in before the first Synchronize, so that it runs with both in
// place. A COM error on the way counts as a failed creation and does not leave this method.
bool CPointEditorView::CreateControl()
{
    if (!m_RobtargetEditor.Create({}, {}, true, rect(), this, 0))
        return false;
    try {
        ApplySettings();
        if (CKelvaneDoc* document = Document())
            m_RobtargetEditor.SetRobtargetData(&document->GetRobtargetData());
        m_RobtargetEditor.Synchronize();
    } catch (const com::ComError&) {
        return false;
    }
    return true;
}

// Works in two stages: the profile is read into the members, then the members go to the control.
// Without a known machine type the first stage is skipped and the control gets the values held so
// far, at first the constructor's defaults.
void CPointEditorView::ApplySettings()
{
    const CKelvaneDoc* document = Document();
    const platform::app::CWinApp* app = platform::app::AfxGetApp();
    const std::optional<MachineColumns> machine = document ? columnsOfMachine(document->GetMachineType()) : std::nullopt;
    if (machine && app) {
        const std::string section = ColumnSettingsSection(machine->key);
        // The value held now is the fallback, so an entry missing from the profile leaves it as it
        // was.
        m_strColumnNames = app->GetProfileString(section, "ColumnNames", m_strColumnNames);
        m_strColumnFormats = app->GetProfileString(section, "ColumnFormats", m_strColumnFormats);
        m_nVisibleMask = app->GetProfileInt(section, "VisibleMask", static_cast<int>(m_nVisibleMask));
        m_nMachineMask = machine->machineMask;
    }
    if (!m_RobtargetEditor.GetSafeHwnd())
        return;
    m_RobtargetEditor.SetColumnNames(QString::fromStdString(m_strColumnNames));
    m_RobtargetEditor.SetColumnFormats(QString::fromStdString(m_strColumnFormats));
    m_RobtargetEditor.SetVisibleMask(static_cast<LONG>(m_nVisibleMask));
    // The cast matters for the Side mask: 0x9FC00000 has its top bit set, so in a 32-bit LONG it
    // becomes negative with its bits unchanged.
    m_RobtargetEditor.SetMachineMask(static_cast<LONG>(m_nMachineMask));
    m_RobtargetEditor.SetReadOnly(m_readOnly && m_readOnly());
}

// A robtarget changed by an undo, another view or the text shows at once: the table never holds a value the
// program no longer has.
void CPointEditorView::OnUpdate(platform::app::CView*, long lHint, platform::app::CObject* pHint)
{
    if (!m_RobtargetEditor.GetSafeHwnd())
        return;
    // A full sync and a stop go by the number alone; just the single-item changes need a CHint,
    // and one about a routine, for instance, leaves the control as it is.
    const auto* hint = dynamic_cast<const CHint*>(pHint);
    const bool robtargetChanged = hint && hint->GetItemType() == LomarItemType::kRobtarget &&
                                  (lHint == CHint::kModify || lHint == CHint::kInsert || lHint == CHint::kDelete);
    if (lHint == CHint::kSyncAll || robtargetChanged)
        m_RobtargetEditor.Synchronize();
    else if (lHint == CHint::kSyncStopped)
        m_RobtargetEditor.ModelStopped();
}

void CPointEditorView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // A resize before creation can be skipped, as CreateControl passes the current rect itself.
    if (QWidget* control = m_RobtargetEditor.GetSafeHwnd())
        control->setGeometry(rect());
}

void CPointEditorView::AddCommands()
{
    using platform::app::CCmdUI;
    // A command that writes several cells is one step to undo.
    const auto control = [this](LONG (CTorvoRobtargetEditor::*call)() const) {
        return [this, call] {
            if (!m_RobtargetEditor.GetSafeHwnd())
                return;
            // Declared ahead of the call, the group lives until the handler returns, so what the
            // call writes falls inside it. Without a document the call runs with no group.
            std::optional<TextUndoGroup> undoStep;
            if (CKelvaneDoc* document = Document())
                undoStep.emplace(*document);
            (m_RobtargetEditor.*call)();
        };
    };
    // Copying from a read-only program is allowed, so the rule cannot go by the control's edit state: the
    // control's answer tells instead.
    addCommand(ID_EDIT_COPY, [this] {
        if (m_RobtargetEditor.GetSafeHwnd() && m_RobtargetEditor.Copy() == state::statusNotDone)
            ShowViewStatus(*this, noCellsSelectedText);
    });
    addCommand(ID_EDIT_CUT, [] {});
    addUpdateRule(ID_EDIT_CUT, [](CCmdUI& cmdUI) { cmdUI.Enable(false); });
    addCommand(ID_EDIT_PASTE, control(&CTorvoRobtargetEditor::Paste));
    addUpdateRule(ID_EDIT_PASTE, [this](CCmdUI& cmdUI) { cmdUI.Enable(StateHas(state::statePaste)); });
    addCommand(ID_EDIT_SET_VALUES, control(&CTorvoRobtargetEditor::SetValues));
    addUpdateRule(ID_EDIT_SET_VALUES, [this](CCmdUI& cmdUI) { cmdUI.Enable(StateHas(state::stateSetValues)); });
    addCommand(ID_EDIT_OFFSET, control(&CTorvoRobtargetEditor::Offset));
    addUpdateRule(ID_EDIT_OFFSET, [this](CCmdUI& cmdUI) { cmdUI.Enable(StateHas(state::stateOffset)); });
    addCommand(ID_EDIT_CLIP, control(&CTorvoRobtargetEditor::Clip));
    addUpdateRule(ID_EDIT_CLIP, [this](CCmdUI& cmdUI) { cmdUI.Enable(StateHas(state::stateClip)); });
    addCommand(platform::app::ID_FILE_PRINT, control(&CTorvoRobtargetEditor::Print));
    addCommand(ID_EDIT_UNDO, [this] { UndoOrRedo(true); });
    addUpdateRule(ID_EDIT_UNDO, [this](CCmdUI& cmdUI) { cmdUI.Enable(CanUndoOrRedo(true)); });
    addCommand(ID_EDIT_REDO, [this] { UndoOrRedo(false); });
    addUpdateRule(ID_EDIT_REDO, [this](CCmdUI& cmdUI) { cmdUI.Enable(CanUndoOrRedo(false)); });
}

// A failed state query reads as a bit not set: the command is disabled and the error stays out of
// the menu update.
bool CPointEditorView::StateHas(LONG bit)
{
    try {
        return m_RobtargetEditor.GetSafeHwnd() && (m_RobtargetEditor.GetState() & bit) != 0;
    } catch (const com::ComError&) {
        return false;
    }
}

void CPointEditorView::UndoOrRedo(bool undo)
{
    if (CKelvaneDoc* document = Document())
        document->UndoText(undo);
}

bool CPointEditorView::CanUndoOrRedo(bool undo)
{
    CKelvaneDoc* document = Document();
    return document && document->CanUndoText(undo);
}

} // namespace kelvane
