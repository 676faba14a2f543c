/*
 * Sets the two sheets on tabs and passes calls from outside to the right one. Copying, printing,
 * selecting and moving the current cell follow the active tab, while undo, redo, offset and
 * read-only state belong to the table sheet whichever tab is shown. Column count, headings,
 * colours and redraws go to both sheets, keeping their layout alike.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushOriginalGrid.h"
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"

#include <QHeaderView>
#include <QTabWidget>

#include <array>

namespace torvobrush {

namespace {

// Width of a channel column in screen pixels.
constexpr int channelWidth = 45;

// The chart's channel colours, column 1 first.
constexpr std::array<QRgb, 5> channelColours = {qRgb(0, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 0),
                                                qRgb(0, 128, 128), qRgb(128, 128, 0)};
constexpr QRgb commentColour = qRgb(160, 160, 160);

} // namespace

CBrushGridPane::CBrushGridPane(CBrushEditorWnd& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_tabs(new QTabWidget(this)),
      m_tableSheet(new CBrushTableGrid(editor, m_tabs)), m_originalSheet(new CBrushOriginalGrid(editor, m_tabs))
{
    setObjectName("BrushtableGrid");
    m_tabs->setTabPosition(QTabWidget::South);
    // The order of the tabs matters: index 0 is the table sheet and 1 the original wherever this
    // class uses an index. Both tabs stay nameless until SetSheetNames.
    m_tabs->addTab(m_tableSheet, QString());
    m_tabs->addTab(m_originalSheet, QString());
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { m_editor.update(); });
}

CBrushGridBase* CBrushGridPane::GetActiveSheet() const
{
    return GetActiveSheetIndex() == 0 ? static_cast<CBrushGridBase*>(m_tableSheet) : m_originalSheet;
}

int CBrushGridPane::GetActiveSheetIndex() const
{
    // Anything but 1, such as the -1 of a tab widget without a current page, counts as the table
    // sheet.
    return m_tabs->currentIndex() == 1 ? 1 : 0;
}

void CBrushGridPane::SetActiveSheetIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

int CBrushGridPane::GetBrushCount() const
{
    return m_tableSheet->GetRowCount();
}

int CBrushGridPane::GetColumnCount() const
{
    return GetActiveSheet()->GetColumnCount();
}

void CBrushGridPane::SetColumnCount(int count)
{
    // Each model limits the count to 1 to 6, so the widths are computed afterwards from the
    // models' own counts.
    m_tableSheet->Model().SetColumnCount(count);
    m_originalSheet->Model().SetColumnCount(count);
    SetColumnWidths();
}

void CBrushGridPane::SetHeading(int column, const QString& text)
{
    // Columns count from 1 here, channels from 0 in the editor window.
    const QString tip = QString::fromStdU16String(m_editor.GetMaxValueTip(column - 1));
    m_tableSheet->Model().SetHeading(column, text, tip);
    m_originalSheet->Model().SetHeading(column, text, tip);
}

int CBrushGridPane::Print(bool both, const QString& fileName)
{
    if (!both)
        return GetActiveSheet()->PrintSheet(fileName, m_tabs->tabText(GetActiveSheetIndex()));
    // Each sheet asks for its own print job. PrintSheet returns 1 after a cancel as well, so
    // cancelling the first still brings up the second.
    return m_tableSheet->PrintSheet(fileName, m_tabs->tabText(0)) != 0 &&
           m_originalSheet->PrintSheet(fileName, m_tabs->tabText(1));
}

void CBrushGridPane::SetSheetNames()
{
    m_tabs->setTabText(0, QString::fromStdU16String(CTorvoBrushEditorApp::Text("Modified")));
    m_tabs->setTabText(1, QString::fromStdU16String(CTorvoBrushEditorApp::Text("Original")));
}

void CBrushGridPane::ColourHeaders()
{
    for (CBrushGridBase* sheet : {static_cast<CBrushGridBase*>(m_tableSheet), static_cast<CBrushGridBase*>(m_originalSheet)}) {
        const int columns = sheet->GetColumnCount();
        // Runs over all six possible columns, so that colours left from a wider table are cleared.
        // With 4 columns, 1 to 3 get channel colours, 4 the comment's grey, and 5 and 6 an invalid
        // colour, which the model takes as none.
        for (int column = 1; column <= 6; ++column) {
            QColor interior;
            if (column == columns)
                interior = QColor(commentColour);
            else if (column < columns)
                interior = QColor(channelColours[static_cast<size_t>(column - 1)]);
            sheet->Model().SetHeaderColour(column, interior);
        }
    }
}

void CBrushGridPane::SetCurrentCell(int row, int column)
{
    CBrushGridBase* sheet = GetActiveSheet();
    // A row past the end of the table leaves the current cell where it is.
    if (row <= sheet->GetRowCount())
        sheet->setCurrentIndex(sheet->Model().index(row - 1, column - 1));
}

bool CBrushGridPane::CopyOrCut(bool cut)
{
    // Cutting on the original sheet only copies, as that sheet is read-only.
    if (cut && GetActiveSheetIndex() == 0)
        return m_tableSheet->Cut();
    return GetActiveSheet()->CopySelection();
}

void CBrushGridPane::Paste()
{
    if (GetActiveSheetIndex() == 0)
        m_tableSheet->Paste();
}

bool CBrushGridPane::CanUndo() const
{
    return m_tableSheet->CanUndo();
}

bool CBrushGridPane::CanRedo() const
{
    return m_tableSheet->CanRedo();
}

bool CBrushGridPane::Undo()
{
    return m_tableSheet->Undo();
}

bool CBrushGridPane::Redo()
{
    return m_tableSheet->Redo();
}

void CBrushGridPane::EmptyUndoHistory()
{
    m_tableSheet->EmptyUndoHistory();
}

void CBrushGridPane::OffsetSelection()
{
    m_tableSheet->Offset();
}

void CBrushGridPane::SelectAll()
{
    GetActiveSheet()->SelectWholeTable();
}

void CBrushGridPane::RedrawCell(int row, int column)
{
    // Both sheets are redrawn because each colours its cell by comparison with the other's table.
    m_tableSheet->Model().RedrawCell(row, column);
    m_originalSheet->Model().RedrawCell(row, column);
}

void CBrushGridPane::Refresh()
{
    m_tableSheet->Model().RedrawAll();
    m_originalSheet->Model().RedrawAll();
    SetColumnWidths();
}

bool CBrushGridPane::SetReadOnly(bool readOnly)
{
    return m_tableSheet->SetReadOnly(readOnly);
}

void CBrushGridPane::NotifyChange()
{
    CTorvoBrushEditorCtrl* control = m_editor.GetControl();
    if (!control)
        return;
    control->NoteModifiedState();
    const bool canUndo = m_tableSheet->CanUndo();
    const bool canRedo = m_tableSheet->CanRedo();
    if (canUndo == m_bLastUndoState && canRedo == m_bLastRedoState)
        return;
    // The new states are remembered before the event is fired, so a host that calls back into the
    // pane from its handler does not set off the same event again.
    m_bLastUndoState = canUndo;
    m_bLastRedoState = canRedo;
    control->FireUndoStateChanged();
}

void CBrushGridPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The tab widget is in no layout and has to follow the pane's size by hand.
    m_tabs->setGeometry(rect());
    SetColumnWidths();
}

void CBrushGridPane::SetColumnWidths()
{
    // A pane this narrow keeps the column widths it has.
    if (width() <= 100)
        return;
    SetColumnWidths(*m_originalSheet);
    SetColumnWidths(*m_tableSheet);
}

// The comment column takes what the channel columns leave of the pane's width, less a margin for the row
// headers and the scroll bar.
void CBrushGridPane::SetColumnWidths(CBrushGridBase& sheet)
{
    const int columns = sheet.GetColumnCount();
    QHeaderView* header = sheet.horizontalHeader();
    // The comment column gets the channel width here as well, and its real width below.
    for (int column = 0; column < columns; ++column)
        header->resizeSection(column, channelWidth);
    // With a width of 400 and 4 columns, 400 - 3 * 45 = 265 remain, and the comment gets 265 - 70
    // = 195. With 100 or less remaining it gets a fixed 100.
    const int rest = width() - channelWidth * (columns - 1);
    header->resizeSection(columns - 1, rest > 100 ? rest - 70 : 100);
}

} // namespace torvobrush
