/*
 * Turns plain C++ calls into IDispatch calls on the text control. Properties and methods go
 * through get, put and method, or straight to invoke where the control also writes results through
 * references, and invoke alone builds the argument block. Create or CreateControl has to come
 * first, as invoke throws E_POINTER without a control. Answers are unpacked from the VARIANT that
 * invoke returns.
 */
#include "Shared/Textpane3/CTextpane3.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/IControlWidget.h"

#include <algorithm>

namespace kelvane {

using namespace TextpaneLib;

void CTextpane3::Create()
{
    com::ComError::check(
        CoCreateInstance(CLSID_SourceDoc, nullptr, CLSCTX_ALL, IID_IDispatch, m_control.putVoid()));
}

// A control that exists already is kept, and only its window is asked for. The window is held by a
// QPointer, so GetWindow gives null once Qt has deleted it, for instance along with its parent.
QWidget* CTextpane3::CreateControl(QWidget* parent)
{
    if (!m_control)
        Create();
    com::ComPtr<IControlWidget> widget;
    com::ComError::check(m_control.queryInterface(widget));
    m_window = widget->widget(parent);
    return m_window;
}

// Arguments in the order of the member's parameters.
VARIANT CTextpane3::invoke(DISPID dispid, WORD kind, std::vector<VARIANT> arguments)
{
    if (!m_control)
        throw com::ComError(E_POINTER);
    // IDispatch expects the last argument first: SetCaretPos(3, 7) is sent as 7, 3.
    std::reverse(arguments.begin(), arguments.end());
    // A property put must name its new value with DISPID_PROPERTYPUT; gets and methods pass no
    // named arguments. The local has to live until Invoke returns, as the parameters hold its
    // address.
    DISPID named = DISPID_PROPERTYPUT;
    const bool isPut = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{.rgvarg = arguments.data(),
                          .rgdispidNamedArgs = isPut ? &named : nullptr,
                          .cArgs = static_cast<UINT>(arguments.size()),
                          .cNamedArgs = isPut ? 1u : 0u};
    VARIANT result;
    // No exception record or argument index is asked for, so a failure is known here by its
    // HRESULT alone.
    com::ComError::check(m_control->Invoke(dispid, IID_NULL, 0, kind, &parameters, &result, nullptr, nullptr));
    return result;
}

VARIANT CTextpane3::get(DISPID dispid)
{
    return invoke(dispid, DISPATCH_PROPERTYGET, {});
}

void CTextpane3::put(DISPID dispid, VARIANT value)
{
    invoke(dispid, DISPATCH_PROPERTYPUT, {std::move(value)});
}

void CTextpane3::method(DISPID dispid, std::vector<VARIANT> arguments)
{
    invoke(dispid, DISPATCH_METHOD, std::move(arguments));
}

void CTextpane3::SetForeColor(LONG colour) { put(dispids::ForeColor, VARIANT(colour)); }
void CTextpane3::SetBackColor(LONG colour) { put(dispids::BackColor, VARIANT(colour)); }

com::ComPtr<IDispatch> CTextpane3::GetDocument()
{
    // The VARIANT stays in a local so that its pointer is still valid while the ComPtr is made
    // from it.
    const VARIANT document = get(dispids::Document);
    return com::ComPtr<IDispatch>(document.pdispVal());
}

// Null stands for no control, no document, or a document without the interface. Any other failure
// is thrown, so callers must handle both outcomes.
com::ComPtr<ISourceDocument> CTextpane3::GetSourceDocument()
{
    if (!m_control)
        return nullptr;
    com::ComPtr<IDispatch> document = GetDocument();
    com::ComPtr<ISourceDocument> sourceDocument;
    if (document) {
        const HRESULT hr = document.queryInterface(sourceDocument);
        if (FAILED(hr) && hr != E_NOINTERFACE)
            throw com::ComError(hr);
    }
    return sourceDocument;
}

com::ComPtr<IDispatch> CTextpane3::GetSyntaxColors()
{
    const VARIANT colours = get(dispids::SyntaxColors);
    return com::ComPtr<IDispatch>(colours.pdispVal());
}

LONG CTextpane3::GetCaretColumn() { return get(dispids::CaretColumn).lVal(); }
LONG CTextpane3::GetCaretLine() { return get(dispids::CaretLine).lVal(); }
// Automation's true is -1, so the flag is compared with VARIANT_FALSE and any other value counts
// as true.
bool CTextpane3::GetKeepTabs() { return get(dispids::KeepTabs).boolVal() != VARIANT_FALSE; }
void CTextpane3::SetKeepTabs(bool keepTabs) { put(dispids::KeepTabs, VARIANT(keepTabs)); }
bool CTextpane3::GetOvertype() { return get(dispids::Overtype).boolVal() != VARIANT_FALSE; }
LONG CTextpane3::GetMarginType() { return get(dispids::MarginType).lVal(); }
void CTextpane3::SetMarginType(LONG marginType) { put(dispids::MarginType, VARIANT(marginType)); }
bool CTextpane3::HasSelection() { return get(dispids::HasSelection).boolVal() != VARIANT_FALSE; }
void CTextpane3::SetBackgroundColor(LONG colour) { put(dispids::BackgroundColor, VARIANT(colour)); }
void CTextpane3::SetSelectionForeColor(LONG colour) { put(dispids::SelectionForeColor, VARIANT(colour)); }
void CTextpane3::SetSelectionBackColor(LONG colour) { put(dispids::SelectionBackColor, VARIANT(colour)); }
LONG CTextpane3::GetTabSize() { return get(dispids::TabSize).lVal(); }
void CTextpane3::SetTabSize(LONG tabSize) { put(dispids::TabSize, VARIANT(tabSize)); }

void CTextpane3::SetCaretPos(LONG column, LONG line)
{
    method(dispids::SetCaretPos, {VARIANT(column), VARIANT(line)});
}

void CTextpane3::CaretToWordStart() { method(dispids::CaretToWordStart, {}); }
void CTextpane3::CaretToWordEnd() { method(dispids::CaretToWordEnd, {}); }

void CTextpane3::SetSelection(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    method(dispids::SetSelection, {VARIANT(startColumn), VARIANT(startLine), VARIANT(endColumn), VARIANT(endLine)});
}

// The control returns two numbers in two ways: the column is written through the reference, the
// line is the call's result. If the call throws, viewLine is not assigned.
void CTextpane3::GetViewPosition(LONG column, LONG line, LONG* viewColumn, LONG* viewLine)
{
    *viewLine = invoke(dispids::GetViewPosition, DISPATCH_METHOD,
                       {VARIANT(column), VARIANT(line), VARIANT::byRef(viewColumn)})
                    .lVal();
}

TextRange CTextpane3::GetSelection()
{
    TextRange range;
    range.endLine = invoke(dispids::GetSelection, DISPATCH_METHOD,
                           {VARIANT::byRef(&range.startColumn), VARIANT::byRef(&range.startLine),
                            VARIANT::byRef(&range.endColumn)})
                        .lVal();
    return range;
}

void CTextpane3::Cut() { method(dispids::Cut, {}); }
void CTextpane3::Copy() { method(dispids::Copy, {}); }
void CTextpane3::Paste() { method(dispids::Paste, {}); }

void CTextpane3::ScrollTo(LONG column, LONG line)
{
    method(dispids::ScrollTo, {VARIANT(column), VARIANT(line)});
}

// Column by reference and line as the result, as in GetViewPosition.
void CTextpane3::GetTopLeft(LONG* column, LONG* line)
{
    *line = invoke(dispids::GetTopLeft, DISPATCH_METHOD, {VARIANT::byRef(column)}).lVal();
}

void CTextpane3::SetBoolProperty63(bool value) { put(dispids::BoolProperty63, VARIANT(value)); }
void CTextpane3::SetBoolProperty64(bool value) { put(dispids::BoolProperty64, VARIANT(value)); }
void CTextpane3::SetBookmarkColor(LONG colour) { put(dispids::BookmarkColor, VARIANT(colour)); }
void CTextpane3::Bookmark(LONG operation) { method(dispids::Bookmark, {VARIANT(operation)}); }

std::u16string CTextpane3::GetText()
{
    // The text is copied because the VARIANT is a temporary; a view into it would dangle after
    // this statement.
    return std::u16string(get(dispids::Text).bstrVal().view());
}

void CTextpane3::SetText(const std::u16string& text) { put(dispids::Text, VARIANT(BSTR(text))); }

} // namespace kelvane
