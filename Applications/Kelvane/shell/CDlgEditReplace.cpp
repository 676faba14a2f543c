/*
 * Finds and replaces text while the dialog stays open between steps. OnReplace replaces within the
 * current selection and then looks for the next match, while OnReplaceAll hands a whole range to
 * the document in one call. Single replacements form a cycle: the place of the first one, the
 * count and m_bPassedEnd let SearchOnAfterReplace tell when the search has come round. The
 * handlers read the controls first, so the members hold the current input. UpdateControls shows
 * the members and starts a new cycle, so it belongs after the members are set.
 */
#include "Applications/Kelvane/shell/CDlgEditReplace.h"

#include "Platform/Com/ComError.h"
#include "Platform/Ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

using namespace TextpaneLib;

namespace {

QString toQt(const std::string& ansi)
{
    return QString::fromStdU16String(BSTR::fromAnsi(ansi).text());
}

std::string fromQt(const QString& text)
{
    return BSTR(text.toStdU16String()).toAnsi();
}

} // namespace

CDlgEditReplace::CDlgEditReplace(EditSearch& search, QWidget* parent)
    : QDialog(parent), m_search(search), m_findEdit(new QLineEdit(this)), m_replaceEdit(new QLineEdit(this)),
      m_wholeWordBox(new QCheckBox(tr("Match &whole word"), this)),
      m_matchCaseBox(new QCheckBox(tr("Match &case"), this)), m_selectionButton(new QRadioButton(tr("&Selection"))),
      m_wholeFileButton(new QRadioButton(tr("Wh&ole file"))), m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Replace "));
    auto* layout = new QGridLayout(this);
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_findEdit);
    auto* replaceLabel = new QLabel(tr("Re&place with:"), this);
    replaceLabel->setBuddy(m_replaceEdit);
    layout->addWidget(findLabel, 0, 0);
    layout->addWidget(m_findEdit, 0, 1);
    layout->addWidget(replaceLabel, 1, 0);
    layout->addWidget(m_replaceEdit, 1, 1);
    layout->addWidget(m_wholeWordBox, 2, 0, 1, 2);
    layout->addWidget(m_matchCaseBox, 3, 0, 1, 2);
    auto* scope = new QGroupBox(tr("Replace in"), this);
    auto* scopeLayout = new QVBoxLayout(scope);
    // The layout moves both radio buttons into the group box; as children of one parent they
    // exclude each other.
    scopeLayout->addWidget(m_selectionButton);
    scopeLayout->addWidget(m_wholeFileButton);
    layout->addWidget(scope, 4, 0, 1, 2);
    const struct {
        const char* text;
        void (CDlgEditReplace::*handler)();
    } buttons[] = {
        {"&Find Next", &CDlgEditReplace::OnFindNext},
        {"&Replace", &CDlgEditReplace::OnReplace},
        {"Replace &All", &CDlgEditReplace::OnReplaceAll},
    };
    int row = 0;
    for (const auto& button : buttons) {
        auto* push = new QPushButton(tr(button.text), this);
        connect(push, &QPushButton::clicked, this, button.handler);
        layout->addWidget(push, row++, 2);
    }
    // Kept outside the table because its text changes later; row is 3 here, just below the three
    // others.
    layout->addWidget(m_cancelButton, row, 2);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The scope lives in m_bScopeSelection and the buttons only mirror it. clicked comes from the
    // user and not from setChecked, so refreshing the buttons here does not call the handler
    // again.
    connect(m_selectionButton, &QRadioButton::clicked, this, [this] {
        if (m_bSelectionExists)
            m_bScopeSelection = 1;
        UpdateScopeButtons();
    });
    connect(m_wholeFileButton, &QRadioButton::clicked, this, [this] {
        m_bScopeSelection = 0;
        UpdateScopeButtons();
    });
}

void CDlgEditReplace::UpdateControls()
{
    m_findEdit->setText(toQt(m_strFind));
    m_replaceEdit->setText(toQt(m_strReplace));
    m_matchCaseBox->setChecked(m_bMatchCase != 0);
    m_wholeWordBox->setChecked(m_bWholeWord != 0);
    ClearCycle();
    UpdateScopeButtons();
}

void CDlgEditReplace::UpdateScopeButtons()
{
    m_selectionButton->setEnabled(m_bSelectionExists != 0);
    m_selectionButton->setChecked(m_bScopeSelection != 0);
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive group, so
    // going from selection to whole file works only by checking this one.
    m_wholeFileButton->setChecked(m_bScopeSelection == 0);
}

QString CDlgEditReplace::CancelText() const
{
    return m_cancelButton->text();
}

void CDlgEditReplace::ReadControls()
{
    m_strFind = fromQt(m_findEdit->text());
    m_strReplace = fromQt(m_replaceEdit->text());
    m_bMatchCase = m_matchCaseBox->isChecked() ? 1 : 0;
    m_bWholeWord = m_wholeWordBox->isChecked() ? 1 : 0;
}

SearchOptions CDlgEditReplace::Options() const
{
    return {m_bMatchCase != 0, m_bWholeWord != 0};
}

void CDlgEditReplace::SetPosition(SearchPosition position)
{
    m_nSearchCol = position.column;
    m_nSearchLine = position.line;
}

bool CDlgEditReplace::IsFirstReplaced(SearchPosition match) const
{
    return match.line == m_nFirstReplacedLine && match.column == m_nFirstReplacedCol;
}

// A 0 in the first-replaced fields means "not set yet"; ReplaceSelection fills them only while
// they are 0.
void CDlgEditReplace::ClearCycle()
{
    m_nFirstReplacedLine = 0;
    m_nFirstReplacedCol = 0;
    m_nReplaceCount = 0;
    m_bPassedEnd = 0;
}

void CDlgEditReplace::OnFindNext()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    SearchPosition position = Position();
    SearchPosition match;
    if (m_search.Find(m_strFind, position, searchForward, Options(), match)) {
        m_search.ShowMatch(match, m_strFind, position);
    } else if (m_search.Find(m_strFind, {0, 0}, searchForward, Options(), match)) {
        m_search.ShowMatch(match, m_strFind, position);
        m_search.SetStatus(EditSearch::passedEndText);
        // Remembered for SearchOnAfterReplace, which may then end the cycle at the first replaced
        // place.
        m_bPassedEnd = 1;
    } else {
        m_search.ShowNotFound(m_strFind);
        position = {0, 0};
    }
    SetPosition(position);
    m_cancelButton->setText(tr("Close"));
}

void CDlgEditReplace::ReplaceSelection()
{
    const TextRange selection = m_search.Textpane().GetSelection();
    // A selection drawn from right to left has its end column on the left, so the smaller one is
    // taken.
    const LONG left = std::min(selection.startColumn, selection.endColumn);
    const LONG replacementLength = static_cast<LONG>(m_strReplace.size());
    LONG count = 0;
    // A failing call throws here, before the position, the count and the first place are touched.
    com::ComError::check(m_search.Document().ReplaceAll(
        BSTR::fromAnsi(m_strFind), BSTR::fromAnsi(m_strReplace), left, selection.startLine, left + replacementLength,
        selection.endLine, searchForward, m_bMatchCase ? VARIANT_TRUE : VARIANT_FALSE,
        m_bWholeWord ? VARIANT_TRUE : VARIANT_FALSE, &count));
    // Searching goes on behind the inserted text, so that it is not searched again: replacing "X"
    // with "XX" at column 5 continues at 7.
    m_nSearchCol = left + replacementLength;
    m_nReplaceCount += count;
    if (m_nFirstReplacedLine == 0)
        m_nFirstReplacedLine = selection.startLine;
    if (m_nFirstReplacedCol == 0) {
        m_nFirstReplacedCol = selection.startColumn <= selection.endColumn ? selection.startColumn
                                                                           : selection.endColumn + replacementLength;
    }
}

// Sends the next search to the start of the text. The place of the first replacement is kept; only
// ClearCycle resets it.
void CDlgEditReplace::EndCycle()
{
    SetPosition({0, 0});
    m_nReplaceCount = 0;
    m_bPassedEnd = 0;
}

// Looks first from the stored position and then once from the start of the text. The cycle is over
// when neither search finds anything or when the match is the first replaced place.
void CDlgEditReplace::SearchOnAfterReplace()
{
    SearchPosition position = Position();
    SearchPosition match;
    if (m_search.Find(m_strFind, position, searchForward, Options(), match)) {
        // A replaced place can match again when the new text contains the old one, as with "X"
        // replaced by "XY". Meeting the first such place after passing the end means the whole
        // text has been covered; without this test the replacing would go round forever.
        if (m_bPassedEnd && IsFirstReplaced(match)) {
            m_search.ShowFinished(m_strFind);
            m_bPassedEnd = 0;
            return;
        }
        m_search.ShowMatch(match, m_strFind, position);
        SetPosition(position);
        return;
    }
    // No match is left anywhere. After exactly one replacement this is reported as finished,
    // otherwise as not found.
    if (!m_search.Find(m_strFind, {0, 0}, searchForward, Options(), match)) {
        if (m_nReplaceCount == 1)
            m_search.ShowFinished(m_strFind);
        else
            m_search.ShowNotFound(m_strFind);
        EndCycle();
        return;
    }
    // The first match from the top is already the first replaced place, so nothing before it is
    // left to do.
    if (IsFirstReplaced(match)) {
        m_search.ShowFinished(m_strFind);
        EndCycle();
        return;
    }
    m_search.ShowMatch(match, m_strFind, position);
    SetPosition(position);
    // Set only after the match from the top is shown, so that the next round tests for the first
    // replaced place.
    m_bPassedEnd = 1;
    m_search.SetStatus(EditSearch::passedEndText);
}

void CDlgEditReplace::OnReplace()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    // With no selection nothing is replaced, and the press only moves on to the next match.
    if (m_search.Textpane().HasSelection())
        ReplaceSelection();
    SearchOnAfterReplace();
    // Closing takes back no replacement, so the button no longer reads "Cancel".
    m_cancelButton->setText(tr("Close"));
}

void CDlgEditReplace::OnReplaceAll()
{
    ReadControls();
    m_search.SetStatus(EditSearch::readyText);
    TextRange range{0, 0, 0, m_search.LastLine() + 1};
    // Read before replacing, because the same values put the selection back afterwards.
    const TextRange selection = m_search.Textpane().GetSelection();
    if (m_bScopeSelection) {
        range = selection.endLine > selection.startLine
                    ? selection
                    : TextRange{selection.endColumn, selection.endLine, selection.startColumn, selection.startLine};
    }
    LONG count = 0;
    {
        // The block ends the wait cursor before any message appears, and also when the call
        // throws.
        const platform::WaitCursor wait;
        com::ComError::check(m_search.Document().ReplaceAll(
            BSTR::fromAnsi(m_strFind), BSTR::fromAnsi(m_strReplace), range.startColumn, range.startLine,
            range.endColumn, range.endLine, searchForward, m_bMatchCase ? VARIANT_TRUE : VARIANT_FALSE,
            m_bWholeWord ? VARIANT_TRUE : VARIANT_FALSE, &count));
    }
    if (count == 0)
        m_search.ShowNotFound(m_strFind);
    // Uses the selection as it was read, not the turned range, so its direction stays the user's
    // own.
    if (m_bScopeSelection)
        m_search.Textpane().SetSelection(selection.startColumn, selection.startLine, selection.endColumn,
                                         selection.endLine);
    m_cancelButton->setText(tr("Close"));
}

} // namespace kelvane
