#include "Platform/Ui/BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

namespace platform {

void BackgroundWork::run(const std::function<void()>& work)
{
    if (QCoreApplication::instance() == nullptr) {
        work();
        return;
    }
    QEventLoop waiting;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: posted to the waiting thread, so a quick end before exec() still ends the loop.
        QMetaObject::invokeMethod(&waiting, "quit", Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
