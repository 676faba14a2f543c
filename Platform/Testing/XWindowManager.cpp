#include "Platform/Testing/XWindowManager.h"

#include "Platform/Testing/ChildProcess.h"

#include <QWidget>

#include <chrono>
#include <csignal>
#include <filesystem>

#include <X11/Xlib.h>

namespace testing_support {

namespace {

constexpr auto startLimit = std::chrono::seconds(60);
constexpr auto endLimit = std::chrono::seconds(5);

} // namespace

XWindowManager::XWindowManager()
{
    // Placed by the manager itself: twm's default has the user place each new window by hand.
    const std::filesystem::path settings = m_settings.write("twmrc", "RandomPlacement\n");
    m_display = XOpenDisplay(nullptr);
    if (m_display != nullptr)
        // In a UTF-8 locale twm asks for font sets that a machine with only the core fonts lacks, and then frames
        // no window; the C locale's single fonts are always there.
        m_pid = testing_support::ChildProcess::spawn(
            {"/usr/bin/env", "LC_ALL=C", "/usr/bin/twm", "-f", settings.string()});
}

XWindowManager::~XWindowManager()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        testing_support::ChildProcess::waitForExit(m_pid, endLimit);
    }
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

// A window manager asks for the root window's structure requests, which the X server grants one client only.
// One that ends instead (twm without the fonts it needs) is not waited for.
bool XWindowManager::WaitUntilRunning() const
{
    const auto managing = [this] {
        XWindowAttributes root{};
        XGetWindowAttributes(m_display, DefaultRootWindow(m_display), &root);
        return (root.all_event_masks & SubstructureRedirectMask) != 0;
    };
    return m_pid > 0 &&
           testing_support::ChildProcess::waitUntil(
               [&] { return managing() || !testing_support::ChildProcess::isRunning(m_pid); }, startLimit) &&
           managing();
}

bool XWindowManager::Frames(const QWidget& window) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, static_cast<Window>(window.winId()), &root, &parent, &children, &count) == 0)
        return false;
    if (children != nullptr)
        XFree(children);
    return parent != root;
}

bool XWindowManager::Shows(const QWidget& window) const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_display, static_cast<Window>(window.winId()), &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

QPoint XWindowManager::ScreenPoint(const QWidget& widget, const QPoint& point) const
{
    const QWidget& window = *widget.window();
    const QPoint inWindow = widget.mapTo(&window, point);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, static_cast<Window>(window.winId()), DefaultRootWindow(m_display), inWindow.x(),
                          inWindow.y(), &x, &y, &child);
    return {x, y};
}

} // namespace testing_support
