/*
 * Provides the read-only text pane the output tabs build on. Text enters through AppendText, which
 * also scrolls to it, and leaves through Clear, which a derived pane overrides when it keeps data
 * beside the text.
 */
#include "Applications/Kelvane/shell/COutputPane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>

namespace kelvane {

COutputPane::COutputPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void COutputPane::Clear()
{
    clear();
}

void COutputPane::AppendText(const std::string& text)
{
    QString lines = QString::fromStdString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A cursor of its own does the inserting, so text the user has selected is not replaced.
    // Making it the pane's cursor afterwards drops that selection.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(lines);
    setTextCursor(end);
    ensureCursorVisible();
}

void COutputPane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction("&Copy");
    QAction* clearAll = menu.addAction("&Clear");
    copy->setEnabled(textCursor().hasSelection());
    QAction* chosen = menu.exec(event->globalPos());
    // A menu closed without a choice returns null and matches neither action. Clear is the virtual
    // one, so a derived pane's data goes too.
    if (chosen == copy)
        this->copy();
    else if (chosen == clearAll)
        Clear();
}

} // namespace kelvane
