#include "Components/Transfer/TorvoFTP/TransferProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace torvoftp {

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

TransferProgress::~TransferProgress() = default;

bool TransferProgress::cancelled()
{
    if (!m_window)
        return false;
    if (!m_waiting)
        m_window->setValue(0);
    m_waiting = true;
    QCoreApplication::processEvents();
    return m_window->wasCanceled();
}

void TransferProgress::pause()
{
    if (m_window && !m_window->wasCanceled())
        m_window->reset();
    m_waiting = false;
}

} // namespace torvoftp
