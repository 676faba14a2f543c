/*
 * Hosts the colour-change control in a document view and connects it to the program's commands.
 * The constructor makes the control, listens to its events and registers the handlers. From then
 * on menu commands flow to the control, and its modified events flow back to the document. The
 * handlers check for the control when they run, since its creation can fail and the commands are
 * registered regardless.
 */
#include "Applications/Kelvane/shell/CZevuvOzirezAveredView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/shell/CTorvoApp.h"
#include "Applications/Kelvane/shell/ShowViewStatus.h"
#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Ui/PromptService.h"

#include <filesystem>

namespace kelvane {

namespace {

namespace events = TORVOCOLORCHANGELib::dispid::DTorvoColorChangeEvents;

constexpr int averedControlId = 256;
const char* const configurationFilter = "Configuration Files (*.cfg)|*.cfg|";
const char* const noChangesToScaleText = "The sequence has no signal changes to scale.";

// An event without arguments, or with one that does not convert to an integer, counts as false;
// any nonzero value counts as true.
bool isTrue(const DISPPARAMS& parameters)
{
    if (parameters.cArgs < 1)
        return false;
    VARIANT converted;
    return SUCCEEDED(parameters.rgvarg[0].ChangeTypeTo(VT_I4, converted)) && converted.lVal() != 0;
}

} // namespace

CZevuvOzirezAveredView::CZevuvOzirezAveredView()
{
    // Tells Qt not to erase the background before painting, as the control is laid over the whole
    // view.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_control.Create({}, {}, true, rect(), this, averedControlId))
        m_control.AdviseEvents<TORVOCOLORCHANGELib::DIID__DTorvoColorChangeEvents>(
            [this](DISPID dispid, const DISPPARAMS& parameters) {
                // The document is looked up when the event arrives, not when the handler is set
                // up, and an event without one is dropped.
                if (dispid == events::ModifiedStateChanged && GetDocument())
                    GetDocument()->SetModifiedFlag(isTrue(parameters));
            });
    AddCommands();
}

void CZevuvOzirezAveredView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (QWidget* control = m_control.GetSafeHwnd())
        control->setGeometry(rect());
}

// The given document only leads to its template. All documents of that template are visited,
// including the given one, and views of another type or without a control are skipped.
void CZevuvOzirezAveredView::UpdateAllConfigurations(const platform::app::CDocument& anyDocument)
{
    if (!anyDocument.GetDocTemplate())
        return;
    for (platform::app::CDocument* document : anyDocument.GetDocTemplate()->GetDocuments())
        for (platform::app::CView* view : document->GetViews())
            if (auto* colorView = dynamic_cast<CZevuvOzirezAveredView*>(view); colorView && colorView->HasControl())
                colorView->m_control.UpdateConfigFile();
}

void CZevuvOzirezAveredView::AddCommands()
{
    using platform::app::CCmdUI;
    // Builds a handler from a pointer to one of the control's methods. The method's answer is
    // dropped, so commands that need it, such as scaling, have a handler of their own.
    const auto call = [this](LONG (CTorvoColorChange::*member)() const) {
        return [this, member] {
            if (HasControl())
                (m_control.*member)();
        };
    };
    addCommand(ID_EDIT_UNDO, call(&CTorvoColorChange::Undo));
    addUpdateRule(ID_EDIT_UNDO, [this](CCmdUI& cmdUI) { cmdUI.Enable(CanUndoOrRedo(true)); });
    addCommand(ID_EDIT_REDO, call(&CTorvoColorChange::Redo));
    addUpdateRule(ID_EDIT_REDO, [this](CCmdUI& cmdUI) { cmdUI.Enable(CanUndoOrRedo(false)); });
    addCommand(ID_EDIT_COPY, call(&CTorvoColorChange::Copy));
    addCommand(ID_EDIT_PASTE, call(&CTorvoColorChange::Paste));
    addCommand(ID_INSERT_COPIED_CELLS, call(&CTorvoColorChange::InsertCopiedCells));
    addCommand(ID_DELETE_SIGNAL_CHANGES, call(&CTorvoColorChange::Delete));
    addCommand(ID_DELETE_CELLS, call(&CTorvoColorChange::DeleteCells));
    // The control answers 0 when the sequence has no signal change whose delay it could scale.
    addCommand(ID_SCALE_SEQUENCE, [this] {
        // The control is tested first, so a view without one stays silent instead of claiming
        // there is nothing to scale.
        if (HasControl() && m_control.ScaleSequence() == 0)
            ShowViewStatus(*this, noChangesToScaleText);
    });
    addCommand(ID_CONFIGURE_IO_LIST, [this] { OnConfigureIOList(); });
    // In a colour-change window, File > Configuration > Edit edits the configuration this program is bound to.
    addCommand(ID_FILE_CONFIGURATION_EDIT, [this] { OnConfigureIOList(); });
    addCommand(ID_ASSIGN_CONFIGURATION, [this] { OnAssign(); });
    addCommand(ID_ABOUT_COLOR_CHANGE, [this] {
        if (HasControl())
            m_control.AboutBox();
    });
    // Save is offered only while the control itself reports changes; the document's modified flag
    // is not asked.
    addUpdateRule(platform::app::ID_FILE_SAVE,
                  [this](CCmdUI& cmdUI) { cmdUI.Enable(HasControl() && m_control.IsModified() != 0); });
    addCommand(platform::app::ID_FILE_PRINT, call(&CTorvoColorChange::Print));
}

// One call fetches both states and the argument picks one. With canUndo 1 and canRedo 0, true
// gives true and false gives false. Without a control both commands are disabled.
bool CZevuvOzirezAveredView::CanUndoOrRedo(bool undo)
{
    if (!HasControl())
        return false;
    SHORT canUndo = 0;
    SHORT canRedo = 0;
    m_control.CanUndoRedo(canUndo, canRedo);
    return (undo ? canUndo : canRedo) != 0;
}

void CZevuvOzirezAveredView::OnConfigureIOList()
{
    // The conditions run in this order on purpose: the middle one carries out the configuring, so
    // it needs the control before it, and only an answer of 0 leads on to updating the views.
    if (HasControl() && m_control.ConfigureIOList() == 0 && GetDocument())
        UpdateAllConfigurations(*GetDocument());
}

// The control finds the configuration by its name in its own folder: the chosen folder is not passed on.
void CZevuvOzirezAveredView::OnAssign()
{
    if (!HasControl())
        return;
    platform::FileDialogRequest request;
    request.filter = configurationFilter;
    request.defaultExtension = "cfg";
    request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // If the application object is of another type, the request keeps its own initial folder.
    if (auto* app = dynamic_cast<CTorvoApp*>(platform::app::AfxGetApp()))
        request.initialFolder = app->GetDefaultDirectory();
    const std::optional<std::string> chosen = platform::PromptService::current().openFileDialog(request);
    // A cancelled dialog gives no value and changes nothing. Choosing /data/setup/line.cfg passes
    // on just line.cfg.
    if (chosen && !chosen->empty())
        m_control.AssignConfigurationFile(QString::fromStdString(std::filesystem::path(*chosen).filename().string()));
}

} // namespace kelvane
