/*
 * Runs an editor for colour change sequences as a COM control: a separate editor object holds the
 * program text, a parsed model mirrors its modules and routines, and a chart shows one routine as
 * timed signal changes. Commands from the host, the tool bar and the chart become edits of the
 * text, after which the model is parsed again or its line numbers are shifted. Showing a routine
 * then leads to OnRoutineShown, which rebuilds the signal rows from the configuration named in the
 * text. Undo, read-only and modified state live in the editor object, so edits that belong
 * together are bracketed as block operations. The editor and configuration objects have to exist
 * before widget can build a window.
 */
#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Components/Controls/TorvoColorChange/CDiagramPrinter.h"
#include "Components/Controls/TorvoColorChange/CDlgEditRoutineCalls.h"
#include "Components/Controls/TorvoColorChange/CDlgNewSequence.h"
#include "Components/Controls/TorvoColorChange/CDlgScaleSequence.h"
#include "Components/Controls/TorvoColorChange/CDlgSignalValue.h"
#include "Components/Controls/TorvoColorChange/ConfigLine.h"
#include "Components/Controls/TorvoColorChange/SignalNameKey.h"
#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ColourChangeModel/CLomar_Instruction.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Language/ThreadLocale.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ModuleName.h"
#include "Shared/Trace/TraceMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace torvocolorchange {

using namespace TORVOCOLORCHANGELib;
using kvcolourchange::CLomar_Module;
using kvcolourchange::CLomar_Routine;

namespace {

constexpr const char16_t* applicationName = u"ZevuvOzirezAvered";
// Description and pattern alternate with single bars between them and a double bar ends the list;
// semicolons separate several masks within one pattern.
constexpr const char* fileFilter = "ColorChange Files (*.prg;*.mod)|*.prg;*.mod||";
constexpr const char* configurationFilter = "Configuration Files (*.cfg)|*.cfg||";
// Written into the MODULE line by NewSequence, when the file has no name yet, and replaced by
// SaveAs with a module name taken from the file name.
constexpr const char16_t* moduleNamePlaceholder = u"%Filename%";

// The class name is the lookup context and the English text is the key, so changing a message here
// also changes what its translation is found under.
std::string controlText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("CTorvoColorChangeCtrl", source);
}

std::string utf8(const std::u16string& value)
{
    return BSTR(value).toUtf8();
}

std::u16string utf16(const std::string& value)
{
    return std::u16string(BSTR::fromUtf8(value).view());
}

// Fills the first %s and leaves later ones alone. A format with two places is therefore filled by
// two calls in order, as SolveInterlocks does; a format without one comes back unchanged.
std::string withName(const std::string& format, const std::u16string& name)
{
    std::string result = format;
    const std::size_t place = result.find("%s");
    if (place != std::string::npos)
        result.replace(place, 2, utf8(name));
    return result;
}

// A control in a process that has no prompt service cannot ask: every question counts as cancelled.
int messageBox(const std::string& message, const std::string& caption, UINT style)
{
    platform::PromptService* service = platform::PromptService::find();
    return service ? service->messageBox(message, caption, style) : IDCANCEL;
}

// An empty result stands both for a cancelled dialog and for a process without a prompt service;
// callers treat the two alike and go no further.
std::u16string chosenFile(platform::FileDialogKind kind, const char* filter, const char* extension, DWORD flags)
{
    platform::PromptService* service = platform::PromptService::find();
    if (!service)
        return {};
    platform::FileDialogRequest request;
    request.filter = filter;
    request.defaultExtension = extension;
    request.flags = flags;
    const std::optional<std::string> chosen = kind == platform::FileDialogKind::Open
                                                  ? service->openFileDialog(request)
                                                  : service->saveFileDialog(request);
    return chosen ? utf16(*chosen) : std::u16string();
}

std::u16string replacedEverywhere(std::u16string line, std::u16string_view placeholder, const std::u16string& value)
{
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not replaced again and the loop ends. The placeholder must not be empty,
    // since an empty one would match at each position without end.
    for (std::size_t place = line.find(placeholder); place != std::u16string::npos;
         place = line.find(placeholder, place + value.size()))
        line.replace(place, placeholder.size(), value);
    return line;
}

} // namespace

// The parts are joined by callbacks instead of copies: the timeline asks for the routine name, and
// the interlock logic for partner lists and signal names, at the moment they need them. The
// callbacks hold this object's address, so it must stay where it was built.
CTorvoColorChangeCtrl::CTorvoColorChangeCtrl()
    : ConnectionPointContainerImpl({DIID__DTorvoColorChangeEvents}),
      m_wndColorChange([this] { OnRoutineShown(); }),
      m_timeline(*this, m_pEditor, [this] { return m_wndColorChange.GetRoutineName(); }),
      m_interlocks(
          m_timeline, [this](const std::u16string& signal) { return GetInterlockListFor(signal); },
          [this]() -> const std::vector<std::u16string>& { return m_wndColorChange.GetSignalNames(); })
{
}

CTorvoColorChangeCtrl::~CTorvoColorChangeCtrl() = default;

std::span<const com::InterfaceEntry> CTorvoColorChangeCtrl::interfaceMap()
{
    // IDispatch is answered by way of _DTorvoColorChange, so a client that asks for plain
    // automation reaches the same members as one that asks for the control's own interface.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTorvoColorChangeCtrl, _DTorvoColorChange>(),
        com::interfaceEntryVia<CTorvoColorChangeCtrl, IDispatch, _DTorvoColorChange>(),
        com::interfaceEntry<CTorvoColorChangeCtrl, IConnectionPointContainer>(),
        com::interfaceEntry<CTorvoColorChangeCtrl, IControlWidget>(),
    };
    return map;
}

std::span<const CTorvoColorChangeCtrl::Member> CTorvoColorChangeCtrl::dispatchMembers()
{
    using Self = CTorvoColorChangeCtrl;
    namespace id = dispid::DTorvoColorChange;
    // A readable and writable property has two entries under one name and id, one for get and one
    // for put. Parameter names follow as a single comma separated string, and the trailing result
    // pointer is not named there.
    static constexpr Member members[] = {
        Member::propertyGet<&Self::get_nBoxSize>(u"nBoxSize", id::nBoxSize),
        Member::propertyPut<&Self::put_nBoxSize>(u"nBoxSize", id::nBoxSize),
        Member::propertyGet<&Self::get_bPromptForSolvingInterlocks>(u"bPromptForSolvingInterlocks",
                                                                    id::bPromptForSolvingInterlocks),
        Member::propertyPut<&Self::put_bPromptForSolvingInterlocks>(u"bPromptForSolvingInterlocks",
                                                                    id::bPromptForSolvingInterlocks),
        Member::method<&Self::New>(u"New", id::New),
        Member::method<&Self::Open>(u"Open", id::Open, u"strFileName"),
        Member::method<&Self::Save>(u"Save", id::Save),
        Member::method<&Self::SaveAs>(u"SaveAs", id::SaveAs, u"strFileName"),
        Member::method<&Self::PrintText>(u"PrintText", id::PrintText),
        Member::method<&Self::ConfigureIOList>(u"ConfigureIOList", id::ConfigureIOList),
        Member::method<&Self::IsModified>(u"IsModified", id::IsModified),
        Member::method<&Self::ScaleSequence>(u"ScaleSequence", id::ScaleSequence),
        Member::method<&Self::Undo>(u"Undo", id::Undo),
        Member::method<&Self::Redo>(u"Redo", id::Redo),
        Member::method<&Self::Copy>(u"Copy", id::Copy),
        Member::method<&Self::Paste>(u"Paste", id::Paste),
        Member::method<&Self::InsertCopiedCells>(u"InsertCopiedCells", id::InsertCopiedCells),
        Member::method<&Self::CanUndoRedo>(u"CanUndoRedo", id::CanUndoRedo, u"bCanUndo,bCanRedo"),
        Member::method<&Self::CanUndo>(u"CanUndo", id::CanUndo),
        Member::method<&Self::CanRedo>(u"CanRedo", id::CanRedo),
        Member::method<&Self::Delete>(u"Delete", id::Delete),
        Member::method<&Self::DeleteCells>(u"DeleteCells", id::DeleteCells),
        Member::method<&Self::UpdateResources>(u"UpdateResources", id::UpdateResources),
        Member::method<&Self::AssignConfigurationFile>(u"AssignConfigurationFile", id::AssignConfigurationFile,
                                                       u"strFile"),
        Member::method<&Self::UpdateConfigFile>(u"UpdateConfigFile", id::UpdateConfigFile),
        Member::method<&Self::GetFileName>(u"GetFileName", id::GetFileName),
        Member::method<&Self::GetReadOnly>(u"GetReadOnly", id::GetReadOnly),
        Member::method<&Self::SetReadOnly>(u"SetReadOnly", id::SetReadOnly, u"bReadOnly"),
        Member::propertyGet<&Self::get_bEnabled>(u"bEnabled", id::bEnabled),
        Member::propertyPut<&Self::put_bEnabled>(u"bEnabled", id::bEnabled),
        Member::method<&Self::Print>(u"Print", id::Print),
        Member::method<&Self::Clear>(u"Clear", id::Clear),
        Member::method<&Self::AboutBox>(u"AboutBox", id::AboutBox),
    };
    return members;
}

// Succeeds even when a helper object cannot be created. The two valid flags keep the outcome, and
// OnCreate later refuses the window if the editor or the configuration server is missing.
HRESULT CTorvoColorChangeCtrl::FinalConstruct()
{
    m_bEditorValid = com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, m_pEditor) == S_OK ? 1 : 0;
    // The change log is optional: an exception while creating it leaves the pointer empty, and
    // WriteAuditEntry then does nothing.
    try {
        com::InstanceCreation::create(u"VynChangeLog.ChangeLog", m_pChangeLog);
    } catch (...) {
        m_pChangeLog.reset();
    }
    m_bColorChangeConfigValid =
        com::InstanceCreation::create(TORVOCOLORCHANGECONFIGLib::progId, m_pColorChangeConfig) == S_OK ? 1 : 0;
    if (m_bEditorValid == 1 && SUCCEEDED(com::ComObject<CEditorEvents>::create(m_pEditorEvents))) {
        // The cookie from Advise is what FinalRelease hands back to end this connection. An editor
        // without the event interface yields no point, and the control then works without its
        // events.
        if (const com::ComPtr<IConnectionPoint> point = EditorEventsPoint())
            point->Advise(static_cast<IDispatch*>(m_pEditorEvents.get()), &m_dwEditorCookie);
        m_pEditorEvents->attach(this);
    }
    // Set through the property so that the chart window receives the size as well as the member.
    put_nBoxSize(defaultBoxSize);
    return S_OK;
}

// Takes things down in the reverse direction: the event sink loses its owner first, then the
// connection is closed, and the objects are let go last.
void CTorvoColorChangeCtrl::FinalRelease()
{
    if (m_pEditorEvents)
        m_pEditorEvents->detach();
    if (m_bEditorValid == 1) {
        // The connection point is asked from the editor again, so this has to happen while
        // m_pEditor is still held.
        if (const com::ComPtr<IConnectionPoint> point = EditorEventsPoint())
            point->Unadvise(m_dwEditorCookie);
    }
    m_pEditorEvents.reset();
    m_pEditor.reset();
    m_pChangeLog.reset();
    m_pColorChangeConfig.reset();
}

// Returns an empty pointer when the editor offers no connection points or not this event
// interface. Both callers come here with a created editor and test the result before using it.
com::ComPtr<IConnectionPoint> CTorvoColorChangeCtrl::EditorEventsPoint()
{
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (SUCCEEDED(m_pEditor.queryInterface(container)))
        container->FindConnectionPoint(TORVOEDITORSIMULATORLib::DIID__ITorvoEditorSimulatorEvents, point.put());
    return point;
}

// The configuration server is reported before the editor simulator.
bool CTorvoColorChangeCtrl::OnCreate()
{
    if (m_bColorChangeConfigValid == 0) {
        kvshared::TraceMessage(2, u"CTorvoColorChangeCtrl::OnCreate: m_bColorChangeConfigValid == FALSE");
        return false;
    }
    if (m_bEditorValid == 0) {
        kvshared::TraceMessage(2, u"CTorvoColorChangeCtrl::OnCreate: m_bEditorValid == FALSE");
        return false;
    }
    // Kept as the reference against which UpdateResources decides whether the language has
    // changed.
    m_lcidThread = QorLanguage::GetThreadLocale();
    return true;
}

// Builds the window on the first successful call and returns the same one afterwards, whatever
// parent is then passed. A null result means that OnCreate found a required object missing, and a
// later call tries again.
QWidget* CTorvoColorChangeCtrl::widget(QWidget* parent)
{
    if (m_window)
        return m_window;
    if (!OnCreate())
        return nullptr;
    m_window = new QWidget(parent);
    m_window->setObjectName("TorvoColorChange");
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new CWndToolBar(this, m_window);
    layout->addWidget(m_toolBar);
    // The chart is given a function instead of data, so it fetches the current state through
    // ChartStateNow when it needs it.
    layout->addWidget(m_wndColorChange.Create(m_window, this, [this] { return ChartStateNow(); }));
    // A file can be opened before there is a window. The combo entries were kept in members
    // meanwhile and reach the tool bar here, as does the enabled state of its buttons.
    ShowRoutineComboOnToolBar();
    EnableEditingButtons();
    return m_window;
}

// Returns -1 on failure, which makes the loops over lines in this class run zero times.
int CTorvoColorChangeCtrl::GetLineCount()
{
    int count = -1;
    if (m_bEditorValid == 0 || m_pEditor->GetNumberOfLines(&count) != S_OK)
        return -1;
    return count;
}

// A line that cannot be read comes back empty and cannot be told from a line that is empty.
std::u16string CTorvoColorChangeCtrl::GetLine(int line)
{
    BSTR text;
    if (m_bEditorValid == 0 || m_pEditor->GetLine(line, &text) != S_OK)
        return {};
    return std::u16string(text.view());
}

HRESULT CTorvoColorChangeCtrl::get_nBoxSize(short* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_nBoxSize;
    return S_OK;
}

// A size outside the range is moved to the nearer limit instead of being refused, so a host may
// read back another value than it set.
HRESULT CTorvoColorChangeCtrl::put_nBoxSize(short newVal)
{
    m_nBoxSize = std::clamp(newVal, minBoxSize, maxBoxSize);
    m_wndColorChange.SetBoxSize(m_nBoxSize);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::get_bPromptForSolvingInterlocks(short* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_bPromptForSolvingInterlocks;
    return S_OK;
}

// The value is stored as given, and the interlock questions are asked when it equals 1; with
// another value conflicts are resolved without asking. Setting it marks the document as modified.
HRESULT CTorvoColorChangeCtrl::put_bPromptForSolvingInterlocks(short newVal)
{
    m_bPromptForSolvingInterlocks = newVal;
    SetModifiedFlag(true);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::get_bEnabled(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_bEnabled;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::put_bEnabled(VARIANT_BOOL newVal)
{
    m_bEnabled = newVal;
    EnableEditingButtons();
    return S_OK;
}

// Does nothing before the tool bar exists; widget calls it again once the bar has been made. It
// has to follow each change of the enabled or read-only state.
void CTorvoColorChangeCtrl::EnableEditingButtons()
{
    if (!m_toolBar)
        return;
    const bool editable = IsEditable();
    m_toolBar->GetNewSequenceButton()->setEnabled(editable);
    m_toolBar->GetWaitButton()->setEnabled(editable);
}

// Counts as writable when there is no editor or the state cannot be read, because readOnly starts
// at 0.
bool CTorvoColorChangeCtrl::IsReadOnly()
{
    LONG readOnly = 0;
    return m_pEditor && m_pEditor->get_ReadOnly(&readOnly) == S_OK && readOnly != 0;
}

// Not the plain opposite of IsReadOnly: here the state starts as read-only, so a missing editor or
// a failed query makes both functions return false. The host's enabled flag must be set too.
bool CTorvoColorChangeCtrl::IsEditable()
{
    LONG readOnly = 1;
    return m_bEnabled != 0 && m_pEditor && m_pEditor->get_ReadOnly(&readOnly) == S_OK && readOnly == 0;
}

// Disabled is reported ahead of read-only, so a read-only file in a disabled control gets the
// first message.
void CTorvoColorChangeCtrl::ShowNotEditableMessage()
{
    const char* message = m_bEnabled == 0 ? "The Color Change Editor is disabled. Editing is not allowed."
                                          : "The file is Read Only. Editing is not allowed.";
    messageBox(controlText(message), controlText("Information"), MB_OK | MB_ICONWARNING);
}

// Empties the model before the combo is refilled, so the refill finds no routines and the
// remembered selection goes as well. The editor must exist, which both callers check.
void CTorvoColorChangeCtrl::ClearText()
{
    GetProgram().Clear();
    m_strFileName.clear();
    m_pEditor->Reset();
    FillRoutineCombo();
}

HRESULT CTorvoColorChangeCtrl::New(LONG* result)
{
    if (m_bEnabled == 0) {
        ShowNotEditableMessage();
        *result = 0;
        return S_OK;
    }
    if (!m_pEditor)
        return E_POINTER;
    // The old text is gone before a name is asked for. Cancelling that question does not bring it
    // back: the new module stays without a routine and the result is 0.
    ClearText();
    *result = NewSequence() ? 1 : 0;
    return S_OK;
}

// The outcome is passed in result: 1 for opened, 0 for an editor that could not open the file,
// E_POINTER for a null name. The return value fails only when there is no editor.
HRESULT CTorvoColorChangeCtrl::Open(const BSTR& strFileName, LONG* result)
{
    if (strFileName.IsNull()) {
        *result = E_POINTER;
        return S_OK;
    }
    if (!m_pEditor)
        return E_POINTER;
    // An empty name is passed on as a null string, so the editor sees a single form of no name.
    const HRESULT opened = m_pEditor->OpenFile(strFileName.IsEmpty() ? BSTR() : strFileName);
    m_wndColorChange.Invalidate();
    if (opened != S_OK) {
        *result = 0;
        return S_OK;
    }
    // The editor takes read-only from the file's attribute as it loads; the host's wish holds over that.
    if (m_bHostReadOnly)
        m_pEditor->put_ReadOnly(1);
    // The name is read back from the editor because that is the form the configuration lookup, the
    // print title and the audit entry use from here on.
    BSTR fileName;
    m_pEditor->GetFileName(&fileName);
    m_strFileName = std::u16string(fileName.view());
    // The flag is reset before conflicts are resolved, so that changes made by resolving can still
    // mark the file as modified.
    SetModifiedFlag(false);
    ParseAll(0);
    FillRoutineCombo();
    // The refill keeps an earlier selection if the new file has a routine of that name, so the
    // first entry has to be chosen explicitly afterwards.
    SelectFirstRoutine();
    m_wndColorChange.ShowRoutine(m_routineComboSelection);
    // Has to follow ShowRoutine, since that loads the signal rows and the configuration that the
    // conflict search works on. The undo list is emptied after it, so undo cannot lead back to the
    // text with its conflicts.
    ResolveInterlocksOfAll(true);
    m_pEditor->DeleteUndoList();
    EnableEditingButtons();
    WriteAuditEntry();
    *result = 1;
    return S_OK;
}

// A conflict found is resolved without asking, as part of the step that brought it in. A read-only text is
// never changed: resolving it would mark modified a window whose changes can never be saved.
void CTorvoColorChangeCtrl::ResolveInterlocksOfAll(bool showConflictMessage)
{
    // Tested ahead of the read-only notice, so a read-only file without conflicts opens without a
    // message.
    if (m_wndColorChange.GetSignalNames().empty() || !AnySignalInConflict())
        return;
    if (IsReadOnly()) {
        messageBox(controlText("Interlocks are detected. The file is Read Only: the IO sequence is shown as the "
                               "file holds it and is not updated."),
                   controlText("Information"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (showConflictMessage)
        messageBox(controlText("Interlocks are detected. The IO sequence will be updated for solving the interlock."),
                   controlText("Information"), MB_OK | MB_ICONINFORMATION);
    ResolveAllConflicts();
}

// Writes under the known name, or asks for one if there is none. In the second case a cancelled
// dialog leaves result at 1 and a failed write sets it to 0.
HRESULT CTorvoColorChangeCtrl::Save(LONG* result)
{
    if (m_bEditorValid != 1) {
        *result = E_FAIL;
        return S_OK;
    }
    if (!m_strFileName.empty()) {
        if (m_pEditor->Save() != S_OK) {
            *result = 0;
            return S_OK;
        }
        SetModifiedFlag(false);
        *result = 1;
        return S_OK;
    }
    const std::u16string chosen = chosenFile(platform::FileDialogKind::Save, fileFilter, "prg",
                                             OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    *result = 1;
    if (chosen.empty())
        return S_OK;
    m_strFileName = chosen;
    // A save that did not write is not reported as done.
    if (m_pEditor->SaveAs(BSTR(m_strFileName)) != S_OK)
        *result = 0;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::SaveAs(const BSTR& strFileName, LONG* result)
{
    *result = 0;
    if (m_bEditorValid != 1)
        return S_OK;
    // The new name must be in place before WriteConfigLine runs, because the text of that line is
    // worked out from the configuration path and the program path together.
    m_strFileName = std::u16string(strFileName.view());
    // For a file called Line1.prg the extension is cut out first, and FromFileTitle makes the
    // module name from Line1.
    const std::u16string moduleName =
        kvtext::ModuleName::FromFileTitle(replacedEverywhere(ConfigLine::fileNameOf(m_strFileName), u".prg", u""));
    WriteConfigLine();
    // Counted after WriteConfigLine, which can add or remove a line. The loop then writes each
    // line back, whether or not it held the placeholder.
    const int lineCount = GetLineCount();
    for (int line = 0; line < lineCount; ++line)
        m_pEditor->SetLine(line, BSTR(replacedEverywhere(GetLine(line), moduleNamePlaceholder, moduleName)));
    if (m_pEditor->SaveAs(BSTR(m_strFileName)) != S_OK)
        return S_OK;
    BSTR fileName;
    m_pEditor->GetFileName(&fileName);
    m_strFileName = std::u16string(fileName.view());
    SetModifiedFlag(false);
    WriteAuditEntry();
    *result = 1;
    return S_OK;
}

// Used after opening and after saving under a new name; both are logged with the same action text.
void CTorvoColorChangeCtrl::WriteAuditEntry()
{
    if (m_pChangeLog)
        m_pChangeLog->Log(BSTR(u""), BSTR(applicationName), BSTR(m_strFileName), BSTR(u"OPEN"), BSTR(u""));
}

// Here 0 means done, whereas New and Open report success with 1, so the results of these commands
// cannot be tested in one way.
HRESULT CTorvoColorChangeCtrl::Clear(LONG* result)
{
    if (!m_pEditor) {
        *result = E_PENDING;
        return S_OK;
    }
    ClearText();
    m_wndColorChange.Invalidate();
    *result = 0;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::PrintText(LONG* result)
{
    *result = m_bEditorValid == 1 && m_pEditor->Print() == S_OK ? 1 : 0;
    return S_OK;
}

// Result 1 means refused and 0 means carried out, even if the editor had nothing to undo. The
// model and the combo are rebuilt from the text before a routine is looked up in them.
HRESULT CTorvoColorChangeCtrl::Undo(LONG* result)
{
    if (!IsEditable()) {
        ShowNotEditableMessage();
        *result = 1;
        return S_OK;
    }
    m_pEditor->Undo();
    ParseAll(0);
    FillRoutineCombo();
    // The undone step may have been the one that inserted the shown routine. If it no longer
    // exists, the combo's selection is shown, which the refill kept only if it is still in the
    // program; failing that, the chart has no routine.
    const std::u16string current = m_wndColorChange.GetRoutineName();
    if (!current.empty() && GetProgram().FindRoutine(current))
        m_wndColorChange.ShowRoutine(current);
    else if (!m_routineComboSelection.empty())
        m_wndColorChange.ShowRoutine(m_routineComboSelection);
    else
        m_wndColorChange.SetRoutineName(u"");
    *result = 0;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::Redo(LONG* result)
{
    if (!IsEditable()) {
        ShowNotEditableMessage();
        *result = 1;
        return S_OK;
    }
    m_pEditor->Redo();
    ParseAll(0);
    FillRoutineCombo();
    ShowSequenceAgain();
    *result = 0;
    return S_OK;
}

// Showing the same name again is how the rest of the class refreshes the view, since it runs
// OnRoutineShown and with it the reading of the configuration line.
void CTorvoColorChangeCtrl::ShowSequenceAgain()
{
    m_wndColorChange.ShowRoutine(m_wndColorChange.GetRoutineName());
}

void CTorvoColorChangeCtrl::OnRoutineShown()
{
    // The order matters: reading the configuration clears the old rows, so rows for unconfigured
    // signals can be added only afterwards. The columns come last, from the length of the sequence
    // now shown.
    ReadConfigLine();
    AddRowsForUnconfiguredSignals();
    ReadWaitState();
    m_wndColorChange.UpdateColumns(CSequenceTimeline::ToSeconds(m_timeline.GetSequenceLength()),
                                   m_timeline.CountChanges() > 0);
    if (m_toolBar)
        m_toolBar->SetGridText(m_wndColorChange.GetGrid());
}

// Collects a fresh snapshot for the chart. Without a routine the changes, length and call markers
// keep their initial values while rows and scroll position are still filled in.
CIODiagramWnd::ChartState CTorvoColorChangeCtrl::ChartStateNow() const
{
    CIODiagramWnd::ChartState state;
    state.rows = m_wndColorChange.GetSignalNames();
    state.types = m_wndColorChange.GetSignalTypes();
    state.firstColumn = m_wndColorChange.GetFirstColumn();
    state.firstRow = m_wndColorChange.GetFirstRow();
    state.waitBeforeExit = m_wndColorChange.GetWaitBeforeExit() != 0;
    state.hasRoutine = GetProgram().FindRoutine(m_wndColorChange.GetRoutineName()) != nullptr;
    if (state.hasRoutine) {
        state.changes = m_timeline.GetChanges();
        state.sequenceLength = m_timeline.GetSequenceLength();
        // The markers are worked out against the changes fetched just above, so both describe the
        // same state of the text.
        state.calls = m_timeline.FindCallMarkers(state.changes);
    }
    state.grid = m_wndColorChange.GetGrid();
    state.boxSize = m_wndColorChange.GetBoxSize();
    // Until there is a tool bar to ask, the grid counts as shown.
    state.showGrid = !m_toolBar || m_toolBar->IsShowGrid();
    return state;
}

// A signal the routine switches but the configuration lacks still gets a row, its type guessed from its name.
void CTorvoColorChangeCtrl::AddRowsForUnconfiguredSignals()
{
    // Rows and signals are compared by trimmed key, so names that differ only in surrounding
    // blanks share one row.
    std::unordered_set<std::u16string> rows;
    for (const std::u16string& row : m_wndColorChange.GetSignalNames())
        rows.insert(SignalNameKey::Of(SignalNameKey::Trimmed(row)));
    // Declared outside the loop so that its storage is reused for each change.
    std::u16string key;
    for (const CSequenceTimeline::TimedChange& change : m_timeline.GetChanges()) {
        const std::u16string_view name = SignalNameKey::Trimmed(change.signal);
        SignalNameKey::Of(name, key);
        // The insertion fails both for a configured row and for one added earlier in this loop, so
        // a signal that is switched ten times still gets a single row.
        if (!rows.insert(key).second)
            continue;
        const std::u16string signal(name);
        // With no configuration entry to supply an alias, the signal's own name serves as one.
        m_wndColorChange.AddSignal(signal, CLomarColorChangeWnd::SignalTypeOf(signal), signal);
    }
}

// The state every edit gives the last change again is the one the file has.
void CTorvoColorChangeCtrl::ReadWaitState()
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(m_wndColorChange.GetRoutineName());
    // Without changes there is no last change to carry the state, so the window keeps the one it
    // has.
    if (!routine || m_timeline.CountChanges() == 0)
        return;
    m_wndColorChange.SetWaitBeforeExit(CSequenceTimeline::GetWaitOfLastChange(*routine));
    if (m_toolBar)
        m_toolBar->SetButtonCheck(m_wndColorChange.GetWaitBeforeExit(), m_toolBar->GetWaitButton());
}

HRESULT CTorvoColorChangeCtrl::IsModified(LONG* result)
{
    if (!m_pEditor)
        return E_POINTER;
    short modified = 0;
    m_pEditor->IsModified(&modified);
    *result = modified;
    return S_OK;
}

// A null pointer is reported as -1 in result. In a control that cannot be edited both answers are
// 0, even if the editor still holds steps.
HRESULT CTorvoColorChangeCtrl::CanUndoRedo(short* bCanUndo, short* bCanRedo, LONG* result)
{
    if (!bCanUndo || !bCanRedo) {
        *result = -1;
        return S_OK;
    }
    if (!m_pEditor)
        return E_POINTER;
    *bCanUndo = 0;
    *bCanRedo = 0;
    if (IsEditable()) {
        m_pEditor->CanUndo(bCanUndo);
        m_pEditor->CanRedo(bCanRedo);
    }
    *result = 0;
    return S_OK;
}

// The editor's own answer is combined with IsEditable, so a host does not offer an undo that Undo
// would refuse.
HRESULT CTorvoColorChangeCtrl::CanUndo(LONG* result)
{
    if (!m_pEditor)
        return E_POINTER;
    short canUndo = 0;
    m_pEditor->CanUndo(&canUndo);
    *result = canUndo != 0 && IsEditable() ? 1 : 0;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::CanRedo(LONG* result)
{
    if (!m_pEditor)
        return E_POINTER;
    short canRedo = 0;
    m_pEditor->CanRedo(&canRedo);
    *result = canRedo != 0 && IsEditable() ? 1 : 0;
    return S_OK;
}

// Runs a chart command if cells are selected. No chart gives 0 without a message; no selection
// tells the user and returns nothingDone, which is -1 for copying, pasting and inserting and 0 for
// deleting.
LONG CTorvoColorChangeCtrl::OnChart(const std::function<LONG(CIODiagramWnd&)>& command, LONG nothingDone)
{
    CIODiagramWnd* chart = m_wndColorChange.GetDiagram();
    if (!chart)
        return 0;
    if (chart->GetSelection().Exists())
        return command(*chart);
    messageBox(controlText("No cells are selected. Switch to selection mode and drag over the cells in the chart."),
               controlText("Information"), MB_OK | MB_ICONINFORMATION);
    return nothingDone;
}

HRESULT CTorvoColorChangeCtrl::Copy(LONG* result)
{
    *result = OnChart([](CIODiagramWnd& chart) { return chart.CopyCells(); }, -1);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::Paste(LONG* result)
{
    *result = OnChart([](CIODiagramWnd& chart) { return chart.PasteCells(); }, -1);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::InsertCopiedCells(LONG* result)
{
    *result = OnChart(
        [this](CIODiagramWnd& chart) {
            // Checked inside the command, so a user without a selection is told about that first
            // and about a locked file second.
            if (IsEditable())
                return chart.InsertCopiedCells();
            ShowNotEditableMessage();
            return 0;
        },
        -1);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::Delete(LONG* result)
{
    *result = DeleteOnChart(CCellCommands::DeleteMode::Changes);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::DeleteCells(LONG* result)
{
    *result = DeleteOnChart(CCellCommands::DeleteMode::Cells);
    return S_OK;
}

// Returns 0 in each case: no chart, no selection, refused or deleted. The host cannot tell from
// the result whether something was removed.
LONG CTorvoColorChangeCtrl::DeleteOnChart(CCellCommands::DeleteMode mode)
{
    return OnChart(
        [this, mode](CIODiagramWnd& chart) {
            if (IsEditable())
                chart.DeleteSelection(mode);
            else
                ShowNotEditableMessage();
            return 0;
        },
        0);
}

// Blocks are nested within this class, for instance when ScaleSequence calls NormalizeSequence, so
// each begin needs its own end on each path out.
void CTorvoColorChangeCtrl::BeginBlockOperation()
{
    if (m_pEditor)
        m_pEditor->BeginBlockOperation();
}

void CTorvoColorChangeCtrl::EndBlockOperation()
{
    if (m_pEditor)
        m_pEditor->EndBlockOperation();
}

void CTorvoColorChangeCtrl::TakeBackDeclinedEdit()
{
    LONG undone = 0;
    Undo(&undone);
    // Drops the step just undone, so that the declined edit cannot come back through Redo.
    m_pEditor->DeleteRedoList();
}

void CTorvoColorChangeCtrl::Reparse()
{
    ParseAll(0);
}

// Refreshes the length alone. The rows and the configuration stay as they are, unlike with
// ShowSequenceAgain.
void CTorvoColorChangeCtrl::UpdateLength()
{
    m_wndColorChange.UpdateLength(CSequenceTimeline::ToSeconds(m_timeline.GetSequenceLength()));
    m_wndColorChange.Invalidate();
}

bool CTorvoColorChangeCtrl::HasRoutine() const
{
    return GetProgram().FindRoutine(m_wndColorChange.GetRoutineName()) != nullptr;
}

// Has three outcomes: no value without a routine, one empty string per row for a time before the
// start, and otherwise the state at that time. With three rows, t = -1 gives three empty strings.
std::optional<std::vector<std::u16string>> CTorvoColorChangeCtrl::GetValuesAt(CSequenceTimeline::Milliseconds t) const
{
    if (!HasRoutine())
        return std::nullopt;
    if (t < 0)
        return std::vector<std::u16string>(m_wndColorChange.GetSignalNames().size());
    return m_interlocks.StateAt(t);
}

std::optional<std::u16string> CTorvoColorChangeCtrl::AskSignalValue(const std::u16string& initial)
{
    // No dialog can run without an application object, so this counts as cancelled. An accepted
    // but empty entry is different: it comes back as an empty string, not as no value.
    if (!qApp)
        return std::nullopt;
    CDlgSignalValue dialog(m_window);
    dialog.m_strValue = QString::fromStdU16String(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_strValue.toStdU16String();
}

// Result 0 means that the routine has no changes to scale. Refused, cancelled and carried out all
// give 1.
HRESULT CTorvoColorChangeCtrl::ScaleSequence(LONG* result)
{
    *result = 1;
    if (!IsEditable()) {
        ShowNotEditableMessage();
        return S_OK;
    }
    *result = 0;
    if (m_timeline.CountChanges() == 0)
        return S_OK;
    const std::optional<double> factor =
        AskScalingFactor(CSequenceTimeline::ToSeconds(m_timeline.GetSequenceLength()));
    *result = 1;
    if (!factor)
        return S_OK;
    // The outer block joins the clean-up and the scaling, so one undo takes back both.
    m_pEditor->BeginBlockOperation();
    NormalizeSequence();
    m_timeline.ScaleDelays(*factor);
    m_pEditor->EndBlockOperation();
    ShowSequenceAgain();
    m_wndColorChange.Invalidate();
    return S_OK;
}

// The dialog starts at a factor of 1.0, which keeps the old length, and what is returned is the
// factor, not the new length.
std::optional<double> CTorvoColorChangeCtrl::AskScalingFactor(double oldLengthSeconds)
{
    if (!qApp)
        return std::nullopt;
    CDlgScaleSequence dialog(m_window);
    dialog.m_dOldLength = oldLengthSeconds;
    dialog.m_dScale = 1.0;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_dScale;
}

// Rounds to n decimals with halves going upwards, also below zero. RoundTo(1.25, 1) scales to
// 12.5, floors to 12 and, with 0.5 left over, gives 1.3; RoundTo(-1.25, 1) floors -12.5 to -13 and
// gives -1.2.
double CTorvoColorChangeCtrl::RoundTo(double x, int n)
{
    const double scale = std::pow(10.0, n);
    const double scaled = x * scale;
    // Covers a product that overflows, an x that is not finite and an n so far below zero that the
    // scale becomes 0 and could not be divided by. The value is then returned unrounded.
    if (!std::isfinite(scaled) || scale == 0.0)
        return x;
    const double whole = std::floor(scaled);
    return (scaled - whole >= 0.5 ? whole + 1.0 : whole) / scale;
}

// Merges simultaneous changes, then drops repeated values. The changes are put in order again only
// if something was dropped. Without signal rows the text stays as it is.
void CTorvoColorChangeCtrl::NormalizeSequence()
{
    m_pEditor->BeginBlockOperation();
    const std::vector<std::u16string>& names = m_wndColorChange.GetSignalNames();
    if (!names.empty()) {
        m_timeline.MergeSimultaneousChanges(names);
        if (m_timeline.RemoveRepeatedValues(names))
            m_timeline.OrderSimultaneousChanges();
    }
    m_pEditor->EndBlockOperation();
}

void CTorvoColorChangeCtrl::SetWaitBeforeExit(int bWait)
{
    CLomar_Routine* routine = GetProgram().FindRoutine(m_wndColorChange.GetRoutineName());
    if (!routine || routine->GetFirstLine() < 1 || !m_pEditor)
        return;
    BSTR lineAbove;
    if (m_pEditor->GetLine(routine->GetFirstLine() - 1, &lineAbove) != S_OK)
        return;
    m_wndColorChange.SetWaitBeforeExit(bWait);
    m_pEditor->BeginBlockOperation();
    if (lineAbove.view().find(ConfigLine::marker) == std::u16string_view::npos) {
        // Copied first, because the shift below changes the line numbers held in the model.
        const int firstLine = routine->GetFirstLine();
        if (m_pEditor->InsertLine(firstLine, BSTR(u"")) == S_OK)
            GetProgram().ShiftLines(firstLine, 1);
    }
    // Works on the routine's lines, so it has to come after the model has been shifted to match
    // the text.
    m_timeline.SetWaitOfLastChange(*routine, bWait);
    m_pEditor->EndBlockOperation();
    m_wndColorChange.Invalidate();
}

// Clears the flag in the text and leaves the window's own state alone, so that ApplyWaitFlag can
// write that state to whichever change is then the last. An unknown routine is ignored in both.
void CTorvoColorChangeCtrl::ClearWaitFlag(const std::u16string& routineName)
{
    if (CLomar_Routine* routine = GetProgram().FindRoutine(routineName))
        m_timeline.SetWaitOfLastChange(*routine, 0);
}

void CTorvoColorChangeCtrl::ApplyWaitFlag(const std::u16string& routineName)
{
    if (CLomar_Routine* routine = GetProgram().FindRoutine(routineName))
        m_timeline.SetWaitOfLastChange(*routine, m_wndColorChange.GetWaitBeforeExit());
}

// The partners come as one string separated by bars. An empty string stands for no partners, no
// configuration object or a failed query.
std::u16string CTorvoColorChangeCtrl::GetInterlockListFor(const std::u16string& signal)
{
    BSTR list;
    if (!m_pColorChangeConfig || m_pColorChangeConfig->GetInterlockListFor(BSTR(signal), &list) != S_OK)
        return {};
    return std::u16string(list.view());
}

bool CTorvoColorChangeCtrl::AnySignalInConflict() const
{
    const std::vector<std::u16string>& names = m_wndColorChange.GetSignalNames();
    // Gathered in one walk, under upper case names. Rows whose signal the sequence does not set
    // are then passed over without the conflict test.
    const std::unordered_set<std::u16string> everSet = m_interlocks.SignalsEverSet();
    return std::any_of(names.begin(), names.end(), [&](const std::u16string& name) {
        return everSet.contains(kvtext::AsciiText::Upper(name)) && HasInterlockConflict(name);
    });
}

void CTorvoColorChangeCtrl::ResolveInterlocks(const std::u16string& signal)
{
    m_pEditor->BeginBlockOperation();
    m_interlocks.ResolveInterlocks(signal);
    m_pEditor->EndBlockOperation();
    m_wndColorChange.Invalidate();
}

// Returns 0 when the user declines and 1 when there was no conflict or it has been resolved;
// AssignConfigurationFile takes its edit back on 0. With prompting on and no prompt service, the
// question counts as declined.
int CTorvoColorChangeCtrl::CheckAllInterlocks()
{
    if (m_wndColorChange.GetSignalNames().empty() || !AnySignalInConflict())
        return 1;
    if (m_bPromptForSolvingInterlocks == 1 &&
        messageBox(controlText("There are interlock problems problems in this file. Solve the interlock conflict?"),
                   controlText("Warning"), MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
        return 0;
    ResolveAllConflicts();
    return 1;
}

// Resolving a signal resets its partners, which may then be set nowhere and need no resolving: the signals set
// somewhere are read again after each resolution, in one walk, rather than searched for signal by signal.
void CTorvoColorChangeCtrl::ResolveAllConflicts()
{
    // The names are copied, so the walk does not depend on the window's own list while the text is
    // being edited.
    const std::vector<std::u16string> names = m_wndColorChange.GetSignalNames();
    std::unordered_set<std::u16string> everSet = m_interlocks.SignalsEverSet();
    // Each resolution opens a block of its own; this outer one makes them a single undo step.
    m_pEditor->BeginBlockOperation();
    for (const std::u16string& name : names)
        if (everSet.contains(kvtext::AsciiText::Upper(name))) {
            ResolveInterlocks(name);
            everSet = m_interlocks.SignalsEverSet();
        }
    m_pEditor->EndBlockOperation();
}

// Returns 1 when the edit may stand, either because there is no conflict or because the partners
// were reset, and 0 when the user declines.
int CTorvoColorChangeCtrl::SolveInterlocks(const std::u16string& signal)
{
    if (!HasInterlockConflict(signal))
        return 1;
    std::u16string partners = GetInterlockListFor(signal);
    // Turns a list such as A|B|C into A, B, C for the message. The search goes on two characters
    // further, behind the inserted comma and blank.
    for (std::size_t bar = partners.find(u'|'); bar != std::u16string::npos; bar = partners.find(u'|', bar + 2))
        partners.replace(bar, 1, u", ");
    std::string message = withName(controlText("Signal '%s' conflicts with one of following signals by interlock:"
                                               "\n\n\t%s\n\nApply changes and reset the other signals to solve the "
                                               "interlock conflict?"),
                                   signal);
    // The signal has already taken the first %s, so this call fills the second one with the
    // partners.
    message = withName(message, partners);
    if (m_bPromptForSolvingInterlocks == 1 &&
        messageBox(message, controlText("Warning"), MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
        return 0;
    ResolveInterlocks(signal);
    return 1;
}

// Here 0 means printed and 1 means not printed, the opposite of PrintText.
HRESULT CTorvoColorChangeCtrl::Print(LONG* result)
{
    *result = 1;
    std::optional<platform::PrintJob> job = CDiagramPrinter::ChoosePrinter(m_strFileName);
    // Tested before anything is drawn, so a cancelled choice and an output that cannot be written
    // both end with result 1.
    if (!job || !job->canWrite())
        return S_OK;
    CDiagramPrinter::Print(job->printer(), DiagramContent());
    job->reportWritten();
    *result = 0;
    return S_OK;
}

// Takes a copy of what is to be printed. Entry i of names, types and labels describes the same
// row, and without a routine the chart is described by its rows and title alone.
PrintInput CTorvoColorChangeCtrl::DiagramContent() const
{
    PrintInput input;
    input.names = m_wndColorChange.GetSignalNames();
    input.types = m_wndColorChange.GetSignalTypes();
    for (int row = 0; row < static_cast<int>(input.names.size()); ++row)
        input.labels.push_back(m_wndColorChange.DisplayName(row, true));
    input.title = QString::fromStdU16String(m_strFileName + u" - " + m_wndColorChange.GetRoutineName());
    input.printedAt = QDateTime::currentDateTime();
    if (!HasRoutine())
        return input;
    input.changes = m_timeline.GetChanges();
    input.length = m_timeline.GetSequenceLength();
    input.calls = m_timeline.FindCallMarkers(input.changes);
    return input;
}

std::optional<std::u16string> CTorvoColorChangeCtrl::AskRoutineCalls(const std::u16string& lines)
{
    if (!qApp)
        return std::nullopt;
    CDlgEditRoutineCalls dialog(m_window);
    dialog.m_strText = lines;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_strText;
}

HRESULT CTorvoColorChangeCtrl::UpdateResources()
{
    const LCID locale = QorLanguage::GetThreadLocale();
    // With the language unchanged nothing is reloaded or redrawn, so a host may call this freely.
    if (locale == m_lcidThread)
        return S_OK;
    m_lcidThread = locale;
    QorLanguage::ModuleLanguage::Reload();
    FillRoutineCombo();
    ShowSequenceAgain();
    // The refill restores the combo's former selection, which need not be the routine in the
    // chart; this brings the two together again.
    SelectRoutineInCombo(m_wndColorChange.GetRoutineName());
    m_wndColorChange.Invalidate();
    return S_OK;
}

// Showing the sequence again reads the configuration line and opens the file it names, which
// brings in changes made to that file.
HRESULT CTorvoColorChangeCtrl::UpdateConfigFile(LONG* result)
{
    ShowSequenceAgain();
    *result = 0;
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::GetFileName(BSTR* result)
{
    if (!m_pEditor)
        return E_POINTER;
    return m_pEditor->GetFileName(result);
}

// Reports the editor's current state, which can also come from the file's attribute, not just from
// an earlier SetReadOnly.
HRESULT CTorvoColorChangeCtrl::GetReadOnly(short* result)
{
    if (!m_pEditor)
        return E_POINTER;
    LONG readOnly = 0;
    m_pEditor->get_ReadOnly(&readOnly);
    *result = static_cast<short>(readOnly);
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::SetReadOnly(short bReadOnly)
{
    if (!m_pEditor)
        return E_POINTER;
    // Remembered apart from the editor's state, because loading a file overwrites that one; Open
    // uses this to put read-only back.
    m_bHostReadOnly = bReadOnly != 0;
    m_pEditor->put_ReadOnly(bReadOnly != 0 ? 1 : 0);
    EnableEditingButtons();
    m_wndColorChange.Invalidate();
    return S_OK;
}

HRESULT CTorvoColorChangeCtrl::AboutBox()
{
    // Each failing step throws, so a missing class, an unreadable path and a dialog that cannot
    // open end in the same message. The host gets S_OK either way.
    try {
        const auto about = com::InstanceCreation::createOrThrow<TORVOTOOLSLib::IAboutDlg>(u"TorvoTools.AboutDlg");
        const auto fileInfo = com::InstanceCreation::createOrThrow<TORVOTOOLSLib::IFileInfo>(u"TorvoTools.FileInfo");
        com::ComError::check(fileInfo->SetFromProgID(BSTR(progId)));
        BSTR path;
        com::ComError::check(fileInfo->get_Path(&path));
        com::ComError::check(about->put_Executable(path));
        com::ComError::check(about->AddProgID(BSTR(u"TorvoTools.AboutDlg")));
        short shown = 0;
        com::ComError::check(about->DoModal(&shown));
    } catch (const com::ComError&) {
        messageBox("TorvoTool.dll not correct registered.", "Error", MB_OK | MB_ICONERROR);
    }
    return S_OK;
}

// Rebuilds the list from the modules of the program and tries to keep the selection. It does not
// change which routine the chart shows; callers do that where needed.
void CTorvoColorChangeCtrl::FillRoutineCombo()
{
    // Saved before the members are cleared. The match ignores case and takes over the program's
    // spelling: a remembered main selects an entry now written MAIN. If there is no match, the
    // selection stays empty.
    const std::u16string remembered = m_routineComboSelection;
    m_routineComboItems.clear();
    m_routineComboSelection.clear();
    const kvcolourchange::CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module* owner = program.GetModuleAt(module);
        for (int routine = 0; routine < owner->GetRoutineCount(); ++routine)
            m_routineComboItems.push_back(owner->GetRoutineAt(routine)->GetName());
    }
    // The combo lists its routines sorted without regard to case, as the program's names compare; its first entry
    // is the one an opened file shows.
    std::stable_sort(m_routineComboItems.begin(), m_routineComboItems.end(),
                     [](const std::u16string& left, const std::u16string& right) {
                         // The sort is stable, so names that differ only in case keep their order
                         // in the program.
                         return kvtext::AsciiText::Upper(left) < kvtext::AsciiText::Upper(right);
                     });
    for (const std::u16string& item : m_routineComboItems) {
        if (!remembered.empty() && kvtext::AsciiText::EqualNoCase(item, remembered)) {
            m_routineComboSelection = item;
            break;
        }
    }
    ShowRoutineComboOnToolBar();
}

// An opened file shows its first sequence.
void CTorvoColorChangeCtrl::SelectFirstRoutine()
{
    m_routineComboSelection = m_routineComboItems.empty() ? std::u16string() : m_routineComboItems.front();
    ShowRoutineComboOnToolBar();
}

// Changes the combo alone. The name is neither checked against the list nor shown in the chart, so
// callers pass a routine that is shown already.
void CTorvoColorChangeCtrl::SelectRoutineInCombo(const std::u16string& routineName)
{
    m_routineComboSelection = routineName;
    ShowRoutineComboOnToolBar();
}

void CTorvoColorChangeCtrl::ShowRoutineComboOnToolBar()
{
    if (!m_toolBar)
        return;
    std::vector<QString> names;
    for (const std::u16string& item : m_routineComboItems)
        names.push_back(QString::fromStdU16String(item));
    // The list has to be filled before the selection is made, since the selection refers to its
    // entries.
    m_toolBar->FillRoutines(names);
    m_toolBar->SelectRoutine(QString::fromStdU16String(m_routineComboSelection));
}

// The choice comes from the tool bar, so it is stored and shown but not sent back there.
void CTorvoColorChangeCtrl::ShowRoutineFromToolBar(const std::u16string& routineName)
{
    m_routineComboSelection = routineName;
    m_wndColorChange.ShowRoutine(routineName);
}

// Tries main, then main1, main2 and so on. With main and main1 taken, the loop stops at main2.
std::u16string CTorvoColorChangeCtrl::ProposeRoutineName() const
{
    std::u16string proposal = u"main";
    for (int number = 1; GetProgram().FindRoutine(proposal); ++number)
        proposal = u"main" + utf16(std::to_string(number));
    return proposal;
}

void CTorvoColorChangeCtrl::InsertRoutine(const std::u16string& routineName)
{
    const CLomar_Module* module = GetProgram().GetModuleAt(0);
    const int endLine = module->GetLastLine() >= 0 ? module->GetLastLine() : GetLineCount();
    m_pEditor->InsertLine(endLine, BSTR(u"  PROC " + routineName + u"()"));
    m_pEditor->InsertLine(endLine + 1, BSTR(u"  ENDPROC"));
    // The new lines are not in the model yet; callers can find the routine only after this.
    ParseAll(0);
}

// Looks through the whole text for the marker, whereas ReadConfigLine expects it directly below
// the first module's first line.
bool CTorvoColorChangeCtrl::HasConfigLine()
{
    const int lineCount = GetLineCount();
    for (int line = 0; line < lineCount; ++line) {
        if (GetLine(line).find(ConfigLine::marker) != std::u16string::npos)
            return true;
    }
    return false;
}

bool CTorvoColorChangeCtrl::NewSequence()
{
    if (!m_pEditor)
        return false;
    bool inserted = false;
    m_pEditor->BeginBlockOperation();
    const bool newFile = GetProgram().GetModuleCount() == 0;
    if (newFile) {
        LONG ignored = 0;
        // A null name makes the call ask the user for a configuration file. Its result is not
        // needed: after a cancelled choice the module is still created.
        AssignConfigurationFile(BSTR(), &ignored);
        m_pEditor->AddLine(BSTR(u"MODULE %Filename%"));
        m_pEditor->AddLine(BSTR(u"ENDMODULE"));
        // WriteConfigLine finds its place through the first module, so the lines just added must
        // be parsed first. The call made while assigning the file had no module and wrote nothing.
        ParseAll(0);
        WriteConfigLine();
    }
    std::u16string entry = ProposeRoutineName();
    for (;;) {
        const std::optional<std::u16string> answer = AskRoutineName(entry);
        if (!answer || answer->empty())
            break;
        // Cut to the permitted length before the duplicate test, so the test sees the name that
        // would be inserted. It also becomes the proposal if the question has to be repeated.
        entry = answer->substr(0, maxRoutineNameLength);
        if (GetProgram().FindRoutine(entry)) {
            messageBox(withName(controlText("Object '%s' already exists."), entry), controlText("Error"),
                       MB_OK | MB_ICONERROR);
            continue;
        }
        InsertRoutine(entry);
        inserted = true;
        const bool hasConfigLine = HasConfigLine();
        FillRoutineCombo();
        m_wndColorChange.ShowRoutine(entry);
        SelectRoutineInCombo(entry);
        LONG configured = 1;
        // ConfigureIOList gives 0 only after the configuration has been saved. After refusal,
        // cancelling or a failed save no line is written.
        if (!hasConfigLine && ConfigureIOList(&configured) == S_OK && configured == 0) {
            WriteConfigLine();
            // The sequence was shown before its configuration line was there: its rows come from that line.
            ShowSequenceAgain();
        }
        break;
    }
    m_pEditor->EndBlockOperation();
    // Follows the end of the block, so the creation of the file is dropped from the undo list
    // along with the rest and undo cannot lead back to a text without a module.
    if (newFile)
        m_pEditor->DeleteUndoList();
    m_wndColorChange.Invalidate();
    return inserted;
}

std::optional<std::u16string> CTorvoColorChangeCtrl::AskRoutineName(const std::u16string& proposal)
{
    if (!qApp)
        return std::nullopt;
    CDlgNewSequence dialog(m_window);
    dialog.m_strLabel = QString::fromStdString(controlText("Routine Name:"));
    dialog.m_strName = QString::fromStdU16String(proposal);
    dialog.m_nMaxLength = maxRoutineNameLength;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_strName.toStdU16String();
}

// Loads the signal rows from the configuration named in the line below the first module's start.
// Each early return leaves the present rows and configuration name untouched.
void CTorvoColorChangeCtrl::ReadConfigLine()
{
    if (GetProgram().GetModuleCount() == 0 || !m_pEditor || !m_pColorChangeConfig)
        return;
    BSTR line;
    if (m_pEditor->GetLine(GetProgram().GetModuleAt(0)->GetFirstLine() + 1, &line) != S_OK)
        return;
    const std::u16string name = ConfigLine::nameIn(line.view());
    if (name.empty())
        return;
    const std::u16string file = ConfigLine::resolve(name, m_strFileName, m_strConfigFile);
    if (m_pColorChangeConfig->Open(BSTR(file)) != S_OK)
        return;
    // Rows are cleared only once the file has opened, so a name that leads nowhere does not empty
    // the chart.
    m_strConfigFile = file;
    m_wndColorChange.ClearSignals();
    int count = 0;
    m_pColorChangeConfig->GetNumberOfSignals(&count);
    for (int index = 0; index < count; ++index) {
        BSTR name;
        BSTR type;
        BSTR alias;
        m_pColorChangeConfig->GetSignalName(index, &name);
        m_pColorChangeConfig->GetSignalType(index, &type);
        m_pColorChangeConfig->GetSignalAlias(index, &alias);
        m_wndColorChange.AddSignal(std::u16string(name.view()), std::u16string(type.view()),
                                   std::u16string(alias.view()));
    }
}

// Replaces the configuration line or puts in a first one. The model follows by shifting line
// numbers, down by one for the deletion and up by one for the insertion, so no new parse is
// needed.
void CTorvoColorChangeCtrl::WriteConfigLine()
{
    if (GetProgram().GetModuleCount() == 0 || !m_pEditor)
        return;
    const int configLine = GetProgram().GetModuleAt(0)->GetFirstLine() + 1;
    BSTR line;
    if (m_pEditor->GetLine(configLine, &line) != S_OK)
        return;
    if (!ConfigLine::nameIn(line.view()).empty()) {
        m_pEditor->DeleteLine(configLine);
        ShiftLines(configLine, -1, 0);
    }
    // With no configuration file the old line has just been removed and none takes its place.
    if (m_strConfigFile.empty())
        return;
    const std::u16string written = ConfigLine::nameToWrite(m_strConfigFile, m_strFileName);
    if (m_pEditor->InsertLine(configLine, BSTR(ConfigLine::lineFor(written))) == S_OK)
        ShiftLines(configLine, 1, 0);
}

// Result stays 1 when editing is refused or the user cancels at any point; otherwise it is the
// outcome of saving, with 0 for success.
HRESULT CTorvoColorChangeCtrl::ConfigureIOList(LONG* result)
{
    *result = 1;
    if (!IsEditable()) {
        ShowNotEditableMessage();
        return S_OK;
    }
    if (!m_pColorChangeConfig)
        return E_POINTER;
    if (m_pColorChangeConfig->Configure() != S_OK)
        return S_OK;
    const std::u16string shownName = m_strConfigFile.empty() ? u"UNKNOWN" : m_strConfigFile;
    if (messageBox(withName(controlText("Save changes to %s?"), shownName), controlText("Save changes?"),
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        // The dialog has already changed the configuration in memory. Starting empty and opening
        // the file again discards those changes.
        m_pColorChangeConfig->New();
        if (!m_strConfigFile.empty())
            m_pColorChangeConfig->Open(BSTR(m_strConfigFile));
        return S_OK;
    }
    HRESULT saved = S_OK;
    if (!m_strConfigFile.empty()) {
        saved = m_pColorChangeConfig->Save();
    } else {
        const std::u16string chosen = chosenFile(platform::FileDialogKind::Save, configurationFilter, "cfg",
                                                 OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
        if (chosen.empty())
            return S_OK;
        m_strConfigFile = chosen;
        saved = m_pColorChangeConfig->SaveAs(BSTR(m_strConfigFile));
    }
    // The new rows must be loaded before conflicts are looked for, since the search runs over the
    // rows.
    ShowSequenceAgain();
    ResolveInterlocksOfAll(true);
    if (saved == S_OK) {
        // The configuration file is not part of the editor's undo, so earlier steps are dropped
        // once it has been written.
        m_pEditor->DeleteRedoList();
        m_pEditor->DeleteUndoList();
    } else {
        // Nothing was written, so the steps before stay undoable; the user is told why.
        messageBox(withName(controlText("The configuration could not be saved: %s"),
                            com::ErrorObject::takenDescription().text()),
                   controlText("Error"), MB_OK | MB_ICONERROR);
    }
    *result = saved;
    return S_OK;
}

// A null name asks the user, while a given name is taken as it is. Given an empty one,
// WriteConfigLine just removes the present line. Result is 0 once the assignment has run, even if
// the user then declined to resolve conflicts.
HRESULT CTorvoColorChangeCtrl::AssignConfigurationFile(const BSTR& strFile, LONG* result)
{
    *result = 1;
    if (!IsEditable()) {
        ShowNotEditableMessage();
        return S_OK;
    }
    if (!m_pColorChangeConfig)
        return E_POINTER;
    if (!strFile.IsNull()) {
        m_strConfigFile = std::u16string(strFile.view());
    } else {
        const std::u16string chosen =
            chosenFile(platform::FileDialogKind::Open, configurationFilter, "cfg", OFN_HIDEREADONLY);
        if (chosen.empty())
            return S_OK;
        m_strConfigFile = chosen;
        // A name typed for a file that does not exist yet starts a new configuration, which is set
        // up in the dialog and saved under that name.
        if (!std::filesystem::exists(std::filesystem::path(utf8(chosen)))) {
            if (m_pColorChangeConfig->Configure() != S_OK)
                return S_OK;
            m_pColorChangeConfig->SaveAs(BSTR(m_strConfigFile));
        }
    }
    m_pEditor->BeginBlockOperation();
    // The order is needed: the line is written, showing the sequence reads it back and loads the
    // rows, and then the new interlocks can be checked against the sequence.
    WriteConfigLine();
    ShowSequenceAgain();
    if (CheckAllInterlocks() == 0) {
        LONG undone = 0;
        Undo(&undone);
        // Keeps the declined assignment from being brought back by Redo.
        m_pEditor->DeleteRedoList();
    }
    m_pEditor->EndBlockOperation();
    *result = 0;
    return S_OK;
}

void CTorvoColorChangeCtrl::Fire(DISPID dispid, bool state)
{
    VARIANT argument(state);
    // One positional argument and no named ones. A listener that fails does not keep the remaining
    // ones from being told.
    DISPPARAMS oneArgument{&argument, nullptr, 1, 0};
    connectionPoint(DIID__DTorvoColorChangeEvents)
        .fireInvoke(dispid, oneArgument, com::FiringPolicy::continuePastFailures);
}

// Passes on the editor's own answer, without the IsEditable test made by CanUndo, so the two can
// differ in a read-only file. Without an editor the state is reported as false.
void CTorvoColorChangeCtrl::FireUndoStateChanged()
{
    short canUndo = 0;
    if (m_pEditor)
        m_pEditor->CanUndo(&canUndo);
    Fire(dispid::DTorvoColorChangeEvents::UndoStateChanged, canUndo != 0);
}

void CTorvoColorChangeCtrl::FireModifiedStateChanged()
{
    short modified = 0;
    if (m_pEditor)
        m_pEditor->IsModified(&modified);
    Fire(dispid::DTorvoColorChangeEvents::ModifiedStateChanged, modified != 0);
}

} // namespace torvocolorchange
