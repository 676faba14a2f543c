// The two sheets on the control created by ProgID: typed values with their checks, the marking colours,
// paste, cut and copy through the clipboard, the offset and its undo.

#include "BrushSheetsFixture.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

// Blue marks a changed value on the modified sheet, red the value it replaced on the original
// sheet.
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

class BrushSheets : public BrushSheetsFixture {
protected:
    // The first table has three brushes of three channels with the values 1 to 9 row by row, and
    // "first" as the comment of brush 1. Column 1 takes values up to 1000 and column 2 up to 500,
    // which the tests below count on.
    BrushSheets() { loadFixture("two_tables_with_main.prg"); }

    QColor windowText() const { return modified().palette().color(QPalette::WindowText); }
    std::string lastMessage() const { return m_prompts.prompts().empty() ? "" : m_prompts.prompts().back().text; }
};

TEST_F(BrushSheets, ShowTheFirstTableOfTheFirstGroupOnBothSheets)
{
    EXPECT_EQ(modified().model()->rowCount(), 3);
    EXPECT_EQ(modified().model()->columnCount(), 4);
    EXPECT_EQ(textOf(modified(), 2, 3), "6");
    EXPECT_EQ(textOf(original(), 1, 4), "first");
    EXPECT_EQ(colourOf(modified(), 1, 1), windowText());
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(member(id::IsModified), 0);
}

TEST_F(BrushSheets, AChangedValueIsMarkedOnBothSheetsUntilItIsTypedBack)
{
    EXPECT_FALSE(type(modified(), 1, 1, "55"));
    EXPECT_EQ(textOf(modified(), 1, 1), "55");
    EXPECT_EQ(textOf(original(), 1, 1), "1");
    EXPECT_EQ(colourOf(modified(), 1, 1), blue);
    EXPECT_EQ(colourOf(original(), 1, 1), red);
    EXPECT_EQ(colourOf(modified(), 1, 2), windowText());
    EXPECT_EQ(member(id::IsModified), 1);
    EXPECT_EQ(member(id::CanUndo), 1);

    // The marks come from comparing the two sheets and not from the edit history: typing the old 1
    // again removes both, although two edits were made.
    EXPECT_FALSE(type(modified(), 1, 1, "1"));
    EXPECT_EQ(colourOf(modified(), 1, 1), windowText());
    EXPECT_EQ(colourOf(original(), 1, 1), windowText());
}

TEST_F(BrushSheets, AValueAboveTheMaximumIsRefusedAndTheCellStaysInEditing)
{
    // One answer for each refusal, 1001 and then 2000. The 7 at the end must raise no third
    // message.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    QWidget* const editor = type(modified(), 1, 1, "1001");
    ASSERT_TRUE(editor);
    EXPECT_EQ(lastMessage(), "Please enter a number not greater than 1000.");
    EXPECT_EQ(textOf(modified(), 1, 1), "1");
    EXPECT_EQ(member(id::CanUndo), 0);
    auto& edit = *qobject_cast<QLineEdit*>(editor);
    EXPECT_EQ(edit.text(), "1") << "the refused value is not kept: the cell's last value is";
    EXPECT_EQ(edit.selectedText(), "1") << "selected, so that typing replaces it";
    EXPECT_EQ(modified().focusWidget(), editor) << "the editor keeps the focus";

    QTest::keyClicks(&edit, "2000");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "1") << "a second refusal again leaves the last value";
    // The refused text was replaced by the cell's value and selected, so the 7 takes the place of
    // the 1 and does not make it 17.
    QTest::keyClicks(&edit, "7");
    QTest::keyClick(&edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(textOf(modified(), 1, 1), "7");
    EXPECT_EQ(m_prompts.prompts().size(), 2u);
}

TEST_F(BrushSheets, TheMaximumItselfANegativeNumberAndAnEmptiedCellAreTaken)
{
    // 500 is the maximum of column 2 itself. A typed number has no lower limit at zero, and an
    // emptied cell becomes 0, in the comment column as well.
    EXPECT_FALSE(type(modified(), 1, 2, "500"));
    EXPECT_FALSE(type(modified(), 2, 2, "-3"));
    EXPECT_FALSE(type(modified(), 3, 2, ""));
    EXPECT_FALSE(type(modified(), 2, 4, ""));
    EXPECT_EQ(textOf(modified(), 1, 2), "500");
    EXPECT_EQ(textOf(modified(), 2, 2), "-3");
    EXPECT_EQ(textOf(modified(), 3, 2), "0");
    EXPECT_EQ(textOf(modified(), 2, 4), "0");
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(BrushSheets, TextThatIsNoNumberBecomesZeroInTheEditWithoutAMessage)
{
    // "nan" is in the list because the usual C conversions read it as a number. In both cases the
    // editor shows 0 and stays open while the sheet keeps its 1.
    for (const char* typed : {"abc", "nan"}) {
        QWidget* editor = type(modified(), 1, 1, typed);
        ASSERT_TRUE(editor) << typed;
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "0") << typed;
        EXPECT_EQ(textOf(modified(), 1, 1), "1");
        // The editor has to be closed without storing, so that the next round starts from the old
        // value again.
        escape(modified(), 1, 1);
    }
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(BrushSheets, ACommentWithABracketIsRefused)
{
    m_prompts.answerMessageBox(IDOK);
    // In the file a comment stands between brackets, as in Comment0=[a], so a "]" inside it would
    // end it early.
    EXPECT_TRUE(type(modified(), 1, 4, "a]b"));
    EXPECT_EQ(lastMessage(), "A comment cannot contain \"]\".");
    EXPECT_EQ(textOf(modified(), 1, 4), "first");
    escape(modified(), 1, 4);
}

TEST_F(BrushSheets, APasteAboveTheMaximumAsksOnceAndCancelTakesItAllBack)
{
    // Two values are too high, 2000 for the 1000 of column 1 and 3000 for the 500 of column 2, but
    // one question covers both. Cancel also takes back the 7 and 8, which are within their limits.
    QApplication::clipboard()->setText("2000\t3000\n7\t8\n");
    select(1, 1, 1, 1);
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(member(id::Paste), 0);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(lastMessage(), "One or more of the pasted values eceeds the maxvalue and will be truncated.\nProceed ?");
    EXPECT_EQ(textOf(modified(), 1, 1), "1");
    EXPECT_EQ(textOf(modified(), 1, 2), "2");
    EXPECT_EQ(textOf(modified(), 2, 1), "4");

    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(member(id::Paste), 0);
    // Confirmed, the values are cut to 1000 and 500. The paste fills two rows and two columns from
    // the one selected cell, and a single undo takes back the four of them.
    EXPECT_EQ(textOf(modified(), 1, 1), "1000");
    EXPECT_EQ(textOf(modified(), 1, 2), "500");
    EXPECT_EQ(textOf(modified(), 2, 2), "8");
    EXPECT_EQ(member(id::Undo), 0);
    EXPECT_EQ(textOf(modified(), 1, 1), "1");
    EXPECT_EQ(textOf(modified(), 2, 2), "5");
}

struct PastedCase {
    const char* pasted;
    const char* shown;
    // True when the value is above the maximum and the question about it is expected.
    bool asks;
};

// The names are matched by position, so a new case needs its name at the same place in this list,
// or the index runs past the end. Test names may have only letters, digits and underscores.
std::string pastedCaseName(const testing::TestParamInfo<PastedCase>& info)
{
    static const char* const names[] = {"OnePointFifty", "Letters",  "Empty",      "NotANumber",
                                        "MinusZero",     "Overflow", "TheMaximum", "WithLineEnd"};
    return names[info.index];
}

// WithParamInterface adds the parameter without a second testing::Test base, which BrushSheets
// already has.
class PastedValues : public BrushSheets, public testing::WithParamInterface<PastedCase> {};

TEST_P(PastedValues, BecomeTheirNumberOrZeroOrTheMaximum)
{
    QApplication::clipboard()->setText(GetParam().pasted);
    select(1, 1, 1, 1);
    // An answer is set up only where a question is expected, and the count of prompts at the end
    // checks the same from the other side.
    if (GetParam().asks)
        m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 1, 1), GetParam().shown);
    EXPECT_EQ(m_prompts.prompts().size(), GetParam().asks ? 1u : 0u);
}

// 1e400 is beyond the range of a double, about 1.8e308, and still counts as too high: it asks and
// becomes 1000. The maximum itself does not ask. An empty line and "nan" become 0, "-0" loses its
// sign, and the line end after -7 does not get into the value.
INSTANTIATE_TEST_SUITE_P(BrushSheets, PastedValues,
                         testing::Values(PastedCase{"1.50", "1.5", false}, PastedCase{"abc", "0", false},
                                         PastedCase{"\n", "0", false}, PastedCase{"nan", "0", false},
                                         PastedCase{"-0", "0", false}, PastedCase{"1e400", "1000", true},
                                         PastedCase{"1000", "1000", false}, PastedCase{"-7\r\n", "-7", false}),
                         pastedCaseName);

TEST_F(BrushSheets, PastedCommentsLoseLineBreaksAndOnesWithABracketStayAsTheyWere)
{
    // The paste goes down the comment column. Unlike a typed comment, the one with the bracket is
    // passed over without a message, so row 2 stays empty.
    QApplication::clipboard()->setText("new\nx]y\n");
    select(1, 4, 1, 4);
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 1, 4), "new");
    EXPECT_EQ(textOf(modified(), 2, 4), "");
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(BrushSheets, AHugeOrRaggedPasteWritesNothingBeyondTheSheet)
{
    QString huge;
    // A thousand lines of a hundred nines. From row 2, column 2 there is room for two rows and
    // three columns, so six cells change.
    for (int row = 0; row < 1000; ++row)
        huge += QString("9\t").repeated(99) + "9\n";
    QApplication::clipboard()->setText(huge);
    select(2, 2, 2, 2);
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 1, 2), "2");
    EXPECT_EQ(textOf(modified(), 2, 1), "4");
    EXPECT_EQ(textOf(modified(), 3, 3), "9");
    EXPECT_EQ(textOf(modified(), 3, 4), "9");

    // Lines of different length: the first has one value, so column 2 of row 1 keeps its 2. The
    // second has six, of which 12 to 15 fill the four columns while 16 and 17 are dropped.
    QApplication::clipboard()->setText("11\n12\t13\t14\t15\t16\t17\n");
    select(1, 1, 1, 1);
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 1, 1), "11");
    EXPECT_EQ(textOf(modified(), 1, 2), "2");
    EXPECT_EQ(textOf(modified(), 2, 3), "14");
    EXPECT_EQ(textOf(modified(), 2, 4), "15");
}

TEST_F(BrushSheets, TheOriginalSheetTakesNoPasteAndCutThereCopies)
{
    // Cut and Paste act on the sheet whose tab is shown, so tab 1 has to be in front. There Cut
    // copies without clearing and Paste does nothing, and CanUndo staying 0 shows that neither
    // left a step.
    child("BrushtableGrid").findChild<QTabWidget*>()->setCurrentIndex(1);
    original().setCurrentIndex(cell(original(), 1, 1));
    original().selectionModel()->select(QItemSelection(cell(original(), 1, 1), cell(original(), 1, 2)),
                                        QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(member(id::Cut), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\n");
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 1, 1), "1");
    EXPECT_EQ(textOf(modified(), 1, 2), "2");
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_FALSE(original().model()->flags(cell(original(), 1, 1)) & Qt::ItemIsEditable);
}

TEST_F(BrushSheets, CutOnTheTableSheetCopiesAndClearsInOneStep)
{
    select(1, 1, 1, 4);
    EXPECT_EQ(member(id::Cut), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\t3\tfirst\n");
    // Cut numbers become 0 and a cut comment becomes empty text. After one undo CanUndo is 0, so
    // the four cells were cleared as one step.
    EXPECT_EQ(textOf(modified(), 1, 1), "0");
    EXPECT_EQ(textOf(modified(), 1, 4), "");
    EXPECT_EQ(member(id::Undo), 0);
    EXPECT_EQ(textOf(modified(), 1, 1), "1");
    EXPECT_EQ(textOf(modified(), 1, 4), "first");
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(member(id::CanRedo), 1);
}

TEST_F(BrushSheets, OffsetByPercentAndByValueWithinZeroAndTheMaximum)
{
    type(modified(), 1, 1, "50");
    type(modified(), 2, 1, "30");
    type(modified(), 3, 1, "990");
    select(1, 1, 1, 1);
    // The dialog is answered here and not through offset(), because its starting state is checked
    // as well: by percent, with an amount of 0.
    testing_support::ModalDialogWatch::whenShown("OffsetSelection", [](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("ByPercent")->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("Amount")->text(), "0");
        dialog.findChild<QLineEdit*>("Amount")->setText("10");
        dialog.accept();
    });
    EXPECT_EQ(member(id::OffsetSelection), 0);
    // 50 and 10 percent of it make 55.
    EXPECT_EQ(textOf(modified(), 1, 1), "55");

    select(2, 1, 2, 1);
    // 30 - 100 = -70 stops at 0, although a negative number can be typed. Below, 990 + 20 = 1010
    // stops at the maximum of 1000.
    offset("ByValue", "-100");
    EXPECT_EQ(textOf(modified(), 2, 1), "0");
    select(3, 1, 3, 1);
    offset("ByValue", "20");
    EXPECT_EQ(textOf(modified(), 3, 1), "1000");
}

TEST_F(BrushSheets, OneUndoTakesBackAWholeOffsetAndCommentsAreLeftAlone)
{
    select(1, 1, 3, 4);
    // An offset of 100 percent doubles the numbers, so the 9 in row 3, column 3 becomes 18. The
    // selection includes the comment column, which must stay as it is.
    offset("ByPercent", "100");
    EXPECT_EQ(textOf(modified(), 1, 1), "2");
    EXPECT_EQ(textOf(modified(), 3, 3), "18");
    EXPECT_EQ(textOf(modified(), 1, 4), "first");
    EXPECT_EQ(member(id::Undo), 0);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(textOf(modified(), row, column), QString::number((row - 1) * 3 + column));
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(member(id::Redo), 0);
    EXPECT_EQ(textOf(modified(), 3, 3), "18");
}

TEST_F(BrushSheets, TabVisitsATwoByTwoSelectionRowByRowAndStartsAgain)
{
    select(1, 1, 2, 2);
    std::vector<std::pair<int, int>> visited;
    // From row 1, column 1 Tab goes right, then to the start of the next row, and from the last
    // cell back to the first. Backtab then goes the other way round the same end. The four cells
    // stay selected, as Tab moves just the current one.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(&modified(), Qt::Key_Tab);
        visited.emplace_back(modified().currentIndex().row() + 1, modified().currentIndex().column() + 1);
    }
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 2}, {1, 1}}));
    QTest::keyClick(&modified(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(modified().currentIndex(), cell(modified(), 2, 2));
    EXPECT_EQ(modified().selectionModel()->selectedIndexes().size(), 4);

    modified().edit(modified().currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(modified().indexWidget(cell(modified(), 2, 2)));
    ASSERT_TRUE(editor);
    editor->setText("77");
    // Tab in an open editor stores the value and also moves on within the selection, here from the
    // last cell to the first.
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(textOf(modified(), 2, 2), "77");
    EXPECT_EQ(modified().currentIndex(), cell(modified(), 1, 1));
    EXPECT_EQ(modified().selectionModel()->selectedIndexes().size(), 4);
}

TEST_F(BrushSheets, UndoStateChangedFiresWhenTheUndoOrRedoStateChanges)
{
    const auto sink = advise(m_control.get());
    type(modified(), 1, 1, "5");
    type(modified(), 1, 2, "6");
    EXPECT_EQ(member(id::Undo), 0);
    // The first edit makes the table modified and gives the first undo step, which are two events.
    // The second edit changes neither state and fires nothing. The undo makes a redo possible,
    // which is the third event, while the table stays modified by the first edit.
    const std::vector<DISPID> expected = {TORVOBRUSHEDITORLib::DISPID_ModifiedStateChanged,
                                          TORVOBRUSHEDITORLib::DISPID_UndoStateChanged,
                                          TORVOBRUSHEDITORLib::DISPID_UndoStateChanged};
    EXPECT_EQ(sink->heard, expected);
}

} // namespace

} // namespace brusheditortest
