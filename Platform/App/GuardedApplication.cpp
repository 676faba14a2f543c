/*
 * Wraps Qt's event delivery in a catch-all, so that an exception becomes a reported failure and
 * the event counts as not handled.
 */
#include "Platform/App/GuardedApplication.h"

#include "Platform/App/FailureReport.h"

#include <QEvent>

#include <string>

namespace platform::app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::string receiverClass = receiver ? receiver->metaObject()->className() : "nothing";
        // Told as repeatable, so a second failure is not swallowed; type 0 stands for a null
        // event.
        ReportFailure("Event " + std::to_string(event ? int(event->type()) : 0) + " to " + receiverClass +
                          " failed: " + ReasonOfCurrentException(),
                      true);
        return false;
    }
}

} // namespace platform::app
