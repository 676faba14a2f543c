#pragma once
// A window manager whose focus follows the pointer, as a user's desktop may have: twm, started on the test's own X
// server before the main window shows, so that it frames the window and places it itself. Ended with the object.

#include "Platform/Testing/TemporaryFolder.h"

#include <QPoint>

#include <sys/types.h>

class QWidget;
struct _XDisplay;

namespace testing_support {

class XWindowManager {
public:
    XWindowManager();
    ~XWindowManager();
    XWindowManager(const XWindowManager&) = delete;
    XWindowManager& operator=(const XWindowManager&) = delete;

    // True once the manager runs, false when it did not start within a few seconds.
    bool WaitUntilRunning() const;
    // The manager has put the top-level window into its frame.
    bool Frames(const QWidget& window) const;
    // The X server shows the top-level window: mapped, and its frame too, so that a click lands on it.
    bool Shows(const QWidget& window) const;
    // Where the X server shows the widget's point on the screen: the frame moved the window, and Qt learns of it
    // only when the manager tells it.
    QPoint ScreenPoint(const QWidget& widget, const QPoint& point) const;

private:
    testing_support::TemporaryFolder m_settings;
    _XDisplay* m_display = nullptr;
    pid_t m_pid = -1;
};

} // namespace testing_support
