#pragma once
// The panel's window: the toggle buttons "T" and "O" of the coordinate system, for each of X, Y and Z a
// read-only field with up and down spin buttons (the field's arrow keys spin too), and "Apply". It only shows;
// what the user presses goes to the handlers its control sets.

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
        std::function<void()> applied;
    };

    // Holds the module while it lives: a host may keep the window after releasing the control.
    explicit COffsetLinearWnd(QWidget* parent);
    ~COffsetLinearWnd() override;

    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The control is going: nothing reaches it any more.
    void Detach() { m_handlers = {}; }

    void ShowOffset(int axis, const QString& text);
    // "T" checked exactly for coordinate system 1, "O" otherwise; the buttons and spins usable when enabled.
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

    QPushButton* m_buttonT = nullptr;
    QPushButton* m_buttonO = nullptr;
    QPushButton* m_buttonApply = nullptr;
    std::array<AxisRow, axisCount> m_axes{};
    Handlers m_handlers;
};

} // namespace qoroffsetpanel
