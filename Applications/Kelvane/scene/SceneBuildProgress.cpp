#include "Applications/Kelvane/scene/SceneBuildProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>

namespace kelvane {

namespace {

// A quick build shows no window; a longer one shows it soon, for until then what the user types or clicks waits.
constexpr int kShowAfterMilliseconds = 300;
// The window's events are served this often: often enough for Cancel to answer at once, seldom enough to cost
// the build nothing.
constexpr qint64 kRefreshMilliseconds = 100;

} // namespace

SceneBuildProgress::SceneBuildProgress(int movementCount)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_window = std::make_unique<QProgressDialog>(QProgressDialog::tr("Building the 3D view..."),
                                                 QProgressDialog::tr("Cancel"), 0, 2 * movementCount);
    m_window->setWindowTitle(QProgressDialog::tr("3D View"));
    // Modal: nothing may change the program while its scene is built from it.
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setObjectName("SceneBuildProgress");
    m_window->setMinimumDuration(kShowAfterMilliseconds);
    // The window goes with this object, after the drawing that follows the build.
    m_window->setAutoClose(false);
    m_window->setAutoReset(false);
    m_window->setValue(0);
    m_sinceRefresh.start();
}

SceneBuildProgress::~SceneBuildProgress() = default;

void SceneBuildProgress::StepPreparation()
{
    Advance();
}

bool SceneBuildProgress::Step()
{
    Advance();
    return !m_window || !m_window->wasCanceled();
}

// A modal window that shows serves the events itself when its value changes; until it shows, and as it comes up,
// they are served here, so that the program answers the window system from the build's first step. Until the window
// shows, what the user types or clicks waits, for nothing may change the program while its scene is built from it.
void SceneBuildProgress::Advance()
{
    ++m_steps;
    if (!m_window || m_sinceRefresh.elapsed() < kRefreshMilliseconds)
        return;
    m_sinceRefresh.restart();
    const bool shownBefore = m_window->isVisible();
    m_window->setValue(std::min(m_steps, m_window->maximum()));
    if (!shownBefore)
        QCoreApplication::processEvents(m_window->isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
}

bool SceneBuildProgress::ShowDrawing()
{
    if (!m_window || !m_window->isVisible())
        return false;
    m_window->setLabelText(QProgressDialog::tr("Drawing the 3D view..."));
    // No steps to count: the bar runs to and fro.
    m_window->setRange(0, 0);
    m_window->repaint();
    // The window of the view that is to draw comes up after the build, over this one: the user is to find the
    // Cancel on top, for the mouse and for the keys.
    QTimer::singleShot(0, m_window.get(), [window = m_window.get()] {
        window->raise();
        window->activateWindow();
    });
    return true;
}

// Asked from inside a frame, which no event may reach: the window's Cancel arrives between frames.
bool SceneBuildProgress::StepDrawing()
{
    return !m_window || !m_window->wasCanceled();
}

} // namespace kelvane
