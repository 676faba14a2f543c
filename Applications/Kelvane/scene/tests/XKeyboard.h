#pragma once
// A key as a user's keyboard gives it: sent through the X server to the window, under the server's own key codes,
// so that Qt reads it the way it reads a real key. Qt's test keys carry no such codes and take another road to
// the shortcuts.

class QWidget;

namespace kelvanetest {

class XKeyboard {
public:
    // X's key symbol of the number pad's plus (XK_KP_Add).
    static constexpr unsigned long keypadPlus = 0xffab;
    // X's key symbol of Escape (XK_Escape).
    static constexpr unsigned long escape = 0xff1b;
    // X's key symbol of F4 (XK_F4).
    static constexpr unsigned long f4 = 0xffc1;

    // The key of the X key symbol pressed and released with Control held, into the widget's top-level window;
    // false without an X display or without that key on its keyboard.
    static bool PressWithControl(const QWidget& widget, unsigned long keySymbol);
    // The same without a modifier.
    static bool Press(const QWidget& widget, unsigned long keySymbol);

private:
    static bool Press(const QWidget& widget, unsigned long keySymbol, unsigned int modifiers);
};

} // namespace kelvanetest
