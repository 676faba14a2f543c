/*
 * Carries a program line between a COM host and the editing grid. Text arrives through
 * SetLineString or LoadDataFromFile; LoadLine finds the array in it, fills the sheets and
 * remembers where the array stood, and CurrentLine later splices the edited table back between the
 * untouched text on either side. The offsets have meaning only for the source text stored beside
 * them, and -1 in both means there is no table to write back. The window is made on first need and
 * belongs to the host once widget has returned it. Unusable content is reported in the SHORT
 * result with S_OK.
 */
#include "Components/Controls/Cellgrid/control/CCellgridCtrl.h"

#include "Components/Controls/Cellgrid/control/ArrayText.h"
#include "Components/Controls/Cellgrid/control/CCellgridWnd.h"
#include "Components/Controls/Cellgrid/control/CEditTableGrid.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptService.h"

namespace cellgridcontrol {

using namespace CELLGRIDLib;

namespace {

constexpr const char16_t* headingsProperty = u"strHeadings";
constexpr const char16_t* versionProperty = u"_Version";
// "[x]" is the shortest array with a cell.
constexpr std::size_t shortestLine = 3;

// The result is worked out before the pointer is tested, so a call with a null pointer still runs
// the caller's expression, which may make the window through Grid.
template <typename Value>
HRESULT Answer(Value* pResult, Value result)
{
    if (!pResult)
        return E_POINTER;
    *pResult = result;
    return S_OK;
}

} // namespace

CCellgridCtrl::CCellgridCtrl() : ConnectionPointContainerImpl({DIID__DCellgridEvents}) {}

CCellgridCtrl::~CCellgridCtrl()
{
    // m_wnd is a QPointer and turns null when the host deletes the window, so a window already
    // gone is not touched again.
    if (!m_wnd)
        return;
    // The hooks set in MakeWindow capture this control, and a window owned by the host can outlive
    // it, so the grid is detached whoever owns the window.
    m_wnd->Grid().Detach();
    if (!m_bHostOwnsWindow)
        delete m_wnd;
}

std::span<const com::InterfaceEntry> CCellgridCtrl::interfaceMap()
{
    // Static storage keeps the table alive behind the returned span, which owns nothing.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CCellgridCtrl, _DCellgrid>(),
        com::interfaceEntryVia<CCellgridCtrl, IDispatch, _DCellgrid>(),
        com::interfaceEntry<CCellgridCtrl, IConnectionPointContainer>(),
        com::interfaceEntry<CCellgridCtrl, IPersistPropertyBag>(),
        com::interfaceEntry<CCellgridCtrl, IControlWidget>(),
    };
    return map;
}

std::span<const CCellgridCtrl::Member> CCellgridCtrl::dispatchMembers()
{
    namespace id = dispid::_DCellgrid;
    using Self = CCellgridCtrl;
    static constexpr Member members[] = {
        Member::method<&Self::SetLineString>(u"SetLineString", id::SetLineString, u"strData"),
        Member::method<&Self::GetLineString>(u"GetLineString", id::GetLineString),
        Member::method<&Self::OffsetSelection>(u"OffsetSelection", id::OffsetSelection,
                                               u"dOffset,bOffsetInPercentage"),
        Member::method<&Self::UndoEdit>(u"UndoEdit", id::UndoEdit),
        Member::method<&Self::RedoEdit>(u"RedoEdit", id::RedoEdit),
        Member::method<&Self::CanUndo>(u"CanUndo", id::CanUndo),
        Member::method<&Self::CanRedo>(u"CanRedo", id::CanRedo),
        Member::method<&Self::LoadDataFromFile>(u"LoadDataFromFile", id::LoadDataFromFile, u"strFile"),
        Member::method<&Self::SaveDataToFile>(u"SaveDataToFile", id::SaveDataToFile),
        Member::method<&Self::SetHeadings>(u"SetHeadings", id::SetHeadings, u"strHeadings"),
        Member::propertyGet<&Self::get_strHeadings>(u"strHeadings", id::strHeadings),
        Member::propertyPut<&Self::put_strHeadings>(u"strHeadings", id::strHeadings),
        Member::method<&Self::AboutBox>(u"AboutBox", id::AboutBox),
    };
    return members;
}

QWidget* CCellgridCtrl::widget(QWidget* parent)
{
    // A window made earlier by Grid has no parent and takes the one given here. Once the host owns
    // the window, later calls return it and leave its parent alone.
    if (!m_wnd)
        MakeWindow(parent);
    else if (!m_bHostOwnsWindow && parent)
        m_wnd->setParent(parent);
    m_bHostOwnsWindow = true;
    return m_wnd;
}

// A window the host deleted took the table with it: the line is handed back as it was given, never with an
// empty table written into it.
void CCellgridCtrl::MakeWindow(QWidget* parent)
{
    // The flag still set while no window exists means that the host had the window and deleted it.
    // With the offsets cleared, CurrentLine falls back to m_strSource.
    if (m_bHostOwnsWindow) {
        m_nArrayStart = -1;
        m_nArrayEnd = -1;
    }
    m_wnd = new CCellgridWnd(parent);
    m_wnd->Grid().SetHooks({.undoStateChanged = [this] { FireUndoStateChanged(); },
                            .textRefused = [this] { ShowRefusal(); }});
    m_bHostOwnsWindow = false;
}

CEditTableGrid& CCellgridCtrl::Grid()
{
    if (!m_wnd)
        MakeWindow(nullptr);
    return m_wnd->Grid();
}

HRESULT CCellgridCtrl::SetLineString(const BSTR& strData, SHORT* pResult)
{
    if (!pResult)
        return E_POINTER;
    *pResult = LoadLine(strData.toUtf8());
    return S_OK;
}

// A refused text leaves the grid and its undo history as they were.
SHORT CCellgridCtrl::LoadLine(const std::string& text)
{
    // This test comes before any state changes, so a text such as "[]" leaves the current line and
    // its offsets in force.
    if (text.size() < shortestLine)
        return resultFailed;
    // Cleared before the search, so that no later refusal leaves offsets that belong to another
    // text.
    m_nArrayStart = -1;
    m_nArrayEnd = -1;
    const std::optional<ArrayText::Span> span = ArrayText::Find(text);
    if (!span)
        return resultFailed;
    m_strSource = text;
    // The end offset is inclusive, hence the + 1: in "a=[[1,2]];" an array from 2 to 8 is 7
    // characters long.
    const std::optional<CellTable> table =
        ArrayText::Read(std::string_view(text).substr(span->start, span->end - span->start + 1));
    if (!table)
        return resultFailed;
    CEditTableGrid& grid = Grid();
    // The order matters: LoadTable numbers the column headings, so the property's headings are
    // written over them afterwards. LoadTable also empties the undo history without telling
    // anyone, which is why NotifyUndoState follows.
    grid.LoadTable(*table);
    grid.SetHeadings(m_strHeadings);
    grid.ClearSelection();
    grid.GotoCell(0, 0);
    grid.NotifyUndoState();
    m_tableAsRead = *table;
    // Set last, because Grid may have had to make a new window, and MakeWindow can reset both
    // offsets.
    m_nArrayStart = static_cast<long long>(span->start);
    m_nArrayEnd = static_cast<long long>(span->end);
    return resultDone;
}

std::string CCellgridCtrl::CurrentLine()
{
    // Fetched before HasArray is asked: if the host deleted the window, this call makes an empty
    // one and clears the offsets, and the source text is returned below.
    CEditTableGrid& grid = Grid();
    if (!HasArray())
        return m_strSource;
    const CellTable table = grid.ModifiedTable();
    // The contents are compared rather than an edited flag, so edits that were undone or typed
    // back also return the source text unchanged.
    if (table == m_tableAsRead)
        return m_strSource;
    const auto start = static_cast<std::size_t>(m_nArrayStart);
    const auto end = static_cast<std::size_t>(m_nArrayEnd);
    // With the array at 2 to 8, characters 0 and 1 stay in front and the text from 9 on follows
    // the new array.
    return m_strSource.substr(0, start) + ArrayText::Write(table) + m_strSource.substr(end + 1);
}

HRESULT CCellgridCtrl::GetLineString(BSTR* pLine)
{
    if (!pLine)
        return E_POINTER;
    *pLine = BSTR(platform::CodePage::utf8ToUtf16(CurrentLine()));
    return S_OK;
}

HRESULT CCellgridCtrl::OffsetSelection(double dOffset, VARIANT_BOOL bOffsetInPercentage)
{
    // Any nonzero value counts as true, not just VARIANT_TRUE, which is -1.
    Grid().OffsetSelection(dOffset, bOffsetInPercentage != 0);
    return S_OK;
}

HRESULT CCellgridCtrl::UndoEdit()
{
    Grid().Undo();
    return S_OK;
}

HRESULT CCellgridCtrl::RedoEdit()
{
    Grid().Redo();
    return S_OK;
}

HRESULT CCellgridCtrl::CanUndo(VARIANT_BOOL* pResult)
{
    return Answer<VARIANT_BOOL>(pResult, Grid().CanUndo() ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT CCellgridCtrl::CanRedo(VARIANT_BOOL* pResult)
{
    return Answer<VARIANT_BOOL>(pResult, Grid().CanRedo() ? VARIANT_TRUE : VARIANT_FALSE);
}

// The file is program text: its bytes are the ANSI code page's.
HRESULT CCellgridCtrl::LoadDataFromFile(const BSTR& strFile, SHORT* pResult)
{
    if (!pResult)
        return E_POINTER;
    *pResult = resultFailed;
    const std::filesystem::path file = com::toPath(strFile);
    std::error_code error;
    // The size is asked first so that a huge file is not read into memory. It is tested again
    // after reading, because the file may have grown in between. A file of exactly maxFileBytes is
    // accepted.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxFileBytes)
        return S_OK;
    const std::optional<std::string> bytes = platform::readWholeFile(file);
    if (!bytes || bytes->size() > maxFileBytes)
        return S_OK;
    *pResult = LoadLine(platform::CodePage::ansiToUtf8(*bytes));
    // SaveDataToFile writes to this path, so it is set only after the load has succeeded.
    if (*pResult == resultDone)
        m_strFileName = file;
    return S_OK;
}

// The file is written first: when it cannot be, the grid and its history stay as they are.
HRESULT CCellgridCtrl::SaveDataToFile(SHORT* pResult)
{
    if (!pResult)
        return E_POINTER;
    *pResult = resultFailed;
    if (m_strFileName.empty())
        return S_OK;
    const std::string line = CurrentLine();
    if (!platform::SafeSave::write(m_strFileName, platform::CodePage::utf8ToAnsi(line)))
        return S_OK;
    // Reloading makes the saved table the new reference: both sheets agree again, the change
    // colours go and the undo history starts empty.
    if (HasArray())
        LoadLine(line);
    *pResult = resultDone;
    return S_OK;
}

HRESULT CCellgridCtrl::SetHeadings(const BSTR& strHeadings, SHORT* pResult)
{
    if (!pResult)
        return E_POINTER;
    // Unlike put_strHeadings, this leaves m_strHeadings alone: the property and the saved bag keep
    // their value, and the next successful load shows the property's headings again.
    Grid().SetHeadings(strHeadings.toUtf8());
    *pResult = resultDone;
    return S_OK;
}

HRESULT CCellgridCtrl::get_strHeadings(BSTR* pHeadings)
{
    if (!pHeadings)
        return E_POINTER;
    *pHeadings = BSTR(platform::CodePage::utf8ToUtf16(m_strHeadings));
    return S_OK;
}

HRESULT CCellgridCtrl::put_strHeadings(const BSTR& strHeadings)
{
    m_strHeadings = strHeadings.toUtf8();
    Grid().SetHeadings(m_strHeadings);
    return S_OK;
}

HRESULT CCellgridCtrl::AboutBox()
{
    platform::PromptService::current().messageBox("Cellgrid Control, Version 1.1", "About Cellgrid", MB_OK);
    return S_OK;
}

HRESULT CCellgridCtrl::GetClassID(CLSID* clsid)
{
    return Answer(clsid, CLSID_Cellgrid);
}

HRESULT CCellgridCtrl::InitNew()
{
    m_strHeadings.clear();
    return S_OK;
}

HRESULT CCellgridCtrl::Load(IPropertyBag* bag)
{
    if (!bag)
        return E_POINTER;
    // The variant goes in holding a string because IPropertyBag::Read takes its type as the type
    // wanted. A property that cannot be read counts as empty headings.
    VARIANT headings = VARIANT(BSTR(u""));
    return put_strHeadings(SUCCEEDED(bag->Read(headingsProperty, &headings)) ? headings.bstrVal() : BSTR(u""));
}

HRESULT CCellgridCtrl::Save(IPropertyBag* bag, BOOL, BOOL)
{
    if (!bag)
        return E_POINTER;
    // The headings are written only if the version was, and the first failure is what the host
    // gets back.
    HRESULT hr = bag->Write(versionProperty, VARIANT(propertyVersion));
    if (SUCCEEDED(hr))
        hr = bag->Write(headingsProperty, VARIANT(BSTR(platform::CodePage::utf8ToUtf16(m_strHeadings))));
    return hr;
}

void CCellgridCtrl::FireUndoStateChanged()
{
    // The event carries no arguments; a listener learns the new state by calling CanUndo and
    // CanRedo.
    DISPPARAMS noArguments{};
    connectionPoint(DIID__DCellgridEvents)
        .fireInvoke(dispid::_DCellgridEvents::UndoStateChanged, noArguments, com::FiringPolicy::continuePastFailures);
}

void CCellgridCtrl::ShowRefusal() const
{
    platform::PromptService::current().messageBox(
        "The text cannot stand in this cell: written into the program line, its commas or brackets would change "
        "the shape of the table.",
        "Cellgrid", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace cellgridcontrol
