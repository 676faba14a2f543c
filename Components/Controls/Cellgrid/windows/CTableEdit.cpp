/*
 * Edits one cell's text in place and hands the result to the grid when the focus goes. Open places
 * the edit in its host, and prepare resets the state of the edit. The keys that end it go through
 * leave, which records the outcome and moves the focus to the cell view; focusOutEvent then passes
 * text and outcome to EditFinished, so a mouse click elsewhere ends the edit by the same path.
 * Each text change runs AutoSize, and the height it reaches decides what the vertical arrows do.
 */
#include "Components/Controls/Cellgrid/windows/CTableEdit.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>

namespace cellgrid {

namespace {

// Measured after the text so that the edit grows a little before the text reaches its edge.
const QString growthRoom = QStringLiteral(" X X");
// Taller than any host: the measure is limited to the host's bottom afterwards.
constexpr int measureHeight = 1 << 20;

} // namespace

CTableEdit::CTableEdit(CTableGridWindow& gridWindow) : QPlainTextEdit(&gridWindow), m_gridWindow(gridWindow)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    document()->setDocumentMargin(1);
    hide();
    // setPlainText emits this signal as well, so text set by the program also resizes the edit,
    // even while it is hidden.
    connect(this, &QPlainTextEdit::textChanged, this, &CTableEdit::AutoSize);
}

CTableGrid* CTableEdit::grid() const { return m_gridWindow.Grid(); }

void CTableEdit::Open(QWidget& host, const QRect& rect, int key)
{
    // The edit's geometry is relative to its host. setParent hides a widget, so show() below is
    // needed even if the edit was visible.
    if (parentWidget() != &host)
        setParent(&host);
    setGeometry(rect);
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
    // Without the focus, for example in an inactive window, focusInEvent has not run, so the
    // preparation is done here. It selects the whole text, and the key typed below then replaces
    // it.
    if (!hasFocus())
        prepare();
    if (key > 0) {
        // The event has key code 0 and only a text, so keyPressEvent takes its default branch and
        // the grid is offered the character as if it had been typed.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(key)));
        keyPressEvent(&typed);
    }
}

void CTableEdit::prepare()
{
    // Without a frame the client height is the window's height.
    m_startingHeight = m_currentHeight = height();
    // Both heights are set before this call, so an edit that has to grow for its initial text
    // already counts as more than a single line.
    AutoSize();
    m_cancelled = false;
    m_continue = false;
    selectAll();
    ensureCursorVisible();
    m_lastKey = 0;
}

void CTableEdit::focusInEvent(QFocusEvent* event)
{
    prepare();
    QPlainTextEdit::focusInEvent(event);
}

// No focus widget at all, as when another application becomes active, counts as having left.
bool CTableEdit::focusLeftTheGrid() const
{
    const QWidget* const next = QApplication::focusWidget();
    return !next || (next != &m_gridWindow && !m_gridWindow.isAncestorOf(next));
}

void CTableEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    CTableGrid* const owner = grid();
    // Hiding the edit also takes its focus. The isHidden test keeps that from finishing the edit
    // once more.
    if (!owner || !owner->IsEditing() || isHidden())
        return;
    // Without this sheet setting, losing the focus to something outside the grid finishes the edit
    // with its text like any other loss.
    if (owner->Sheet().cancelEditOnFocusLoss && focusLeftTheGrid())
        m_cancelled = true;
    const std::string text = toPlainText().toStdString();
    // A result of 0 keeps the edit open: the grid goes back to the edited cell and the edit takes
    // the focus again, which runs prepare and clears the outcome flags.
    if (owner->EditFinished(text, m_cancelled, m_continue, m_nextColumn, m_nextRow) != 0)
        return;
    owner->GotoCell(owner->GetEditColumn(), owner->GetEditRow());
    setFocus(Qt::OtherFocusReason);
}

void CTableEdit::leave(bool cancelled, bool continueEditing, int nextColumn, int nextRow)
{
    // The outcome must be stored before setFocus, which calls focusOutEvent before it returns.
    m_cancelled = cancelled;
    m_continue = continueEditing;
    m_nextColumn = nextColumn;
    m_nextRow = nextRow;
    m_gridWindow.CellView().setFocus(Qt::OtherFocusReason);
}

void CTableEdit::keyPressEvent(QKeyEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    m_lastKey = event->key();
    const int col = owner->GetEditColumn();
    const int row = owner->GetEditRow();
    // True until AutoSize has changed the height. Up and Down then leave for the neighbouring row;
    // in a grown edit they move the caret.
    const bool singleLine = m_currentHeight == m_startingHeight;
    switch (event->key()) {
    case Qt::Key_Tab:
        leave(false, true, (event->modifiers() & Qt::ShiftModifier) ? col - 1 : col + 1, row);
        return;
    case Qt::Key_Backtab:
        leave(false, true, col - 1, row);
        return;
    case Qt::Key_Escape:
        leave(true, false, col, row);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        leave(false, true, col, row + 1);
        return;
    case Qt::Key_Up:
        if (singleLine) {
            leave(false, true, col, row - 1);
            return;
        }
        break;
    case Qt::Key_Down:
        if (singleLine) {
            leave(false, true, col, row + 1);
            return;
        }
        break;
    default:
        if (typeCharacter(event))
            return;
        break;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// True when the character was swallowed or typed here already.
bool CTableEdit::typeCharacter(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    CTableGrid& owner = *grid();
    int character = text.at(0).unicode();
    const int typed = character;
    // The grid may swallow the character by returning 0, or replace it through the argument.
    if (owner.OfferEditKey(character) == 0)
        return true;
    // An unchanged character, or one that does not fit a single QChar, returns false, and
    // keyPressEvent lets the base class insert the original event's text.
    if (character == typed || character <= 0 || character > 0xFFFF)
        return false;
    QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(character)));
    QPlainTextEdit::keyPressEvent(&changed);
    return true;
}

// Auto-size.

QRect CTableEdit::grownRect(const QRect& current) const
{
    const QWidget& host = *parentWidget();
    const int hostRight = host.width();
    const int lowest = host.height() - 1;
    const int measureLeft = current.left() + 2;
    const QRect measured = QFontMetrics(font()).boundingRect(
        QRect(measureLeft, current.top(), std::max(hostRight - measureLeft, 1), measureHeight),
        static_cast<int>(Qt::TextWordWrap) | Qt::AlignLeft | Qt::AlignTop, toPlainText() + growthRoom);
    const int measuredRight = measured.left() + measured.width();
    const int measuredBottom = std::min(measured.top() + measured.height(), lowest);
    int right = current.left() + current.width();
    int bottom = current.top() + current.height();
    const bool inCells = &host == &m_gridWindow.CellView();
    int col = 0;
    int row = 0;
    GridRect cell;
    CTableGrid& owner = *grid();
    // Widening goes to the right border of the cell under the text's end. With the edit from 50 to
    // 110 and text ending at 132, the cell at 133 is looked up; if its right is 170, the edit now
    // reaches 169.
    if (measuredRight > right && inCells &&
        owner.GetCellFromPoint(measuredRight + 1, current.top() + 1, col, row, cell) == 0)
        right = std::min(cell.right - 1, hostRight - 1);
    // Qt's default font is taller than a default row: one line alone does not make the edit grow.
    const int oneLine = current.top() + QFontMetrics(font()).height();
    // Once the wrapped text needs more height, the edit takes the host's full remaining width and
    // grows down to the bottom of the cell below the text. In a heading no cell is looked up, so
    // only the width grows.
    if (measuredBottom > std::max(bottom, oneLine)) {
        right = hostRight;
        if (inCells && owner.GetCellFromPoint(current.left() + 1, measuredBottom + 1, col, row, cell) == 0)
            bottom = cell.bottom - 1;
    }
    bottom = std::min(bottom, lowest);
    // The current size is the lower limit, so the edit does not shrink when text is deleted.
    right = std::max(right, current.left() + current.width());
    bottom = std::max(bottom, current.top() + current.height());
    return QRect(current.left(), current.top(), right - current.left(), bottom - current.top());
}

void CTableEdit::AutoSize()
{
    if (!m_autoSize || !grid() || !parentWidget())
        return;
    const QRect grown = grownRect(geometry());
    if (grown == geometry())
        return;
    setGeometry(grown);
    // keyPressEvent compares this with the starting height to tell a grown edit.
    m_currentHeight = grown.height();
}

} // namespace cellgrid
