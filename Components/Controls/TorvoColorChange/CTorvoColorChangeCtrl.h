#pragma once
// The colour-change control: edits colour-change sequences, routines of SetTMSignal instructions kept as
// program text in an undoable editor simulator and mirrored by the program model it parses, against the
// signal list of a bound I/O configuration. The host drives it through its dispatch interface only and
// places the widget it hands out.

#include "Components/Controls/TorvoColorChange/CDiagramPrintLayout.h"
#include "Components/Controls/TorvoColorChange/CEditorEvents.h"
#include "Components/Controls/TorvoColorChange/CInterlocks.h"
#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"
#include "Components/Controls/TorvoColorChange/CWndToolBar.h"
#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"
#include "Components/Process/TorvoColorChangeConfig/TorvoColorChangeConfigInterfaces.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Ui/IControlWidget.h"
#include "Shared/ColourChangeModel/CLomarParser.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace torvocolorchange {

using TORVOCOLORCHANGECONFIGLib::IColorChangeConfig;
using TORVOCOLORCHANGELib::_DTorvoColorChange;
using TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

class CTorvoColorChangeCtrl : public com::ObjectRoot,
                              public com::DispatchImpl<CTorvoColorChangeCtrl, _DTorvoColorChange>,
                              public com::ConnectionPointContainerImpl,
                              public IControlWidget,
                              public kvcolourchange::CLomarParser {
public:
    static constexpr short minBoxSize = 12;
    static constexpr short maxBoxSize = 50;
    static constexpr short defaultBoxSize = 20;
    static constexpr int maxRoutineNameLength = 16;

    // x to n decimals, halves rounded up (2.25 to 1 decimal is 2.3, -2.25 is -2.2); x itself when x·10^n is no
    // finite number.
    static double RoundTo(double x, int n);

    CTorvoColorChangeCtrl();
    ~CTorvoColorChangeCtrl() override;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTorvoColorChangeCtrl>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    // The control's window; null when it cannot be created (a server it needs is missing).
    QWidget* widget(QWidget* parent) override;

    HRESULT get_nBoxSize(short* pVal) override;
    HRESULT put_nBoxSize(short newVal) override;
    HRESULT get_bPromptForSolvingInterlocks(short* pVal) override;
    HRESULT put_bPromptForSolvingInterlocks(short newVal) override;
    HRESULT New(LONG* result) override;
    HRESULT Open(const BSTR& strFileName, LONG* result) override;
    HRESULT Save(LONG* result) override;
    HRESULT SaveAs(const BSTR& strFileName, LONG* result) override;
    HRESULT PrintText(LONG* result) override;
    HRESULT ConfigureIOList(LONG* result) override;
    HRESULT IsModified(LONG* result) override;
    HRESULT ScaleSequence(LONG* result) override;
    HRESULT Undo(LONG* result) override;
    HRESULT Redo(LONG* result) override;
    HRESULT Copy(LONG* result) override;
    HRESULT Paste(LONG* result) override;
    HRESULT InsertCopiedCells(LONG* result) override;
    HRESULT CanUndoRedo(short* bCanUndo, short* bCanRedo, LONG* result) override;
    HRESULT CanUndo(LONG* result) override;
    HRESULT CanRedo(LONG* result) override;
    HRESULT Delete(LONG* result) override;
    HRESULT DeleteCells(LONG* result) override;
    HRESULT UpdateResources() override;
    HRESULT AssignConfigurationFile(const BSTR& strFile, LONG* result) override;
    HRESULT UpdateConfigFile(LONG* result) override;
    HRESULT GetFileName(BSTR* result) override;
    HRESULT GetReadOnly(short* result) override;
    HRESULT SetReadOnly(short bReadOnly) override;
    HRESULT get_bEnabled(VARIANT_BOOL* pVal) override;
    HRESULT put_bEnabled(VARIANT_BOOL newVal) override;
    HRESULT Print(LONG* result) override;
    HRESULT Clear(LONG* result) override;
    HRESULT AboutBox() override;

    // The parser's line source is the editor simulator's text.
    int GetLineCount() override;
    std::u16string GetLine(int line) override;
    void ShowProgress(int) override {}
    void UpdateViews(int, kvcolourchange::CHint*) override {}
    void NotifyItem(int, int, kvcolourchange::CLomar_Item*, const std::u16string&) override {}
    void EndWaitCursor() override {}
    void BeginWaitCursor() override {}

    // True when a sequence was added; false when the user cancelled.
    bool NewSequence();
    void ReadConfigLine();
    void WriteConfigLine();
    bool HasInterlockConflict(const std::u16string& signal) const { return m_interlocks.HasInterlockConflict(signal); }
    // 0 when the user declined to solve a conflict, else 1.
    int CheckAllInterlocks();
    int SolveInterlocks(const std::u16string& signal);
    // One undo step each.
    void ResolveInterlocks(const std::u16string& signal);
    void NormalizeSequence();
    // One undo step: the wait switch of the current routine's last change, kept as the window's wait state.
    void SetWaitBeforeExit(int bWait);
    void ClearWaitFlag(const std::u16string& routineName);
    void ApplyWaitFlag(const std::u16string& routineName);
    std::u16string GetInterlockListFor(const std::u16string& signal);
    // The wait switch of the shown routine's last change, into the window and the tool bar's check box.
    void ReadWaitState();

    // The chart's edits: one undo step from begin to end; a declined interlock solution takes it back.
    void BeginBlockOperation();
    void EndBlockOperation();
    void TakeBackDeclinedEdit();
    void Reparse();
    // The window's length and columns follow the routine after an edit.
    void UpdateLength();
    bool HasRoutine() const;
    // The value of every row at t (ms); none without a routine, all empty before time 0.
    std::optional<std::vector<std::u16string>> GetValuesAt(CSequenceTimeline::Milliseconds t) const;
    // The value the user entered; none when cancelled.
    std::optional<std::u16string> AskSignalValue(const std::u16string& initial);
    // The lines the user edited; none when cancelled or when the dialog cannot show.
    std::optional<std::u16string> AskRoutineCalls(const std::u16string& lines);

    bool IsReadOnly();
    bool IsEditable();
    void ShowNotEditableMessage();
    void FireUndoStateChanged();
    void FireModifiedStateChanged();

    CLomarColorChangeWnd& GetSequenceWindow() { return m_wndColorChange; }
    CSequenceTimeline& GetTimeline() { return m_timeline; }
    CInterlocks& GetInterlocks() { return m_interlocks; }
    const std::u16string& GetConfigFile() const { return m_strConfigFile; }
    const std::vector<std::u16string>& GetRoutineComboItems() const { return m_routineComboItems; }
    const std::u16string& GetRoutineComboSelection() const { return m_routineComboSelection; }
    void SelectRoutineInCombo(const std::u16string& routineName);
    // The tool bar of the control's window; none before the window exists.
    CWndToolBar* GetToolBar() const { return m_toolBar; }
    void ShowRoutineFromToolBar(const std::u16string& routineName);

private:
    bool OnCreate();
    com::ComPtr<IConnectionPoint> EditorEventsPoint();
    void FillRoutineCombo();
    void SelectFirstRoutine();
    void ShowRoutineComboOnToolBar();
    std::u16string ProposeRoutineName() const;
    // The name the user entered in the new-sequence dialog; none when cancelled.
    std::optional<std::u16string> AskRoutineName(const std::u16string& proposal);
    void InsertRoutine(const std::u16string& routineName);
    bool HasConfigLine();
    void ShowSequenceAgain();
    // The new-sequence and wait buttons work only while the text may be edited.
    void EnableEditingButtons();
    void OnRoutineShown();
    void AddRowsForUnconfiguredSignals();
    CIODiagramWnd::ChartState ChartStateNow() const;
    // The chart's command on its selection; 0 without a window. Without a selection the user is told how to
    // make one and the command answers nothingDone.
    LONG OnChart(const std::function<LONG(CIODiagramWnd&)>& command, LONG nothingDone);
    LONG DeleteOnChart(CCellCommands::DeleteMode mode);
    void ResolveInterlocksOfAll(bool showConflictMessage);
    void ResolveAllConflicts();
    bool AnySignalInConflict() const;
    // The scaling factor the user chose for the given length; none when cancelled.
    std::optional<double> AskScalingFactor(double oldLengthSeconds);
    void ClearText();
    void WriteAuditEntry();
    void SetModifiedFlag(bool modified) { m_controlModified = modified; }
    std::u16string SaveConfigurationAs();
    std::u16string ChooseConfigurationFile();
    void Fire(DISPID dispid, bool state);
    // What the printed diagram shows of the routine in the window now: its rows and, with a routine, its changes.
    PrintInput DiagramContent() const;

    com::ComPtr<VYNCHANGELOGLib::IChangeLog> m_pChangeLog;
    int m_bColorChangeConfigValid = 0;
    com::ComPtr<IColorChangeConfig> m_pColorChangeConfig;
    int m_bEditorValid = 0;
    com::ComPtr<ITorvoEditorSimulator> m_pEditor;
    DWORD m_dwEditorCookie = 0;
    com::ComPtr<com::ComObject<CEditorEvents>> m_pEditorEvents;
    std::u16string m_strFileName;
    std::u16string m_strConfigFile;
    LCID m_lcidThread = 0;
    CLomarColorChangeWnd m_wndColorChange;
    CSequenceTimeline m_timeline;
    CInterlocks m_interlocks;
    QPointer<QWidget> m_window;
    QPointer<CWndToolBar> m_toolBar;
    short m_nBoxSize = 21;
    short m_bPromptForSolvingInterlocks = 1;
    VARIANT_BOOL m_bEnabled = VARIANT_TRUE;
    bool m_controlModified = false;
    // Read-only as the host set it, held over the attribute of each file opened after.
    bool m_bHostReadOnly = false;
    // The routine combo of the tool bar: its items and selected text.
    std::vector<std::u16string> m_routineComboItems;
    std::u16string m_routineComboSelection;
};

} // namespace torvocolorchange
