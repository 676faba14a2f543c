/*
 * Exposes a Scintilla editor as a control that its host drives by dispid. Calls arrive through the
 * member table and become Scintilla messages or SourceText calls; getters refuse a null result
 * pointer with E_POINTER. One SourceText, made in FinalConstruct, is shared with the language,
 * document and syntax colour objects, and its listeners carry text changes and mouse presses back
 * out as events. Caret and selection positions cross the interface as column and line, which
 * SourceText converts to and from the editor's single offsets.
 */
#include "Components/Controls/Textpane/CSourceDoc.h"

#include "Components/Controls/Textpane/SyntaxStyler.h"

#include <Qsci/qsciscintilla.h>

namespace textpane {

using namespace TextpaneLib;

namespace {

constexpr int lineNumberMargin = 0;
constexpr int bookmarkMarginNumber = 1;
constexpr int bookmarkMarginWidth = 14;
// Margin types: 0 none, 1 bookmarks, 2 bookmarks and line numbers.
constexpr LONG marginWithLineNumbers = 2;

VARIANT_BOOL variantBoolOf(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

// The caller receives a reference of its own and has to release it.
HRESULT handOut(IDispatch* object, IDispatch** result)
{
    if (!result)
        return E_POINTER;
    *result = object;
    object->AddRef();
    return S_OK;
}

} // namespace

CSourceDoc::CSourceDoc() : ConnectionPointContainerImpl({IID__ISourceDocEvents}) {}

std::span<const com::InterfaceEntry> CSourceDoc::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CSourceDoc, IDispatch>(),
        com::interfaceEntry<CSourceDoc, IConnectionPointContainer>(),
        com::interfaceEntry<CSourceDoc, IControlWidget>(),
    };
    return map;
}

std::span<const CSourceDoc::Member> CSourceDoc::dispatchMembers()
{
    // A getter and a setter of one property are two entries under the same name and dispid. A
    // property with one entry can be read but not written, like Overtype, or written but not read,
    // like ForeColor.
    static constexpr Member members[] = {
        Member::propertyPut<&CSourceDoc::put_ForeColor>(u"ForeColor", dispids::ForeColor),
        Member::propertyPut<&CSourceDoc::put_BackColor>(u"BackColor", dispids::BackColor),
        Member::propertyGet<&CSourceDoc::get_Document>(u"Document", dispids::Document),
        Member::propertyGet<&CSourceDoc::get_SyntaxColors>(u"SyntaxColors", dispids::SyntaxColors),
        Member::propertyGet<&CSourceDoc::get_CaretColumn>(u"CaretColumn", dispids::CaretColumn),
        Member::propertyGet<&CSourceDoc::get_CaretLine>(u"CaretLine", dispids::CaretLine),
        Member::propertyGet<&CSourceDoc::get_KeepTabs>(u"KeepTabs", dispids::KeepTabs),
        Member::propertyPut<&CSourceDoc::put_KeepTabs>(u"KeepTabs", dispids::KeepTabs),
        Member::propertyGet<&CSourceDoc::get_Overtype>(u"Overtype", dispids::Overtype),
        Member::propertyGet<&CSourceDoc::get_MarginType>(u"MarginType", dispids::MarginType),
        Member::propertyPut<&CSourceDoc::put_MarginType>(u"MarginType", dispids::MarginType),
        Member::propertyGet<&CSourceDoc::get_HasSelection>(u"HasSelection", dispids::HasSelection),
        Member::propertyPut<&CSourceDoc::put_BackgroundColor>(u"BackgroundColor", dispids::BackgroundColor),
        Member::propertyPut<&CSourceDoc::put_SelectionForeColor>(u"SelectionForeColor", dispids::SelectionForeColor),
        Member::propertyPut<&CSourceDoc::put_SelectionBackColor>(u"SelectionBackColor", dispids::SelectionBackColor),
        Member::propertyGet<&CSourceDoc::get_TabSize>(u"TabSize", dispids::TabSize),
        Member::propertyPut<&CSourceDoc::put_TabSize>(u"TabSize", dispids::TabSize),
        Member::method<&CSourceDoc::SetCaretPos>(u"SetCaretPos", dispids::SetCaretPos),
        Member::method<&CSourceDoc::CaretToWordStart>(u"CaretToWordStart", dispids::CaretToWordStart),
        Member::method<&CSourceDoc::CaretToWordEnd>(u"CaretToWordEnd", dispids::CaretToWordEnd),
        Member::method<&CSourceDoc::SetSelection>(u"SetSelection", dispids::SetSelection),
        Member::method<&CSourceDoc::GetViewPosition>(u"GetViewPosition", dispids::GetViewPosition),
        Member::method<&CSourceDoc::GetSelection>(u"GetSelection", dispids::GetSelection),
        Member::method<&CSourceDoc::Cut>(u"Cut", dispids::Cut),
        Member::method<&CSourceDoc::Copy>(u"Copy", dispids::Copy),
        Member::method<&CSourceDoc::Paste>(u"Paste", dispids::Paste),
        Member::method<&CSourceDoc::ScrollTo>(u"ScrollTo", dispids::ScrollTo),
        Member::method<&CSourceDoc::GetTopLeft>(u"GetTopLeft", dispids::GetTopLeft),
        Member::propertyPut<&CSourceDoc::put_BoolProperty63>(u"BoolProperty63", dispids::BoolProperty63),
        Member::propertyPut<&CSourceDoc::put_BoolProperty64>(u"BoolProperty64", dispids::BoolProperty64),
        Member::propertyPut<&CSourceDoc::put_BookmarkColor>(u"BookmarkColor", dispids::BookmarkColor),
        Member::method<&CSourceDoc::Bookmark>(u"Bookmark", dispids::Bookmark),
        Member::propertyGet<&CSourceDoc::get_Text>(u"Text", dispids::Text),
        Member::propertyPut<&CSourceDoc::put_Text>(u"Text", dispids::Text),
    };
    return members;
}

// Creates the three helper objects in turn, each only if the one before succeeded, and attaches
// them to the text once all exist, so a failure leaves nothing attached.
HRESULT CSourceDoc::FinalConstruct()
{
    // Set before anything that can fail, since FinalRelease uses it without a check.
    m_text = std::make_shared<SourceText>();
    HRESULT hr = com::ComObject<CSourceLanguage>::create(m_language);
    if (SUCCEEDED(hr))
        hr = com::ComObject<CSourceDocument>::create(m_document);
    if (SUCCEEDED(hr))
        hr = com::ComObject<CSyntaxColors>::create(m_colours);
    if (FAILED(hr))
        return hr;
    m_language->attach(m_text);
    m_document->attach(m_text, static_cast<IDispatch*>(static_cast<ISourceLanguage*>(m_language.get())));
    m_colours->attach(m_text);
    m_text->setChangeListener(
        [this](bool inserted, TextPosition start, TextPosition end) { fireTextChange(inserted, start, end); });
    m_text->setMouseListener([this](short button, short shift, long x, long y) { fireMouseDown(button, shift, x, y); });
    return S_OK;
}

void CSourceDoc::FinalRelease()
{
    // The listeners capture this, and the text is shared by pointer with other objects, so it may
    // outlive this one; a late change would then call into a destroyed control.
    m_text->setChangeListener({});
    m_text->setMouseListener({});
}

QWidget* CSourceDoc::widget(QWidget* parent)
{
    QWidget* window = m_text->widget(parent);
    // The margin type may have been put before this window was asked for, so the widths are sent
    // again.
    applyMargin();
    return window;
}

void CSourceDoc::fireTextChange(bool inserted, TextPosition start, TextPosition end)
{
    VARIANT arguments[] = {VARIANT(static_cast<LONG>(end.line)), VARIANT(static_cast<LONG>(end.column)), VARIANT(static_cast<LONG>(start.line)),
                           VARIANT(static_cast<LONG>(start.column))};
    DISPPARAMS parameters{.rgvarg = arguments, .cArgs = 4};
    connectionPoint(IID__ISourceDocEvents)
        .fireInvoke(inserted ? events::TextInserted : events::TextDeleted, parameters,
                    com::FiringPolicy::continuePastFailures);
}

void CSourceDoc::fireMouseDown(short button, short shift, long x, long y)
{
    // Reversed in the same way: the sink gets button, shift, x, y.
    VARIANT arguments[] = {VARIANT(static_cast<LONG>(y)), VARIANT(static_cast<LONG>(x)), VARIANT::fromI2(shift), VARIANT::fromI2(button)};
    DISPPARAMS parameters{.rgvarg = arguments, .cArgs = 4};
    connectionPoint(IID__ISourceDocEvents)
        .fireInvoke(events::MouseDown, parameters, com::FiringPolicy::continuePastFailures);
}

long CSourceDoc::send(unsigned int message, unsigned long wParam, long lParam)
{
    return m_text->editor().SendScintilla(message, wParam, lParam);
}

// Measures a blank in the default style as the unit for columns and margins. It calls the editor
// directly because send takes no text argument, and yields at least 1 because GetTopLeft divides
// by it.
long CSourceDoc::averageCharacterWidth()
{
    const long width = m_text->editor().SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_DEFAULT, " ");
    return width > 0 ? width : 1;
}

void CSourceDoc::applyMargin()
{
    // Width 0 hides a margin. Types below 1 hide both, type 1 shows bookmarks, and 2 or more adds
    // line numbers: with a blank 8 pixels wide, their margin is 48.
    const bool numbered = m_marginType >= marginWithLineNumbers;
    send(QsciScintilla::SCI_SETMARGINWIDTHN, bookmarkMarginNumber, m_marginType > 0 ? bookmarkMarginWidth : 0);
    send(QsciScintilla::SCI_SETMARGINWIDTHN, lineNumberMargin, numbered ? 6 * averageCharacterWidth() : 0);
}

HRESULT CSourceDoc::put_ForeColor(LONG colour)
{
    m_text->styler().setTextColour(colour);
    // Has to follow the setter, as it works from the colours the styler holds.
    m_text->styler().applyColours(m_text->editor());
    return S_OK;
}

HRESULT CSourceDoc::put_BackColor(LONG colour)
{
    m_text->styler().setBackgroundColour(colour);
    m_text->styler().applyColours(m_text->editor());
    return S_OK;
}

// A second name for BackColor: both set one value, and the later put wins.
HRESULT CSourceDoc::put_BackgroundColor(LONG colour)
{
    return put_BackColor(colour);
}

HRESULT CSourceDoc::put_SelectionForeColor(LONG colour)
{
    m_text->styler().setSelectionForeColour(colour);
    // The 1 switches the custom colour on. The number goes through unchanged, and Scintilla reads
    // red from its lowest byte, so 255 is pure red.
    send(QsciScintilla::SCI_SETSELFORE, 1, colour);
    return S_OK;
}

HRESULT CSourceDoc::put_SelectionBackColor(LONG colour)
{
    m_text->styler().setSelectionBackColour(colour);
    send(QsciScintilla::SCI_SETSELBACK, 1, colour);
    return S_OK;
}

HRESULT CSourceDoc::get_Document(IDispatch** document)
{
    return handOut(static_cast<ISourceDocument*>(m_document.get()), document);
}

HRESULT CSourceDoc::get_SyntaxColors(IDispatch** colours)
{
    return handOut(static_cast<ISyntaxColors*>(m_colours.get()), colours);
}

HRESULT CSourceDoc::get_CaretColumn(LONG* column)
{
    if (!column)
        return E_POINTER;
    *column = m_text->positionOf(send(QsciScintilla::SCI_GETCURRENTPOS)).column;
    return S_OK;
}

HRESULT CSourceDoc::get_CaretLine(LONG* line)
{
    if (!line)
        return E_POINTER;
    *line = m_text->positionOf(send(QsciScintilla::SCI_GETCURRENTPOS)).line;
    return S_OK;
}

HRESULT CSourceDoc::get_KeepTabs(VARIANT_BOOL* keepTabs)
{
    if (!keepTabs)
        return E_POINTER;
    *keepTabs = variantBoolOf(m_keepTabs);
    return S_OK;
}

HRESULT CSourceDoc::put_KeepTabs(VARIANT_BOOL keepTabs)
{
    // Any non-zero input counts as true, so a put of 1 reads back as VARIANT_TRUE. The switch
    // governs later indentation and leaves existing tabs alone.
    m_keepTabs = keepTabs != VARIANT_FALSE;
    send(QsciScintilla::SCI_SETUSETABS, m_keepTabs ? 1 : 0);
    return S_OK;
}

// Asked from the editor each time, as the user can toggle overtype with the Insert key and a
// stored copy would go stale.
HRESULT CSourceDoc::get_Overtype(VARIANT_BOOL* overtype)
{
    if (!overtype)
        return E_POINTER;
    *overtype = variantBoolOf(send(QsciScintilla::SCI_GETOVERTYPE) != 0);
    return S_OK;
}

HRESULT CSourceDoc::get_MarginType(LONG* marginType)
{
    if (!marginType)
        return E_POINTER;
    *marginType = m_marginType;
    return S_OK;
}

HRESULT CSourceDoc::put_MarginType(LONG marginType)
{
    m_marginType = marginType;
    applyMargin();
    return S_OK;
}

HRESULT CSourceDoc::get_Text(BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = BSTR::fromAnsi(m_text->bytes());
    return S_OK;
}

HRESULT CSourceDoc::put_Text(BSTR text)
{
    // Replaces the whole text, from the first position to that of its end; a refused replacement
    // reaches the host as E_ACCESSDENIED.
    if (!m_text->replace({0, 0}, m_text->positionOf(m_text->length()), text.toAnsi()))
        return E_ACCESSDENIED;
    return S_OK;
}

HRESULT CSourceDoc::get_HasSelection(VARIANT_BOOL* hasSelection)
{
    if (!hasSelection)
        return E_POINTER;
    *hasSelection = variantBoolOf(send(QsciScintilla::SCI_GETANCHOR) != send(QsciScintilla::SCI_GETCURRENTPOS));
    return S_OK;
}

HRESULT CSourceDoc::get_TabSize(LONG* tabSize)
{
    if (!tabSize)
        return E_POINTER;
    *tabSize = m_tabSize;
    return S_OK;
}

HRESULT CSourceDoc::put_TabSize(LONG tabSize)
{
    // Checked before storing, so a refused size leaves the old one in force.
    if (tabSize < 1)
        return E_INVALIDARG;
    m_tabSize = tabSize;
    send(QsciScintilla::SCI_SETTABWIDTH, tabSize);
    return S_OK;
}

HRESULT CSourceDoc::SetCaretPos(LONG column, LONG line)
{
    // SCI_GOTOPOS also drops the selection and scrolls the caret into view.
    send(QsciScintilla::SCI_GOTOPOS, m_text->offsetOf({column, line}));
    return S_OK;
}

// The 1 makes the search stop at the first character that is not part of a word. In "alpha beta" a
// caret at offset 8 goes to 6, and CaretToWordEnd takes it to 10.
HRESULT CSourceDoc::CaretToWordStart()
{
    const long caret = send(QsciScintilla::SCI_GETCURRENTPOS);
    send(QsciScintilla::SCI_GOTOPOS, send(QsciScintilla::SCI_WORDSTARTPOSITION, caret, 1));
    return S_OK;
}

HRESULT CSourceDoc::CaretToWordEnd()
{
    const long caret = send(QsciScintilla::SCI_GETCURRENTPOS);
    send(QsciScintilla::SCI_GOTOPOS, send(QsciScintilla::SCI_WORDENDPOSITION, caret, 1));
    return S_OK;
}

// (0, 0, 0, 0) leaves the caret where it is.
HRESULT CSourceDoc::SetSelection(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    if (startColumn == 0 && startLine == 0 && endColumn == 0 && endLine == 0) {
        // SCI_SETSEL with two zeros would move the caret to the start of the text; this just
        // collapses the selection. To reach the start, a host calls SetCaretPos(0, 0).
        send(QsciScintilla::SCI_SETEMPTYSELECTION, send(QsciScintilla::SCI_GETCURRENTPOS));
        return S_OK;
    }
    // The start becomes the anchor and the end the caret, unsorted, so an end before the start
    // selects backwards.
    send(QsciScintilla::SCI_SETSEL, m_text->offsetOf({startColumn, startLine}), m_text->offsetOf({endColumn, endLine}));
    return S_OK;
}

// Converts a column of the text to the column seen on screen, where a tab reaches to the next tab
// stop: with a tab size of 4, column 1 after a leading tab gives 4. The line is returned as it
// came in.
HRESULT CSourceDoc::GetViewPosition(LONG column, LONG line, LONG* viewColumn, LONG* viewLine)
{
    if (!viewColumn || !viewLine)
        return E_POINTER;
    *viewColumn = send(QsciScintilla::SCI_GETCOLUMN, m_text->offsetOf({column, line}));
    *viewLine = line;
    return S_OK;
}

// Hands back anchor and caret in the order SetSelection takes them, so for a backward selection
// the start lies after the end.
HRESULT CSourceDoc::GetSelection(LONG* startColumn, LONG* startLine, LONG* endColumn, LONG* endLine)
{
    if (!startColumn || !startLine || !endColumn || !endLine)
        return E_POINTER;
    const TextPosition anchor = m_text->positionOf(send(QsciScintilla::SCI_GETANCHOR));
    const TextPosition caret = m_text->positionOf(send(QsciScintilla::SCI_GETCURRENTPOS));
    *startColumn = anchor.column;
    *startLine = anchor.line;
    *endColumn = caret.column;
    *endLine = caret.line;
    return S_OK;
}

HRESULT CSourceDoc::Cut()
{
    // Scintilla ignores a cut in read-only text without an error, so the host learns of the
    // refusal only from this check.
    if (m_text->isReadOnly())
        return E_ACCESSDENIED;
    send(QsciScintilla::SCI_CUT);
    // The edit went straight to the editor, so SourceText is told afterwards to report it.
    m_text->reportChanges();
    return S_OK;
}

HRESULT CSourceDoc::Copy()
{
    send(QsciScintilla::SCI_COPY);
    return S_OK;
}

HRESULT CSourceDoc::Paste()
{
    if (m_text->isReadOnly())
        return E_ACCESSDENIED;
    send(QsciScintilla::SCI_PASTE);
    m_text->reportChanges();
    return S_OK;
}

HRESULT CSourceDoc::ScrollTo(LONG column, LONG line)
{
    // Negative values count as 0. The editor scrolls sideways in pixels, so column 10 with a blank
    // 8 pixels wide becomes offset 80.
    send(QsciScintilla::SCI_SETFIRSTVISIBLELINE, std::max(line, LONG{0}));
    send(QsciScintilla::SCI_SETXOFFSET, std::max(column, LONG{0}) * averageCharacterWidth());
    return S_OK;
}

// The reverse of ScrollTo; the division drops a partly scrolled column, so offset 83 at 8 pixels a
// blank gives column 10.
HRESULT CSourceDoc::GetTopLeft(LONG* column, LONG* line)
{
    if (!column || !line)
        return E_POINTER;
    *line = send(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    *column = send(QsciScintilla::SCI_GETXOFFSET) / averageCharacterWidth();
    return S_OK;
}

HRESULT CSourceDoc::put_BoolProperty63(VARIANT_BOOL value)
{
    m_boolProperty63 = value != VARIANT_FALSE;
    return S_OK;
}

HRESULT CSourceDoc::put_BoolProperty64(VARIANT_BOOL value)
{
    m_boolProperty64 = value != VARIANT_FALSE;
    return S_OK;
}

HRESULT CSourceDoc::put_BookmarkColor(LONG colour)
{
    m_text->setBookmarkColour(colour);
    return S_OK;
}

HRESULT CSourceDoc::Bookmark(LONG operation)
{
    // The operation number is passed on as it is, and the host gets S_OK whatever it was.
    m_text->bookmark(operation);
    return S_OK;
}

} // namespace textpane
