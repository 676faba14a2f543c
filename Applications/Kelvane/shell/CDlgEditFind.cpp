/*
 * Searches the text from the position kept in m_nSearchCol and m_nSearchLine. Each search handler
 * first reads the controls into the members and resets the status text, then works through
 * EditSearch. Find Next and Find Previous store the new position, go on from the other end when
 * the first search fails, and close the dialog on a match. When nothing matches, they set the
 * position to the start and leave the dialog open.
 */
#include "Applications/Kelvane/shell/CDlgEditFind.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvane {

using namespace TextpaneLib;

CDlgEditFind::CDlgEditFind(EditSearch& search, QWidget* parent)
    : QDialog(parent), m_search(search), m_findEdit(new QLineEdit(this)),
      m_wholeWordBox(new QCheckBox(tr("Match &whole word"), this)), m_matchCaseBox(new QCheckBox(tr("Match &case"), this))
{
    setWindowTitle(tr("Find"));
    m_findEdit->setObjectName("1143");
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(tr("Fi&nd what:"), this);
    label->setBuddy(m_findEdit);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_findEdit, 0, 1);
    layout->addWidget(m_wholeWordBox, 1, 0, 1, 2);
    layout->addWidget(m_matchCaseBox, 2, 0, 1, 2);
    const struct {
        const char* text;
        void (CDlgEditFind::*handler)();
    } buttons[] = {
        {"&Find Next", &CDlgEditFind::OnFindNext},
        {"Find &Previous", &CDlgEditFind::OnFindPrevious},
        {"Mark &All", &CDlgEditFind::OnMarkAll},
        {"Cancel", &CDlgEditFind::reject},
    };
    int row = 0;
    // The table order gives the rows of the third column, so Find Next has to stay first to become
    // the default button below.
    for (const auto& button : buttons) {
        auto* push = new QPushButton(tr(button.text), this);
        connect(push, &QPushButton::clicked, this, button.handler);
        layout->addWidget(push, row++, 2);
    }
    layout->itemAtPosition(0, 2)->widget()->setProperty("default", true);
}

void CDlgEditFind::UpdateControls()
{
    m_findEdit->setText(QString::fromStdU16String(BSTR::fromAnsi(m_strFind).text()));
    m_matchCaseBox->setChecked(m_bMatchCase != 0);
    m_wholeWordBox->setChecked(m_bWholeWord != 0);
}

void CDlgEditFind::ReadControls()
{
    m_strFind = BSTR(m_findEdit->text().toStdU16String()).toAnsi();
    m_bMatchCase = m_matchCaseBox->isChecked() ? 1 : 0;
    m_bWholeWord = m_wholeWordBox->isChecked() ? 1 : 0;
}

SearchOptions CDlgEditFind::Options() const
{
    return {m_bMatchCase != 0, m_bWholeWord != 0};
}

void CDlgEditFind::OnFindNext()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    SearchPosition position{m_nSearchCol, m_nSearchLine};
    SearchPosition match;
    const bool found = m_search.Find(m_strFind, position, searchForward, Options(), match);
    // The second search, from the very start, runs only when the first failed, so it cannot
    // overwrite a match already found.
    const bool foundFromTop = !found && m_search.Find(m_strFind, {0, 0}, searchForward, Options(), match);
    if (found || foundFromTop) {
        m_search.ShowMatch(match, m_strFind, position);
        if (foundFromTop)
            m_search.SetStatus(EditSearch::passedEndText);
    } else {
        m_search.ShowNotFound(m_strFind);
        position = {0, 0};
    }
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
    if (found || foundFromTop)
        done(IDC_FIND_NEXT);
}

void CDlgEditFind::OnFindPrevious()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    // Steps back over the search text and one column more. With column 12 stored behind a
    // three-character match at 9, the search starts at 8 and does not find the same match again.
    SearchPosition position{m_nSearchCol - static_cast<LONG>(m_strFind.size()) - 1, m_nSearchLine};
    if (position.column < 0) {
        position.column = 0;
        if (position.line > 0)
            --position.line;
    }
    SearchPosition match;
    // Nothing lies before the start of the text, so from there the search goes straight to the
    // end.
    const bool atTop = position.column == 0 && position.line == 0;
    bool found = false;
    if (!atTop && m_search.Find(m_strFind, position, searchBackward, Options(), match)) {
        m_search.ShowMatch(match, m_strFind, position);
        found = true;
    } else if (m_search.FindFromEnd(m_strFind, Options(), position)) {
        m_search.SetStatus(EditSearch::passedEndText);
        found = true;
    } else {
        m_search.ShowNotFound(m_strFind);
        position = {0, 0};
    }
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
    if (found)
        done(IDC_FIND_NEXT);
}

void CDlgEditFind::OnMarkAll()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    SearchPosition from{0, 0};
    SearchPosition match;
    // An empty search text would not move the position forward, and the loop might never end, so
    // it is ruled out first.
    while (!m_strFind.empty() && m_search.Find(m_strFind, from, searchForward, Options(), match)) {
        m_search.Document().SetBookmark(match.line);
        // Goes on behind the match: one at column 4 with three characters continues at 7. Further
        // matches in the same line just set its bookmark again.
        from = {match.column + static_cast<LONG>(m_strFind.size()), match.line};
    }
    // Closes even when no line was marked, and leaves the stored search position alone.
    done(IDC_MARK_ALL);
}

} // namespace kelvane
