#pragma once
// Tells each mouse button press on the watched window: the button (1 left, 2 right, 4 middle), the shift
// state (1 Shift, 2 Ctrl, 4 Alt) and the position in pixels.

#include <QObject>

#include <functional>

namespace textpane {

class MouseDownFilter : public QObject {
public:
    using Listener = std::function<void(short button, short shift, long x, long y)>;

    MouseDownFilter(Listener listener, QObject* parent) : QObject(parent), m_listener(std::move(listener)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Listener m_listener;
};

} // namespace textpane
