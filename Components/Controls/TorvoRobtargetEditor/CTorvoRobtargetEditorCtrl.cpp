/*
 * Shows the robtargets of a data object, called by dispatch id, in a table and writes the user's
 * changes back to it. Fill loads names and value texts into m_names and m_values, which run
 * parallel to the table rows, and FillRow draws a row's cells from such a text. Typing, Paste,
 * SetValues, Offset and Clip all end in ChangeCells, which reads a row again, changes it, writes
 * it if its text differs and redraws it. m_bFilling marks the control's own cell updates so they
 * are not taken for typing, and m_bWriting holds off Synchronize during a change.
 */
#include "Components/Controls/TorvoRobtargetEditor/CTorvoRobtargetEditorCtrl.h"

#include "Components/Controls/TorvoRobtargetEditor/PastedBlock.h"
#include "Components/Controls/TorvoRobtargetEditor/RobtargetValueText.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <variant>

namespace robtargeteditor {

using namespace TORVOROBTARGETEDITORLib;

namespace {

// The members of the program document's robtarget data object that the editor calls.
namespace data {
constexpr DISPID GetCount = 1;
constexpr DISPID GetRobtarget = 2;
constexpr DISPID GetValue = 3;
constexpr DISPID SetValue = 5;
} // namespace data

// A method call, arguments in the caller's order.
HRESULT invoke(IDispatch& object, DISPID dispid, std::vector<VARIANT> arguments, VARIANT* result)
{
    // DISPPARAMS expects the last argument first. The vector is taken by value, so reversing it
    // leaves the caller's list alone.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    // No exception details are requested, so callers learn of a failure from the HRESULT alone.
    return object.Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, nullptr,
                         nullptr);
}

std::string utf8(const BSTR& text)
{
    return QString::fromStdU16String(std::u16string(text.view())).toStdString();
}

BSTR bstr(const std::string& text)
{
    return BSTR(QString::fromStdString(text).toStdU16String());
}

constexpr const char* refusalCaption = "Robtarget Editor";

// Gives nullopt when the trimmed text does not parse. Whether a num can hold the number is not
// checked here; Paste and OnItemChanged ask IsNum for that.
std::optional<double> numberIn(const QString& text)
{
    double value = 0;
    if (!platform::NumberText::parseDouble(text.trimmed().toStdString(), value))
        return std::nullopt;
    return value;
}

// A clipboard may hold pages of text in one cell: the message names its start only.
std::string ShownPart(const QString& text)
{
    constexpr int shownCharacters = 40;
    // A text of 45 characters appears as its first 40 followed by "...", while one of exactly 40
    // appears whole.
    return text.size() <= shownCharacters ? text.toStdString() : text.left(shownCharacters).toStdString() + "...";
}

// The outcome travels in the status, which the caller may leave null; the call itself returns S_OK
// whether or not anything was done.
HRESULT done(LONG* status, LONG value)
{
    if (status)
        *status = value;
    return S_OK;
}

} // namespace

// m_columns is declared before m_shown in the class, so it is ready when its shown columns are
// read here. Swapping the two declarations would break this.
CTorvoRobtargetEditorCtrl::CTorvoRobtargetEditorCtrl() : m_shown(m_columns.Shown()) {}

// Until widget has been called the table belongs to the control and is deleted here. After that it
// is left to the host's window. If no table was ever made, the pointer is null and the delete does
// nothing.
CTorvoRobtargetEditorCtrl::~CTorvoRobtargetEditorCtrl()
{
    if (!m_bHostOwnsWindow)
        delete m_table.data();
}

std::span<const com::InterfaceEntry> CTorvoRobtargetEditorCtrl::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTorvoRobtargetEditorCtrl, _DTorvoRobtargetEditor>(),
        com::interfaceEntryVia<CTorvoRobtargetEditorCtrl, IDispatch, _DTorvoRobtargetEditor>(),
        com::interfaceEntry<CTorvoRobtargetEditorCtrl, IControlWidget>(),
    };
    return map;
}

std::span<const CTorvoRobtargetEditorCtrl::Member> CTorvoRobtargetEditorCtrl::dispatchMembers()
{
    namespace id = dispid::_DTorvoRobtargetEditor;
    using Self = CTorvoRobtargetEditorCtrl;
    static constexpr Member members[] = {
        Member::propertyPut<&Self::put_ReadOnly>(u"ReadOnly", id::ReadOnly),
        Member::propertyPut<&Self::put_VisibleMask>(u"VisibleMask", id::VisibleMask),
        Member::propertyPut<&Self::put_ColumnNames>(u"ColumnNames", id::ColumnNames),
        Member::propertyPut<&Self::put_ColumnFormats>(u"ColumnFormats", id::ColumnFormats),
        Member::propertyPut<&Self::put_MachineMask>(u"MachineMask", id::MachineMask),
        Member::propertyGet<&Self::get_State>(u"State", id::State),
        Member::method<&Self::Copy>(u"Copy", id::Copy),
        Member::method<&Self::Paste>(u"Paste", id::Paste),
        Member::method<&Self::Offset>(u"Offset", id::Offset),
        Member::method<&Self::Clip>(u"Clip", id::Clip),
        Member::method<&Self::SetRobtargetData>(u"SetRobtargetData", id::SetRobtargetData, u"data"),
        Member::method<&Self::Synchronize>(u"Synchronize", id::Synchronize),
        Member::method<&Self::ModelStopped>(u"ModelStopped", id::ModelStopped),
        Member::method<&Self::SetValues>(u"SetValues", id::SetValues),
        Member::method<&Self::Print>(u"Print", id::Print),
    };
    return members;
}

// A later call moves the same table to the new parent. If an earlier parent has deleted the table,
// the QPointer is null and Table builds a new one.
QWidget* CTorvoRobtargetEditorCtrl::widget(QWidget* parent)
{
    Table().setParent(parent);
    m_bHostOwnsWindow = true;
    return m_table;
}

QTableWidget& CTorvoRobtargetEditorCtrl::Table()
{
    if (!m_table) {
        m_table = new QTableWidget();
        m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_table->verticalHeader()->hide();
        QObject::connect(m_table, &QTableWidget::itemChanged, [this](QTableWidgetItem* item) { OnItemChanged(item); });
        // m_table has to be set before this call, because Fill stops after loading the data when
        // there is no table. Data and column settings that came before the window existed show up
        // here.
        Fill();
    }
    return *m_table;
}

HRESULT CTorvoRobtargetEditorCtrl::put_ReadOnly(VARIANT_BOOL readOnly)
{
    // Any value other than VARIANT_FALSE counts as true. The refill is needed because being
    // editable is a flag on each cell, set when the cell is created.
    m_bReadOnly = readOnly != VARIANT_FALSE;
    Fill();
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::put_VisibleMask(LONG mask)
{
    // The cast keeps the bits as they are, so a mask of -1 arrives as 0xFFFFFFFF with every bit
    // set.
    m_columns.SetVisibleMask(static_cast<std::uint32_t>(mask));
    Fill();
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::put_ColumnNames(const BSTR& names)
{
    m_columns.SetNames(utf8(names));
    Fill();
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::put_ColumnFormats(const BSTR& formats)
{
    m_columns.SetFormats(utf8(formats));
    Fill();
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::put_MachineMask(LONG mask)
{
    m_columns.SetMachineMask(static_cast<std::uint32_t>(mask));
    Fill();
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::get_State(LONG* state)
{
    if (!state)
        return E_POINTER;
    *state = 0;
    if (!CanEdit())
        return S_OK;
    // Paste is offered when the current cell is in a value column and the clipboard has some text.
    // The text is not parsed here, so Paste can still refuse it.
    const QTableWidgetItem* current = Table().currentItem();
    if (current && ValueColumn(current->column()) >= 0 && !QApplication::clipboard()->text().isEmpty())
        *state |= statePaste;
    // These three commands need at least one editable value cell in the selection; selecting only
    // names leaves their bits off.
    if (!SelectedCells().empty())
        *state |= stateSetValues | stateOffset | stateClip;
    return S_OK;
}

HRESULT CTorvoRobtargetEditorCtrl::Copy(LONG* status)
{
    // Copying changes nothing, so it asks neither for a data object nor for write access.
    const QList<QTableWidgetSelectionRange> ranges = Table().selectedRanges();
    if (ranges.isEmpty())
        return done(status, statusNotDone);
    // One block: the rows and columns of the first range, cells separated by tabs.
    const QTableWidgetSelectionRange& range = ranges.front();
    // Two rows of two cells become "a\tb\nc\td", holding the texts as displayed, that is, after
    // the column formats. The name column is included when the range covers it.
    QStringList lines;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column)
            cells << (m_table->item(row, column) ? m_table->item(row, column)->text() : QString());
        lines << cells.join('\t');
    }
    QApplication::clipboard()->setText(lines.join('\n'));
    return done(status, statusDone);
}

HRESULT CTorvoRobtargetEditorCtrl::Paste(LONG* status)
{
    const QTableWidgetItem* current = CanEdit() ? Table().currentItem() : nullptr;
    if (!current)
        return done(status, statusNotDone);
    const PastedBlock block(QApplication::clipboard()->text());
    // PastedBlock gets the selected cells, the current cell and the table size, and answers either
    // with a range or with a text that says why it refuses.
    std::set<std::pair<int, int>> selected;
    for (const QTableWidgetItem* item : m_table->selectedItems())
        selected.insert({item->row(), item->column()});
    const auto target =
        block.Target(selected, {current->row(), current->column()}, m_table->rowCount(), m_table->columnCount());
    if (const auto* refusal = std::get_if<std::string>(&target))
        return done(status, RefusePaste(*refusal));
    const QTableWidgetSelectionRange& range = std::get<QTableWidgetSelectionRange>(target);
    // Every cell is checked before any is written: a paste is all or nothing.
    std::map<std::pair<int, int>, double> pasted;
    CellsByRow cells;
    for (int line = 0; line < block.Rows(); ++line) {
        for (int cell = 0; cell < block.Columns(); ++cell) {
            const int row = range.topRow() + line;
            // The range counts table columns, while ChangeCells expects value column numbers. Both
            // are needed here: the table column to find the item, the value column as the key.
            const int column = ValueColumn(range.leftColumn() + cell);
            const QTableWidgetItem* item = m_table->item(row, range.leftColumn() + cell);
            if (column < 0 || !item || !(item->flags() & Qt::ItemIsEditable))
                return done(status, RefusePaste("Only the values of robtargets can be pasted over: nothing is "
                                                "pasted."));
            const std::optional<double> value = numberIn(block.Text(line, cell));
            if (!value || !RobtargetValueText::IsNum(*value))
                return done(status, RefusePaste("\"" + ShownPart(block.Text(line, cell)) +
                                                "\" is no number a num holds: nothing is pasted."));
            // Both maps get the same row and column, so the lookup in the change below finds an
            // entry for each cell that ChangeCells asks about.
            pasted[{row, column}] = *value;
            cells[row].insert(column);
        }
    }
    return done(status, ChangeCells(cells, [&](int row, int column, double) { return pasted[{row, column}]; }));
}

LONG CTorvoRobtargetEditorCtrl::RefusePaste(const std::string& reason) const
{
    platform::PromptService::current().messageBox(reason, refusalCaption, MB_OK | MB_ICONEXCLAMATION);
    return statusNotDone;
}

HRESULT CTorvoRobtargetEditorCtrl::SetValues(LONG* status)
{
    // With nothing to change the user is not asked for a number. A cancelled dialog and an answer
    // that is no number both end as not done.
    const CellsByRow cells = CanEdit() ? SelectedCells() : CellsByRow();
    const std::optional<double> value = cells.empty() ? std::nullopt : AskNumber("Set values", "New value:");
    if (!value)
        return done(status, statusNotDone);
    return done(status, ChangeCells(cells, [&](int, int, double) { return *value; }));
}

HRESULT CTorvoRobtargetEditorCtrl::Offset(LONG* status)
{
    const CellsByRow cells = CanEdit() ? SelectedCells() : CellsByRow();
    const std::optional<double> offset = cells.empty() ? std::nullopt : AskNumber("Offset", "Offset value:");
    if (!offset)
        return done(status, statusNotDone);
    // The offset is added to the value just read from the program: 100.5 with an offset of -10
    // becomes 90.5.
    return done(status, ChangeCells(cells, [&](int, int, double old) { return old + *offset; }));
}

HRESULT CTorvoRobtargetEditorCtrl::Clip(LONG* status)
{
    const CellsByRow cells = CanEdit() ? SelectedCells() : CellsByRow();
    const std::optional<double> low = cells.empty() ? std::nullopt : AskNumber("Min/max value", "Minimum value:");
    // The maximum is asked for only once a usable minimum is there.
    const std::optional<double> high = low ? AskNumber("Min/max value", "Maximum value:") : std::nullopt;
    // std::clamp requires that the low bound is not above the high one, so a reversed pair ends
    // here. Equal bounds pass and set the cells to that one value. With 0 and 100, a value of 120
    // becomes 100 and -5 becomes 0.
    if (!low || !high || *low > *high)
        return done(status, statusNotDone);
    return done(status, ChangeCells(cells, [&](int, int, double old) { return std::clamp(old, *low, *high); }));
}

HRESULT CTorvoRobtargetEditorCtrl::SetRobtargetData(IUnknown* dataObject, LONG* status)
{
    // The old object is released first. If the new one is null or does not offer IDispatch, m_data
    // stays empty, Fill leaves no rows and the status says not done.
    m_data.reset();
    if (dataObject)
        dataObject->QueryInterface(com::interfaceId<IDispatch>(), m_data.putVoid());
    Fill();
    return done(status, m_data ? statusDone : statusNotDone);
}

HRESULT CTorvoRobtargetEditorCtrl::Synchronize(LONG* status)
{
    // A notice that arrives while ChangeCells is writing must not refill: that would replace
    // m_names and m_values, which the running loop indexes by row.
    if (!m_bWriting)
        Fill();
    return done(status, m_data ? statusDone : statusNotDone);
}

// The model is switched off: the rows go until the program is synchronised again.
HRESULT CTorvoRobtargetEditorCtrl::ModelStopped(LONG* status)
{
    // The data object itself is kept, so a later Synchronize can load the rows again.
    m_names.clear();
    m_values.clear();
    m_bFilling = true;
    Table().setRowCount(0);
    m_bFilling = false;
    return done(status, statusDone);
}

HRESULT CTorvoRobtargetEditorCtrl::Print(LONG* status)
{
    const std::optional<platform::PrintTarget> target = platform::PromptService::current().printDialog("Robtargets");
    if (!target)
        return done(status, statusNotDone);
    QPrinter printer(QPrinter::HighResolution);
    // An output file in the answer means a PDF written to that file; without one the named printer
    // is used.
    if (!target->outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(target->outputFile));
    } else {
        printer.setPrinterName(QString::fromStdString(target->printerName));
    }
    QString html = "<table border=1 cellspacing=0 cellpadding=2><tr>";
    // Table builds the table if there is none yet, after which m_table can be used directly.
    // Columns that are not shown do not exist in the table and so are not printed.
    for (int column = 0; column < Table().columnCount(); ++column)
        html += "<th>" + m_table->horizontalHeaderItem(column)->text().toHtmlEscaped() + "</th>";
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Each row first closes the one before it, the header row included, and the end tag added
        // after the loop closes the last one. With no rows the header alone is printed.
        html += "</tr><tr>";
        // The items are used without a null check because Fill puts one into every cell, even
        // where there is no number to show.
        for (int column = 0; column < m_table->columnCount(); ++column)
            html += "<td>" + m_table->item(row, column)->text().toHtmlEscaped() + "</td>";
    }
    QTextDocument document;
    document.setHtml(html + "</tr></table>");
    document.print(&printer);
    return done(status, statusDone);
}

void CTorvoRobtargetEditorCtrl::Fill()
{
    // Headings, FillRow and ValueColumn all rely on m_shown, so it is renewed before anything is
    // drawn.
    m_shown = m_columns.Shown();
    m_names.clear();
    m_values.clear();
    LONG count = 0;
    VARIANT result;
    // Without a data object, or when the call or the conversion fails, the count stays 0 and the
    // table ends up empty. A negative count is treated as 0.
    if (m_data && SUCCEEDED(invoke(*m_data, data::GetCount, {}, &result)) &&
        SUCCEEDED(result.ChangeTypeTo(VT_I4, result)))
        count = std::max(result.lVal(), LONG{0});
    for (LONG index = 0; index < count; ++index) {
        BSTR name;
        VARIANT value;
        // Reading stops at the first robtarget that does not answer with S_OK. Name and value are
        // stored only as a pair, so the two vectors keep the same length and the rows read so far
        // are shown.
        if (invoke(*m_data, data::GetRobtarget, {VARIANT(index), VARIANT::byRef(&name)}, &value) != S_OK ||
            FAILED(value.ChangeTypeTo(VT_BSTR, value)))
            break;
        m_names.push_back(utf8(name));
        m_values.push_back(utf8(value.bstrVal()));
    }
    if (!m_table)
        return;
    // Setting an item raises itemChanged, which would otherwise be handled as if the user had
    // typed into the cell.
    m_bFilling = true;
    QStringList headings{"Name"};
    for (int column : m_shown)
        headings << QString::fromStdString(m_columns.Name(column));
    m_table->setColumnCount(headings.size());
    m_table->setHorizontalHeaderLabels(headings);
    m_table->setRowCount(static_cast<int>(m_names.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* name = new QTableWidgetItem(QString::fromStdString(m_names[static_cast<std::size_t>(row)]));
        // The name serves as the key for reading and writing a robtarget, so it cannot be edited
        // in the table.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, 0, name);
        FillRow(row, m_values[static_cast<std::size_t>(row)]);
    }
    m_bFilling = false;
}

void CTorvoRobtargetEditorCtrl::FillRow(int row, const std::string& value)
{
    // The earlier flag is kept and put back because Fill calls this with the flag already set.
    // Simply clearing it at the end would make the items Fill sets for the next row look like
    // typing.
    const bool filling = m_bFilling;
    m_bFilling = true;
    const RobtargetValueText text(value);
    for (std::size_t index = 0; index < m_shown.size(); ++index) {
        const std::optional<double> number = text.Column(m_shown[index]);
        auto* item = new QTableWidgetItem(number ? QString::fromStdString(m_columns.Format(m_shown[index], *number))
                                                 : QString());
        // A column for which the value has no number gets an empty cell that cannot be edited, so
        // selections and pastes leave it out too.
        if (m_bReadOnly || !number)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // Table column 0 holds the name, hence the shift by one. setItem deletes the item that was
        // there, so pointers to this row's value items are invalid afterwards.
        m_table->setItem(row, static_cast<int>(index) + 1, item);
    }
    m_bFilling = filling;
}

void CTorvoRobtargetEditorCtrl::OnItemChanged(QTableWidgetItem* item)
{
    if (m_bFilling)
        return;
    // Row, column and text are copied first: both ChangeCells and FillRow replace the row's items,
    // and the item passed in no longer exists after that.
    const int row = item->row();
    const int column = ValueColumn(item->column());
    const QString typed = item->text();
    const std::optional<double> value = numberIn(typed);
    const bool editable = column >= 0 && CanEdit();
    const bool held = value && RobtargetValueText::IsNum(*value);
    // ChangeCells has already redrawn the row on success, with the number in the column's format
    // in place of the typed text.
    if (editable && held && ChangeCells({{row, {column}}}, [&](int, int, double) { return *value; }) == statusDone)
        return;
    // The cell still holds what was typed, so the row is drawn again from the last known value.
    FillRow(row, m_values[static_cast<std::size_t>(row)]);
    if (!editable || held)
        return;
    // The typed text is gone from the cell: the user is told why rather than left to wonder.
    const std::string shown = "\"" + typed.toStdString() + "\"";
    // There are two messages because a text can be a number and still not fit: 1E39 fits a double
    // but is above what a num holds.
    platform::PromptService::current().messageBox(
        value ? shown + " is no number a num holds (a finite number of at most 3.40282E+38): the cell keeps its value."
              : shown + " is not a number: the cell keeps its value.",
        refusalCaption, MB_OK | MB_ICONEXCLAMATION);
}

CTorvoRobtargetEditorCtrl::CellsByRow CTorvoRobtargetEditorCtrl::SelectedCells() const
{
    CellsByRow cells;
    if (!m_table)
        return cells;
    // Cells are grouped by row so that a robtarget with several selected cells is written once.
    // Values 0 and 1 selected in rows 2 and 5 give {2: {0, 1}, 5: {0, 1}}.
    for (const QTableWidgetItem* item : m_table->selectedItems())
        if (const int column = ValueColumn(item->column()); column >= 0 && (item->flags() & Qt::ItemIsEditable))
            cells[item->row()].insert(column);
    return cells;
}

// A change starts from the program's value, never from what the table showed: an undo or an edit elsewhere
// may have changed the robtarget since.
LONG CTorvoRobtargetEditorCtrl::ChangeCells(const CellsByRow& cells,
                                            const std::function<double(int, int, double)>& change)
{
    // The rollback restores the flag on every way out of the function, so Synchronize is not left
    // blocked.
    const QScopedValueRollback writing(m_bWriting, true);
    LONG status = cells.empty() ? statusNotDone : statusDone;
    for (const auto& [row, columns] : cells) {
        // A row that cannot be read is drawn from its last known value and the loop goes on. The
        // status becomes not done as soon as one row or cell fails, even though other rows may
        // have been written.
        if (!ReadRow(row)) {
            status = statusNotDone;
            FillRow(row, m_values[static_cast<std::size_t>(row)]);
            continue;
        }
        RobtargetValueText text(m_values[static_cast<std::size_t>(row)]);
        for (int column : columns) {
            const std::optional<double> old = text.Column(column);
            // A missing number or a refused value skips this cell only; the row's other columns
            // are still changed and written.
            if (!old || !text.SetColumn(column, change(row, column, *old)))
                status = statusNotDone;
        }
        // A row whose text comes out the same is not sent to the program and still counts as done,
        // as when clipping to 0 and 100 leaves a 50 alone. If the write fails, m_values keeps the
        // value just read, and that is what FillRow shows next.
        if (text.Text() != m_values[static_cast<std::size_t>(row)] && !WriteRow(row, text.Text()))
            status = statusNotDone;
        FillRow(row, m_values[static_cast<std::size_t>(row)]);
    }
    return status;
}

bool CTorvoRobtargetEditorCtrl::ReadRow(int row)
{
    VARIANT value;
    if (!m_data ||
        invoke(*m_data, data::GetValue, {bstr(m_names[static_cast<std::size_t>(row)])}, &value) != S_OK ||
        FAILED(value.ChangeTypeTo(VT_BSTR, value)))
        return false;
    m_values[static_cast<std::size_t>(row)] = utf8(value.bstrVal());
    return true;
}

bool CTorvoRobtargetEditorCtrl::WriteRow(int row, const std::string& value)
{
    VARIANT result;
    if (!m_data || invoke(*m_data, data::SetValue, {bstr(m_names[static_cast<std::size_t>(row)]), bstr(value)},
                          &result) != S_OK)
        return false;
    // The stored text follows only a write answered with S_OK, so m_values does not run ahead of
    // the program.
    m_values[static_cast<std::size_t>(row)] = value;
    return true;
}

bool CTorvoRobtargetEditorCtrl::CanEdit() const
{
    return m_data && !m_bReadOnly;
}

int CTorvoRobtargetEditorCtrl::ValueColumn(int tableColumn) const
{
    // With m_shown holding 0, 1, 2 and 7, table column 4 gives 7, while column 0, the name, and
    // column 5 give -1.
    if (tableColumn < 1 || tableColumn > static_cast<int>(m_shown.size()))
        return -1;
    return m_shown[static_cast<std::size_t>(tableColumn - 1)];
}

std::optional<double> CTorvoRobtargetEditorCtrl::AskNumber(const std::string& caption, const std::string& prompt) const
{
    const std::optional<std::string> answer = platform::PromptService::current().inputDialog(caption, prompt, "");
    // Cancelling and typing something that is no number look the same to the callers. The range is
    // not checked here; SetColumn has the last word when the value is applied.
    return answer ? numberIn(QString::fromStdString(*answer)) : std::nullopt;
}

} // namespace robtargeteditor
