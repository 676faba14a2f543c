#pragma once
// The context menus that show while the watch is installed on the application: whether each is still open once the
// window manager and Qt have answered its appearance (Qt closes a popup whose program lost the focus a tenth of a
// second after), which is then closed as the test asks, and the menus closed.

#include <QObject>

#include <chrono>
#include <functional>

class QMenu;
class QWidget;

namespace testing_support {

class ContextMenuWatch : public QObject {
public:
    // Menus of menusOf alone, or of every widget when it is null.
    explicit ContextMenuWatch(std::function<void(QMenu&)> close, const QWidget* menusOf = nullptr);

    int shown = 0;
    int stayedOpen = 0;
    int closed = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr std::chrono::milliseconds answerTime{200};
    std::function<void(QMenu&)> m_close;
    const QWidget* m_menusOf;
};

} // namespace testing_support
