#pragma once
// Runs its action once the watched window has handled a user input (keys, text input, mouse, drops): the
// action is queued behind the input, so that it sees what the input changed.

#include <QObject>

#include <functional>

namespace textpane {

class InputFilter : public QObject {
public:
    InputFilter(std::function<void()> action, QObject* parent) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
};

} // namespace textpane
