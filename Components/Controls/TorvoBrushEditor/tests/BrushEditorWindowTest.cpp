// The editor window and its grid pane on the control created by ProgID: column widths and header colours,
// the layout that drops the table box in a narrow control, the user's decimal separator, and a look at it.

#include "BrushSheetsFixture.h"

#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLocale>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

// Two brushes of five channels, with values 1 to 10 counted row by row and the comments "a" and
// "b". The sheet made from it has six columns, the five channels and the comment. load() ends each
// element with a line end of its own.
const std::vector<std::string> fiveChannels = {
    "MODULE Brush5",
    "  ! Brushtable CFG: Alias=[five] ChannelMax0=[100] ChannelMax1=[200] ChannelMax2=[300] ChannelMax3=[400] "
    "ChannelMax4=[500] Comment0=[a] Comment1=[b] ",
    "  PERS brushdata five{2}:=[[1,2,3,4,5],[6,7,8,9,10]];",
    "ENDMODULE"};

class BrushEditorWindow : public BrushSheetsFixture {
protected:
    // The pane is "BrushtableGrid" and the modified sheet inside it "BrushTableGrid". findChild
    // compares names by case, so that one letter decides which widget comes back.
    QWidget& pane() const { return child("BrushtableGrid"); }
    // Columns count from 1 here as in the fixture's cell(), header sections from 0: widthOf(4)
    // reads section 3.
    int widthOf(int column) const { return modified().horizontalHeader()->sectionSize(column - 1); }
    QColor headerColour(int column) const
    {
        return modified().model()->headerData(column - 1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
    }
    QString heading(int column) const
    {
        return modified().model()->headerData(column - 1, Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

TEST_F(BrushEditorWindow, ChannelColumnsAre45PixelsAndTheCommentTakesTheRest)
{
    loadFixture("two_tables_with_main.prg");
    struct Case {
        int paneWidth;
        int commentWidth;
    };
    // Three channels of 45 pixels take 135, and a further 70 stay free: 600 - 205 = 395 and 250 -
    // 205 = 45. At 230 the same sum would leave 25, and the comment is expected at 100 instead.
    // The order of the cases matters, as the check after the loop starts from the 45 of the last
    // one.
    for (const Case& widths : {Case{600, 395}, Case{230, 100}, Case{250, 45}}) {
        pane().resize(widths.paneWidth, 300);
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(widthOf(column), 45) << widths.paneWidth;
        EXPECT_EQ(widthOf(4), widths.commentWidth) << widths.paneWidth;
        EXPECT_EQ(original().horizontalHeader()->sectionSize(3), widths.commentWidth) << widths.paneWidth;
    }
    // A pane without any size leaves the widths at 45 instead of working out a negative one.
    pane().resize(0, 0);
    EXPECT_EQ(widthOf(4), 45);
    m_window->resize(0, 0);
    EXPECT_EQ(widthOf(1), 45);
}

TEST_F(BrushEditorWindow, HeadersAreNamedAndColouredAsTheChartsChannels)
{
    loadFixture("two_tables_with_main.prg");
    EXPECT_EQ(heading(1), "Fluid");
    EXPECT_EQ(heading(4), "Comment");
    // headerData counts sections from 0, unlike heading(): section 1 is column 2 with its maximum
    // of 500, and section 3 is the comment, which has no maximum to tell.
    EXPECT_EQ(modified().model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "Max value: 500");
    EXPECT_FALSE(modified().model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_EQ(headerColour(1), QColor(0, 128, 0));
    EXPECT_EQ(headerColour(4), QColor(160, 160, 160));

    // Six headings meet a table of three channels. A to C go to the channels, and the last heading
    // goes to the comment wherever that column stands, so D and E are not shown.
    ASSERT_EQ(putHeadings(m_control.get(), BSTR(u"A|B|C|D|E|Note")), S_OK);
    EXPECT_EQ(heading(3), "C");
    EXPECT_EQ(heading(4), "Note");
}

// Column 4 is the fourth channel here and teal, while in a table of three channels it is the
// comment and grey. The grey goes with the comment, not with a column number.
TEST_F(BrushEditorWindow, FiveChannelsColourColumnsFourToSixTealOliveAndGrey)
{
    load(fiveChannels);
    ASSERT_EQ(modified().model()->columnCount(), 6);
    EXPECT_EQ(headerColour(4), QColor(0, 128, 128));
    EXPECT_EQ(headerColour(5), QColor(128, 128, 0));
    EXPECT_EQ(headerColour(6), QColor(160, 160, 160));
    EXPECT_EQ(heading(5), "Rotation");
    EXPECT_EQ(textOf(modified(), 2, 5), "10");
    EXPECT_EQ(textOf(modified(), 2, 6), "b");
}

TEST_F(BrushEditorWindow, SixtyFourBrushesOfFiveChannelsTakeAPasteOnlyInsideTheSheet)
{
    std::string records;
    for (int brush = 1; brush <= 64; ++brush)
        records += std::string(brush > 1 ? "," : "") + "[1,2,3,4,5]";
    load({"MODULE Big", "  ! Brushtable CFG: Alias=[big] ", "  PERS brushdata big{64}:=[" + records + "];",
          "ENDMODULE"});
    ASSERT_EQ(modified().model()->rowCount(), 64);
    // Three lines are pasted at row 63, column 2: eight nines, eight eights and a single 7.
    // Columns 2 to 6 take five values of a line and the other three are dropped. The second line
    // lands in row 64, and the 7 would need a row 65. The comment in column 6 takes its 9 as text.
    QApplication::clipboard()->setText(QString("9\t").repeated(7) + "9\n" + QString("8\t").repeated(7) + "8\n" +
                                       "7\n");
    modified().setCurrentIndex(cell(modified(), 63, 2));
    EXPECT_EQ(member(id::Paste), 0);
    EXPECT_EQ(textOf(modified(), 63, 1), "1");
    EXPECT_EQ(textOf(modified(), 63, 5), "9");
    EXPECT_EQ(textOf(modified(), 63, 6), "9");
    EXPECT_EQ(textOf(modified(), 64, 2), "8");
    EXPECT_EQ(textOf(modified(), 62, 2), "2");
}

TEST_F(BrushEditorWindow, StyleChangesLeaveNoUndoStep)
{
    load(fiveChannels);
    // An edit that is undone leaves nothing to undo and one step to redo. A style change recorded
    // as a step would turn CanUndo to 1, and a new step normally discards what could be redone, so
    // the two flags together show that none was recorded.
    type(modified(), 1, 1, "7");
    EXPECT_EQ(member(id::Undo), 0);
    auto& gridPane = static_cast<torvobrush::CBrushGridPane&>(pane());
    gridPane.SetColumnCount(4);
    gridPane.ColourHeaders();
    gridPane.SetSheetNames();
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(member(id::CanRedo), 1);
}

TEST_F(BrushEditorWindow, ANarrowControlShowsOnlyTheGrid)
{
    loadFixture("two_tables_with_main.prg");
    QWidget& tableBox = child("BrushTableBox");
    EXPECT_TRUE(tableBox.isVisible());
    EXPECT_EQ(static_cast<QComboBox&>(tableBox).count(), 2);
    // The table box needs a window at least 520 pixels wide. isVisible() also depends on the
    // window being shown, which showControl() has seen to.
    m_window->resize(519, 400);
    EXPECT_FALSE(tableBox.isVisible());
    EXPECT_FALSE(child("BrushChart").isVisible());
    // A margin of 10 on each side: 519 - 20 = 499 and 400 - 20 = 380.
    EXPECT_EQ(pane().geometry(), QRect(10, 10, 499, 380));
    m_window->resize(520, 400);
    EXPECT_TRUE(tableBox.isVisible());
    EXPECT_EQ(pane().geometry(), QRect(10, 10, 295, 380));
}

TEST_F(BrushEditorWindow, LooksLikeATableWithOneChangedCell)
{
    loadFixture("two_tables_with_main.prg");
    m_window->resize(700, 300);
    type(modified(), 2, 2, "55");
    // NoUpdate moves the current cell without selecting it, and the selection is then cleared, so
    // that no highlight covers the colour of the changed cell in row 2.
    modified().selectionModel()->setCurrentIndex(cell(modified(), 3, 4), QItemSelectionModel::NoUpdate);
    modified().clearSelection();
    const QImage image = m_window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture is for looking at and is compared with nothing. save() creates no folder, so it
    // fails when the screenshot folder does not exist.
    EXPECT_TRUE(image.save(QString::fromStdString(testing_support::BuildFolders::inBuild(BRUSH_SCREENSHOT_DIR)) + "/brush_editor_window.png"));
}

// The library reads the user's decimal separator once, when it serves its first object: the locale is set
// before the control is created, and the control comes from a copy of the library that no earlier test loaded.
class GermanLocale {
protected:
    // The default locale holds for the whole process, so the destructor sets the C locale for the
    // tests that follow.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(QLocale::c()); }
};

// Bases are constructed in the order listed and destroyed in reverse: the locale is German before
// BrushEditorWindow creates its first control, and is set back after the last one is gone.
class GermanBrushEditorWindow : public GermanLocale, public BrushEditorWindow {
protected:
    GermanBrushEditorWindow()
    {
        // The base fixture has already shown a control from the library registered before. The
        // fresh library must be registered before showControl() creates another control by ProgID
        // in its place.
        registerFreshControlLibrary();
        showControl();
    }
};

TEST_F(GermanBrushEditorWindow, CellsShowADecimalCommaAndTheTextKeepsThePoint)
{
    loadFixture("two_tables_with_main.prg");
    EXPECT_FALSE(type(modified(), 1, 1, "0,5"));
    EXPECT_EQ(textOf(modified(), 1, 1), "0,5");
    ASSERT_TRUE(object().StoreBrushTables());
    BSTR line;
    // Lines count from 0, so this is the third line of the file. It has the new value only because
    // StoreBrushTables() wrote the sheets back into the text first.
    ASSERT_EQ(object().GetLineEditor()->GetLine(2, &line), S_OK);
    EXPECT_EQ(platform::CodePage::utf16ToUtf8(line.view()), "  PERS brushdata bd_A1{3}:=[[0.5,2,3],[4,5,6],[7,8,9]];");
}

} // namespace

} // namespace brusheditortest
