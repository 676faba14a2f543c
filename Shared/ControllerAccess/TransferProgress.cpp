#include "Shared/ControllerAccess/TransferProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace kvshared {

namespace {

// A quick command shows no window.
constexpr int showAfterMilliseconds = 1000;

} // namespace

TransferProgress::TransferProgress(const QString& caption)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // No range: a busy bar, as the files of a synchronisation are not known in advance.
    m_window = std::make_unique<QProgressDialog>(caption, QProgressDialog::tr("Cancel"), 0, 0);
    // Modal: the rest of the program takes no input while the command uses its connections.
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setObjectName("TransferProgress");
    m_window->setMinimumDuration(showAfterMilliseconds);
    m_window->reset();
}

TransferProgress::~TransferProgress()
{
    showArrow(false);
}

void TransferProgress::showArrow(bool shown)
{
    if (shown == m_arrowShown)
        return;
    if (shown)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    else
        QApplication::restoreOverrideCursor();
    m_arrowShown = shown;
}

bool TransferProgress::cancelled()
{
    if (!m_window)
        return false;
    if (!m_waiting)
        m_window->setValue(0);
    m_waiting = true;
    QCoreApplication::processEvents();
    // A wait cursor the caller set would otherwise hide that the window takes a click.
    showArrow(m_window->isVisible());
    return m_window->wasCanceled();
}

void TransferProgress::pause()
{
    if (m_window && !m_window->wasCanceled())
        m_window->reset();
    showArrow(false);
    m_waiting = false;
}

} // namespace kvshared
