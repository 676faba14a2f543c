#include "Applications/Kelvane/shell/tests/WindowSystemRoundTrip.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <X11/Xlib.h>

namespace kelvanetest {

namespace {

constexpr int answerLimitMilliseconds = 60000;

} // namespace

// A client message of its own, sent through a connection of its own to a window of the program: the X server
// delivers it to the program behind every event it queued for the program before, so its arrival says that those
// have arrived.
class WindowSystemRoundTrip::Marker : public QAbstractNativeEventFilter {
public:
    // Qt on another platform (offscreen) has no X window to send to.
    Marker() : m_display(QGuiApplication::platformName() == "xcb" ? XOpenDisplay(nullptr) : nullptr)
    {
        if (m_display != nullptr)
            m_type = XInternAtom(m_display, "KELVANE_TEST_ROUND_TRIP", False);
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }
    ~Marker() override
    {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;

    bool hasDisplay() const { return m_display != nullptr; }

    // Sends the marker to the window and runs the event loop until it comes back; false when it did not come
    // within the limit. Sent with an empty event mask, the message goes to the client that made the window.
    bool sendAndWait(unsigned long window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(++m_sent);
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
        QEventLoop loop;
        QTimer::singleShot(answerLimitMilliseconds, &loop, &QEventLoop::quit);
        m_waiting = &loop;
        loop.exec();
        m_waiting = nullptr;
        return m_arrived == m_sent;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != m_type)
            return false;
        m_arrived = client->data.data32[0];
        if (m_waiting != nullptr && m_arrived == m_sent)
            m_waiting->quit();
        return true;
    }

private:
    Display* m_display;
    Atom m_type = 0;
    unsigned long m_sent = 0;
    unsigned long m_arrived = 0;
    QEventLoop* m_waiting = nullptr;
};

WindowSystemRoundTrip::WindowSystemRoundTrip() : m_marker(std::make_unique<Marker>()) {}

WindowSystemRoundTrip::~WindowSystemRoundTrip() = default;

bool WindowSystemRoundTrip::Complete(const QWidget& window)
{
    // The program's own requests reach the server first, so that what they cause is queued before the marker.
    QGuiApplication::sync();
    const bool answered = !m_marker->hasDisplay() || m_marker->sendAndWait(window.window()->winId());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return answered;
}

} // namespace kelvanetest
