/*
 * Creates the control as a container would, takes its window and works its sheets with keys,
 * dialogs and dispatch calls. The constructor registers the control and shows it. load() and
 * loadFixture() then put a brush.prg into the temporary folder, and open() hands it to the
 * control's Open command. Helpers that take a row and a column count from 1, and cell() turns them
 * into the models' indexes, which count from 0.
 */
#include "BrushSheetsFixture.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <fstream>

namespace brusheditortest {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

BrushSheetsFixture::BrushSheetsFixture(bool withAuditTrail)
{
    // The trail must exist before the control is created, so that the control can find it.
    if (withAuditTrail)
        m_auditTrail = std::make_unique<BrushAuditTrail>();
    registerControlAndLineEditor();
    showControl();
}

void BrushSheetsFixture::showControl()
{
    // The old window goes before its control is replaced. The new one is created without a parent,
    // so m_window owns it, and its 900 pixels leave room for the table box.
    m_window.reset();
    m_control = createControl();
    com::ComPtr<IControlWidget> widget;
    EXPECT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), widget.putVoid()), S_OK);
    m_window.reset(widget->widget(nullptr));
    m_window->resize(900, 500);
    m_window->show();
}

BrushSheetsFixture::~BrushSheetsFixture()
{
    // The window is destroyed while the control still exists. m_auditTrail is declared before both
    // and outlives them.
    m_window.reset();
    m_control.reset();
}

// The reference is valid although the typed pointer is released on return, because m_control keeps
// the object alive. It ends when showControl() creates another control.
torvobrush::CTorvoBrushEditorCtrl& BrushSheetsFixture::object() const
{
    com::ComPtr<TORVOBRUSHEDITORLib::_DTorvoBrushEditor> typed;
    EXPECT_EQ(m_control->QueryInterface(com::interfaceId<TORVOBRUSHEDITORLib::_DTorvoBrushEditor>(), typed.putVoid()), S_OK);
    return *static_cast<torvobrush::CTorvoBrushEditorCtrl*>(typed.get());
}

void BrushSheetsFixture::load(const std::vector<std::string>& lines)
{
    // Binary mode keeps the CR LF as written. The file must be closed before open(), or the
    // control could read it before the text has left the stream's buffer.
    std::ofstream text(m_folder.path() / "brush.prg", std::ios::binary);
    for (const std::string& line : lines)
        text << line << "\r\n";
    text.close();
    open();
}

void BrushSheetsFixture::loadFixture(const std::string& name)
{
    // copy_file throws when the target exists, so this can be called once in a test and not after
    // load().
    std::filesystem::copy_file(std::filesystem::path(testing_support::BuildFolders::inSources(BRUSH_TEST_DATA)) / name, m_folder.path() / "brush.prg");
    open();
}

void BrushSheetsFixture::open()
{
    const std::string file = (m_folder.path() / "brush.prg").string();
    VARIANT result = call(m_control.get(), id::Open, {VARIANT(BSTR::fromUtf8(file))});
    VARIANT converted;
    // A failed ASSERT leaves open() only, so the test goes on and its later checks fail too.
    ASSERT_EQ(result.ChangeTypeTo(VT_I4, converted), S_OK);
    ASSERT_EQ(converted.lVal(), 0) << file;
}

QWidget& BrushSheetsFixture::child(const char* name) const
{
    QWidget* found = m_window->findChild<QWidget*>(name);
    EXPECT_TRUE(found) << name;
    return *found;
}

QTableView& BrushSheetsFixture::modified() const
{
    return *m_window->findChild<QTableView*>("BrushTableGrid");
}

QTableView& BrushSheetsFixture::original() const
{
    return *m_window->findChild<QTableView*>("BrushOriginalGrid");
}

LONG BrushSheetsFixture::member(DISPID dispid)
{
    VARIANT result = call(m_control.get(), dispid);
    VARIANT converted;
    EXPECT_EQ(result.ChangeTypeTo(VT_I4, converted), S_OK);
    return converted.lVal();
}

QModelIndex BrushSheetsFixture::cell(const QTableView& sheet, int row, int column)
{
    // Row 63, column 2 becomes index (62, 1).
    return sheet.model()->index(row - 1, column - 1);
}

QColor BrushSheetsFixture::colourOf(const QTableView& sheet, int row, int column)
{
    return sheet.model()->data(cell(sheet, row, column), Qt::ForegroundRole).value<QColor>();
}

QString BrushSheetsFixture::textOf(const QTableView& sheet, int row, int column)
{
    return sheet.model()->data(cell(sheet, row, column), Qt::DisplayRole).toString();
}

QWidget* BrushSheetsFixture::type(QTableView& sheet, int row, int column, const QString& text)
{
    const QModelIndex index = cell(sheet, row, column);
    sheet.setCurrentIndex(index);
    sheet.edit(index);
    auto* editor = qobject_cast<QLineEdit*>(sheet.indexWidget(index));
    EXPECT_TRUE(editor) << "no editor for " << row << "," << column;
    // Null also means an accepted edit to the callers. The failed EXPECT above tells the two
    // apart.
    if (!editor)
        return nullptr;
    // The editor opens with the cell's text, and typed keys would be added to it.
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // An accepted edit is stored and closed by a queued call.
    QApplication::processEvents();
    // A refused value leaves the editor in the cell, so callers get it back and can go on typing
    // or call escape().
    return sheet.indexWidget(index);
}

void BrushSheetsFixture::escape(QTableView& sheet, int row, int column)
{
    // Does nothing to a cell that is not being edited.
    if (QWidget* editor = sheet.indexWidget(cell(sheet, row, column)))
        QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
}

void BrushSheetsFixture::select(int top, int left, int bottom, int right)
{
    QTableView& sheet = modified();
    // The current cell is set first, as the place where a paste or Tab starts. select() on the
    // selection model then replaces the selection without moving it.
    sheet.setCurrentIndex(cell(sheet, top, left));
    sheet.selectionModel()->select(QItemSelection(cell(sheet, top, left), cell(sheet, bottom, right)),
                                   QItemSelectionModel::ClearAndSelect);
}

void BrushSheetsFixture::offset(const char* mode, const QString& amount)
{
    // The handler comes before the command, which runs the dialog and returns after it. mode is
    // the object name of a radio button, "ByPercent" or "ByValue".
    testing_support::ModalDialogWatch::whenShown("OffsetSelection", [mode, amount](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(mode)->setChecked(true);
        dialog.findChild<QLineEdit*>("Amount")->setText(amount);
        dialog.accept();
    });
    EXPECT_EQ(member(id::OffsetSelection), 0);
}

} // namespace brusheditortest
