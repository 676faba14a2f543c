// The sequence window of the control created by its ProgID, driven with the mouse, the keys and the context
// menus offscreen: painting and dragging changes, selecting cells, copying, pasting, inserting and deleting them,
// and the wait switch. Results are read back from the saved program text.

#include "ControlFixture.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace colorchangecontroltest {

namespace {

using TORVOCOLORCHANGELib::_DTorvoColorChange;

// Boxes of 20 pixels at a grid of 50 ms: 0.4 pixels a millisecond.
constexpr int box = 20;
// 1500 ms lie at pixel 600, and one grid step of 50 ms is one box wide.
int xAt(double milliseconds)
{
    return static_cast<int>(std::lround(milliseconds * box / 50.0));
}
// The middle of the row, so that the point is clear of the row's edges: row 1 gives 30.
int yAt(int row)
{
    return row * box + box / 2;
}

// One SetTMSignal line read back from the saved program. The time is counted from the start of the
// routine, whereas the line itself holds the distance from the change before it.
struct Change {
    long long time;
    std::string signal;
    std::string value;
    bool wait;
};

// Holds the registered control inside a plain parent widget and sends input straight to its chart.
// A test opens a routine, acts on the chart or calls a command, and then compares the text that
// the control saves. Button states outlast openRoutine, so tests that loop over cases set the
// buttons back at the end of each pass.
class ChartEditing : public ControlFixture {
protected:
    void SetUp() override
    {
        m_parent.resize(1800, 400);
        ASSERT_NE(registeredControlWindow(m_registered, m_parent), nullptr);
        m_parent.show();
        // The chart is found by its object name, and the later mouse and key events go to it
        // directly.
        m_chart = m_parent.findChild<QWidget*>("IO Diagram");
        ASSERT_NE(m_chart, nullptr);
    }
    // The control is released while its parent widget still exists. Left to the destructors,
    // m_parent would go first, as it is declared after m_registered.
    void TearDown() override { m_registered.reset(); }

    // Wraps the body in a module with one routine and opens it, which also gives each case of a
    // loop a fresh program. A failed ASSERT in a helper such as this leaves the helper, not the
    // test that called it.
    void openRoutine(const std::string& body)
    {
        m_folder.write("seq.prg", "MODULE S\r\n  PROC main()\r\n" + body + "  ENDPROC\r\nENDMODULE");
        LONG result = 0;
        ASSERT_EQ(m_registered->Open(path("seq.prg"), &result), S_OK);
        ASSERT_EQ(result, 1);
    }
    void click(const char* buttonName)
    {
        auto* button = m_parent.findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // button is the one that causes the event and held the ones down after it, so a move passes no
    // button and a release passes nothing held. sendEvent delivers at once, so the chart has
    // handled the event when this returns.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, m_chart->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_chart, &event);
    }
    // Down at one point, moved to the other with the button held, up there.
    void drag(QPoint from, QPoint to)
    {
        // The pointer first arrives with no button down, as a real mouse would, so the chart sees
        // a move before the press.
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The items of the context menu the right button opens there, after choosing one of them; none without a menu.
    // The enabled items' texts go to enabled when it is given.
    std::vector<QString> contextMenuAt(QPoint at, const QString& choice = {}, std::vector<QString>* enabled = nullptr)
    {
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        std::vector<QString> items;
        // Queued before the click, because an open menu can keep the release event from returning.
        // The timer then fires while the menu is up, reads it, triggers the choice and closes it,
        // which lets the click finish.
        QTimer::singleShot(0, [&items, choice, enabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Separators are listed with their empty text, so the expected menus contain "" for
            // them, but they are left out of enabled.
            for (QAction* action : menu->actions()) {
                items.push_back(action->text());
                if (enabled && action->isEnabled() && !action->isSeparator())
                    enabled->push_back(action->text());
                if (action->text() == choice)
                    action->trigger();
            }
            menu->close();
        });
        // The menu is asked for with the release of the right button; no press is sent.
        mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        // When no menu opened, the timer may still be waiting. It has to run before the return, as
        // it holds a reference to the local items.
        QCoreApplication::processEvents();
        return items;
    }
    // The header line of the copied selection.
    std::string copiedHeader()
    {
        // The header ends with a bare "\n", unlike the lines after it, so cutting there leaves no
        // "\r" behind.
        command(&_DTorvoColorChange::Copy);
        const QString text = QGuiApplication::clipboard()->text();
        return text.left(text.indexOf('\n')).toStdString();
    }
    // Calls any member that takes just a result. The start value of -7 differs from the 0 and -1
    // that the tests expect, so a member that leaves the result unwritten is noticed.
    LONG command(HRESULT (_DTorvoColorChange::*member)(LONG*))
    {
        LONG result = -7;
        EXPECT_EQ(((*m_registered).*member)(&result), S_OK);
        return result;
    }

    // The routine's changes with absolute times in ms, from the text the control saves.
    std::vector<Change> savedChanges()
    {
        // Each call writes saved.prg anew, and some tests read that file themselves afterwards.
        LONG result = 0;
        EXPECT_EQ(m_registered->SaveAs(path("saved.prg"), &result), S_OK);
        std::ifstream file(native("saved.prg"));
        std::stringstream text;
        text << file.rdbuf();
        // Captures the signal, the value, the seconds since the previous change and the optional
        // \Wait switch. Other lines, such as routine calls, do not match and are passed over.
        const QRegularExpression line(R"re(SetTMSignal "([^"]*)",([^,]*),([-0-9.Ee+]+)(\\Wait)?)re");
        std::vector<Change> changes;
        long long time = 0;
        auto matches = line.globalMatch(QString::fromStdString(text.str()));
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // The steps add up to absolute times: 0.2, 0.3 and 0.5 s become 200, 500 and 1000 ms.
            // Rounding keeps a product just below a whole millisecond from losing one.
            time += std::llround(match.captured(3).toDouble() * 1000.0);
            changes.push_back({time, match.captured(1).toStdString(), match.captured(2).toStdString(),
                               match.capturedLength(4) > 0});
        }
        return changes;
    }
    // The value in force at a time is that of the signal's last change at or before it; of two
    // changes at the same instant the later line counts. An empty text means that the signal has
    // not been set yet.
    static std::string valueAt(const std::vector<Change>& changes, const std::string& signal, long long time)
    {
        std::string value;
        for (const Change& change : changes) {
            if (change.time <= time && change.signal == signal)
                value = change.value;
        }
        return value;
    }
    struct Expected {
        const char* signal;
        long long time;
        const char* value;
    };
    void expectValues(const std::vector<Expected>& expected)
    {
        // The program is saved once and the expectations are checked against that one result.
        const std::vector<Change> changes = savedChanges();
        for (const Expected& at : expected)
            EXPECT_EQ(valueAt(changes, at.signal, at.time), at.value) << at.signal << " at " << at.time << " ms";
    }

    com::ComPtr<_DTorvoColorChange> m_registered;
    QWidget m_parent;
    QWidget* m_chart = nullptr;
};

// Rows are doA, doB, aoC. In absolute times doA is 1 from 200 to 1500 ms, doB is 1 from 500 to
// 2000 ms, and aoC becomes 5 at 1000 ms.
const char* const threeSignals = "    SetTMSignal \"doA\",1,0.2;\r\n    SetTMSignal \"doB\",1,0.3;\r\n"
                                 "    SetTMSignal \"aoC\",5,0.5;\r\n    SetTMSignal \"doA\",0,0.5;\r\n"
                                 "    SetTMSignal \"doB\",0,0.5;\r\n";

TEST_F(ChartEditing, AClickOnAnEmptyDigitalCellPaintsOneForOneSnapStep)
{
    struct Case {
        bool snapping;
        int x;
        long long from;
        long long to;
    };
    // 105 pixels are 262.5 ms: down to 260 ms without snapping, to 250 ms on the grid.
    const Case cases[] = {{false, 105, 260, 270}, {true, 105, 250, 300}};
    for (const Case& test : cases) {
        openRoutine(threeSignals);
        if (!test.snapping)
            click("Snap2Grid");
        // Press and release at the same point make a click. Row 1 is doB, which has no change
        // before 500 ms, so the cell is empty.
        drag(QPoint(test.x, yAt(1)), QPoint(test.x, yAt(1)));
        const std::vector<Change> changes = savedChanges();
        // The painted 1 begins exactly at from and returns to 0 exactly at to, so the millisecond
        // before each edge is checked as well.
        EXPECT_EQ(valueAt(changes, "doB", test.from - 1), "") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doB", test.from), "1") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doB", test.to - 1), "1") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doB", test.to), "0") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doB", 500), "1") << "the later change stays";
        // The button is a toggle and the control is the same for both cases, so a second click
        // turns snapping on again.
        if (!test.snapping)
            click("Snap2Grid");
    }
}

TEST_F(ChartEditing, ADragStopsJustAfterThePreviousChangeOfItsSignal)
{
    struct Case {
        bool snapping;
        long long stop;
    };
    // The previous change of doA is at 200 ms: 201 ms up to the snap step.
    const Case cases[] = {{true, 250}, {false, 210}};
    // The earliest time allowed is 201 ms, and the next multiple of the step is 250 with steps of
    // 50 and 210 with steps of 10.
    for (const Case& test : cases) {
        openRoutine(threeSignals);
        if (!test.snapping)
            click("Snap2Grid");
        // Takes hold of doA's change at 1500 ms and pulls it to the left edge, ending three rows
        // lower. The expected values show that the change keeps its row on the way.
        drag(QPoint(xAt(1500), yAt(0)), QPoint(0, yAt(0) + 3 * box));
        const std::vector<Change> changes = savedChanges();
        EXPECT_EQ(valueAt(changes, "doA", test.stop - 1), "1") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doA", test.stop), "0") << test.snapping;
        EXPECT_EQ(valueAt(changes, "doB", 1999), "1") << "other signals keep their times";
        EXPECT_EQ(valueAt(changes, "doB", 2000), "0") << "other signals keep their times";
        if (!test.snapping)
            click("Snap2Grid");
    }
}

TEST_F(ChartEditing, APaintedIntervalOverASetSignalResetsIt)
{
    openRoutine(threeSignals);
    // doA is 1 from 200 to 1500 ms, so the interval from 600 to 900 ms is painted as 0. The 1
    // comes back at 900 ms and the old change at 1500 ms remains.
    drag(QPoint(xAt(600), yAt(0)), QPoint(xAt(900), yAt(0)));
    expectValues({{"doA", 599, "1"}, {"doA", 600, "0"}, {"doA", 899, "0"}, {"doA", 900, "1"}, {"doA", 1500, "0"}});
}

// Rows doP doQ doR doS doT doU doV; doR is 1 from 0.5 s, doS becomes 1 at 1.2 s.
const char* const sevenSignals =
    "    SetTMSignal \"doP\",0,0;\r\n    SetTMSignal \"doQ\",0,0;\r\n    SetTMSignal \"doR\",1,0.5;\r\n"
    "    SetTMSignal \"doS\",1,0.7;\r\n    SetTMSignal \"doT\",1,0.3;\r\n    SetTMSignal \"doU\",1,0.5;\r\n"
    "    SetTMSignal \"doV\",0,0.5;\r\n    SetTMSignal \"doR\",0,0.5;\r\n    SetTMSignal \"doV\",1,0.1;\r\n"
    "    SetTMSignal \"doU\",0,0.2;\r\n    SetTMSignal \"doV\",0,0.1;\r\n    SetTMSignal \"doT\",0,1;\r\n";
// doU: 1 at 2.0 s, 0 at 3.3 s; doV: 0 at 2.5 s, 1 at 3.1 s, 0 at 3.4 s; doR 0 at 3.0 s; the end at 4.4 s.

const char* const copiedRowsTwoAndThree = "CC-Clipboard: dX=500, dY=2\ndTime=0,nSignal0=[1]\r\ndTime=0.2,nSignal1=[1]\r\n";

TEST_F(ChartEditing, CopiedCellsAreTheClipboardTextOfTheirRowsAndTimes)
{
    openRoutine(sevenSignals);
    click("SelectionMode");
    // A known text that differs from the expected one, so a copy that writes nothing cannot pass.
    QGuiApplication::clipboard()->setText("before");
    // 5 pixels past 1000 ms is 1012.5 ms, which snaps down to 1000, so the selection is 500 ms
    // wide. doR is already 1 at its left edge and is written with dTime 0; doS becomes 1 at 1200
    // ms and is written with dTime 0.2.
    drag(QPoint(xAt(1000) + 5, yAt(2)), QPoint(xAt(1500), yAt(3)));
    EXPECT_EQ(command(&_DTorvoColorChange::Copy), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copiedRowsTwoAndThree);
    openRoutine(threeSignals);
    click("EditMode");
    click("SelectionMode");
    // The last change of this routine is at 2000 ms, so a selection from 2100 ms finds nothing to
    // copy, and the clipboard keeps the earlier text.
    drag(QPoint(xAt(2100), yAt(0)), QPoint(xAt(2300), yAt(1)));
    EXPECT_EQ(command(&_DTorvoColorChange::Copy), -1) << "no change at or after the start";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), copiedRowsTwoAndThree);
}

TEST_F(ChartEditing, PastedCellsReplaceTheTargetAndInsertedCellsMoveItsLaterChanges)
{
    struct Case {
        HRESULT (_DTorvoColorChange::*member)(LONG*);
        std::vector<Expected> values;
    };
    // Paste covers doU and doV from 3000 to 3500 ms: their own changes in that span go, and at
    // 3500 ms both return to the value they had there, 0. Inserting moves their later changes by
    // 500 ms instead, so doU's 0 goes from 3300 to 3800 and doV's changes from 3100 and 3400 to
    // 3600 and 3900. doT lies outside the two rows and keeps its times.
    const Case cases[] = {
        {&_DTorvoColorChange::Paste,
         {{"doU", 2900, "1"}, {"doU", 3000, "1"}, {"doU", 3400, "1"}, {"doU", 3500, "0"}, {"doV", 3100, "0"},
          {"doV", 3200, "1"}, {"doV", 3450, "1"}, {"doV", 3500, "0"}, {"doT", 3200, "1"}}},
        {&_DTorvoColorChange::InsertCopiedCells,
         {{"doU", 3700, "1"}, {"doU", 3800, "0"}, {"doV", 3100, "0"}, {"doV", 3200, "1"}, {"doV", 3500, "0"},
          {"doV", 3600, "1"}, {"doV", 3900, "0"}, {"doT", 4400, "0"}}},
    };
    for (const Case& test : cases) {
        openRoutine(sevenSignals);
        click("SelectionMode");
        QGuiApplication::clipboard()->setText(copiedRowsTwoAndThree);
        // One cell at doU is enough as the target; the width and the number of rows come from the
        // clipboard header.
        drag(QPoint(xAt(3000), yAt(5)), QPoint(xAt(3000), yAt(5)));
        EXPECT_EQ(command(test.member), 0);
        expectValues(test.values);
        // Back to edit mode, so that the next pass enters selection mode anew.
        click("EditMode");
    }
}

TEST_F(ChartEditing, BadClipboardTextChangesNothingOrABoundedPart)
{
    // The times run through 0 to 0.4 s, the rows through 0 and 1 and the values through 0, 1 and
    // 2, so the many lines keep falling on the same few cells.
    std::string tenThousandLines = "CC-Clipboard: dX=500, dY=2\n";
    for (int line = 0; line < 10'000; ++line)
        tenThousandLines += "dTime=" + std::to_string(line % 5 * 0.1) + ",nSignal" + std::to_string(line % 2) +
                            "=[" + std::to_string(line % 3) + "]\r\n";
    struct Case {
        std::string text;
        const char* shows;
        std::vector<Expected> values;
    };
    // Pasting starts at doU, the last row but one, so the dY of 100,000 reaches far past the rows
    // there are. A dTime of -3 counted from 3000 ms would land at 0, which is why doV must have no
    // value there. doT lies above the pasted rows and must keep its change at 1500 ms.
    const Case cases[] = {
        {"CC-Clipbored: dX=500, dY=2\ndTime=0,nSignal0=[1]\r\n", "a wrong header",
         {{"doV", 3050, "0"}, {"doV", 3200, "1"}, {"doV", 3450, "0"}}},
        {"CC-Clipboard: dX=500, dY=100000\ndTime=0.2,nSignal1=[1]\r\n", "dY of 100,000",
         {{"doV", 3200, "1"}, {"doV", 3500, "0"}}},
        {"CC-Clipboard: dX=500, dY=2\ndTime=-3,nSignal1=[1]\r\ndTime=0.1,nSignal1=[1]\r\n", "a negative dTime",
         {{"doV", 0, ""}, {"doV", 3050, "0"}, {"doV", 3100, "1"}}},
        {"CC-Clipboard: dX=-500, dY=2\ndTime=0,nSignal1=[1]\r\n", "a negative dX", {{"doV", 3050, "0"}, {"doV", 3450, "0"}}},
        {tenThousandLines, "10,000 lines", {{"doT", 1500, "1"}}},
    };
    for (const Case& test : cases) {
        openRoutine(sevenSignals);
        click("SelectionMode");
        QGuiApplication::clipboard()->setText(QString::fromStdString(test.text));
        drag(QPoint(xAt(3000), yAt(5)), QPoint(xAt(3000), yAt(5)));
        // The result is left unchecked, since what counts here is the program text afterwards.
        command(&_DTorvoColorChange::Paste);
        SCOPED_TRACE(test.shows);
        expectValues(test.values);
        click("EditMode");
    }
}

TEST_F(ChartEditing, DeleteResetsTheSelectedCellsAndDeleteCellsRemovesTheirTime)
{
    struct Case {
        HRESULT (_DTorvoColorChange::*member)(LONG*);
        std::vector<Expected> values;
    };
    // doR is 1 from 500 to 3000 ms. Delete makes it 0 from 1000 to 2000 ms and leaves the rest.
    // DeleteCells takes those 1000 ms out of the row, so the reset at 3000 moves to 2000 ms, while
    // doS in the next row is not touched.
    const Case cases[] = {
        {&_DTorvoColorChange::Delete,
         {{"doR", 999, "1"}, {"doR", 1000, "0"}, {"doR", 1999, "0"}, {"doR", 2000, "1"}, {"doR", 3000, "0"}}},
        {&_DTorvoColorChange::DeleteCells, {{"doR", 1999, "1"}, {"doR", 2000, "0"}, {"doS", 3000, "1"}}},
    };
    for (const Case& test : cases) {
        openRoutine(sevenSignals);
        click("SelectionMode");
        // The start, 1012.5 ms, snaps down to 1000 ms.
        drag(QPoint(xAt(1000) + 5, yAt(2)), QPoint(xAt(2000), yAt(2)));
        EXPECT_EQ(command(test.member), 0);
        expectValues(test.values);
        click("EditMode");
    }
}

// doA and doB change together at 0.5 s.
TEST_F(ChartEditing, WaitPutsTheSwitchOnTheInstantsLastChangeAndTakesItOffAgain)
{
    openRoutine("    SetTMSignal \"doA\",1,0.5;\r\n    SetTMSignal \"doB\",1,0;\r\n    SetTMSignal \"doA\",0,0.5;\r\n");
    const QPoint onTheChange(xAt(500), yAt(0));
    // The mouse is on doA's row, yet the switch goes to doB, whose line is the last one at that
    // instant.
    contextMenuAt(onTheChange, "&Wait");
    std::vector<Change> changes = savedChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FALSE(changes[0].wait);
    EXPECT_TRUE(changes[1].wait) << "doB is the last change at 0.5 s";
    // The same item takes the switch off when it is already there.
    contextMenuAt(onTheChange, "&Wait");
    changes = savedChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_FALSE(changes[0].wait || changes[1].wait);
}

TEST_F(ChartEditing, TheContextMenuFollowsTheModeAndTheChangeUnderTheMouse)
{
    openRoutine(threeSignals);
    const std::vector<QString> onAChange = {"&Change Value...", "&Delete Signal Change", "", "&Wait",
                                            "&Edit Routine Calls..."};
    // doA changes at exactly 1500 ms, so the mouse is on a change; at 1200 ms the row has none.
    EXPECT_EQ(contextMenuAt(QPoint(xAt(1500), yAt(0))), onAChange);
    EXPECT_TRUE(contextMenuAt(QPoint(xAt(1200), yAt(0))).empty()) << "edit mode, no change under the mouse";
    click("SelectionMode");
    const std::vector<QString> cells = {"&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Insert Copied Cells", "",
                                        "&Delete\tDel", "D&elete Cells"};
    // In selection mode the cell menu opens at the same place that had no menu in edit mode.
    EXPECT_EQ(contextMenuAt(QPoint(xAt(1200), yAt(0))), cells);
}

TEST_F(ChartEditing, WithoutASelectionTheCellCommandsAreDisabledInTheMenuAndSayWhyFromTheHost)
{
    openRoutine(threeSignals);
    // The state before the refused commands, compared below to show that none of them altered the
    // program.
    const std::vector<Change> before = savedChanges();
    click("SelectionMode");
    std::vector<QString> enabled;
    // Six entries are five commands and a separator; the menu still opens, with its commands
    // disabled.
    EXPECT_EQ(contextMenuAt(QPoint(xAt(1200), yAt(0)), {}, &enabled).size(), 6u);
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(enabled.empty()) << enabled.front().toStdString();

    for (const auto member : {&_DTorvoColorChange::Delete, &_DTorvoColorChange::DeleteCells,
                              &_DTorvoColorChange::InsertCopiedCells, &_DTorvoColorChange::Copy,
                              &_DTorvoColorChange::Paste}) {
        // The answer is arranged before the command, because a message box waits for one before
        // the command can return.
        m_prompts.answerMessageBox(IDOK);
        command(member);
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text,
                  "No cells are selected. Switch to selection mode and drag over the cells in the chart.");
    }
    // Five commands gave five prompts, so each reported once and the disabled menu reported
    // nothing.
    EXPECT_EQ(m_prompts.prompts().size(), 5u);
    const std::vector<Change> after = savedChanges();
    ASSERT_EQ(after.size(), before.size()) << "the program is unchanged";
    for (std::size_t index = 0; index < after.size(); ++index)
        EXPECT_EQ(after[index].value, before[index].value) << index;

    // With doA and doB selected from 1000 to 1500 ms, a right click inside the selection finds the
    // five commands enabled.
    drag(QPoint(xAt(1000) + 5, yAt(0)), QPoint(xAt(1500), yAt(1)));
    enabled.clear();
    contextMenuAt(QPoint(xAt(1200), yAt(0)), {}, &enabled);
    const std::vector<QString> all = {"&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Insert Copied Cells", "&Delete\tDel",
                                      "D&elete Cells"};
    EXPECT_EQ(enabled, all);
}

TEST_F(ChartEditing, ChangeValueWritesTheNewValueAndDeleteSignalChangeRemovesIt)
{
    openRoutine(threeSignals);
    // Set up before the menu is used, because the dialog opens while the menu item is being
    // triggered.
    testing_support::ModalDialogWatch::whenShown("SignalValue", [](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>("Value")->text(), "5");
        dialog.findChild<QLineEdit*>("Value")->setText("7");
        dialog.accept();
    });
    // Row 2 is aoC, whose one change, to 5, is at 1000 ms.
    contextMenuAt(QPoint(xAt(1000), yAt(2)), "&Change Value...");
    contextMenuAt(QPoint(xAt(1500), yAt(0)), "&Delete Signal Change");
    // Without its reset at 1500 ms doA simply stays 1, while doB's reset at 2000 ms keeps its
    // time.
    expectValues({{"aoC", 1000, "7"}, {"doA", 1500, "1"}, {"doB", 2000, "0"}});
}

TEST_F(ChartEditing, EditRoutineCallsReplacesTheLinesAfterTheChange)
{
    registerLibrary("libTextpane.so");
    // The call stands two spaces deeper than the SetTMSignal lines. The editor shows just these
    // two, without the four spaces of the change's own indentation.
    openRoutine("    SetTMSignal \"doA\",1,0.5;\r\n      Rinse;\r\n    SetTMSignal \"doA\",0,0.5;\r\n");
    testing_support::ModalDialogWatch::whenShown("EditRoutineCalls", [](QDialog& dialog) {
        auto* editor = dialog.findChild<QsciScintilla*>("RoutineCalls");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), "  Rinse;\r\n");
        // Entered without indentation; the saved lines have the four spaces of the change in front
        // again.
        editor->setText("Flush;\r\nWaitTime 1;\r\n");
        dialog.accept();
    });
    contextMenuAt(QPoint(xAt(500), yAt(0)), "&Edit Routine Calls...");
    // Called here to write saved.prg; the changes it returns are not needed, since the lines
    // between them are what is compared.
    savedChanges();
    std::ifstream file(native("saved.prg"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    // Leaves out the MODULE and PROC lines at the top and the ENDPROC and ENDMODULE lines at the
    // end.
    const std::vector<std::string> body(lines.begin() + 2, lines.end() - 2);
    const std::vector<std::string> expected = {"    SetTMSignal \"doA\",1,0.5;", "    Flush;", "    WaitTime 1;",
                                               "    SetTMSignal \"doA\",0,0.5;"};
    EXPECT_EQ(body, expected);
}

// Snap steps of 50 ms; the sequence ends at 2 s, so the selection's end stops at 2.45 s.
TEST_F(ChartEditing, TheKeysMoveAndStretchTheSelectionWithinTheSequence)
{
    struct Case {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        std::string header;
    };
    const auto shift = Qt::ShiftModifier;
    const auto plain = Qt::NoModifier;
    // The selection starts as one cell at 1500 ms. Twenty steps to the right would make it 1050 ms
    // wide, but its end stops at 2450 ms, which leaves 950. Downwards it stops at the third and
    // last row, and shrinking stops at one cell. An arrow without Shift brings a widened selection
    // back to one cell.
    const Case cases[] = {
        {{}, "CC-Clipboard: dX=50, dY=1"},
        {std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>(20, {Qt::Key_Right, shift}), "CC-Clipboard: dX=950, dY=1"},
        {{{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_Down, shift}}, "CC-Clipboard: dX=50, dY=3"},
        {{{Qt::Key_Right, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}, "CC-Clipboard: dX=50, dY=1"},
        {{{Qt::Key_Right, shift}, {Qt::Key_Right, plain}}, "CC-Clipboard: dX=50, dY=1"},
        {{{Qt::Key_Down, shift}, {Qt::Key_Up, shift}, {Qt::Key_Up, shift}}, "CC-Clipboard: dX=50, dY=1"},
    };
    for (const Case& test : cases) {
        openRoutine(threeSignals);
        click("SelectionMode");
        // A click on doA's row at 1500 ms selects the cell from which the keys start.
        drag(QPoint(xAt(1500), yAt(0)), QPoint(xAt(1500), yAt(0)));
        for (const auto& [key, modifiers] : test.keys)
            QTest::keyClick(m_chart, key, modifiers);
        EXPECT_EQ(copiedHeader(), test.header) << test.keys.size() << " keys";
        click("EditMode");
    }
}

// The names left of the chart and the ruler above it are drawn in the window's text colour.
TEST_F(ChartEditing, TheFrameShowsTheSignalNamesAndTheRuler)
{
    openRoutine(threeSignals);
    QWidget* frame = m_parent.findChild<QWidget*>("ColorChange");
    ASSERT_NE(frame, nullptr);
    // grab draws the frame together with its child widgets, so the picture can be checked without
    // a visible screen.
    const QImage shown = frame->grab().toImage();
    // Counts the pixels dark enough to be text. QRect's bottom and right are the last pixels
    // inside it, hence the inclusive loops.
    auto darkPixels = [&](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += shown.pixelColor(x, y).lightness() < 80 ? 1 : 0;
        return dark;
    };
    const QRect chart = m_chart->geometry();
    EXPECT_GT(darkPixels(QRect(12, chart.top() + 2, chart.left() - 20, box - 4)), 5) << "doA's name";
    // 250 ms are 5 boxes right of the chart's left edge, and the area reaches 12 pixels to either
    // side of that point.
    EXPECT_GT(darkPixels(QRect(chart.left() + 5 * box - 12, 0, 24, chart.top() - 2)), 5) << "the label at 250 ms";
    // 100 ms are 2 boxes, where the ruler has no label; the area ends 8 pixels above the chart,
    // higher than the one before.
    EXPECT_EQ(darkPixels(QRect(chart.left() + 2 * box - 8, 0, 16, chart.top() - 8)), 0) << "no label at 100 ms";
    // A picture for viewing is saved when the environment variable names a folder; the checks do
    // not depend on it.
    if (const char* folder = std::getenv("KELVANE_PICTURE_FOLDER"))
        m_parent.grab(QRect(0, 0, 900, 200)).save(QString(folder) + "/ThreeSignalsWithNames.png");
}

} // namespace

} // namespace colorchangecontroltest
