/*
 * Sets up the window tests: one application for the process, a fresh window and grid per fixture,
 * and helpers that send events and grab images. build comes first, since it creates the grid in
 * its window and shows it.
 */
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace cellgrid::testing {

namespace {

QApplication& application()
{
    // QApplication keeps references to argc and argv, so they must last as long as it does.
    static int argc = 1;
    static char name[] = "CellgridWindowsTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace

GridWindowTest::GridWindowTest()
{
    // Qt needs the application before the first widget is made.
    application();
    window = std::make_unique<CTableGridWindow>();
    grid = std::make_unique<RecordingGrid>(window.get());
}

void GridWindowTest::build(int columns, int rows, int width, int height)
{
    window->resize(width, height);
    window->CreateGrid(*grid);
    grid->SetColumnCount(columns, 0);
    grid->SetRowCount(rows, 0);
    window->AdjustLayout();
    window->show();
    // Keyboard focus needs an active window.
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    view().DrawWholeView();
}

void GridWindowTest::sendMouse(QWidget& target, QEvent::Type type, QPoint point, Qt::MouseButton button,
                               Qt::MouseButtons held)
{
    QMouseEvent event(type, point, target.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void GridWindowTest::dragLeft(QWidget& target, QPoint from, QPoint to)
{
    // The move without buttons lets the target see the pointer at from before the press.
    sendMouse(target, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QImage GridWindowTest::grabWindow() { return window->grab().toImage(); }

QImage GridWindowTest::grabCells() { return grabWindow().copy(view().geometry()); }

} // namespace cellgrid::testing
