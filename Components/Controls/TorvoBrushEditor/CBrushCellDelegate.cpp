/*
 * Stands between a cell's line editor and the base delegate, which would commit the text and close
 * the editor. eventFilter picks out the events that end editing and has Validate check the text; a
 * refusal swallows the event, so the cell stays open. After an accepted Tab, TabInSelection takes
 * over if a range is selected; other accepted events go on to the base class.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushCellDelegate.h"

#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"
#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptService.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace torvobrush {

namespace {

void Warn(const std::u16string& text)
{
    platform::PromptService::current().messageBox(
        platform::CodePage::utf16ToUtf8(text),
        platform::CodePage::utf16ToUtf8(CTorvoBrushEditorApp::Text("Brush Editor")), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CBrushCellDelegate::CBrushCellDelegate(CBrushGridBase& sheet) : QStyledItemDelegate(&sheet), m_sheet(sheet) {}

bool CBrushCellDelegate::EndsEditing(QEvent* event)
{
    // Losing the focus ends the edit as well, for example after a click on another widget.
    if (event->type() == QEvent::FocusOut)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    // Escape ends up here, so giving up an edit needs no valid text.
    default:
        return false;
    }
}

bool CBrushCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && EndsEditing(event)) {
        // A message box takes the focus from the editor: that is no second attempt to end the editing.
        if (m_checking)
            return true;
        m_checking = true;
        const bool accepted = Validate(*editor);
        m_checking = false;
        if (!accepted)
            return true;
        if (TabInSelection(*editor, event))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The edit is stored and closed first, then the current cell moves on inside the selection.
bool CBrushCellDelegate::TabInSelection(QLineEdit& editor, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    // Without a selected range the base class handles Tab as usual.
    if (!m_sheet.RangeOfCurrent())
        return false;
    commitData(&editor);
    // NoHint keeps the view from moving to a neighbouring cell itself; the sheet picks the next
    // one below.
    closeEditor(&editor, QAbstractItemDelegate::NoHint);
    return m_sheet.TabInSelection(key->key() == Qt::Key_Backtab);
}

bool CBrushCellDelegate::Validate(QLineEdit& editor) const
{
    // Only the check works on the text with a point; the editor keeps what was typed, apart from
    // the replacements below.
    QString text = BrushCellText::WithDot(editor.text());
    if (text.isEmpty()) {
        editor.setText("0");
        text = "0";
    }
    // Sheet columns count from 1 and channels from 0: index 2 of the view is sheet column 3, which
    // holds channel 2 if it is a channel column.
    const int column = m_sheet.currentIndex().column() + 1;
    if (!m_sheet.Model().IsChannelColumn(column)) {
        if (BrushCellText::IsCommentAllowed(text))
            return true;
        KeepEditing(editor, CTorvoBrushEditorApp::Text("A comment cannot contain \"]\"."));
        return false;
    }
    double value = 0.0;
    if (!BrushCellText::ReadNumber(text, value)) {
        editor.setText("0");
        return false;
    }
    const double maximum = m_sheet.Editor().GetChannelMax(column - 1);
    // The maximum itself is still accepted.
    if (value > maximum) {
        // Put back before the message, so that the editor never shows the refused number again.
        setEditorData(&editor, m_sheet.currentIndex());
        KeepEditing(editor, BrushCellText::FillNumber(
                                CTorvoBrushEditorApp::Text("Please enter a number not greater than %G."), maximum)
                                .toStdU16String());
        return false;
    }
    return true;
}

// The message takes the focus, which comes back to the editor.
void CBrushCellDelegate::KeepEditing(QLineEdit& editor, const std::u16string& message) const
{
    Warn(message);
    editor.setFocus(Qt::OtherFocusReason);
    editor.selectAll();
}

} // namespace torvobrush
