/*
 * Shows error records as text lines and leads from a line to the program text it names. Records
 * and lines run in parallel: record n stands on text block n, which is how a double-click finds
 * its record and how a record finds the line to select. AddError and Clear therefore change both
 * together. Double-clicks and GoToNextError share m_nCurrent, so stepping goes on from the line
 * last opened.
 */
#include "Applications/Kelvane/shell/COutputErrorsWnd.h"

#include "Platform/Ui/PromptService.h"

#include <QMouseEvent>
#include <QTextBlock>

#include <algorithm>

namespace kelvane {

namespace {

std::string lineOf(const COutputError& record)
{
    // A negative line number marks a record without a place in a program, shown as bare text.
    // Otherwise the form is file(12) : kind: text.
    if (record.m_nLine < 0)
        return record.m_strText + "\r\n";
    return record.m_strFile + "(" + std::to_string(record.m_nLine) + ") : " + record.m_strKind + ": " +
           record.m_strText + "\r\n";
}

} // namespace

COutputErrorsWnd::COutputErrorsWnd(ProgramLineShower showProgramLine, QWidget* parent)
    : COutputPane(parent), m_showProgramLine(std::move(showProgramLine))
{
}

bool COutputErrorsWnd::isListed(const COutputError& record) const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [&record](const std::unique_ptr<COutputError>& listed) { return *listed == record; });
}

void COutputErrorsWnd::AddError(std::unique_ptr<COutputError> record)
{
    if (!record || (m_bSuppressDuplicates && isListed(*record)))
        return;
    AppendText(lineOf(*record));
    m_records.push_back(std::move(record));
}

void COutputErrorsWnd::Clear()
{
    // The context menu's Clear also arrives here, so records never outlive their lines.
    m_records.clear();
    m_nCurrent = -1;
    COutputPane::Clear();
}

bool COutputErrorsWnd::GoToNextError()
{
    const int count = static_cast<int>(m_records.size());
    if (count == 0)
        return false;
    // One round over the records at most: a list of records without lines ends at its last.
    for (int step = 0; step < count; ++step) {
        // Starts at record 0 after Clear, as -1 + 1 = 0, and wraps to 0 after the last record.
        m_nCurrent = m_nCurrent + 1 < count ? m_nCurrent + 1 : 0;
        if (m_records[m_nCurrent]->m_nLine >= 0) {
            showRecord(m_nCurrent);
            return true;
        }
        // The search stops at a last record without a line instead of wrapping. With lines {5, -1}
        // and record 0 current, this call drops the selection and returns false; the next one
        // wraps to record 0.
        if (m_nCurrent == count - 1) {
            QTextCursor cursor = textCursor();
            cursor.setPosition(cursor.selectionStart());
            setTextCursor(cursor);
            return false;
        }
    }
    return false;
}

void COutputErrorsWnd::OnDoubleClickLine(int lineIndex)
{
    // The text ends with a line break, so there is an empty block after the last record; a
    // double-click there is ignored.
    if (lineIndex < 0 || lineIndex >= static_cast<int>(m_records.size()))
        return;
    if (m_records[lineIndex]->m_nLine < 0) {
        platform::PromptService::current().beep();
        return;
    }
    m_nCurrent = lineIndex;
    showRecord(lineIndex);
}

void COutputErrorsWnd::showRecord(int index)
{
    selectLine(index);
    const COutputError& record = *m_records[index];
    if (m_showProgramLine)
        m_showProgramLine(record.m_strFile, record.m_nLine);
}

void COutputErrorsWnd::selectLine(int index)
{
    const QTextBlock line = document()->findBlockByNumber(index);
    QTextCursor cursor(document());
    cursor.setPosition(line.position());
    // A block's length counts its separator: "abc" at position 10 has length 4, and 10 to 13 is
    // selected.
    cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void COutputErrorsWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    OnDoubleClickLine(cursorForPosition(event->pos()).blockNumber());
    event->accept();
}

} // namespace kelvane
