// The right button opens the menu of what lies under the pointer, and the menu's commands act on that object:
// the one right-clicked, wherever the pointer goes before the choice.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/scene/tests/XKeyboard.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ContextMenuWatch.h"
#include "Platform/Testing/XWindowManager.h"

#include <QApplication>
#include <QMenu>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

using testing_support::ContextMenuWatch;
using testing_support::XWindowManager;

constexpr int paintLine = 5;
const char* const paintText = "    PaintL p2,v100\\E1:=[0,100,3]\\E2:=[0,400,4],z10,tool0;";

// What the next context menu showed (separators as "-"), and whether one opened at all.
struct SeenMenu {
    bool opened = false;
    std::vector<std::string> items;
    std::vector<std::string> enabledItems;
};

class GraphicContextMenu : public KelvaneGraphicWindow {
protected:
    // A right click at the point. The context menu it opens has its items noted, the step run while it is
    // open, then the item of that text chosen (or the menu closed when it has none).
    static void RightClickAt(kelvane::CLomarGraphicView& view, SbVec2s point, const std::string& item, SeenMenu& seen,
                             std::function<void()> meanwhile = {})
    {
        QWidget* widget = view.IvfGetRenderWidget();
        const QPoint at = WidgetPoint(view, point);
        MoveTo(view, point);
        QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, at);
        // The answer comes in the menu's own event loop: events handled before it runs (while the click selects
        // or the menu shows) would close a menu whose loop has not begun, so the answer waits for that loop
        // until the click is over.
        auto clickOver = std::make_shared<bool>(false);
        auto answer = std::make_shared<std::function<void()>>();
        const int outerLoops = QThread::currentThread()->loopLevel();
        *answer = [item, &seen, meanwhile, clickOver, answer, outerLoops] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || QThread::currentThread()->loopLevel() <= outerLoops) {
                if (!*clickOver)
                    QTimer::singleShot(0, *answer);
                return;
            }
            seen.opened = true;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                seen.items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
                if (!action->isSeparator() && action->isEnabled())
                    seen.enabledItems.push_back(action->text().toStdString());
                if (action->text().toStdString() == item)
                    chosen = action;
            }
            if (meanwhile)
                meanwhile();
            if (chosen != nullptr)
                chosen->trigger();
            menu->hide();
        };
        QTimer::singleShot(0, *answer);
        QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, at);
        *clickOver = true;
        processEvents();
        *answer = nullptr;
    }

    std::string Line(int line) const { return m_document->GetLine(line); }

};

TEST_F(GraphicContextMenu, DeleteEventOnTheRightClickedEventRemovesItInOneUndoStep)
{
    struct Case {
        const char* name;
        int slot;
        bool pointerLeaves;
        const char* remaining;
    };
    const Case cases[] = {
        {"second event", 1, false, "    PaintL p2,v100\\E1:=[0,100,3],z10,tool0;"},
        {"first event", 0, false, "    PaintL p2,v100\\E1:=[0,400,4],z10,tool0;"},
        {"second event, pointer moved away first", 1, true, "    PaintL p2,v100\\E1:=[0,100,3],z10,tool0;"},
    };
    kelvane::CLomarGraphicView& view = OpenWithEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Line(paintLine), paintText);
        SeenMenu seen;
        m_prompts.answerMessageBox(IDOK);
        RightClickAt(view, EventMarker(view, c.slot), "&Delete Event", seen, [&view, leaves = c.pointerLeaves] {
            if (leaves)
                MoveTo(view, SbVec2s(2, 2));
        });
        EXPECT_TRUE(seen.opened);
        EXPECT_EQ(seen.items, (std::vector<std::string>{"&Delete Event", "Change Brush..."}));
        EXPECT_EQ(Line(paintLine), c.remaining);
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, "Are you sure you want to delete this event?");

        view.routeCommand(kelvane::ID_EDIT_UNDO);
        processEvents();
        EXPECT_EQ(Line(paintLine), paintText);
        Render(view);
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

// From the Edit menu, with nothing right-clicked and nothing under the pointer, the event commands have no
// event to act on: they are disabled (but Change Brush Values, always offered), and run anyway they ask nothing.
TEST_F(GraphicContextMenu, WithoutAnEventTheEventCommandsAreDisabledAndAskNothing)
{
    kelvane::CLomarGraphicView& view = OpenWithEvents();
    MoveTo(view, SbVec2s(2, 2));
    for (const UINT command : {kelvane::ID_DELETE_EVENT, kelvane::ID_CHANGE_BRUSH, kelvane::ID_CHANGE_BRUSH_VALUES,
                               kelvane::ID_EDIT_CC_POSITION}) {
        SCOPED_TRACE(command);
        platform::app::CCmdUI ui(command);
        ui.DoUpdate(view);
        EXPECT_EQ(ui.isEnabled(), command == kelvane::ID_CHANGE_BRUSH_VALUES);
    }
    view.routeCommand(kelvane::ID_DELETE_EVENT);
    view.routeCommand(kelvane::ID_CHANGE_BRUSH_VALUES);
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_EQ(Line(paintLine), paintText);
}

// With a brush table linked, an event's menu also offers the table's values of its brush, and opens in a
// read-only program too; its commands act on the event right-clicked.
class GraphicBrushMenu : public GraphicContextMenu {
protected:
    // The right click on the second event, choosing the item (none: the menu closes).
    SeenMenu RightClickOnEvent(const std::vector<std::string>& options, const std::string& item)
    {
        registerEditorControls();
        kelvane::CLomarGraphicView& view = OpenOn("paint_events.prg", options);
        if ((m_document->m_nDisplayFlags & kelvane::SceneDisplayFlags::kTriggers) == 0)
            view.routeCommand(kelvane::ID_DISPLAY_TRIGGERS);
        const std::string brushes = writeFile("brushes.prg", "MODULE Brushes\n"
                                                             "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] "
                                                             "ChannelMax1=[1000] ChannelMax2=[1000] Comment0=[] "
                                                             "Comment1=[] Comment2=[] \n"
                                                             "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];\n"
                                                             "ENDMODULE\n");
        EXPECT_EQ(m_document->AttachBrushTable(brushes), 0);
        m_app->mainFrame()->MDIActivate(m_graphicFrame);
        Render(view);
        SeenMenu seen;
        RightClickAt(view, EventMarker(view, 1), item, seen);
        return seen;
    }

    const std::vector<std::string> brushMenu = {"&Delete Event", "Change Brush...", "Change Brush &Values..."};
};

TEST_F(GraphicBrushMenu, DeleteEventFromTheBrushMenuRemovesTheClickedEvent)
{
    m_prompts.answerMessageBox(IDOK);
    const SeenMenu seen = RightClickOnEvent({}, "&Delete Event");
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.items, brushMenu);
    EXPECT_EQ(Line(paintLine), "    PaintL p2,v100\\E1:=[0,100,3],z10,tool0;");
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(GraphicBrushMenu, AReadOnlyProgramStillGetsTheBrushMenuAndKeepsItsText)
{
    const SeenMenu seen = RightClickOnEvent({"/R"}, "");
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.items, brushMenu);
    // Only the brush table's values may change: the program's event stays as it is.
    EXPECT_EQ(seen.enabledItems, std::vector<std::string>{"Change Brush &Values..."});
    EXPECT_EQ(Line(paintLine), paintText);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(GraphicContextMenu, ATargetsMenuFollowsItsMovementAndSelectsTheClickedTarget)
{
    const std::vector<std::string> movementItems = {"&Delete Movement\tDel", "&Offset...\tCtrl+'+'", "Se&t to...",
                                                    "-", "&Spray Distance...", "&Expand Movement...", "-",
                                                    "Context Wi&zard...\tCtrl+W"};
    std::vector<std::string> paintItems = {"Add &SetBrush Event...", "&Add PaintL Event...\tCtrl+E", "-"};
    paintItems.insert(paintItems.end(), movementItems.begin(), movementItems.end());
    struct Case {
        const char* name;
        SbVec3f target;
        int movement;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"first movement, a MoveL", SbVec3f(0, 0, 0), 0, movementItems},
        {"second movement, a PaintL", SbVec3f(0.5f, 0, 0), 1, paintItems},
    };
    kelvane::CLomarGraphicView& view = OpenWithEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenMenu seen;
        RightClickAt(view, view.WorldToWindow(c.target), "", seen);
        EXPECT_TRUE(seen.opened);
        EXPECT_EQ(seen.items, c.items);
        ASSERT_EQ(m_document->GetSelectionCount(), 1);
        EXPECT_EQ(m_document->GetSelectionAt(0)->m_nMovement, c.movement);
    }
}

TEST_F(GraphicContextMenu, EmptySpaceWithoutASelectionAndARightClickDuringADragOpenNoMenu)
{
    kelvane::CLomarGraphicView& view = OpenWithEvents();
    SeenMenu seen;
    RightClickAt(view, SbVec2s(2, 2), "", seen);
    EXPECT_FALSE(seen.opened);

    view.m_pickKind = kelvane::PickKind::paintEvent;
    view.m_bDragging = true;
    EXPECT_EQ(view.OpenContextAt(EventMarker(view, 0)), kelvane::GraphicContextMenu::Kind::none);
    EXPECT_EQ(view.m_pickKind, kelvane::PickKind::paintEvent);
    EXPECT_TRUE(view.m_bDragging);
}

// A right click at the screen point as a mouse gives it: through the X server's test input, so that the server
// moves the pointer, tells the window manager and hands the buttons to the windows as it does for a user.
bool RightClickThroughX(const QPoint& screen)
{
    return testing_support::ChildProcess::run({"/usr/bin/xdotool", "mousemove", std::to_string(screen.x()),
                                               std::to_string(screen.y()), "click", "3"}) == 0;
}

class GraphicContextMenuUnderWindowManager : public GraphicContextMenu {
protected:
    // Right clicks at the window point, each followed by the menu's closing or by the wait for a menu that does
    // not come; the counts of menus that stayed open and of menus closed.
    std::pair<int, int> RightClicks(kelvane::CLomarGraphicView& view, SbVec2s point, int clicks)
    {
        QWidget* widget = view.IvfGetRenderWidget();
        const QPoint screen = m_windowManager.ScreenPoint(*widget, WidgetPoint(view, point));
        // A menu that stayed open is closed by an Escape key through the X server.
        ContextMenuWatch watch([](QMenu& menu) { XKeyboard::Press(menu, XKeyboard::escape); });
        qApp->installEventFilter(&watch);
        for (int click = 0; click < clicks; ++click) {
            const int closedBefore = watch.closed;
            EXPECT_TRUE(RightClickThroughX(screen));
            testing_support::ChildProcess::waitUntil(
                [&watch, closedBefore] {
                    processEvents();
                    return watch.closed > closedBefore;
                },
                std::chrono::seconds(30));
        }
        qApp->removeEventFilter(&watch);
        EXPECT_EQ(watch.closed, watch.shown);
        return {watch.stayedOpen, watch.closed};
    }

    XWindowManager m_windowManager;
};

// A window manager whose focus follows the pointer must not take the focus from the program while its menu
// appears under the pointer: Qt would close the menu at once, and the click would seem lost.
TEST_F(GraphicContextMenuUnderWindowManager, EveryRightClickOnATargetOrASetBrushMarkerOpensItsMenu)
{
    ASSERT_TRUE(m_windowManager.WaitUntilRunning()) << "twm did not start (setup.sh installs it)";
    kelvane::CLomarGraphicView& view = OpenWithEvents("setbrush_on_paintl.prg");
    QWidget& window = *view.IvfGetRenderWidget()->window();
    ASSERT_TRUE(testing_support::ChildProcess::waitUntil(
        [this, &window] {
            processEvents();
            return m_windowManager.Frames(window);
        },
        std::chrono::seconds(60)));
    Render(view);
    constexpr int clicks = 20;
    const struct {
        const char* name;
        SbVec2s point;
    } places[] = {
        {"target of the PaintL", view.WorldToWindow(SbVec3f(0.5f, 0, 0))},
        {"SetBrush marker", Marker(view, kelvane::SceneGroup::Part::kSetBrushes, 0)},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const auto [stayedOpen, closed] = RightClicks(view, place.point, clicks);
        EXPECT_EQ(stayedOpen, clicks);
        EXPECT_EQ(closed, clicks);
    }
}

} // namespace

} // namespace kelvanetest
