#pragma once
// The brush editor control: the host edits a brush file through it. It keeps the file's text in the
// undoable line editor and shows its tables in the editor window; the host calls its dispatch members,
// sinks its two events, keeps its one property (strBrushHeadings) and places its window. Opening, creating
// and saving files and every saved change of a value or comment go to the audit trail.

#include "Components/Controls/TorvoBrushEditor/TorvoBrushEditorInterfaces.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushFileText.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/PersistPropertyBag.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace torvobrush {

class CBrushEditorWnd;
class CBrushGridPane;
class CDlgConfigureBrushtable;
class CLomarBrushData;

using TORVOBRUSHEDITORLib::_DTorvoBrushEditor;
using TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

class CTorvoBrushEditorCtrl : public com::ObjectRoot,
                              public com::DispatchImpl<CTorvoBrushEditorCtrl, _DTorvoBrushEditor>,
                              public com::ConnectionPointContainerImpl,
                              public IPersistPropertyBag,
                              public IControlWidget {
public:
    // The version of the persisted properties, 1.0, as the host's bag keeps it.
    static constexpr LONG propertyVersion = 0x00010000;
    // A brush file holds a few tables of at most 64 brushes; anything far larger is no brush file.
    static constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

    CTorvoBrushEditorCtrl();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTorvoBrushEditorCtrl>;
    static std::span<const Member> dispatchMembers();

    // Creates the change log and the line editor; a failure of either is silent here.
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_strBrushHeadings(BSTR* pHeadings) override;
    HRESULT put_strBrushHeadings(const BSTR& strHeadings) override;
    HRESULT Open(const BSTR& strFileName, LONG* pResult) override;
    HRESULT Save(LONG* pResult) override;
    HRESULT SaveAs(const BSTR& strFileName, LONG* pResult) override;
    HRESULT ConfigureBrushtable(LONG* pResult) override;
    HRESULT CanUndo(LONG* pResult) override;
    HRESULT CanRedo(LONG* pResult) override;
    HRESULT Undo(LONG* pResult) override;
    HRESULT Redo(LONG* pResult) override;
    HRESULT OffsetSelection(LONG* pResult) override;
    HRESULT Copy(LONG* pResult) override;
    HRESULT Paste(LONG* pResult) override;
    HRESULT Cut(LONG* pResult) override;
    HRESULT IsModified(LONG* pResult) override;
    HRESULT SetReadOnly(SHORT bReadOnly) override;
    HRESULT GetReadOnly(SHORT* pReadOnly) override;
    HRESULT EditBrushValues(SHORT nBrush, SHORT nApplicator) override;
    HRESULT GetBrushValues(SHORT nBrush, SHORT nApplicator, BSTR* pValues) override;
    HRESULT SetActiveBrushTable(const BSTR& strBrushTable, LONG* pResult) override;
    HRESULT GetFileName(BSTR* pFileName) override;
    HRESULT Enable(LONG* pResult) override;
    HRESULT Disable(LONG* pResult) override;
    HRESULT IsEnabled(SHORT* pEnabled) override;
    HRESULT Print(LONG* pResult) override;
    HRESULT SelectAll() override;
    HRESULT GetBrushTables(BSTR* pTables) override;
    HRESULT AboutBox() override;
    HRESULT New() override;

    HRESULT GetClassID(CLSID* clsid) override;
    HRESULT InitNew() override;
    HRESULT Load(IPropertyBag* bag) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) override;

    // The control's window holding the editor window; null (no window) without a line editor.
    QWidget* widget(QWidget* parent) override;

    // Fires ModifiedStateChanged when the modified state differs from the one last reported; a COM error
    // exception when the line editor fails or is missing.
    void UpdateModifiedState();

    // As UpdateModifiedState; a failing line editor leaves the state as last reported.
    void NoteModifiedState();
    void FireUndoStateChanged();

    ITorvoEditorSimulator* GetLineEditor() const { return m_pEditorSimulator.get(); }
    // The channel headings of n channels and the comment heading, joined by "|".
    std::u16string GetHeadingsForChannels(int channels);

    // Reads the line editor's text into the table set and activates the first group; the number of tables
    // found.
    int LoadTablesOfText();
    // Shows the group's first table when it is a table of 3 to 5 channels; otherwise nothing changes.
    void ReadBrushtableConfigLine(const std::string& groupName);
    // The first group (in file order) holding that table name; empty when none does.
    std::string GetGroupOfTable(const std::string& tableName) const;
    // The first table of that applicator number, else the active group's first table (empty without one).
    std::string GetTableForApplicator(int applicator) const;
    // The next free name after the applicator tables' pattern, else the active table's name.
    std::string ProposeTableName() const;
    // The user chose a group in the table box: the active group is stored first.
    void OnTableBoxChoice(const QString& groupName);
    // The active group's tables written back into the line editor's text.
    bool StoreBrushTables();
    // A value set in the table sheet (channel 1 to 5, text with a decimal point) written into the active
    // group's first table and its line at once; a text that is no number stores nothing.
    void OnCellValueChanged(int brush, int channel, const std::string& text);
    // The part of a path after its last "/", every ".prg" taken out.
    static std::u16string GetFileTitleFromPath(const std::u16string& path);

private:
    // The line editor; a COM error exception for E_POINTER when there is none.
    ITorvoEditorSimulator& LineEditor() const;
    // Runs a member's work; a COM error exception ends it with its code, as the dispatch call's result.
    static HRESULT Guarded(const std::function<void()>& work);
    void SetEnabled(bool enabled);
    // Runs command on the grid pane when the control is enabled and has its window.
    HRESULT SheetCommand(LONG* pResult, const std::function<void(CBrushGridPane&)>& command);
    HRESULT CopyOrCut(LONG* pResult, bool cut);
    bool CanUndoInGrid() const;
    std::string GetActiveTableName() const;
    // The record's values as the user confirmed them in its "Edit Brush" dialog; empty after Cancel or for a
    // record of other than 3 or 4 channels.
    std::vector<double> AskBrushValues(CLomarBrushData& record, int brush);
    void WriteBrushValues(const std::string& tableName, int brush, const std::vector<double>& values);

    static com::ComPtr<ITorvoEditorSimulator> CreateLineEditor();
    // The empty state with lineEditor (a new one when null) holding the text.
    void ResetEditor(com::ComPtr<ITorvoEditorSimulator> lineEditor = {});
    LONG OpenBrushFile(const std::u16string& fileName);
    LONG SaveBrushFile(std::u16string fileName);
    LONG ConfigureNewTable();
    // The sheets show the opened text from an empty undo list, read-only as the file is.
    void ShowOpenedText();
    // Adds a table of the dialog's layout (or the existing group's) to the text and shows its group.
    void GenerateBrushProgram(const std::string& tableName, const std::string& groupName,
                              const CDlgConfigureBrushtable& layout);
    int InsertionLineOfGroup(const std::string& tableName, const std::string& groupName, int boxEntry);
    void InsertUseBrushTab(const std::string& tableName, int insertedAt);
    // Rebuilds the tables from the text, keeping the table box, and shows the active group again.
    void ReloadTables();
    int GetLineCount() const;
    // Replaces "%Filename%" by title in every line; the lines changed with their old texts.
    std::vector<std::pair<int, std::u16string>> ReplaceFileNamePlaceholder(const std::u16string& title);
    // The changes of the saved tables against their state when loaded, as the audit entries write them.
    std::vector<std::u16string> CollectBrushChanges();
    void LogAction(const std::u16string& action, const std::u16string& message);
    void ShowError(const char* text, UINT icon) const;

    QPointer<QWidget> m_wndControl;
    QPointer<CBrushEditorWnd> m_wndEditor;
    com::ComPtr<ITorvoEditorSimulator> m_pEditorSimulator;
    com::ComPtr<VYNCHANGELOGLib::IChangeLog> m_pVynChangeLog;
    CBrushTableSet m_tables;
    std::unique_ptr<CBrushProgramParser> m_parser;
    std::unique_ptr<CBrushFileText> m_fileText;
    std::u16string m_strFileName;
    LONG m_nLastModified = 0;
    std::u16string m_strBrushHeadings;
    LONG m_bEnabled = 1;
    // Values set on the shown table outside the sheet's undo list and not yet stored into the text.
    bool m_bValuesUnstored = false;
};

} // namespace torvobrush
