#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrush.h"
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrushValues.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomarBrushData.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptService.h"

#include <QComboBox>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace torvobrush {

using namespace TORVOBRUSHEDITORLib;

namespace {

constexpr const char* defaultHeadings = "Fluid|Atom|Shape|HV|Rotation|Comment";
constexpr const char16_t* headingsProperty = u"strBrushHeadings";
constexpr const char16_t* versionProperty = u"_Version";

HRESULT Answer(LONG* pResult, LONG result)
{
    if (!pResult)
        return E_POINTER;
    *pResult = result;
    return S_OK;
}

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

CTorvoBrushEditorCtrl::CTorvoBrushEditorCtrl()
    : ConnectionPointContainerImpl({DIID__DTorvoBrushEditorEvents}),
      m_strBrushHeadings(CTorvoBrushEditorApp::Text(defaultHeadings))
{
}

std::span<const com::InterfaceEntry> CTorvoBrushEditorCtrl::interfaceMap()
{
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
    com::InstanceCreation::create(u"VynChangeLog.ChangeLog", m_pVynChangeLog);
    com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, m_pEditorSimulator);
    if (m_pEditorSimulator) {
        m_parser = std::make_unique<CBrushProgramParser>(m_pEditorSimulator.get());
        m_fileText = std::make_unique<CBrushFileText>(*m_parser, m_tables);
    }
    m_bEnabled = 1;
    return S_OK;
}

void CTorvoBrushEditorCtrl::FinalRelease()
{
    if (m_wndEditor)
        m_wndEditor->DetachControl();
    m_tables.RemoveAll();
    m_fileText.reset();
    m_parser.reset();
    m_pEditorSimulator.reset();
    m_pVynChangeLog.reset();
}

ITorvoEditorSimulator& CTorvoBrushEditorCtrl::LineEditor() const
{
    if (!m_pEditorSimulator)
        throw com::ComError(E_POINTER);
    return *m_pEditorSimulator;
}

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
    if (m_wndControl)
        return m_wndControl;
    m_wndControl = new QWidget(parent);
    m_wndControl->setObjectName("TorvoBrushEditor");
    auto* layout = new QVBoxLayout(m_wndControl);
    layout->setContentsMargins(0, 0, 0, 0);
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
    m_strBrushHeadings = strHeadings.view();
    if (m_bEnabled && m_wndEditor && m_wndEditor->GetGridPane().GetColumnCount() > 0)
        m_wndEditor->ApplyHeadings();
    return S_OK;
}

HRESULT CTorvoBrushEditorCtrl::Open(const BSTR&, LONG* pResult)
{
    return Answer(pResult, resultRefused);
}

HRESULT CTorvoBrushEditorCtrl::Save(LONG* pResult)
{
    return Answer(pResult, resultRefused);
}

HRESULT CTorvoBrushEditorCtrl::SaveAs(const BSTR&, LONG* pResult)
{
    return Answer(pResult, resultRefused);
}

HRESULT CTorvoBrushEditorCtrl::ConfigureBrushtable(LONG* pResult)
{
    return Answer(pResult, resultRefused);
}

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
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.CopyOrCut(false); });
}

HRESULT CTorvoBrushEditorCtrl::Paste(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.Paste(); });
}

HRESULT CTorvoBrushEditorCtrl::Cut(LONG* pResult)
{
    return SheetCommand(pResult, [](CBrushGridPane& pane) { pane.CopyOrCut(true); });
}

HRESULT CTorvoBrushEditorCtrl::IsModified(LONG* pResult)
{
    if (!pResult)
        return E_POINTER;
    return Guarded([&] {
        short modified = 0;
        com::ComError::check(LineEditor().IsModified(&modified));
        *pResult = modified != 0 || CanUndoInGrid() || m_bValuesUnstored ? 1 : 0;
    });
}

HRESULT CTorvoBrushEditorCtrl::SetReadOnly(SHORT bReadOnly)
{
    if (!m_bEnabled)
        return S_OK;
    return Guarded([&] {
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
        com::ComError::check(LineEditor().get_ReadOnly(&readOnly));
        *pReadOnly = static_cast<SHORT>(readOnly & 0xFFFF);
    });
}

HRESULT CTorvoBrushEditorCtrl::EditBrushValues(SHORT nBrush, SHORT nApplicator)
{
    if (!m_bEnabled || !m_fileText)
        return S_OK;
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
        for (int channel = 0; channel < static_cast<int>(values.size()); ++channel)
            if (values[channel] != m_tables.GetCurrentValue(brush, channel)) {
                m_bValuesUnstored = true;
                m_wndEditor->SetChannelValue(brush, channel, values[channel]);
            }
        return;
    }
    CLomar_BrushDataArray* table = m_fileText->FindBrushTable(tableName);
    std::array<double, CBrushFileText::kMaxChannels> all{};
    std::copy(values.begin(), values.end(), all.begin());
    table->SetElementValues(brush - 1, all[0], all[1], all[2], all[3], all[4]);
    if (!m_fileText->WriteDeclarationLine(*table))
        com::ComError::check(E_FAIL);
}

HRESULT CTorvoBrushEditorCtrl::GetBrushValues(SHORT nBrush, SHORT nApplicator, BSTR* pValues)
{
    if (!m_bEnabled)
        return Answer(pValues, u"control disabled");
    CLomar_BrushDataArray* table = m_fileText ? m_fileText->FindBrushTable(GetTableForApplicator(nApplicator)) : nullptr;
    CLomarBrushData* record = table ? table->GetElement(nBrush) : nullptr;
    if (record) {
        const std::string text = record->Format();
        return Answer(pValues, platform::CodePage::utf8ToUtf16(text.substr(1, text.size() - 2)));
    }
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
    const std::string name = strBrushTable.toUtf8();
    std::string group = GetGroupOfTable(name);
    if (group.empty())
        group = name;
    ReadBrushtableConfigLine(group);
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

// An empty sheet prints nothing.
HRESULT CTorvoBrushEditorCtrl::Print(LONG* pResult)
{
    return Answer(pResult, resultRefused);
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
        if (FAILED(com::InstanceCreation::create(u"TorvoTools.AboutDlg", about)) ||
            FAILED(com::InstanceCreation::create(u"TorvoTools.FileInfo", fileInfo))) {
            ShowToolsNotRegistered();
            return;
        }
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
    return S_OK;
}

void CTorvoBrushEditorCtrl::UpdateModifiedState()
{
    short modified = 0;
    com::ComError::check(LineEditor().IsModified(&modified));
    if (CanUndoInGrid() || m_bValuesUnstored)
        modified = 1;
    if (static_cast<SHORT>(modified) == static_cast<SHORT>(m_nLastModified))
        return;
    m_nLastModified = modified;
    DISPPARAMS noArguments{};
    connectionPoint(DIID__DTorvoBrushEditorEvents)
        .fireInvoke(DISPID_ModifiedStateChanged, noArguments, com::FiringPolicy::continuePastFailures);
}

void CTorvoBrushEditorCtrl::NoteModifiedState()
{
    Guarded([this] { UpdateModifiedState(); });
}

void CTorvoBrushEditorCtrl::FireUndoStateChanged()
{
    DISPPARAMS noArguments{};
    connectionPoint(DIID__DTorvoBrushEditorEvents)
        .fireInvoke(DISPID_UndoStateChanged, noArguments, com::FiringPolicy::continuePastFailures);
}

std::u16string CTorvoBrushEditorCtrl::GetHeadingsForChannels(int channels)
{
    if (m_strBrushHeadings.empty())
        m_strBrushHeadings = CTorvoBrushEditorApp::Text(defaultHeadings);
    const QStringList split = QString::fromStdU16String(m_strBrushHeadings).split('|');
    QStringList fields;
    for (int index = 0; index < 6; ++index)
        fields << (index < split.size() ? split[index].trimmed() : QString());
    if (channels < 3 || channels > 5)
        return m_strBrushHeadings;
    const int filled = static_cast<int>(std::count_if(fields.begin(), fields.end(),
                                                      [](const QString& field) { return !field.isEmpty(); }));
    const QString comment = channels < filled ? fields[std::max(filled - 1, 0)] : fields[channels];
    QStringList result = fields.mid(0, channels);
    result << comment;
    return result.join('|').toStdU16String();
}

int CTorvoBrushEditorCtrl::LoadTablesOfText()
{
    if (!m_fileText)
        return 0;
    const int count = m_fileText->LoadTables();
    m_bValuesUnstored = false;
    const std::vector<CBrushTableGroup>& groups = m_fileText->GetGroups();
    if (m_wndEditor) {
        m_wndEditor->GetTableBox().clear();
        for (const CBrushTableGroup& group : groups)
            m_wndEditor->GetTableBox().addItem(QString::fromStdString(group.m_strName));
    }
    if (!groups.empty())
        ReadBrushtableConfigLine(groups.front().m_strName);
    return count;
}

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
    const CBrushTableGroup* group = m_fileText ? m_fileText->FindGroup(groupName) : nullptr;
    const CLomar_BrushDataArray* item =
        group && !group->m_tableNames.empty() ? m_fileText->FindBrushTable(group->m_tableNames.front()) : nullptr;
    const int channels = item ? item->GetChannelCount() : 0;
    if (channels < 3 || channels > CBrushFileText::kMaxChannels || !m_tables.SelectTable(group->m_tableNames.front()))
        return;
    const CBrushTable* table = m_tables.GetCurrentTable();
    m_fileText->SetChannelCount(channels);
    CBrushFileText::ReadChannelMaxima(m_fileText->GetConfigLine(*table->GetItem()), m_fileText->GetChannelMaxima());
    m_fileText->SetActiveGroup(groupName);
    if (!m_wndEditor)
        return;
    m_wndEditor->SetChannelMaxima(m_fileText->GetChannelMaxima());
    m_wndEditor->Configure(channels + 1, table->GetItem()->GetElementCount());
    m_wndEditor->GetGridPane().Refresh();
    m_wndEditor->GetGridPane().EmptyUndoHistory();
    m_wndEditor->GetGridPane().NotifyChange();
}

std::string CTorvoBrushEditorCtrl::GetGroupOfTable(const std::string& tableName) const
{
    if (!m_fileText)
        return {};
    for (const CBrushTableGroup& group : m_fileText->GetGroups())
        if (std::find(group.m_tableNames.begin(), group.m_tableNames.end(), tableName) != group.m_tableNames.end())
            return group.m_strName;
    return {};
}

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

std::string CTorvoBrushEditorCtrl::ProposeTableName() const
{
    for (int applicator = 1; applicator <= 4; ++applicator) {
        const QString marker = QString("A%1").arg(applicator);
        const QString name = QString::fromStdString(GetTableForApplicator(applicator));
        if (name.count(marker) != 1)
            continue;
        const QString pattern = QString(name).replace(marker, "A%1");
        // Every name taken is a table of the file, so the search ends within one more than their number.
        for (int number = 1;; ++number) {
            const std::string proposal = pattern.arg(number).toStdString();
            if (!m_fileText->FindBrushTable(proposal))
                return proposal;
        }
    }
    return GetActiveTableName();
}

std::string CTorvoBrushEditorCtrl::GetActiveTableName() const
{
    const CBrushTable* table = m_tables.GetCurrentTable();
    return table && table->GetItem() ? table->GetItem()->GetName() : std::string();
}

void CTorvoBrushEditorCtrl::OnTableBoxChoice(const QString& groupName)
{
    Guarded([this, &groupName] {
        StoreBrushTables();
        ReadBrushtableConfigLine(groupName.toStdString());
    });
}

HRESULT CTorvoBrushEditorCtrl::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_TorvoBrushEditor;
    return S_OK;
}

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
    HRESULT hr = bag->Write(versionProperty, VARIANT(propertyVersion));
    if (SUCCEEDED(hr))
        hr = bag->Write(headingsProperty, VARIANT(BSTR(m_strBrushHeadings)));
    return hr;
}

} // namespace torvobrush
