// Window > Tile and the windows opened while others are tiled, as the X server shows them: the graphic window
// draws with OpenGL in a window of its own, which the server stacks, so these cases run under a virtual X server.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Applications/Kelvane/shell/tests/WindowSystemRoundTrip.h"
#include "Applications/Kelvane/shell/tests/XWindowAt.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CommandIds.h"

#include <QMdiArea>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvanetest {

namespace {

const std::string tiledProgramText = "MODULE M\n  PROC main()\n    MoveL p10,v500,z10,tool0;\n  ENDPROC\nENDMODULE\n";

class TiledWindows : public ShellFixture {
protected:
    TiledWindows() { registerComponents(); }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    // Every answer of the window system to what the program asked of it, handled, and those that they asked for.
    void settle()
    {
        for (int round = 0; round < 2; ++round)
            ASSERT_TRUE(m_windowSystem.Complete(frame())) << "the X server did not answer";
    }

    // The child window that a click at the middle of the rectangle (of the area's viewport) reaches.
    platform::app::CMDIChildWnd* windowShownAt(const QRect& inArea)
    {
        const QWidget* viewport = frame().mdiArea()->viewport();
        for (QWidget* widget = XWindowAt::WidgetAt(viewport->mapToGlobal(inArea.center())); widget != nullptr;
             widget = widget->parentWidget())
            if (auto* child = dynamic_cast<platform::app::CMDIChildWnd*>(widget))
                return child;
        return nullptr;
    }

    WindowSystemRoundTrip m_windowSystem;
};

// Each widget the program window's text view holds covers the whole view: the text control is one of them.
void ExpectTextFillsItsWindow(const platform::app::CMDIChildWnd& window)
{
    const auto* text = dynamic_cast<const kelvane::CEditorChildFrame*>(&window);
    ASSERT_NE(text, nullptr) << window.windowTitle().toStdString();
    const QWidget* view = text->GetTextView();
    ASSERT_NE(view, nullptr);
    const QList<QWidget*> held = view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(held.isEmpty());
    for (const QWidget* widget : held)
        EXPECT_EQ(widget->geometry(), view->rect()) << window.windowTitle().toStdString();
}

} // namespace

// A new program window that the profile opens maximised: its text fills it, and the first Window > Tile lays it
// beside the other. The text control was made at 100 x 100 pixels after the view had its size, and kept that size
// until the view changed size again; the first Tile's restore then put the window back where the cascade would have
// opened it, over the other.
TEST_F(TiledWindows, ANewProgramWindowOpenedMaximisedIsFilledByItsTextAndTiledByTheFirstTile)
{
    startApp().WriteProfileInt("Settings", "ClientMaximized", 1);
    ASSERT_TRUE(initInstance({writeFile("door.prg", tiledProgramText)}));
    settle();

    ASSERT_TRUE(frame().routeCommand(platform::app::ID_FILE_NEW));
    settle();
    platform::app::CMDIChildWnd* added = frame().MDIGetActive();
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->isMaximized());
    ExpectTextFillsItsWindow(*added);

    ASSERT_TRUE(frame().routeCommand(kelvane::ID_WINDOW_TILE_HORZ));
    settle();
    const std::vector<platform::app::CMDIChildWnd*> windows = frame().childFrames();
    ASSERT_EQ(windows.size(), 2u);
    for (const platform::app::CMDIChildWnd* window : windows) {
        EXPECT_FALSE(window->isMaximized());
        ExpectTextFillsItsWindow(*window);
        for (const platform::app::CMDIChildWnd* other : windows)
            EXPECT_TRUE(window == other || !window->geometry().intersects(other->geometry()))
                << window->windowTitle().toStdString() << " lies over " << other->windowTitle().toStdString();
    }
}

// The first graphic window of a run makes the windows beside it native X windows, which the server stacked in the
// order it made them: the text window it was opened from stayed above the new maximised window, and clicks there
// went to it. Tiled again, the three windows lie side by side, each shown where it lies.
TEST_F(TiledWindows, TheFirstGraphicWindowOpenedOverTiledWindowsIsOnTopAndTilesOnTheFirstTile)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", tiledProgramText)}));
    ASSERT_NE(m_app->OpenDocumentFile(writeFile("hood.prg", tiledProgramText)), nullptr);
    frame().routeCommand(kelvane::ID_WINDOW_TILE_HORZ);
    settle();
    const std::vector<platform::app::CMDIChildWnd*> tiled = frame().childFrames();
    ASSERT_EQ(tiled.size(), 2u);
    for (platform::app::CMDIChildWnd* text : tiled)
        ASSERT_EQ(windowShownAt(text->geometry()), text) << text->windowTitle().toStdString();

    for (platform::app::CMDIChildWnd* text : tiled) {
        SCOPED_TRACE("opened from " + text->windowTitle().toStdString());
        frame().MDIActivate(text);
        frame().routeCommand(kelvane::ID_WINDOW_NEW_GRAPHIC);
        settle();
        platform::app::CMDIChildWnd* graphic = frame().MDIGetActive();
        ASSERT_NE(graphic, text);
        ASSERT_TRUE(graphic->isMaximized());
        for (platform::app::CMDIChildWnd* below : tiled) {
            const platform::app::CMDIChildWnd* shown = windowShownAt(below->geometry());
            EXPECT_EQ(shown, graphic) << "shown where " << below->windowTitle().toStdString() << " lies: "
                                      << (shown ? shown->windowTitle().toStdString() : std::string("no window"));
        }

        frame().routeCommand(kelvane::ID_WINDOW_TILE_HORZ);
        settle();
        const std::vector<platform::app::CMDIChildWnd*> windows = frame().childFrames();
        EXPECT_FALSE(graphic->isMaximized());
        for (platform::app::CMDIChildWnd* window : windows) {
            EXPECT_EQ(windowShownAt(window->geometry()), window) << window->windowTitle().toStdString();
            for (platform::app::CMDIChildWnd* other : windows)
                EXPECT_TRUE(window == other || !window->geometry().intersects(other->geometry()))
                    << window->windowTitle().toStdString() << " overlaps " << other->windowTitle().toStdString();
        }
        graphic->close();
        settle();
        frame().routeCommand(kelvane::ID_WINDOW_TILE_HORZ);
        settle();
    }
}

} // namespace kelvanetest
