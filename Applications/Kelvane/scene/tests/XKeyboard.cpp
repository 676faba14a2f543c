/*
 * Looks up the key code the X server has for a key symbol and sends a synthetic press and release
 * of it to the widget's top-level window. Both public calls end in the private Press and differ
 * only in the modifier state they hand it. Each call opens an X connection of its own and closes
 * it again.
 */
#include "Applications/Kelvane/scene/tests/XKeyboard.h"

#include <QWidget>

#include <X11/Xlib.h>

namespace kelvanetest {

namespace {

void Send(Display* display, Window window, int type, unsigned int keyCode, unsigned int modifiers)
{
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    // Control is only a bit in this state; no press of the Control key itself is sent.
    event.xkey.state = modifiers;
    event.xkey.keycode = keyCode;
    event.xkey.same_screen = True;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

} // namespace

bool XKeyboard::PressWithControl(const QWidget& widget, unsigned long keySymbol)
{
    return Press(widget, keySymbol, ControlMask);
}

bool XKeyboard::Press(const QWidget& widget, unsigned long keySymbol)
{
    return Press(widget, keySymbol, 0);
}

bool XKeyboard::Press(const QWidget& widget, unsigned long keySymbol, unsigned int modifiers)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const unsigned int keyCode = XKeysymToKeycode(display, keySymbol);
    const auto window = static_cast<Window>(widget.window()->winId());
    if (keyCode != 0) {
        Send(display, window, KeyPress, keyCode, modifiers);
        Send(display, window, KeyRelease, keyCode, modifiers);
    }
    // XSendEvent only queues its requests; closing the display flushes them, so both events still
    // go out.
    XCloseDisplay(display);
    return keyCode != 0;
}

} // namespace kelvanetest
