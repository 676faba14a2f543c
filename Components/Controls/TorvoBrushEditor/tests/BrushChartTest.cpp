// The chart of the control created by ProgID: bars of the current brush, set by clicking and dragging.

#include "BrushSheetsFixture.h"

#include "Components/Controls/TorvoBrushEditor/CBrushChartWnd.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTabWidget>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

class BrushChart : public BrushSheetsFixture {
protected:
    BrushChart()
    {
        load({"MODULE Chart",
              "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[200] ChannelMax2=[1000] Comment0=[first] "
              "Comment1=[] ",
              "  PERS brushdata bd1{2}:=[[100,50,750],[4,5,6]];", "ENDMODULE"});
        // Lets pending layout and paint events run before a test asks for the position of a slot.
        QApplication::processEvents();
    }

    torvobrush::CBrushChartWnd& chart() const { return *m_window->findChild<torvobrush::CBrushChartWnd*>("BrushChart"); }
    // Qt reports no button as the cause of a move, while the held buttons still include the left
    // one; on release the held set no longer does. sendEvent delivers at once, so the result can
    // be checked on the next line.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, button, held, Qt::NoModifier);
        QApplication::sendEvent(&chart(), &event);
    }
    void click(QPoint at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // Reads the line from the control's line editor, which shows whether a change reached the
    // module text and not just the sheet.
    std::string line(int index) const
    {
        BSTR text;
        EXPECT_EQ(object().GetLineEditor()->GetLine(index, &text), S_OK);
        return platform::CodePage::utf16ToUtf8(text.view());
    }
};

TEST_F(BrushChart, AClickAtTheTopSetsTheMaximumAndTwoUndosTakeBackADragThenTheClick)
{
    const QRect fluid = chart().GetSlot(0);
    ASSERT_GT(fluid.width(), 0);
    // The top edge of a slot stands for the channel's maximum, here 1000, and the bottom edge for
    // 0. Sheet column 1 is the first channel.
    click(QPoint(fluid.center().x(), fluid.top()));
    EXPECT_EQ(textOf(modified(), 1, 1), "1000");
    EXPECT_EQ(line(2), "  PERS brushdata bd1{2}:=[[1000,50,750],[4,5,6]];");
    click(QPoint(fluid.center().x(), fluid.bottom()));
    EXPECT_EQ(textOf(modified(), 1, 1), "0");
    click(QPoint(fluid.center().x(), fluid.top()));

    const QRect atom = chart().GetSlot(1);
    // Pressing sets the value before any move: the top of the second slot is its maximum, 200.
    mouse(QEvent::MouseButtonPress, QPoint(atom.center().x(), atom.top()), Qt::LeftButton);
    EXPECT_EQ(textOf(modified(), 1, 2), "200");
    // A stop on the way down. Undo must not come back to it, because the moves of one drag form a
    // single step.
    mouse(QEvent::MouseMove, QPoint(atom.center().x(), atom.bottom() - atom.height() / 4), Qt::LeftButton);
    // Far below the slot the drag stays at its bottom.
    mouse(QEvent::MouseMove, QPoint(atom.center().x() + 500, atom.bottom() + 300), Qt::LeftButton);
    // Leaving the slot, even far to the side, does not end the drag; only the release does.
    EXPECT_TRUE(chart().IsDragging());
    mouse(QEvent::MouseButtonRelease, QPoint(atom.center().x(), atom.bottom() + 300), Qt::NoButton);
    EXPECT_EQ(textOf(modified(), 1, 2), "0");
    EXPECT_EQ(line(2), "  PERS brushdata bd1{2}:=[[1000,0,750],[4,5,6]];");

    // The first undo takes back the moves, from 0 to the pressed 200, and the second the press
    // itself, from 200 to the loaded 50. The clicks on the first channel came earlier and remain,
    // so it still holds 1000.
    EXPECT_EQ(member(id::Undo), 0);
    EXPECT_EQ(textOf(modified(), 1, 2), "200");
    EXPECT_EQ(member(id::Undo), 0);
    EXPECT_EQ(textOf(modified(), 1, 2), "50");
    EXPECT_EQ(textOf(modified(), 1, 1), "1000");
}

// The percentages left of the slots and the channel names below them are whole in a small font and in a large one
// set after the chart was first drawn: the slots start right of the widest percentage, and the band below them
// holds a name in the 14-pixel label font below half a line of the chart's font.
TEST_F(BrushChart, TheMarginsHoldTheLabelsInAnyFont)
{
    const int margin = 15;
    QFont nameFont("Sans Serif");
    nameFont.setPixelSize(14);
    const int nameHeight = QFontMetrics(nameFont).height();
    for (const int pixels : {7, 22}) {
        QFont font = chart().font();
        font.setPixelSize(pixels);
        // The slots are asked for right after this call, with no event processing between, so the
        // chart has to use the new font at once.
        chart().setFont(font);
        const QFontMetrics metrics(font);
        // The labels have four characters each but differ in width in a proportional font, so the
        // widest is measured.
        int widest = 0;
        for (const char* label : {"  0%", " 25%", " 50%", " 75%", "100%"})
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const QRect slot = chart().GetSlot(0);
        EXPECT_GE(slot.left() - 2 * margin, widest) << pixels << " pixels";
        EXPECT_GE(chart().rect().bottom() - margin - slot.bottom(), metrics.height() / 2 + nameHeight)
            << pixels << " pixels";
    }
}

TEST_F(BrushChart, ClicksOnTheOriginalTabOrInAReadOnlyFileChangeNothing)
{
    const QPoint top(chart().GetSlot(0).center().x(), chart().GetSlot(0).top());
    // Tab 1 shows the original, and the modified sheet is read again after going back to tab 0.
    // Had the click counted, the value would be 1000 instead of 100.
    m_window->findChild<QTabWidget*>()->setCurrentIndex(1);
    click(top);
    m_window->findChild<QTabWidget*>()->setCurrentIndex(0);
    EXPECT_EQ(textOf(modified(), 1, 1), "100");

    call(m_control.get(), id::SetReadOnly, {VARIANT::fromI2(1)});
    click(top);
    EXPECT_EQ(textOf(modified(), 1, 1), "100");
    // A refused click must not leave an undo step behind either; this covers both attempts.
    EXPECT_EQ(member(id::CanUndo), 0);
    EXPECT_EQ(line(2), "  PERS brushdata bd1{2}:=[[100,50,750],[4,5,6]];");
}

// The picture is taken in the middle of a drag, with the third bar four fifths up its slot. The
// test checks only that the file could be saved; its look is left to the eye.
TEST_F(BrushChart, LooksLikeTheBarsOfTheCurrentBrush)
{
    const QRect shore = chart().GetSlot(2);
    mouse(QEvent::MouseButtonPress, QPoint(shore.center().x(), shore.top() + shore.height() / 3), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(shore.center().x(), shore.top() + shore.height() / 5), Qt::LeftButton);
    EXPECT_TRUE(m_window->grab().save(QString::fromStdString(testing_support::BuildFolders::inBuild(BRUSH_SCREENSHOT_DIR)) + "/brush_chart.png"));
    mouse(QEvent::MouseButtonRelease, QPoint(shore.center().x(), shore.top()), Qt::NoButton);
}

} // namespace
} // namespace brusheditortest
