// Linked into each program the start-up benchmark starts: the process ends the first time its event loop has
// nothing left to do while a main window is shown, which is the moment a user could start working.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QWidget>

#include <cstdlib>

namespace {

bool MainWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible())
            return true;
    return false;
}

void QuitWhenIdle()
{
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
        if (MainWindowShown())
            std::_Exit(0);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(QuitWhenIdle)
