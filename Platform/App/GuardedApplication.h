#pragma once
// The Qt application of a program with windows, as the root of every event: an exception that a slot, a timer
// or an event handler lets go ends here, is told where failed commands are told, and the program goes on with
// its documents as they are. Past this point Qt would end the program with everything unsaved.

#include <QApplication>

namespace platform::app {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform::app
