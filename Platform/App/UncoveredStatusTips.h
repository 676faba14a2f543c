#pragma once
// When a menu closes, the window system tells the widget under the pointer that the pointer entered it, though the
// pointer has not moved, and a tool button then puts its prompt on the status line: after File > New chosen over
// the tool bar, the Copy button's prompt stood where New's own line belonged. Such a prompt is held back until the
// pointer moves; the prompts of the menus themselves pass.

#include <QObject>
#include <QPoint>

#include <optional>

namespace platform::app {

class UncoveredStatusTips : public QObject {
public:
    // Watches the events of the whole application while it lives.
    UncoveredStatusTips();
    ~UncoveredStatusTips() override;
    UncoveredStatusTips(const UncoveredStatusTips&) = delete;
    UncoveredStatusTips& operator=(const UncoveredStatusTips&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the pointer rested when the last menu closed, until the pointer is found elsewhere.
    std::optional<QPoint> m_pointerWhenMenuClosed;
};

} // namespace platform::app
