#pragma once
// The panel's window: the toggle buttons "T" and "O" of the coordinate system, for each of X, Y and Z a field
// with up and down spin buttons (the field's arrow keys spin one step, Page Up and Page Down ten), and "Apply".
// It only shows; what the user types or presses goes to the handlers its control sets.

#include <QWidget>

#include <array>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace qoroffsetpanel {

class COffsetLinearWnd : public QWidget {
public:
    static constexpr int axisCount = 3;

    struct Handlers {
        std::function<void(int coordinateSystem)> coordinateSystemChosen;
        // direction: +1 for up, -1 for down.
        std::function<void(int axis, int direction)> spun;
        // False when the text was refused: the field keeps the focus for a new entry.
        std::function<bool(int axis, const QString& text)> typed;
        std::function<void()> applied;
    };

    // Holds the module while it lives: a host may keep the window after releasing the control.
    explicit COffsetLinearWnd(QWidget* parent);
    ~COffsetLinearWnd() override;

    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The control is going: nothing reaches it any more.
    void Detach() { m_handlers = {}; }

    void ShowOffset(int axis, const QString& text);
    // "T" checked exactly for coordinate system 1, "O" otherwise; the buttons, spins and fields usable when
    // enabled.
    void SetButtonState(int coordinateSystem, bool enabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AxisRow {
        QLineEdit* field;
        QToolButton* up;
        QToolButton* down;
    };

    QWidget* MakeAxisRow(int axis);
    void Spin(int axis, int direction);
    // False when a typed value was refused.
    bool TakeTyped(int axis);

    QPushButton* m_buttonT = nullptr;
    QPushButton* m_buttonO = nullptr;
    QPushButton* m_buttonApply = nullptr;
    std::array<AxisRow, axisCount> m_axes{};
    Handlers m_handlers;
};

} // namespace qoroffsetpanel
