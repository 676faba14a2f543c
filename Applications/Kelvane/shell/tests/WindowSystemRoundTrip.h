#pragma once
// The answers of the window system to what the program asked of it, handled: every event the X server holds for
// the program when asked (a move, a resize, a restacking, a window the manager framed) and every event that those
// post in turn. Qt learns of a change of place or size only when the server's answer arrives, which a loaded
// machine delays; a test that waits for this round trip instead of a time sees the windows where they are.
// Without an X display (Qt offscreen) the posted events alone are handled.

#include <memory>

class QWidget;

namespace kelvanetest {

class WindowSystemRoundTrip {
public:
    WindowSystemRoundTrip();
    ~WindowSystemRoundTrip();
    WindowSystemRoundTrip(const WindowSystemRoundTrip&) = delete;
    WindowSystemRoundTrip& operator=(const WindowSystemRoundTrip&) = delete;

    // The events of the window's X connection, to this moment, and those they post, handled. False when the X
    // server did not answer within a minute.
    bool Complete(const QWidget& window);

private:
    class Marker;
    std::unique_ptr<Marker> m_marker;
};

} // namespace kelvanetest
