// The grid edit control as its host meets it: registered, created by ProgID, called by dispid, its event heard
// by a sink; the user's edits, keys and clipboard reach it through its grid window.

#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/RegistryPropertyBag.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/IControlWidget.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/TranslatedModuleCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace cellgridcontroltest {

namespace {

using namespace CELLGRIDLib;
using testing_support::ControlHost;
namespace id = dispid::_DCellgrid;
using UndoSink = testing_support::RecordingSink<DIID__DCellgridEvents>;
using cellgrid::Colour;

const std::filesystem::path library = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "libCellgrid.so";
// A cell whose text differs between the sheets is red on the Original sheet and blue on the
// Modified one; equal cells have the window text colour on both.
constexpr Colour red = cellgrid::Rgb(255, 0, 0);
constexpr Colour blue = cellgrid::Rgb(0, 0, 255);
constexpr Colour windowText = cellgrid::SystemColour(cellgrid::kColourWindowText);

// Each test gets a freshly registered control with its window shown. The host's side goes through
// dispids on m_control, the user's side through the grid object or key events on the cell view,
// and tests compare what one side did with what the other sees.
class CellgridControl : public testing::Test {
protected:
    // The checks here are EXPECT ones because the ASSERT macros return from the function, which a
    // constructor does not allow. A failed registration therefore shows up again as failures
    // further down.
    CellgridControl()
    {
        ControlHost::application();
        EXPECT_TRUE(ControlHost::registerLibrary(library));
        m_control = ControlHost::create(progId);
        com::ComPtr<IControlWidget> control;
        EXPECT_EQ(m_control->QueryInterface(com::interfaceId<IControlWidget>(), control.putVoid()), S_OK);
        // Created without a parent, the widget is owned by m_window alone; m_gridWindow is only a
        // pointer into it and dangles once m_window is reset.
        m_window.reset(control->widget(nullptr));
        m_window->resize(400, 300);
        m_window->show();
        m_gridWindow = m_window->findChild<cellgrid::CTableGridWindow*>();
    }

    SHORT setLine(const std::u16string& line)
    {
        return ControlHost::call(*m_control, id::SetLineString, {BSTR(line)}).iVal();
    }
    SHORT load(const std::filesystem::path& file)
    {
        // The path travels as UTF-16, so the file name's bytes are taken to be UTF-8.
        const BSTR path(platform::CodePage::utf8ToUtf16(file.string()));
        return ControlHost::call(*m_control, id::LoadDataFromFile, {path}).iVal();
    }
    std::string line() { return ControlHost::call(*m_control, id::GetLineString).bstrVal().toUtf8(); }
    // VARIANT_TRUE is -1, not 1, so the answer is compared with zero.
    bool canUndo() { return ControlHost::call(*m_control, id::CanUndo).iVal() != 0; }
    bool canRedo() { return ControlHost::call(*m_control, id::CanRedo).iVal() != 0; }
    void undo() { ControlHost::call(*m_control, id::UndoEdit); }
    void redo() { ControlHost::call(*m_control, id::RedoEdit); }
    void offset(double by, bool percent)
    {
        ControlHost::call(*m_control, id::OffsetSelection, {by, VARIANT::fromBool(percent ? VARIANT_TRUE : 0)});
    }

    cellgrid::CTableGrid& grid() { return *m_gridWindow->Grid(); }
    // Column -1 addresses the row headings and row -1 the column headings. The Modified sheet is
    // selected again afterwards whichever sheet was current, so a test that is working on the
    // Original sheet must not call this in between.
    std::string cell(int col, int row, int sheet = 0)
    {
        grid().SelectSheet(sheet, 0);
        std::string text;
        grid().GetCellText(col, row, text);
        grid().SelectSheet(0, 0);
        return text;
    }
    Colour colour(int col, int row, int sheet)
    {
        // Like cell(), this leaves the Modified sheet selected.
        grid().SelectSheet(sheet, 0);
        cellgrid::CTableCell read;
        grid().ReadCell(col, row, read);
        grid().SelectSheet(0, 0);
        return read.GetTextColour();
    }
    // The user types text into the cell and leaves it with Enter; 1 when the text was taken.
    int edit(int col, int row, const std::string& text)
    {
        grid().GotoCell(col, row);
        grid().StartEdit();
        // The text is handed straight to the end of the edit instead of being typed key by key,
        // which lets the test see the grid's answer. After a 0 the edit has not been taken, and
        // the caller cancels it with a second EditFinished whose second argument is 1.
        return grid().EditFinished(text, 0, 0, col, row);
    }
    void showSheet(int tab) { grid().SelectTab(tab); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the cell view itself, so the test does not depend on which widget has
        // the focus.
        QTest::keyClick(&m_gridWindow->CellView(), key, modifiers);
    }
    std::string clipboard() { return QApplication::clipboard()->text().toStdString(); }

    // The order of the members matters. The store, folder and prompts exist before the constructor
    // body registers and creates the control, and on destruction the window goes first, then the
    // control, and the store last.
    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<IDispatch> m_control;
    std::unique_ptr<QWidget> m_window;
    cellgrid::CTableGridWindow* m_gridWindow = nullptr;
};

TEST_F(CellgridControl, RegistrationWritesTheControlAndItsTypeLibrary)
{
    // The status number is the decimal form of the control's flags: 0x20191 is 131072 + 256 + 128
    // + 16 + 1 = 131473.
    ControlHost::expectRegistered({u"{69137483-2EB4-11D3-9875-00609754DB0B}", u"CELLGRID.CellgridCtrl",
                                   "Cellgrid Control", "1", "{6913749B-2EB4-11D3-9875-00609754DB0B}", "131473",
                                   false},
                                  library);
    EXPECT_EQ(ControlHost::registered(u"TypeLib\\{6913749B-2EB4-11D3-9875-00609754DB0B}\\1.0"),
              "Cellgrid ActiveX Control module");
}

TEST_F(CellgridControl, ALineShowsItsArrayAndGivesItBackWithTheEditsWritten)
{
    ASSERT_EQ(setLine(u"x := [1,2,3];"), 0);
    EXPECT_EQ(grid().GetRowCount(), 3);
    EXPECT_EQ(grid().GetColumnCount(), 1);
    // Until headings are set, rows and columns are numbered from 1 although the indices start at
    // 0.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(-1, row), std::to_string(row + 1));
    EXPECT_EQ(cell(0, -1), "1");
    EXPECT_EQ(edit(0, 1, "9"), 1);
    // Only the text between the array's brackets is rewritten; the assignment before it and the
    // semicolon after it come back as given.
    EXPECT_EQ(line(), "x := [1,9,3];");
    EXPECT_EQ(cell(0, 1, 1), "2") << "the Original sheet keeps the loaded value";

    // The blank between the rows of the last array is in no cell, so rebuilding the text from the
    // cells could not restore it. An unedited line has to come back as it was given.
    for (const char16_t* same : {u"[[1,2],[3,4]]", u"[[1, 2]]", u"[x]", u"[[1, 2], [3, 4]]"}) {
        ASSERT_EQ(setLine(same), 0);
        EXPECT_EQ(line(), platform::CodePage::utf16ToUtf8(same));
    }
    ASSERT_EQ(setLine(u"[[1,[2,3]],[4,5]]"), 0);
    EXPECT_EQ(grid().GetColumnCount(), 2);
    EXPECT_EQ(cell(1, 0), "[2,3]");
}

TEST_F(CellgridControl, ALineOutlivingItsWindowIsGivenBackAsItWasGiven)
{
    ASSERT_EQ(setLine(u"x := [1,2,3];"), 0);
    ASSERT_EQ(edit(0, 0, "5"), 1);
    // The edit to 5 goes with the window, so the line read afterwards holds the loaded values and
    // not the edited ones.
    m_window.reset();
    EXPECT_EQ(line(), "x := [1,2,3];");
}

TEST_F(CellgridControl, ALineWithoutAWholeArrayOfEqualRowsLeavesTheGridAsItWas)
{
    ASSERT_EQ(setLine(u"a := [[1,2],[3,4]];"), 0);
    ASSERT_EQ(edit(0, 0, "7"), 1);
    // The edit made above is the witness: after each refusal its text, the row count and the undo
    // history must still be there. [] is refused here although ArrayText reads it as one empty
    // cell, so a successful read of the array is not enough for the control to take a line.
    for (const char16_t* bad : {u"[[1,2],[3]]", u"[]", u"x := [1,2", u"no array", u""}) {
        EXPECT_EQ(setLine(bad), -1) << platform::CodePage::utf16ToUtf8(bad);
        EXPECT_EQ(grid().GetRowCount(), 2);
        EXPECT_EQ(cell(0, 0), "7");
        EXPECT_TRUE(canUndo());
    }
}

TEST_F(CellgridControl, ChangedCellsAreColouredUntilEditedBack)
{
    ASSERT_EQ(setLine(u"[[1,2],[3,4]]"), 0);
    ASSERT_EQ(edit(1, 1, "40"), 1);
    EXPECT_EQ(colour(1, 1, 1), red);
    EXPECT_EQ(colour(1, 1, 0), blue);
    EXPECT_EQ(colour(0, 0, 0), windowText);
    // Typing the loaded value again clears both colours, because the texts of the two sheets are
    // compared and not whether the cell was ever edited.
    ASSERT_EQ(edit(1, 1, "4"), 1);
    EXPECT_EQ(colour(1, 1, 1), windowText);
    EXPECT_EQ(colour(1, 1, 0), windowText);
}

TEST_F(CellgridControl, CopyAndPasteMoveBlocksOfCells)
{
    ASSERT_EQ(setLine(u"[[a,b,x],[c,d,y],[e,f,z]]"), 0);
    grid().SelectRange(0, 0, 1, 1);
    press(Qt::Key_C, Qt::ControlModifier);
    // Tabs separate columns and a line feed separates rows, with none after the last row.
    EXPECT_EQ(clipboard(), "a\tb\nc\td");

    grid().ClearSelection();
    grid().GotoCell(1, 1);
    // The line end after the last row does not count as a further, empty row. The block's top left
    // cell lands on the current cell, so p and q go to columns 1 and 2 of row 1, and r and s to
    // the row below.
    QApplication::clipboard()->setText("p\tq\r\nr\ts\r\n");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(), "[[a,b,x],[c,p,q],[e,r,s]]");

    QApplication::clipboard()->setText("1\t2\n3");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(), "[[a,b,x],[c,p,q],[e,r,s]]") << "rows of unequal length paste nothing";

    grid().GotoCell(0, 0);
    // A lone carriage return also separates rows.
    QApplication::clipboard()->setText("1\t2\t3\r4\t5\t6");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(), "[[1,2,3],[4,5,6],[e,r,s]]");
    // The refused paste left no record behind, so this undo meets the six-cell paste directly.
    undo();
    EXPECT_EQ(line(), "[[a,b,x],[c,p,q],[e,r,s]]") << "one undo takes back the whole paste";
    redo();
    EXPECT_EQ(line(), "[[1,2,3],[4,5,6],[e,r,s]]");
}

TEST_F(CellgridControl, AnOffsetChangesTheNumbersOfTheSelectionAsOneStep)
{
    ASSERT_EQ(setLine(u"[2,3abc,abc,1234.5678]"), 0);
    // The sink is connected after the line is loaded, so it counts only the events of the steps
    // that follow.
    const auto sink = UndoSink::advise(*m_control);
    ASSERT_TRUE(sink);
    grid().SelectRange(0, 0, 0, 2);
    offset(10, true);
    // Ten percent turns 2 into 2.2. "3abc" counts as 3 and becomes 3.3, losing the text behind the
    // number, while "abc" has no leading number and stays. The fourth row is outside the
    // selection.
    EXPECT_EQ(line(), "[2.2,3.3,abc,1234.5678]");
    // Three cells changed, but undo became available only once.
    EXPECT_EQ(sink->heard.size(), 1u);
    undo();
    EXPECT_EQ(line(), "[2,3abc,abc,1234.5678]");
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(canRedo());
    EXPECT_EQ(sink->heard.size(), 2u);

    grid().ClearSelection();
    grid().GotoCell(0, 3);
    offset(1, false);
    // With no block selected the offset applies to the current cell. 1234.5678 + 1 is 1235.5678,
    // which is written with six significant digits.
    EXPECT_EQ(cell(0, 3), "1235.57");
    EXPECT_EQ(sink->heard.size(), 3u) << "undo became possible and redo impossible: one event";
}

// Only a decimal number leads: "inf", hexadecimal and results beyond a double keep their text.
TEST_F(CellgridControl, TextsWithoutADecimalNumberOrWithoutAFiniteResultKeepTheirText)
{
    ASSERT_EQ(setLine(u"[Infeed,0x10,1e308]"), 0);
    grid().SelectRange(0, 0, 0, 2);
    // A thousand percent more is eleven times the value. 1e308 would become 1.1e309, beyond the
    // largest double of about 1.8e308, so the cell keeps its text.
    offset(1000, true);
    EXPECT_EQ(line(), "[Infeed,0x10,1e308]");
    EXPECT_TRUE(canUndo()) << "every cell still gets its record";
    offset(1, false);
    // Adding 1 does not change a double of this size, but the finite result is written out anew,
    // which turns 1e308 into 1e+308.
    EXPECT_EQ(line(), "[Infeed,0x10,1e+308]");
}

// A comma or bracket in a cell would change the array's shape in the program line.
TEST_F(CellgridControl, ATextThatWouldChangeTheArraysShapeIsRefused)
{
    ASSERT_EQ(setLine(u"x := [1,2,3];"), 0);
    // The answer has to be queued before the edit, since the message box comes up while
    // EditFinished is still running.
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(edit(0, 1, "4,5"), 0);
    // The refused edit is still open; cancelling it lets the next edit start afresh.
    grid().EditFinished("", 1, 0, 0, 0);
    EXPECT_EQ(line(), "x := [1,2,3];");
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(edit(0, 1, "[2,3]"), 0);
    grid().EditFinished("", 1, 0, 0, 0);
    EXPECT_EQ(line(), "x := [1,2,3];");
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Cellgrid");

    ASSERT_EQ(setLine(u"[[1,2]]"), 0);
    // The text refused above fits here, because the cell lies in a bracketed row: [[1,[2,3]]]
    // still reads as one row of two cells. In a bare list it would stand as a bracketed row beside
    // plain values.
    EXPECT_EQ(edit(1, 0, "[2,3]"), 1);
    EXPECT_EQ(line(), "[[1,[2,3]]]");

    m_prompts.answerMessageBox(IDOK);
    grid().GotoCell(0, 0);
    // A paste goes through the same check: "a,b" in the first cell would give the row three cells
    // instead of two.
    QApplication::clipboard()->setText("a,b");
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(), "[[1,[2,3]]]");
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(CellgridControl, TheOriginalSheetIsOnlyLookedAtAndCopiedFrom)
{
    ASSERT_EQ(setLine(u"[[a,b],[c,d]]"), 0);
    const cellgrid::CSheetTabBar& tabs = m_gridWindow->TabBar();
    // TabLeft is asked for the index after the last tab, which gives the right end of the last
    // label.
    EXPECT_GE(grid().Sheet().tabAreaWidth, tabs.TabLeft(tabs.TabCount())) << "both tab labels show";
    showSheet(1);
    ASSERT_EQ(grid().GetCurrentSheet(), 1);
    QApplication::clipboard()->setText("z");
    // Paste, cut, F2 and a typed letter would each change a cell or open an edit on the Modified
    // sheet; here none of them may.
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    press(Qt::Key_F2);
    press(Qt::Key_Q);
    EXPECT_FALSE(grid().IsEditing());
    const QPoint inside = m_gridWindow->CellView().rect().topLeft() + QPoint(5, 5);
    QTest::mouseDClick(&m_gridWindow->CellView(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(grid().IsEditing());
    // The line is built from the Modified sheet even while the Original one is shown, and reading
    // it does not switch sheets, as the steps below rely on.
    EXPECT_EQ(line(), "[[a,b],[c,d]]");
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "a");
    press(Qt::Key_Return);
    EXPECT_EQ(grid().GetCurrentRow(), 1) << "Enter moves down on any sheet";

    EXPECT_EQ(grid().OnMenuOpening(0, 0, cellgrid::kSectionCellArea), 1);
    grid().ShowContextMenu(0, 0, {10, 10}, cellgrid::kSectionCellArea);
    ASSERT_TRUE(m_gridWindow->ContextMenu());
    // Cut and Paste are absent from the menu on this sheet, leaving Copy as its single entry.
    EXPECT_EQ(m_gridWindow->ContextMenu()->actions().size(), 1);
    EXPECT_EQ(m_gridWindow->ContextMenu()->actions().front()->text().toStdString(), "Copy\tCtrl+C");
    m_gridWindow->ContextMenu()->close();

    showSheet(0);
    // The same key that did nothing above now opens an edit, which shows that key presses do reach
    // the grid in this test.
    press(Qt::Key_F2);
    EXPECT_TRUE(grid().IsEditing()) << "F2 edits the Modified sheet";
}

TEST_F(CellgridControl, HeadingsFillTheColumnsTheyHave)
{
    ASSERT_EQ(setLine(u"[[1,2],[3,4]]"), 0);
    const struct {
        const char16_t* list;
        const char* first;
        const char* second;
    } cases[] = {{u"A|B|C", "A", "B"}, {u"A||C", "A", "C"}, {u"A| |C", "A", "2"}};
    for (const auto& entry : cases) {
        // Loading the line again brings the numbered headings back; without it the third case
        // would find the C of the second instead of the 2.
        ASSERT_EQ(setLine(u"[[1,2],[3,4]]"), 0);
        EXPECT_EQ(ControlHost::call(*m_control, id::SetHeadings, {BSTR(entry.list)}).iVal(), 0);
        for (const int sheet : {0, 1}) {
            EXPECT_EQ(cell(0, -1, sheet), entry.first);
            EXPECT_EQ(cell(1, -1, sheet), entry.second);
        }
    }
}

TEST_F(CellgridControl, TheHeadingsPropertySurvivesTheHostsPropertyBag)
{
    EXPECT_EQ(ControlHost::put(*m_control, id::strHeadings, {BSTR(u"X|Y")}), S_OK);
    com::ComPtr<com::ComObject<com::RegistryPropertyBag>> bag;
    ASSERT_EQ(com::ComObject<com::RegistryPropertyBag>::create(bag, HKEY_CURRENT_USER, u"Software\\CellgridTest"),
              S_OK);
    com::ComPtr<IPersistPropertyBag> persist;
    ASSERT_EQ(m_control->QueryInterface(IID_IPersistPropertyBag, persist.putVoid()), S_OK);
    // The two flags ask the control to clear its changed state and to write all properties,
    // including those still at their defaults.
    ASSERT_EQ(persist->Save(bag.get(), TRUE, TRUE), S_OK);

    // The second control never gets a window, so the headings must be kept by the control itself
    // and not only by its grid.
    const com::ComPtr<IDispatch> other = ControlHost::create(progId);
    com::ComPtr<IPersistPropertyBag> loaded;
    ASSERT_EQ(other->QueryInterface(IID_IPersistPropertyBag, loaded.putVoid()), S_OK);
    ASSERT_EQ(loaded->Load(bag.get()), S_OK);
    EXPECT_EQ(ControlHost::get(*other, id::strHeadings).bstrVal().toUtf8(), "X|Y");
    ASSERT_EQ(setLine(u"[[1,2]]"), 0);
}

TEST_F(CellgridControl, ThePropertyPageEditsTheHeadings)
{
    EXPECT_EQ(ControlHost::registered(u"CELLGRID.CellgridPropPage.1\\CLSID"), "{6913749E-2EB4-11D3-9875-00609754DB0B}");
    EXPECT_EQ(ControlHost::registered(u"CLSID\\{6913749E-2EB4-11D3-9875-00609754DB0B}"), "Cellgrid Property Page");
    ASSERT_EQ(setLine(u"[[1,2]]"), 0);
    ASSERT_EQ(ControlHost::put(*m_control, id::strHeadings, {BSTR(u"A|B")}), S_OK);
    com::ComPtr<IUnknown> page;
    ASSERT_EQ(com::InstanceCreation::create(propertyPageProgId, page), S_OK);
    com::ComPtr<ICellgridPropPage> pageObjects;
    ASSERT_EQ(page->QueryInterface(IID_ICellgridPropPage, pageObjects.putVoid()), S_OK);
    // The page serves as an object that is certainly not a grid control.
    IUnknown* notAControl = page.get();
    EXPECT_EQ(pageObjects->SetObjects(1, &notAControl), E_NOINTERFACE);
    IUnknown* control = m_control.get();
    // The control is handed over before the page's widget is created, and the field then starts
    // with that control's headings.
    ASSERT_EQ(pageObjects->SetObjects(1, &control), S_OK);
    com::ComPtr<IControlWidget> pageWidget;
    ASSERT_EQ(page->QueryInterface(com::interfaceId<IControlWidget>(), pageWidget.putVoid()), S_OK);
    std::unique_ptr<QWidget> shown(pageWidget->widget(nullptr));
    auto* field = shown->findChild<QLineEdit*>("TableHeadings");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text().toStdString(), "A|B");
    field->setText("Fluid|Atom");
    // Setting the text from code does not make a line edit report the end of editing, so the
    // signal is sent by hand. It is what carries the new headings to the control and on to its
    // grid.
    emit field->editingFinished();
    EXPECT_EQ(ControlHost::get(*m_control, id::strHeadings).bstrVal().toUtf8(), "Fluid|Atom");
    EXPECT_EQ(cell(1, -1), "Atom");
}

TEST_F(CellgridControl, SavingRewritesOnlyTheArrayOfTheLoadedFile)
{
    EXPECT_EQ(ControlHost::call(*m_control, id::SaveDataToFile).iVal(), -1) << "no file loaded";
    const std::filesystem::path file = m_folder.file("brush.prg");
    // The stream is a temporary, so the file is complete and closed before the next statement
    // loads it. The byte E9 followed by a brace is not valid UTF-8; it checks that the text around
    // the array is saved byte for byte without being converted.
    std::ofstream(file, std::ios::binary) << "PERS num caf\xE9{3} := [1,2,3];\n! end\n";
    ASSERT_EQ(load(file), 0);
    ASSERT_EQ(edit(0, 2, "30"), 1);
    ASSERT_EQ(ControlHost::call(*m_control, id::SaveDataToFile).iVal(), 0);
    std::ifstream saved(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "PERS num caf\xE9{3} := [1,2,30];\n! end\n");
    // Saving makes the edited values the new baseline: they replace the Original sheet's values
    // and the undo history starts empty.
    EXPECT_EQ(cell(0, 2, 1), "30") << "the Original sheet shows the saved values";
    EXPECT_FALSE(canUndo());
}

// The grid is the fallback editor of any bracketed program line: saved unedited, a file keeps every byte.
TEST_F(CellgridControl, AFileSavedWithoutEditsKeepsItsArray)
{
    using namespace std::string_literals;
    // The texts holding NUL bytes need the s suffix, because a plain literal turned into a string
    // would end at the first NUL. The first two tables have one column and must keep the brackets
    // around each row, so [[1],[2],[3]] may not be saved as [1,2,3].
    const std::string texts[] = {
        "VAR num tab{3,1}:=[[1],[2],[3]];\n",
        "VAR pos p{2,1}:=[[[1,2,3]],[[4,5,6]]];\n",
        "x:=[[],[]];\n",
        "x:=[[a\0b,c],[d,\0]];\n"s,
        "x:=[1,\0,3];\n"s,
        "x := [[1, 2], [3, 4]];\n",
    };
    const std::filesystem::path file = m_folder.file("table.prg");
    for (const std::string& text : texts) {
        std::ofstream(file, std::ios::binary) << text;
        ASSERT_EQ(load(file), 0) << text;
        ASSERT_EQ(ControlHost::call(*m_control, id::SaveDataToFile).iVal(), 0) << text;
        EXPECT_EQ(testing_support::TemporaryFolder::read(file), text);
    }
}

// An offset passes over a cell that holds no number; one with a NUL byte in it stays whole in the line.
TEST_F(CellgridControl, AnOffsetKeepsACellWithoutANumberWhole)
{
    using namespace std::string_literals;
    const std::string given = "x:=[[a\0b,1],[2,3]];"s;
    ASSERT_EQ(setLine(platform::CodePage::utf8ToUtf16(given)), 0);
    // Nothing is selected, so the offset meets only the current cell, the first one, whose text
    // has a NUL between a and b. Neither the NUL nor the b behind it may be lost.
    offset(1, false);
    EXPECT_EQ(line(), given);
}

TEST_F(CellgridControl, FilesThatCannotBeReadOrAreTooLargeAreRefused)
{
    const std::filesystem::path large = m_folder.file("large.prg");
    // The file begins with a valid array, so its size, one byte over 16 MiB, is the only reason to
    // refuse it. The stream lives until the end of the statement, and its three characters may
    // reach the file after the resize; they are written at the start and leave the size as it is.
    std::filesystem::resize_file((std::ofstream(large) << "[1]", large), 16 * 1024 * 1024 + 1);
    // The last path is the folder itself, which exists but cannot be read as a file.
    for (const std::filesystem::path& file : {large, m_folder.file("missing.prg"), m_folder.path()})
        EXPECT_EQ(load(file), -1) << file;
    // A refused load does not leave its path behind as the file to save to.
    EXPECT_EQ(ControlHost::call(*m_control, id::SaveDataToFile).iVal(), -1);
}

// The control registered from a copy with one language's translation beside it and created under that
// language's locale: its sheet tabs and its context menu speak that language; without a translation they stay
// English.
TEST(CellgridLanguage, TheSheetTabsAndTheMenuAreInTheLocalesLanguage)
{
    // The expected text joins the two tab labels and then the three menu entries with "|", in the
    // order in which they are collected below.
    const testing_support::LanguageCase cases[] = {
        {"deu", "de_DE.UTF-8", "Aktuell|Original|Ausschneiden\tStrgl+X|Kopieren\tStrg+C|Einf\u00FCgen\tStrg+V"},
        {"esp", "es_ES.UTF-8", "Modificado|Original|Cortar\tCtrl+X|Copiar\tCtrl+C|Pegar\tCtrl+V"},
        {"fra", "fr_FR.UTF-8", "Modifi\u00E9|Original|Couper\tCtrl+X|Copier\tCtrl+C|Coller\tCtrl+V"},
        {"jpn", "ja_JP.UTF-8",
         "\u5909\u66F4\u5F8C|\u30AA\u30EA\u30B8\u30CA\u30EB|\u5207\u308A\u53D6\u308A\tCtrl+X|"
         "\u30B3\u30D4\u30FC\tCtrl+C|\u8CBC\u308A\u4ED8\u3051\tCtrl+V"},
        {"eng", "en_US.UTF-8", "Modified|Original|Cut\tCtrl+X|Copy\tCtrl+C|Paste\tCtrl+V"},
    };
    ControlHost::application();
    for (const auto& c : cases) {
        // Every language gets its own store and its own copy of the library, which must be
        // registered before the control is created. Being declared first, they are destroyed last,
        // after the window and the control that came from the copy.
        testing_support::TemporaryRegistryStore store;
        const testing_support::TranslatedModuleCopy copy(library.filename().string(), c.code, c.locale);
        ASSERT_TRUE(copy.registered()) << c.code;
        const com::ComPtr<IDispatch> control = ControlHost::create(progId);
        ASSERT_TRUE(control);
        com::ComPtr<IControlWidget> widget;
        ASSERT_EQ(control->QueryInterface(com::interfaceId<IControlWidget>(), widget.putVoid()), S_OK);
        const std::unique_ptr<QWidget> window(widget->widget(nullptr));
        window->show();
        auto* gridWindow = window->findChild<cellgrid::CTableGridWindow*>();
        ASSERT_NE(gridWindow, nullptr);
        QStringList texts;
        for (int tab = 0; tab < gridWindow->TabBar().TabCount(); ++tab)
            texts << gridWindow->TabBar().TabLabel(tab);
        // No line has been loaded, so the tabs and the menu must be there for an empty grid too.
        // The Modified sheet is current at the start, hence three entries.
        gridWindow->Grid()->ShowContextMenu(0, 0, {10, 10}, cellgrid::kSectionCellArea);
        ASSERT_TRUE(gridWindow->ContextMenu());
        for (const QAction* action : gridWindow->ContextMenu()->actions())
            texts << action->text();
        gridWindow->ContextMenu()->close();
        EXPECT_EQ(texts.join('|').toStdString(), c.shown) << c.code;
        // Every label's glyphs are in the tab font, Japanese ones too.
        const QFontMetrics metrics(gridWindow->TabBar().TabFont());
        for (int tab = 0; tab < gridWindow->TabBar().TabCount(); ++tab) {
            // The check goes by single UTF-16 units, which is enough because none of these labels
            // has a character that needs two.
            for (const QChar character : gridWindow->TabBar().TabLabel(tab))
                EXPECT_TRUE(metrics.inFont(character)) << c.code << " " << character.unicode();
        }
        if (std::string(c.code) == "jpn") {
            EXPECT_EQ(gridWindow->TabBar().TabFont().pointSize(), 8);
        }
    }
}

} // namespace

} // namespace cellgridcontroltest
