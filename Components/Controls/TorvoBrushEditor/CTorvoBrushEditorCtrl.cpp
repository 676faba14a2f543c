/*
 * Implements the automation control that edits brush tables held in a program text. The text lives
 * in a line editor object; a parser and CBrushFileText read its tables into m_tables, and the
 * window shows the selected one. Opening swaps in a new line editor with its parser and file text,
 * while saving first stores the grid's values into the lines, then writes the file and reads the
 * tables again. The line editor's own flag, the grid's undo list and m_bValuesUnstored together
 * decide the modified state. Exceptions from this work become HRESULTs in Guarded.
 */
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"
#include "Components/Controls/TorvoBrushEditor/CDlgConfigureBrushtable.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrush.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrushValues.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomarBrushData.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ProgramText/ModuleName.h"

#include <QComboBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace torvobrush {

using namespace TORVOBRUSHEDITORLib;

namespace {

constexpr const char* defaultHeadings = "Fluid|Atom|Shape|HV|Rotation|Comment";
constexpr const char16_t* headingsProperty = u"strBrushHeadings";
constexpr const char16_t* versionProperty = u"_Version";

// Lets a command return its result and its HRESULT in one statement; a null pointer gives
// E_POINTER and nothing is written.
HRESULT Answer(LONG* pResult, LONG result)
{
    if (!pResult)
        return E_POINTER;
    *pResult = result;
    return S_OK;
}

// Takes the text by value, so a literal, a member's copy or a temporary can be passed and moved
// into the caller's BSTR.
HRESULT Answer(BSTR* pText, std::u16string text)
{
    if (!pText)
        return E_POINTER;
    *pText = BSTR(std::move(text));
    return S_OK;
}

void ShowToolsNotRegistered()
{
    platform::PromptService::current().messageBox(
        platform::CodePage::utf16ToUtf8(CTorvoBrushEditorApp::Text("TorvoTool.dll not correct registered.")),
        platform::CodePage::utf16ToUtf8(CTorvoBrushEditorApp::Text("Error")), MB_OK | MB_ICONERROR);
}

} // namespace

// The headings start as the translated defaults, so the list is usable before InitNew or Load is
// called. The one connection point registered here is the one on which both events are fired.
CTorvoBrushEditorCtrl::CTorvoBrushEditorCtrl()
    : ConnectionPointContainerImpl({DIID__DTorvoBrushEditorEvents}),
      m_strBrushHeadings(CTorvoBrushEditorApp::Text(defaultHeadings))
{
}

std::span<const com::InterfaceEntry> CTorvoBrushEditorCtrl::interfaceMap()
{
    // IDispatch is served through _DTorvoBrushEditor, which names the base to take for it. The
    // array is static because the returned span points into it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTorvoBrushEditorCtrl, _DTorvoBrushEditor>(),
        com::interfaceEntryVia<CTorvoBrushEditorCtrl, IDispatch, _DTorvoBrushEditor>(),
        com::interfaceEntry<CTorvoBrushEditorCtrl, IConnectionPointContainer>(),
        com::interfaceEntry<CTorvoBrushEditorCtrl, IPersistPropertyBag>(),
        com::interfaceEntry<CTorvoBrushEditorCtrl, IControlWidget>(),
    };
    return map;
}

std::span<const CTorvoBrushEditorCtrl::Member> CTorvoBrushEditorCtrl::dispatchMembers()
{
    namespace id = dispid::_DTorvoBrushEditor;
    using Self = CTorvoBrushEditorCtrl;
    // The property's get and put share one name and id and differ in the kind of entry. Argument
    // names stand in one string, separated by commas, in the order of the method's parameters.
    // Save needs the cast because the overload for property bags has the same name.
    static constexpr Member members[] = {
        Member::propertyGet<&Self::get_strBrushHeadings>(u"strBrushHeadings", id::strBrushHeadings),
        Member::propertyPut<&Self::put_strBrushHeadings>(u"strBrushHeadings", id::strBrushHeadings),
        Member::method<&Self::Open>(u"Open", id::Open, u"strFileName"),
        Member::method<static_cast<HRESULT (Self::*)(LONG*)>(&Self::Save)>(u"Save", id::Save),
        Member::method<&Self::SaveAs>(u"SaveAs", id::SaveAs, u"strFileName"),
        Member::method<&Self::ConfigureBrushtable>(u"ConfigureBrushtable", id::ConfigureBrushtable),
        Member::method<&Self::CanUndo>(u"CanUndo", id::CanUndo),
        Member::method<&Self::CanRedo>(u"CanRedo", id::CanRedo),
        Member::method<&Self::Undo>(u"Undo", id::Undo),
        Member::method<&Self::Redo>(u"Redo", id::Redo),
        Member::method<&Self::OffsetSelection>(u"OffsetSelection", id::OffsetSelection),
        Member::method<&Self::Copy>(u"Copy", id::Copy),
        Member::method<&Self::Paste>(u"Paste", id::Paste),
        Member::method<&Self::Cut>(u"Cut", id::Cut),
        Member::method<&Self::IsModified>(u"IsModified", id::IsModified),
        Member::method<&Self::SetReadOnly>(u"SetReadOnly", id::SetReadOnly, u"bReadOnly"),
        Member::method<&Self::GetReadOnly>(u"GetReadOnly", id::GetReadOnly),
        Member::method<&Self::EditBrushValues>(u"EditBrushValues", id::EditBrushValues, u"nBrush,nApplicator"),
        Member::method<&Self::GetBrushValues>(u"GetBrushValues", id::GetBrushValues, u"nBrush,nApplicator"),
        Member::method<&Self::SetActiveBrushTable>(u"SetActiveBrushTable", id::SetActiveBrushTable,
                                                   u"strBrushTable"),
        Member::method<&Self::GetFileName>(u"GetFileName", id::GetFileName),
        Member::method<&Self::Enable>(u"Enable", id::Enable),
        Member::method<&Self::Disable>(u"Disable", id::Disable),
        Member::method<&Self::IsEnabled>(u"IsEnabled", id::IsEnabled),
        Member::method<&Self::Print>(u"Print", id::Print),
        Member::method<&Self::SelectAll>(u"SelectAll", id::SelectAll),
        Member::method<&Self::GetBrushTables>(u"GetBrushTables", id::GetBrushTables),
        Member::method<&Self::AboutBox>(u"AboutBox", id::AboutBox),
        Member::method<&Self::New>(u"New", id::New),
    };
    return members;
}

HRESULT CTorvoBrushEditorCtrl::FinalConstruct()
{
    // Neither result is checked. The change log is optional: LogAction and CollectBrushChanges do
    // nothing without it. A missing line editor does not fail the construction either, but
    // widget() then returns null and LineEditor() throws.
    com::InstanceCreation::create(u"VynChangeLog.ChangeLog", m_pVynChangeLog);
    com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, m_pEditorSimulator);
    if (m_pEditorSimulator) {
        // The file text is built on the parser, and the parser on the line editor, so this order
        // is fixed.
        m_parser = std::make_unique<CBrushProgramParser>(m_pEditorSimulator.get());
        m_fileText = std::make_unique<CBrushFileText>(*m_parser, m_tables);
    }
    m_bEnabled = 1;
    return S_OK;
}

void CTorvoBrushEditorCtrl::FinalRelease()
{
    // widget() gave the window a pointer to this control and to m_tables, so it is detached before
    // either goes away.
    if (m_wndEditor)
        m_wndEditor->DetachControl();
    // Taken down in the reverse of the building order, as in ResetEditor: what depends on the line
    // editor goes before it.
    m_tables.RemoveAll();
    m_fileText.reset();
    m_parser.reset();
    m_pEditorSimulator.reset();
    m_pVynChangeLog.reset();
}

// For code that cannot go on without a line editor. Inside Guarded the exception reaches the host
// as E_POINTER, so callers need no test of their own.
ITorvoEditorSimulator& CTorvoBrushEditorCtrl::LineEditor() const
{
    if (!m_pEditorSimulator)
        throw com::ComError(E_POINTER);
    return *m_pEditorSimulator;
}

// A ComError keeps its own code, any other std::exception becomes E_FAIL. When the work throws
// before it assigns the result, the host's variable keeps its former content, so the HRESULT has
// to be looked at first.
HRESULT CTorvoBrushEditorCtrl::Guarded(const std::function<void()>& work)
{
    try {
        work();
        return S_OK;
    } catch (const com::ComError& error) {
        return error.Error();
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

QWidget* CTorvoBrushEditorCtrl::widget(QWidget* parent)
{
    if (!m_pEditorSimulator)
        return nullptr;
    // Later calls get the widget of the first call, and their parent is ignored.
    if (m_wndControl)
        return m_wndControl;
    m_wndControl = new QWidget(parent);
    m_wndControl->setObjectName("TorvoBrushEditor");
    auto* layout = new QVBoxLayout(m_wndControl);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window may be created long after tables were loaded or the control was disabled, so it
    // is given the table set and the present enabled state here.
    m_wndEditor = new CBrushEditorWnd(m_wndControl, this);
    m_wndEditor->SetTableSet(&m_tables);
    m_wndEditor->Enable(m_bEnabled != 0);
    layout->addWidget(m_wndEditor);
    return m_wndControl;
}

HRESULT CTorvoBrushEditorCtrl::get_strBrushHeadings(BSTR* pHeadings)
{
    return Answer(pHeadings, m_strBrushHeadings);
}

HRESULT CTorvoBrushEditorCtrl::put_strBrushHeadings(const BSTR& strHeadings)
{
    // The new list is kept even while the control is disabled or has no window. The grid takes it
    // over at once if it is enabled and already has columns; otherwise the member waits for a
    // later use.
    m_strBrushHeadings = strHeadings.view();
    if (m_bEnabled && m_wndEditor && m_wndEditor->GetGridPane().GetColumnCount() > 0)
        m_wndEditor->ApplyHeadings();
    return S_OK;
}

HRESULT CTorvoBrushEditorCtrl::Open(const BSTR& strFileName, LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] { *pResult = OpenBrushFile(strFileName.text()); });
}

HRESULT CTorvoBrushEditorCtrl::Save(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    // For a text without a file name this passes an empty one, and SaveBrushFile then asks the
    // user for it.
    return Guarded([&] { *pResult = SaveBrushFile(m_strFileName); });
}

HRESULT CTorvoBrushEditorCtrl::SaveAs(const BSTR& strFileName, LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] { *pResult = SaveBrushFile(strFileName.text()); });
}

HRESULT CTorvoBrushEditorCtrl::ConfigureBrushtable(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] { *pResult = ConfigureNewTable(); });
}

// A disabled control reports nothing to undo, so IsModified and UpdateModifiedState count no grid
// edits during that time.
bool CTorvoBrushEditorCtrl::CanUndoInGrid() const
{
    return m_bEnabled && m_wndEditor && m_wndEditor->GetGridPane().CanUndo();
}

HRESULT CTorvoBrushEditorCtrl::CanUndo(LONG* pResult)
{
    return Answer(pResult, CanUndoInGrid() ? 1 : 0);
}

HRESULT CTorvoBrushEditorCtrl::CanRedo(LONG* pResult)
{
    return Answer(pResult, m_bEnabled && m_wndEditor && m_wndEditor->GetGridPane().CanRedo() ? 1 : 0);
}

// The sheet commands refuse on a disabled control; without a window they are done with nothing changed.
HRESULT CTorvoBrushEditorCtrl::SheetCommand(LONG* pResult, const std::function<void(CBrushGridPane&)>& command)
{
    if (!pResult)
        return E_POINTER;
    if (!m_bEnabled)
        return Answer(pResult, resultRefused);
    if (m_wndEditor)
        command(m_wndEditor->GetGridPane());
    return Answer(pResult, resultDone);
}

HRESULT CTorvoBrushEditorCtrl::Undo(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.Undo(); });
}

HRESULT CTorvoBrushEditorCtrl::Redo(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.Redo(); });
}

HRESULT CTorvoBrushEditorCtrl::OffsetSelection(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.OffsetSelection(); });
}

HRESULT CTorvoBrushEditorCtrl::Copy(LONG* pResult)
{
    return CopyOrCut(pResult, false);
}

HRESULT CTorvoBrushEditorCtrl::Paste(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.Paste(); });
}

HRESULT CTorvoBrushEditorCtrl::Cut(LONG* pResult)
{
    return CopyOrCut(pResult, true);
}

// Refused when no cell is selected, so that the host can say why nothing happened.
HRESULT CTorvoBrushEditorCtrl::CopyOrCut(LONG* pResult, bool cut)
{
    if (!pResult)
        return E_POINTER;
    // Stricter than SheetCommand: without a window there is no selection to take, so the answer is
    // refused and not done.
    if (!m_bEnabled || !m_wndEditor)
        return Answer(pResult, resultRefused);
    return Answer(pResult, m_wndEditor->GetGridPane().CopyOrCut(cut) ? resultDone : resultRefused);
}

HRESULT CTorvoBrushEditorCtrl::IsModified(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] {
        // Any of three sources is enough: the line editor's own flag, a step in the grid's undo
        // list, or values from EditBrushValues that have not been stored into the text.
        short modified = 0;
        com::ComError::check(LineEditor().IsModified(&modified));
        *pResult = modified != 0 || CanUndoInGrid() || m_bValuesUnstored ? 1 : 0;
    });
}

HRESULT CTorvoBrushEditorCtrl::SetReadOnly(SHORT bReadOnly)
{
    // A disabled control answers success and leaves the setting as it is.
    if (!m_bEnabled)
        return S_OK;
    return Guarded([&] {
        // The line editor goes first: if it fails, check throws and the grid keeps its old state,
        // so the two do not drift apart.
        com::ComError::check(LineEditor().put_ReadOnly(bReadOnly));
        if (m_wndEditor)
            m_wndEditor->GetGridPane().SetReadOnly(bReadOnly != 0);
    });
}

HRESULT CTorvoBrushEditorCtrl::GetReadOnly(SHORT* pReadOnly)
{
    if (!pReadOnly)
        return E_POINTER;
    return Guarded([&] {
        LONG readOnly = 0;
        // The low 16 bits are kept, so a true of -1 survives the narrowing: -1 & 0xFFFF is 65535,
        // which as a SHORT is -1 again.
        com::ComError::check(LineEditor().get_ReadOnly(&readOnly));
        *pReadOnly = static_cast<SHORT>(readOnly & 0xFFFF);
    });
}

HRESULT CTorvoBrushEditorCtrl::EditBrushValues(SHORT nBrush, SHORT nApplicator)
{
    if (!m_bEnabled || !m_fileText)
        return S_OK;
    // Brushes count from 1. A table or record that is not found and a cancelled dialog both end
    // with S_OK and nothing changed, so the host cannot tell them from a finished edit by the
    // HRESULT.
    return Guarded([this, nBrush, nApplicator] {
        const std::string tableName = GetTableForApplicator(nApplicator);
        CLomar_BrushDataArray* table = m_fileText->FindBrushTable(tableName);
        CLomarBrushData* record = table ? table->GetElement(nBrush) : nullptr;
        if (!record)
            return;
        const std::vector<double> values = AskBrushValues(*record, nBrush);
        if (!values.empty())
            WriteBrushValues(tableName, nBrush, values);
    });
}

// Shows the dialog that fits the record and returns the values entered. An empty vector means no
// change: the user cancelled, or the record has neither 3 nor 4 channels and so no dialog here.
std::vector<double> CTorvoBrushEditorCtrl::AskBrushValues(CLomarBrushData& record, int brush)
{
    const int channels = record.GetChannels().GetInt();
    std::unique_ptr<CDlgBrushValues> dialog;
    if (channels == 3)
        dialog = std::make_unique<CDlgEditBrush>(m_wndControl);
    else if (channels == 4)
        dialog = std::make_unique<CDlgEditBrushValues>(m_wndControl);
    else
        return {};
    const QStringList headings = QString::fromStdU16String(GetHeadingsForChannels(channels)).split('|');
    dialog->m_nBrush = brush;
    dialog->m_values.clear();
    dialog->m_maxima.clear();
    dialog->m_headings.clear();
    // The three lists grow together, one entry for each channel, so the same index fits them all.
    // A heading beyond the end of the list comes back from value() as an empty string, and without
    // a window the default maximum is used.
    for (int channel = 0; channel < channels; ++channel) {
        dialog->m_values.push_back(record.GetChannel(channel).GetValue());
        dialog->m_maxima.push_back(m_wndEditor ? m_wndEditor->GetChannelMax(channel) : CBrushFileText::kDefaultChannelMax);
        dialog->m_headings.push_back(headings.value(channel));
    }
    if (dialog->DoModal() != QDialog::Accepted)
        return {};
    return dialog->m_values;
}

// The shown table takes the values through the window; any other table, even one of the active group that
// is not shown, is written into its item and its line at once.
void CTorvoBrushEditorCtrl::WriteBrushValues(const std::string& tableName, int brush,
                                             const std::vector<double>& values)
{
    if (m_wndEditor && tableName == GetActiveTableName() &&
        GetGroupOfTable(tableName) == m_fileText->GetActiveGroup()) {
        // Equal values are skipped, so confirming the dialog without an edit marks nothing as
        // changed. The flag is set before the window is called, so a modified check made during
        // that call already counts the new value.
        for (int channel = 0; channel < static_cast<int>(values.size()); ++channel)
            if (values[channel] != m_tables.GetCurrentValue(brush, channel)) {
                m_bValuesUnstored = true;
                m_wndEditor->SetChannelValue(brush, channel, values[channel]);
            }
        return;
    }
    // Not tested for null: the caller has just taken a record out of the table with this name.
    CLomar_BrushDataArray* table = m_fileText->FindBrushTable(tableName);
    // SetElementValues wants five values and counts elements from 0. Brush 3 with the values 10,
    // 20, 30 is therefore written as element 2 with 10, 20, 30, 0, 0.
    std::array<double, CBrushFileText::kMaxChannels> all{};
    std::copy(values.begin(), values.end(), all.begin());
    table->SetElementValues(brush - 1, all[0], all[1], all[2], all[3], all[4]);
    if (!m_fileText->WriteDeclarationLine(*table))
        com::ComError::check(E_FAIL);
}

// Failures are answered as text with S_OK, so a host has to compare the answer with "control
// disabled", "out of range" and "no brushtab" before it splits the values.
HRESULT CTorvoBrushEditorCtrl::GetBrushValues(SHORT nBrush, SHORT nApplicator, BSTR* pValues)
{
    if (!m_bEnabled)
        return Answer(pValues, u"control disabled");
    CLomar_BrushDataArray* table = m_fileText ? m_fileText->FindBrushTable(GetTableForApplicator(nApplicator)) : nullptr;
    CLomarBrushData* record = table ? table->GetElement(nBrush) : nullptr;
    if (record) {
        // The first and last characters of the formatted record are cut off, which leaves the text
        // between them.
        const std::string text = record->Format();
        return Answer(pValues, platform::CodePage::utf8ToUtf16(text.substr(1, text.size() - 2)));
    }
    // Brush 0 is the one number without a record that still gets values: as many zeros as the
    // first record has channels, "0,0,0" for three. For any other number a missing record, or a
    // missing table, reads "out of range".
    if (nBrush != 0)
        return Answer(pValues, u"out of range");
    CLomarBrushData* first = table ? table->GetElement(1) : nullptr;
    if (!first)
        return Answer(pValues, u"no brushtab");
    QStringList zeros;
    for (int channel = 0; channel < first->GetChannels().GetInt(); ++channel)
        zeros << "0";
    return Answer(pValues, zeros.join(',').toStdU16String());
}

HRESULT CTorvoBrushEditorCtrl::SetActiveBrushTable(const BSTR& strBrushTable, LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    // The name may be that of a table or of a group. A table is traced to its group; a name found
    // in no group's list is taken as the group name itself.
    const std::string name = strBrushTable.toUtf8();
    std::string group = GetGroupOfTable(name);
    if (group.empty())
        group = name;
    ReadBrushtableConfigLine(group);
    // MatchFixedString compares without regard to case. Without a window the entry is -1, which is
    // answered as refused.
    const int entry =
        m_wndEditor ? m_wndEditor->GetTableBox().findText(QString::fromStdString(group), Qt::MatchFixedString) : -1;
    if (entry < 0)
        return Answer(pResult, resultRefused);
    m_wndEditor->GetTableBox().setCurrentIndex(entry);
    return Answer(pResult, resultDone);
}

HRESULT CTorvoBrushEditorCtrl::GetFileName(BSTR* pFileName)
{
    return Answer(pFileName, m_strFileName);
}

void CTorvoBrushEditorCtrl::SetEnabled(bool enabled)
{
    // The state is kept in the control and not just in the window, so it holds before the window
    // exists and widget() can pass it on.
    m_bEnabled = enabled ? 1 : 0;
    if (m_wndEditor)
        m_wndEditor->Enable(enabled);
}

HRESULT CTorvoBrushEditorCtrl::Enable(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    SetEnabled(true);
    return Answer(pResult, resultDone);
}

HRESULT CTorvoBrushEditorCtrl::Disable(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    SetEnabled(false);
    return Answer(pResult, resultDone);
}

HRESULT CTorvoBrushEditorCtrl::IsEnabled(SHORT* pEnabled)
{
    if (!pEnabled)
        return E_POINTER;
    *pEnabled = static_cast<SHORT>(m_bEnabled);
    return S_OK;
}

// A control without its window has no sheet to print.
HRESULT CTorvoBrushEditorCtrl::Print(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] {
        // The file name goes along with the print call; a return value of 0 counts as not printed.
        const bool printed = m_wndEditor &&
            m_wndEditor->GetGridPane().Print(false, QString::fromStdU16String(m_strFileName)) != 0;
        *pResult = printed ? resultDone : resultRefused;
    });
}

HRESULT CTorvoBrushEditorCtrl::SelectAll()
{
    if (m_wndEditor)
        m_wndEditor->GetGridPane().SelectAll();
    return S_OK;
}

HRESULT CTorvoBrushEditorCtrl::GetBrushTables(BSTR* pTables)
{
    QStringList names;
    // The window is tested in the loop condition, so a control without one answers an empty text.
    // Entries without text are left out, and two groups X and Y come out as "X|Y".
    for (int entry = 0; m_wndEditor && entry < m_wndEditor->GetTableBox().count(); ++entry)
        if (!m_wndEditor->GetTableBox().itemText(entry).isEmpty())
            names << m_wndEditor->GetTableBox().itemText(entry);
    return Answer(pTables, names.join('|').toStdU16String());
}

HRESULT CTorvoBrushEditorCtrl::AboutBox()
{
    return Guarded([] {
        com::ComPtr<TORVOTOOLSLib::IAboutDlg> about;
        com::ComPtr<TORVOTOOLSLib::IFileInfo> fileInfo;
        // The dialog is filled after both objects exist. If either cannot be created the user sees
        // the message and the command still answers S_OK, since the lambda simply returns.
        if (FAILED(com::InstanceCreation::create(u"TorvoTools.AboutDlg", about)) ||
            FAILED(com::InstanceCreation::create(u"TorvoTools.FileInfo", fileInfo))) {
            ShowToolsNotRegistered();
            return;
        }
        // The control's ProgID leads to its file, whose path the dialog then gets as the
        // executable; the order of these calls follows from that.
        com::ComError::check(fileInfo->SetFromProgID(BSTR(progId)));
        BSTR path;
        com::ComError::check(fileInfo->get_Path(&path));
        com::ComError::check(about->put_Executable(path));
        com::ComError::check(about->AddProgID(BSTR(u"TorvoTools.AboutDlg")));
        com::ComError::check(about->AddProgID(BSTR(TORVOEDITORSIMULATORLib::progId)));
        short result = 0;
        com::ComError::check(about->DoModal(&result));
    });
}

HRESULT CTorvoBrushEditorCtrl::New()
{
    return Guarded([this] {
        // Called without a line editor, so ResetEditor creates one. Nothing is logged here, unlike
        // Open with an empty name.
        ResetEditor();
        if (m_wndControl)
            m_wndControl->update();
    });
}

void CTorvoBrushEditorCtrl::UpdateModifiedState()
{
    short modified = 0;
    com::ComError::check(LineEditor().IsModified(&modified));
    // The line editor does not know of edits that are still in the grid, so they are added to its
    // answer here.
    if (CanUndoInGrid() || m_bValuesUnstored)
        modified = 1;
    // The event fires on a change of state, not on each edit: a second edit in an already modified
    // text ends here.
    if (static_cast<SHORT>(modified) == static_cast<SHORT>(m_nLastModified))
        return;
    // Stored before firing, so a handler that leads back into this method finds the state already
    // reported and does not fire it again.
    m_nLastModified = modified;
    DISPPARAMS noArguments{};
    connectionPoint(DIID__DTorvoBrushEditorEvents)
        .fireInvoke(DISPID_ModifiedStateChanged, noArguments, com::FiringPolicy::continuePastFailures);
}

// For places that must go on whatever happens, such as the failure path of SaveBrushFile: an error
// of the line editor ends in Guarded and its HRESULT is dropped.
void CTorvoBrushEditorCtrl::NoteModifiedState()
{
    Guarded([this] { UpdateModifiedState(); });
}

// Fires without comparing with an earlier state, so avoiding repeated events is up to the caller.
// One sink's failure does not keep the others from being told.
void CTorvoBrushEditorCtrl::FireUndoStateChanged()
{
    DISPPARAMS noArguments{};
    connectionPoint(DIID__DTorvoBrushEditorEvents)
        .fireInvoke(DISPID_UndoStateChanged, noArguments, com::FiringPolicy::continuePastFailures);
}

// Returns one heading for each channel and a last one for the comment. With
// "Fluid|Atom|Shape|HV|Rotation|Comment" and 3 channels the result is "Fluid|Atom|Shape|Comment".
std::u16string CTorvoBrushEditorCtrl::GetHeadingsForChannels(int channels)
{
    // An emptied list is replaced in the member itself, so the property reads as the defaults from
    // then on.
    if (m_strBrushHeadings.empty())
        m_strBrushHeadings = CTorvoBrushEditorApp::Text(defaultHeadings);
    const QStringList split = QString::fromStdU16String(m_strBrushHeadings).split('|');
    QStringList fields;
    // Padding to six fields, five channels and the comment, lets the code below index them without
    // looking at the length of the list.
    for (int index = 0; index < 6; ++index)
        fields << (index < split.size() ? split[index].trimmed() : QString());
    // Outside 3 to 5 channels there is no layout to cut the list to, so it goes back as it was
    // set.
    if (channels < 3 || channels > 5)
        return m_strBrushHeadings;
    const int filled = static_cast<int>(std::count_if(fields.begin(), fields.end(),
                                                      [](const QString& field) { return !field.isEmpty(); }));
    // The comment heading is the last filled one if the list has more filled fields than channels.
    // "A|B|C|D" with 3 channels takes D, giving "A|B|C|D"; with 4 channels D is already a channel
    // heading and the comment stays empty, giving "A|B|C|D|".
    const QString comment = channels < filled ? fields[std::max(filled - 1, 0)] : fields[channels];
    QStringList result = fields.mid(0, channels);
    result << comment;
    return result.join('|').toStdU16String();
}

// Reads the tables of a newly opened text and makes its first group the active one, whereas
// ReloadTables returns to the group that was active. The returned count of 0 tells OpenBrushFile
// that the text holds no tables.
int CTorvoBrushEditorCtrl::LoadTablesOfText()
{
    if (!m_fileText)
        return 0;
    const int count = m_fileText->LoadTables();
    m_bValuesUnstored = false;
    const std::vector<CBrushTableGroup>& groups = m_fileText->GetGroups();
    if (m_wndEditor) {
        // The box is emptied before it is refilled, so its entries follow the order of the groups
        // in the file text. InsertionLineOfGroup relies on the neighbours in this box.
        m_wndEditor->GetTableBox().clear();
        for (const CBrushTableGroup& group : groups)
            m_wndEditor->GetTableBox().addItem(QString::fromStdString(group.m_strName));
    }
    if (!groups.empty())
        ReadBrushtableConfigLine(groups.front().m_strName);
    return count;
}

// False without a file text, which makes SaveBrushFile refuse before it touches a line.
bool CTorvoBrushEditorCtrl::StoreBrushTables()
{
    if (!m_fileText)
        return false;
    m_bValuesUnstored = false;
    return m_fileText->StoreBrushTables();
}

// The sheets show the new table from an empty undo list: the old list's steps belong to the other table.
// A refused table is not selected either, so the sheets never edit a table that is not the active one.
void CTorvoBrushEditorCtrl::ReadBrushtableConfigLine(const std::string& groupName)
{
    // The first table of the group supplies the layout for the whole group: its channel count,
    // maxima and number of brushes.
    const CBrushTableGroup* group = m_fileText ? m_fileText->FindGroup(groupName) : nullptr;
    const CLomar_BrushDataArray* item =
        group && !group->m_tableNames.empty() ? m_fileText->FindBrushTable(group->m_tableNames.front()) : nullptr;
    // A missing group or table gives 0 channels and fails the range test below, so group is not
    // dereferenced when null. SelectTable stands last in that test because it changes the
    // selection, which must not happen for a refused layout.
    const int channels = item ? item->GetChannelCount() : 0;
    if (channels < 3 || channels > CBrushFileText::kMaxChannels || !m_tables.SelectTable(group->m_tableNames.front()))
        return;
    const CBrushTable* table = m_tables.GetCurrentTable();
    // The channel count is set first, then ReadChannelMaxima writes the maxima from the table's
    // configuration line straight into the file text's own array.
    m_fileText->SetChannelCount(channels);
    CBrushFileText::ReadChannelMaxima(m_fileText->GetConfigLine(*table->GetItem()), m_fileText->GetChannelMaxima());
    m_fileText->SetActiveGroup(groupName);
    if (!m_wndEditor)
        return;
    m_wndEditor->SetChannelMaxima(m_fileText->GetChannelMaxima());
    // One more than the channels, 4 for a table with three, which agrees with the comment heading
    // that GetHeadingsForChannels appends.
    m_wndEditor->Configure(channels + 1, table->GetItem()->GetElementCount());
    m_wndEditor->GetGridPane().Refresh();
    m_wndEditor->GetGridPane().EmptyUndoHistory();
    m_wndEditor->GetGridPane().NotifyChange();
}

std::string CTorvoBrushEditorCtrl::GetGroupOfTable(const std::string& tableName) const
{
    if (!m_fileText)
        return {};
    // The comparison is exact, including case. The empty answer for an unknown table is what
    // SetActiveBrushTable uses to recognise a group name.
    for (const CBrushTableGroup& group : m_fileText->GetGroups())
        if (std::find(group.m_tableNames.begin(), group.m_tableNames.end(), tableName) != group.m_tableNames.end())
            return group.m_strName;
    return {};
}

// A table with the wanted applicator number wins in whichever group it stands. Failing that, the
// first table of the active group is returned, which the loop remembers in passing, and an empty
// name if there is none.
std::string CTorvoBrushEditorCtrl::GetTableForApplicator(int applicator) const
{
    std::string result;
    if (!m_fileText)
        return result;
    for (const CBrushTableGroup& group : m_fileText->GetGroups())
        for (const std::string& tableName : group.m_tableNames) {
            if (group.m_strName == m_fileText->GetActiveGroup() && result.empty())
                result = group.m_tableNames.front();
            if (CBrushFileText::GetApplicatorNumber(tableName) == applicator)
                return tableName;
        }
    return result;
}

// Looks for a free name by counting up the applicator in an existing one. With SprayA1 and SprayA2
// declared, the pattern is "SprayA%1" and the proposal SprayA3.
std::string CTorvoBrushEditorCtrl::ProposeTableName() const
{
    for (int applicator = 1; applicator <= 4; ++applicator) {
        const QString marker = QString("A%1").arg(applicator);
        const QString name = QString::fromStdString(GetTableForApplicator(applicator));
        // The marker has to occur exactly once, or it would be unclear which place to count up.
        // The empty name that comes back without a file text is skipped here too, so m_fileText
        // can be used below.
        if (name.count(marker) != 1)
            continue;
        const QString pattern = QString(name).replace(marker, "A%1");
        // A name declared as anything else would be refused when confirmed. Every name taken is a declaration
        // of the file, so the search ends within one more than their number.
        for (int number = 1;; ++number) {
            const std::string proposal = pattern.arg(number).toStdString();
            if (!m_fileText->HasDeclaration(proposal))
                return proposal;
        }
    }
    // No name had a usable marker, so the active table's own name is offered, and the user has to
    // change it before ConfigureNewTable accepts it.
    return GetActiveTableName();
}

// Empty while no table is selected; WriteBrushValues and ConfigureNewTable compare this name with
// others and need no null test.
std::string CTorvoBrushEditorCtrl::GetActiveTableName() const
{
    const CBrushTable* table = m_tables.GetCurrentTable();
    return table && table->GetItem() ? table->GetItem()->GetName() : std::string();
}

void CTorvoBrushEditorCtrl::OnTableBoxChoice(const QString& groupName)
{
    Guarded([this, &groupName] {
        // The old table's values go into the text before the other table takes its place in the
        // grid.
        StoreBrushTables();
        ReadBrushtableConfigLine(groupName.toStdString());
    });
}

// Null if the object cannot be created; ResetEditor and OpenBrushFile both test for that.
com::ComPtr<ITorvoEditorSimulator> CTorvoBrushEditorCtrl::CreateLineEditor()
{
    com::ComPtr<ITorvoEditorSimulator> lineEditor;
    com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, lineEditor);
    return lineEditor;
}

// The tables point into the parser's model, so they go before it; the sheets' undo steps belong to them.
void CTorvoBrushEditorCtrl::ResetEditor(com::ComPtr<ITorvoEditorSimulator> lineEditor)
{
    m_tables.RemoveAll();
    m_fileText.reset();
    m_parser.reset();
    // A line editor handed in already holds the opened file; without one a new object is created.
    m_pEditorSimulator = lineEditor ? std::move(lineEditor) : CreateLineEditor();
    m_strFileName.clear();
    m_bValuesUnstored = false;
    // The box is left empty here, since LoadTablesOfText fills it for an opened text.
    if (m_wndEditor) {
        m_wndEditor->GetTableBox().clear();
        m_wndEditor->GetGridPane().EmptyUndoHistory();
        m_wndEditor->GetGridPane().Refresh();
    }
    // Without a line editor the parser and file text stay null, the state that the tests of
    // m_fileText elsewhere are there for.
    if (!m_pEditorSimulator)
        return;
    m_parser = std::make_unique<CBrushProgramParser>(m_pEditorSimulator.get());
    m_fileText = std::make_unique<CBrushFileText>(*m_parser, m_tables);
    m_fileText->LoadTables();
}

// The file is read into a line editor of its own first, so a file that cannot be read leaves the control
// and its text as they were.
LONG CTorvoBrushEditorCtrl::OpenBrushFile(const std::u16string& fileName)
{
    if (!m_bEnabled)
        return resultRefused;
    // An empty name starts a new text. The file name stays empty after the reset, so the next Save
    // asks for one.
    if (fileName.empty()) {
        ResetEditor();
        LogAction(u"Create new file", u"");
        LoadTablesOfText();
        ShowOpenedText();
        return resultDone;
    }
    const std::filesystem::path path = platform::CodePage::utf16ToUtf8(fileName);
    std::error_code error;
    // The overload with an error code does not throw, and a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, error))
        return resultRefused;
    // The size is tested before anything is read. On an error file_size returns the largest value
    // of its type, so a file whose size cannot be found is turned away here as well.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > kMaxFileBytes) {
        ShowError("The file is not a valid brushfile.", MB_ICONEXCLAMATION);
        return resultRefused;
    }
    com::ComPtr<ITorvoEditorSimulator> lineEditor = CreateLineEditor();
    // Compared with S_OK and not through SUCCEEDED, so a success code with another meaning is
    // refused too.
    if (!lineEditor || lineEditor->OpenFile(BSTR(fileName)) != S_OK)
        return resultRefused;
    ResetEditor(std::move(lineEditor));
    // Set after ResetEditor, which clears the name, and before LogAction, which records it.
    m_strFileName = fileName;
    LogAction(u"Open file", u"");
    // The new text is already in place at this point: a readable file without tables answers
    // refused, but the control now holds its text and name.
    if (LoadTablesOfText() == 0) {
        ShowError("The file is not a valid brushfile.", MB_ICONEXCLAMATION);
        return resultRefused;
    }
    ShowOpenedText();
    return resultDone;
}

void CTorvoBrushEditorCtrl::ShowOpenedText()
{
    LONG readOnly = 0;
    com::ComError::check(LineEditor().get_ReadOnly(&readOnly));
    if (m_wndEditor) {
        CBrushGridPane& pane = m_wndEditor->GetGridPane();
        pane.Refresh();
        // The grid takes the read-only state from the line editor, so both agree from the start.
        pane.SetReadOnly(readOnly != 0);
        // A step left in the undo list would make CanUndoInGrid, and with it the modified state,
        // true for a text nobody has edited.
        pane.EmptyUndoHistory();
        pane.NotifyChange();
    }
}

// The name is asked for before the module takes its title, so a cancelled dialog changes no line; a save that
// fails logs nothing and leaves the file name, the module's name line and the modified state as they were.
LONG CTorvoBrushEditorCtrl::SaveBrushFile(std::u16string fileName)
{
    // A text without lines is not saved, and no dialog is shown for it.
    if (!m_bEnabled || GetLineCount() == 0)
        return resultRefused;
    if (fileName.empty()) {
        platform::FileDialogRequest request;
        request.filter = "Lomar Files (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||";
        request.defaultExtension = "prg";
        request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        const std::optional<std::string> chosen = platform::PromptService::current().saveFileDialog(request);
        if (!chosen || chosen->empty())
            return resultRefused;
        // fileName is this method's own copy, so m_strFileName keeps the old name until the save
        // has succeeded.
        fileName = platform::CodePage::utf8ToUtf16(*chosen);
    }
    // Brings the grid's values into the lines, which are what SaveAs writes.
    if (!StoreBrushTables())
        return resultRefused;
    // The replaced lines come back with their old text, so that a failed save can put them back.
    const std::vector<std::pair<int, std::u16string>> replaced =
        ReplaceFileNamePlaceholder(kvtext::ModuleName::FromFileTitle(GetFileTitleFromPath(fileName)));
    // Collected before ReloadTables reads the tables anew, because the comparison needs the
    // working and original values of this session. The entries are logged after SaveAs, once the
    // changes are in the file.
    const std::vector<std::u16string> changes = CollectBrushChanges();
    if (LineEditor().SaveAs(BSTR(fileName)) != S_OK) {
        for (const auto& [line, text] : replaced)
            LineEditor().SetLine(line, BSTR(text));
        NoteModifiedState();
        return resultRefused;
    }
    // Taken over before logging, so that the entries carry the new name after a save under another
    // one.
    m_strFileName = fileName;
    for (const std::u16string& change : changes)
        LogAction(u"Changes", change);
    LogAction(u"Save file", u"");
    ReloadTables();
    if (m_wndEditor)
        m_wndEditor->ApplyHeadings();
    // Comes last: reloading has cleared m_bValuesUnstored, so the host hears the state as it is
    // after the save.
    UpdateModifiedState();
    return resultDone;
}

int CTorvoBrushEditorCtrl::GetLineCount() const
{
    int count = 0;
    com::ComError::check(LineEditor().GetNumberOfLines(&count));
    return count;
}

// Takes what follows the last slash and removes ".prg" in lower case wherever it stands:
// "/work/Door.prg" gives "Door", while "/work/Door.mod" gives "Door.mod". After an erasure the
// search goes on at the same place, so a doubled ending goes too.
std::u16string CTorvoBrushEditorCtrl::GetFileTitleFromPath(const std::u16string& path)
{
    const std::size_t slash = path.rfind(u'/');
    std::u16string title = slash == std::u16string::npos ? path : path.substr(slash + 1);
    for (std::size_t found = title.find(u".prg"); found != std::u16string::npos; found = title.find(u".prg", found))
        title.erase(found, 4);
    return title;
}

std::vector<std::pair<int, std::u16string>>
CTorvoBrushEditorCtrl::ReplaceFileNamePlaceholder(const std::u16string& title)
{
    static const std::u16string placeholder = u"%Filename%";
    // Pairs of line number and old text, in the order of the lines; lines without the placeholder
    // are neither written nor listed.
    std::vector<std::pair<int, std::u16string>> replaced;
    const int count = GetLineCount();
    for (int line = 0; line < count; ++line) {
        BSTR text;
        com::ComError::check(LineEditor().GetLine(line, &text));
        std::u16string changed(text.view());
        // The search continues behind the inserted title, so a title that itself contains the
        // placeholder cannot keep the loop going.
        for (std::size_t found = changed.find(placeholder); found != std::u16string::npos;
             found = changed.find(placeholder, found + title.size()))
            changed.replace(found, placeholder.size(), title);
        if (changed == text.view())
            continue;
        replaced.emplace_back(line, std::u16string(text.view()));
        com::ComError::check(LineEditor().SetLine(line, BSTR(changed)));
    }
    return replaced;
}

// Builds one entry for each cell whose working text differs from the original, such as "SprayA1:
// Brush 2 Atom from 10 to 12". Without a change log there is nobody to read them, so the
// comparison is skipped.
std::vector<std::u16string> CTorvoBrushEditorCtrl::CollectBrushChanges()
{
    std::vector<std::u16string> changes;
    if (!m_pVynChangeLog)
        return changes;
    // Five channels give six headings, which the columns 0 to 5 below index.
    const QStringList headings = QString::fromStdU16String(GetHeadingsForChannels(5)).split('|');
    const CBrushTableSet::TableList& working = m_tables.GetWorkingTables();
    const CBrushTableSet::TableList& originals = m_tables.GetOriginalTables();
    const auto shown = [](const std::string& text) { return text.empty() ? QString("\"\"") : QString::fromStdString(text); };
    // Working and original tables are paired by position, so both lists must keep the same order;
    // the loop stops at the end of the shorter one.
    for (std::size_t index = 0; index < working.size() && index < originals.size(); ++index) {
        const CBrushTable* table = working[index].get();
        // A table without an item counts 0 brushes, so the loop body can use the item's name
        // without a test.
        const int brushes = table->GetItem() ? table->GetItem()->GetRecordCount() : 0;
        for (int brush = 1; brush <= brushes; ++brush)
            for (int column = 0; column <= 5; ++column) {
                const std::string now = CBrushTableSet::GetItemText(table, brush, column);
                const std::string before = CBrushTableSet::GetItemText(originals[index].get(), brush, column);
                if (now == before)
                    continue;
                changes.push_back(QString("%1: Brush %2 %3 from %4 to %5")
                                      .arg(QString::fromStdString(table->GetItem()->GetName()))
                                      .arg(brush)
                                      .arg(headings.value(column), shown(before), shown(now))
                                      .toStdU16String());
            }
    }
    return changes;
}

// An entry the audit trail cannot take does not undo the action it records.
void CTorvoBrushEditorCtrl::LogAction(const std::u16string& action, const std::u16string& message)
{
    if (m_pVynChangeLog)
        m_pVynChangeLog->Log(BSTR(u"UNKNOWN"), BSTR(u"BrushEditor"), BSTR(m_strFileName), BSTR(action), BSTR(message));
}

// The text is the English source that is looked up in the translation, as is the title, so a new
// message needs its entry there under the same wording.
void CTorvoBrushEditorCtrl::ShowError(const char* text, UINT icon) const
{
    platform::PromptService::current().messageBox(
        platform::CodePage::utf16ToUtf8(CTorvoBrushEditorApp::Text(text)),
        platform::CodePage::utf16ToUtf8(CTorvoBrushEditorApp::Text("Error")), MB_OK | icon);
}

// Expects a file text. Both callers have made sure of it: SaveBrushFile through StoreBrushTables,
// GenerateBrushProgram through the test in ConfigureNewTable.
void CTorvoBrushEditorCtrl::ReloadTables()
{
    m_fileText->LoadTables();
    m_bValuesUnstored = false;
    ReadBrushtableConfigLine(m_fileText->GetActiveGroup());
}

LONG CTorvoBrushEditorCtrl::ConfigureNewTable()
{
    if (!m_bEnabled || !m_fileText)
        return resultRefused;
    CDlgConfigureBrushtable dialog(m_wndControl);
    const std::string activeGroup = m_fileText->GetActiveGroup();
    const std::string activeTable = GetActiveTableName();
    dialog.m_strName = QString::fromStdString(ProposeTableName());
    // The alias is the group's name and is shown if it differs from the table's name. Left empty,
    // it makes the new table a group of its own further down.
    dialog.m_strAlias = activeGroup != activeTable ? QString::fromStdString(activeGroup) : QString();
    // The shown table's layout is the starting point; without a window the dialog starts with 3
    // channels and 10 brushes.
    dialog.m_nChannels = m_wndEditor ? m_wndEditor->GetChannelCount() : 3;
    dialog.m_nBrushes = m_wndEditor ? m_wndEditor->GetBrushCount() : 10;
    for (int channel = 0; channel < CBrushFileText::kMaxChannels; ++channel)
        dialog.m_maxima[channel] = m_fileText->GetChannelMaxima()[channel];
    for (const CBrushTableGroup& group : m_fileText->GetGroups())
        dialog.m_aliases << QString::fromStdString(group.m_strName);
    if (dialog.DoModal() != QDialog::Accepted)
        return resultRefused;
    const std::string tableName = dialog.m_strName.toStdString();
    // Tested after the dialog, since the user may have typed a name that is already declared;
    // nothing has been written up to here.
    if (m_fileText->HasDeclaration(tableName)) {
        ShowError("Can't reconfigure existing brushtable.", MB_ICONERROR);
        return resultRefused;
    }
    const std::string groupName = dialog.m_strAlias.isEmpty() ? tableName : dialog.m_strAlias.toStdString();
    GenerateBrushProgram(tableName, groupName, dialog);
    if (m_wndEditor) {
        m_wndEditor->RedrawChart();
        m_wndEditor->GetGridPane().Refresh();
        // The undo steps recorded before the new table went in do not fit the reloaded sheet.
        m_wndEditor->GetGridPane().EmptyUndoHistory();
    }
    return resultDone;
}

// A group already in the table box (its case ignored) takes the table under the box's spelling.
void CTorvoBrushEditorCtrl::GenerateBrushProgram(const std::string& tableName, const std::string& groupName,
                                                 const CDlgConfigureBrushtable& layout)
{
    std::string group = groupName;
    int boxEntry = -1;
    if (m_wndEditor) {
        QComboBox& box = m_wndEditor->GetTableBox();
        boxEntry = box.findText(QString::fromStdString(groupName), Qt::MatchFixedString);
        if (boxEntry < 0) {
            box.addItem(QString::fromStdString(groupName));
            // addItem appends, so the new group's entry is the last one and the group before it is
            // its neighbour for the insertion line.
            boxEntry = box.count() - 1;
        } else {
            group = box.itemText(boxEntry).toStdString();
        }
        box.setCurrentIndex(boxEntry);
    } else {
        const std::vector<CBrushTableGroup>& groups = m_fileText->GetGroups();
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&](const CBrushTableGroup& known) { return known.m_strName == groupName; });
        // An unknown group gives the index just past the last one, the same place an entry
        // appended to the box would have.
        boxEntry = static_cast<int>(found - groups.begin());
    }
    CBrushFileText::ChannelMaxima maxima{};
    std::copy(layout.m_maxima.begin(), layout.m_maxima.end(), maxima.begin());
    // In an empty text there is nothing to insert beside, so the layout is set and a whole program
    // is generated around the table.
    if (GetLineCount() == 0) {
        m_fileText->SetChannelCount(layout.m_nChannels);
        m_fileText->GetChannelMaxima() = maxima;
        m_fileText->SetActiveGroup(group);
        m_tables.SelectTable({});
        if (!m_fileText->GenerateBrushProgram(tableName, layout.m_nBrushes))
            com::ComError::check(E_FAIL);
    } else {
        // Grid values are stored while the line numbers still fit; the insertions below shift the
        // lines, and ReloadTables reads the positions again.
        StoreBrushTables();
        // Found out before anything is inserted, as is the line, because both describe the text as
        // it stands now.
        const bool existing = m_fileText->FindGroup(group) != nullptr;
        const int line = InsertionLineOfGroup(tableName, group, boxEntry);
        int brushes = layout.m_nBrushes;
        if (existing) {
            // A table that joins an existing group takes that group's channels, maxima and number
            // of brushes, and the dialog's layout does not count. A new group takes them from the
            // dialog.
            ReadBrushtableConfigLine(group);
            brushes = m_tables.GetCurrentTable() ? m_tables.GetCurrentTable()->GetItem()->GetRecordCount() : brushes;
        } else {
            m_fileText->SetChannelCount(layout.m_nChannels);
            m_fileText->GetChannelMaxima() = maxima;
            m_tables.SelectTable({});
        }
        m_fileText->SetActiveGroup(group);
        const std::string configLine = m_fileText->WriteBrushtableConfigLine(group);
        const std::string declaration =
            m_fileText->WriteBrushdataDeclaration(tableName, brushes, m_fileText->GetChannelCount(), !existing);
        const int count = GetLineCount();
        if (line < count) {
            com::ComError::check(LineEditor().InsertLine(line, BSTR(platform::CodePage::ansiToUtf16(declaration))));
            com::ComError::check(LineEditor().InsertLine(line, BSTR(platform::CodePage::ansiToUtf16(configLine))));
        } else {
            com::ComError::check(LineEditor().AddLine(BSTR(platform::CodePage::ansiToUtf16(configLine))));
            com::ComError::check(LineEditor().AddLine(BSTR(platform::CodePage::ansiToUtf16(declaration))));
        }
        InsertUseBrushTab(tableName, line);
    }
    // Until this point the file text still describes the lines before the insertion, and
    // InsertUseBrushTab counts on that.
    ReloadTables();
    if (m_wndEditor)
        m_wndEditor->GetGridPane().NotifyChange();
}

// The line before which the new table's configuration line goes: among its group's tables by name order,
// else after the tables of the group before it in the box; a text without tables takes it after its first
// MODULE line, or at its top.
int CTorvoBrushEditorCtrl::InsertionLineOfGroup(const std::string& tableName, const std::string& groupName,
                                               int boxEntry)
{
    const auto lineOf = [this](const std::string& name) {
        const CLomar_BrushDataArray* item = m_fileText->FindBrushTable(name);
        return item ? item->GetLine() : -1;
    };
    if (const CBrushTableGroup* group = m_fileText->FindGroup(groupName)) {
        const std::vector<std::string>& names = group->m_tableNames;
        // lower_bound needs the names in ascending order, and compares them as text: A10 comes
        // before A2.
        const auto following = std::lower_bound(names.begin(), names.end(), tableName);
        if (following != names.end())
            return std::max(lineOf(*following) - 1, 0);
        return lineOf(names.back()) + 1;
    }
    const std::vector<CBrushTableGroup>& groups = m_fileText->GetGroups();
    // Finds the group of a box entry, or by index without a window. An entry outside the range or
    // one whose group is not in the text gives null, and the next rule is tried.
    const auto groupAt = [&](int entry) -> const CBrushTableGroup* {
        if (m_wndEditor) {
            const QString name = m_wndEditor->GetTableBox().itemText(entry);
            return name.isEmpty() ? nullptr : m_fileText->FindGroup(name.toStdString());
        }
        return entry >= 0 && entry < static_cast<int>(groups.size()) ? &groups[entry] : nullptr;
    };
    if (boxEntry > 0)
        if (const CBrushTableGroup* before = groupAt(boxEntry - 1))
            return lineOf(before->m_tableNames.back()) + 1;
    // Reached when the entry before has no tables in the text; the pair then goes above the group
    // that follows.
    if (const CBrushTableGroup* after = groupAt(boxEntry + 1))
        return std::max(lineOf(after->m_tableNames.front()) - 1, 0);
    return m_fileText->GetLineAfterModuleHeader();
}

// After the last UseBrushTab of Main, which moved down by the two lines of the table when they went in above it.
void CTorvoBrushEditorCtrl::InsertUseBrushTab(const std::string& tableName, int insertedAt)
{
    const int applicator = CBrushFileText::GetApplicatorNumber(tableName);
    const int lastUse = m_fileText->GetLastUseBrushTabLineOfMain();
    // Nothing is written for a table without an applicator number or a Main without a UseBrushTab
    // to follow.
    if (applicator < 1 || lastUse < 0)
        return;
    const int line = lastUse + 1 + (insertedAt <= lastUse ? 2 : 0);
    const std::string use = "    UseBrushTab " + tableName + "\\App:=" + std::to_string(applicator) + ";";
    const BSTR text(platform::CodePage::ansiToUtf16(use));
    if (line < GetLineCount())
        com::ComError::check(LineEditor().InsertLine(line, text));
    else
        com::ComError::check(LineEditor().AddLine(text));
}

// The text is no number: nothing is stored, so the line never holds a value the grid did not show.
void CTorvoBrushEditorCtrl::OnCellValueChanged(int brush, int channel, const std::string& text)
{
    if (!m_fileText)
        return;
    // The active group's first table is the one ReadBrushtableConfigLine put into the grid, so the
    // edit lands in the table shown.
    const CBrushTableGroup* group = m_fileText->FindGroup(m_fileText->GetActiveGroup());
    CLomar_BrushDataArray* item =
        group && !group->m_tableNames.empty() ? m_fileText->FindBrushTable(group->m_tableNames.front()) : nullptr;
    CLomarBrushData* record = item ? item->GetElement(brush) : nullptr;
    double value = 0.0;
    // Channels count from 1 here. A missing record, a column beyond the record's channels, such as
    // the comment, and text that is no number all leave the line alone.
    if (!record || channel < 1 || channel > record->GetChannels().GetInt() ||
        !platform::NumberText::parseDouble(text, value))
        return;
    std::array<double, CBrushFileText::kMaxChannels> values{};
    // SetElementValues replaces the whole record, so the other channels are read first and written
    // back unchanged. An edit of brush 3, channel 2 changes values[1] and is stored as element 2.
    for (int index = 0; index < CBrushFileText::kMaxChannels; ++index)
        values[index] = record->GetChannel(index).GetValue();
    values[channel - 1] = value;
    item->SetElementValues(brush - 1, values[0], values[1], values[2], values[3], values[4]);
    // The failure is thrown and not caught here, so the caller has to be ready for a ComError.
    if (!m_fileText->WriteDeclarationLine(*item))
        com::ComError::check(E_FAIL);
}

HRESULT CTorvoBrushEditorCtrl::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_TorvoBrushEditor;
    return S_OK;
}

// Undoes an earlier headings setting, so a control initialised again starts like a new one.
HRESULT CTorvoBrushEditorCtrl::InitNew()
{
    m_strBrushHeadings = CTorvoBrushEditorApp::Text(defaultHeadings);
    return S_OK;
}

// A bag without the property keeps the default headings, as a new control has them.
HRESULT CTorvoBrushEditorCtrl::Load(IPropertyBag* bag)
{
    if (!bag)
        return E_POINTER;
    // The variant starts as a string because a property bag reads the wanted type from it.
    VARIANT headings = VARIANT(BSTR(u""));
    if (SUCCEEDED(bag->Read(headingsProperty, &headings)))
        m_strBrushHeadings = headings.bstrVal().view();
    else
        m_strBrushHeadings = CTorvoBrushEditorApp::Text(defaultHeadings);
    return S_OK;
}

HRESULT CTorvoBrushEditorCtrl::Save(IPropertyBag* bag, BOOL, BOOL)
{
    if (!bag)
        return E_POINTER;
    // The version goes first and the headings follow if it was written; the first failure is
    // returned. The two flags have no names because both properties are written in either case.
    HRESULT hr = bag->Write(versionProperty, VARIANT(propertyVersion));
    if (SUCCEEDED(hr))
        hr = bag->Write(headingsProperty, VARIANT(BSTR(m_strBrushHeadings)));
    return hr;
}

} // namespace torvobrush
