#pragma once
// The wrapper of the program text control: each member calls the control by its dispatch identifier and
// throws com::ComError when the control fails it. The main program's document holds one for its whole life and
// its text view makes the window a child of the view; the colour-change control's routine-calls dialog holds one
// for the dialog's run.

#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Variant.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace kelvane {

struct TextRange {
    LONG startColumn = 0;
    LONG startLine = 0;
    LONG endColumn = 0;
    LONG endLine = 0;
};

class CTextpane3 {
public:
    // Creates the control by its class id; throws when it cannot be created.
    void Create();
    // The control's window as a child of parent (the control is created first when there is none).
    QWidget* CreateControl(QWidget* parent);
    bool IsCreated() const { return static_cast<bool>(m_control); }
    // The control's window once CreateControl made it, while it exists.
    QWidget* GetWindow() const { return m_window; }
    IDispatch* GetControl() const { return m_control.get(); }

    void SetForeColor(LONG colour);
    void SetBackColor(LONG colour);
    com::ComPtr<IDispatch> GetDocument();
    // The document's ISourceDocument; null when the control offers none or is not made yet (a window being made).
    com::ComPtr<TextpaneLib::ISourceDocument> GetSourceDocument();
    com::ComPtr<IDispatch> GetSyntaxColors();
    LONG GetCaretColumn();
    LONG GetCaretLine();
    bool GetKeepTabs();
    void SetKeepTabs(bool keepTabs);
    bool GetOvertype();
    LONG GetMarginType();
    void SetMarginType(LONG marginType);
    bool HasSelection();
    void SetBackgroundColor(LONG colour);
    void SetSelectionForeColor(LONG colour);
    void SetSelectionBackColor(LONG colour);
    LONG GetTabSize();
    void SetTabSize(LONG tabSize);
    void SetCaretPos(LONG column, LONG line);
    void CaretToWordStart();
    void CaretToWordEnd();
    void SetSelection(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    void GetViewPosition(LONG column, LONG line, LONG* viewColumn, LONG* viewLine);
    TextRange GetSelection();
    void Cut();
    void Copy();
    void Paste();
    void ScrollTo(LONG column, LONG line);
    void GetTopLeft(LONG* column, LONG* line);
    void SetBoolProperty63(bool value);
    void SetBoolProperty64(bool value);
    void SetBookmarkColor(LONG colour);
    void Bookmark(LONG operation);
    // The whole text.
    std::u16string GetText();
    void SetText(const std::u16string& text);

private:
    VARIANT invoke(DISPID dispid, WORD kind, std::vector<VARIANT> arguments);
    VARIANT get(DISPID dispid);
    void put(DISPID dispid, VARIANT value);
    void method(DISPID dispid, std::vector<VARIANT> arguments);

    com::ComPtr<IDispatch> m_control;
    QPointer<QWidget> m_window;
};

} // namespace kelvane
