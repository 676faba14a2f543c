#include "Applications/Tools/Vistagen/DxfBackgroundRead.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace vistagen {

namespace {

// A quick read shows no window.
constexpr int showAfterMilliseconds = 500;
// How often the window shows the read's progress and passes Cancel on.
constexpr int refreshMilliseconds = 100;
constexpr int progressSteps = 1000;

} // namespace

std::optional<DxfWorkpieceReader::Faces> DxfBackgroundRead::run(const std::string& path, int maxFaces,
                                                                std::string& reason)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        DxfReadProgress unwatched;
        return DxfWorkpieceReader::readFaces(path, maxFaces, reason, unwatched);
    }
    QProgressDialog window(QProgressDialog::tr("Reading the DXF file..."), QProgressDialog::tr("Cancel"), 0,
                           progressSteps, QApplication::activeWindow());
    window.setWindowTitle(QStringLiteral("Vistagen"));
    // Modal: nothing may change the document while its workpiece is read.
    window.setWindowModality(Qt::ApplicationModal);
    window.setObjectName(windowName);
    window.setMinimumDuration(showAfterMilliseconds);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setValue(0);

    std::atomic<int> stepsDone{0};
    std::atomic<bool> cancelled{false};
    DxfReadProgress progress([&](double done) {
        stepsDone = int(done * progressSteps);
        return !cancelled;
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        window.setValue(stepsDone);
        cancelled = cancelled || window.wasCanceled();
    });
    std::optional<DxfWorkpieceReader::Faces> faces;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        faces = DxfWorkpieceReader::readFaces(path, maxFaces, reason, progress);
        finished = true;
        // Wakes the wait below at once.
        QMetaObject::invokeMethod(&refresh, [] {}, Qt::QueuedConnection);
    });
    refresh.start(refreshMilliseconds);
    // Keys and clicks wait until the window shows; then they go to it alone, as it is modal: its Cancel among them.
    while (!finished) {
        const QEventLoop::ProcessEventsFlags input =
            window.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
        QCoreApplication::processEvents(input | QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    return faces;
}

} // namespace vistagen
