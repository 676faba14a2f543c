/*
 * Ties a SourceText to a COM face and a Qt widget. The document, language and syntax colours
 * objects each keep their own shared pointer, set by their attach methods, so an attached text
 * stays alive while a client still holds one of them. Edits end in SourceText, which collects the
 * changes and hands them to a listener as a flag and two positions, the values that fireTextChange
 * takes.
 */
#pragma once
// The program text control "Textpane.SourceDoc": a QScintilla editor of 8-bit text with its document,
// language and syntax colours objects, its caret, selection, clipboard, scrolling and bookmark members by
// dispatch, and the events TextInserted, TextDeleted and MouseDown, fired while the change happens.

#include "Components/Controls/Textpane/CSourceDocument.h"
#include "Components/Controls/Textpane/CSourceLanguage.h"
#include "Components/Controls/Textpane/CSyntaxColors.h"
#include "Components/Controls/Textpane/SourceText.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

#include <memory>

namespace textpane {

class CSourceDoc : public com::ObjectRoot,
                   public com::DispatchImpl<CSourceDoc>,
                   public com::ConnectionPointContainerImpl,
                   public IControlWidget {
public:
    CSourceDoc();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CSourceDoc>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();
    void FinalRelease();

    QWidget* widget(QWidget* parent) override;

    HRESULT put_ForeColor(LONG colour);
    HRESULT put_BackColor(LONG colour);
    HRESULT get_Document(IDispatch** document);
    HRESULT get_SyntaxColors(IDispatch** colours);
    HRESULT get_CaretColumn(LONG* column);
    HRESULT get_CaretLine(LONG* line);
    HRESULT get_KeepTabs(VARIANT_BOOL* keepTabs);
    HRESULT put_KeepTabs(VARIANT_BOOL keepTabs);
    HRESULT get_Overtype(VARIANT_BOOL* overtype);
    HRESULT get_MarginType(LONG* marginType);
    HRESULT put_MarginType(LONG marginType);
    HRESULT get_HasSelection(VARIANT_BOOL* hasSelection);
    HRESULT put_BackgroundColor(LONG colour);
    HRESULT put_SelectionForeColor(LONG colour);
    HRESULT put_SelectionBackColor(LONG colour);
    HRESULT get_TabSize(LONG* tabSize);
    HRESULT put_TabSize(LONG tabSize);
    // Positions go column first, then line, the member order of TextPosition; two LONGs swapped by
    // mistake still compile.
    HRESULT SetCaretPos(LONG column, LONG line);
    HRESULT CaretToWordStart();
    HRESULT CaretToWordEnd();
    HRESULT SetSelection(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    HRESULT GetViewPosition(LONG column, LONG line, LONG* viewColumn, LONG* viewLine);
    HRESULT GetSelection(LONG* startColumn, LONG* startLine, LONG* endColumn, LONG* endLine);
    HRESULT Cut();
    HRESULT Copy();
    HRESULT Paste();
    HRESULT ScrollTo(LONG column, LONG line);
    HRESULT GetTopLeft(LONG* column, LONG* line);
    HRESULT put_BoolProperty63(VARIANT_BOOL value);
    HRESULT put_BoolProperty64(VARIANT_BOOL value);
    HRESULT put_BookmarkColor(LONG colour);
    HRESULT Bookmark(LONG operation);
    // The whole text, one byte a character; a put replaces it as one edit (E_ACCESSDENIED while read-only).
    HRESULT get_Text(BSTR* text);
    HRESULT put_Text(BSTR text);

    // Hands out a reference, not a share: m_text must be set, and a holder must keep the text
    // alive while the reference is used.
    SourceText& text() { return *m_text; }

private:
    void fireTextChange(bool inserted, TextPosition start, TextPosition end);
    void fireMouseDown(short button, short shift, long x, long y);
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0);
    long averageCharacterWidth();
    void applyMargin();

    std::shared_ptr<SourceText> m_text;
    com::ComPtr<com::ComObject<CSourceDocument>> m_document;
    com::ComPtr<com::ComObject<CSourceLanguage>> m_language;
    com::ComPtr<com::ComObject<CSyntaxColors>> m_colours;
    LONG m_marginType = 1;
    // Scintilla's own tab width starts at 8, so this 2 holds in a window only once it has been
    // sent there.
    LONG m_tabSize = 2;
    bool m_keepTabs = false;
    bool m_boolProperty63 = false;
    bool m_boolProperty64 = false;
};

} // namespace textpane
