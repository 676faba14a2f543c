#pragma once
// The face of the paint process-window control: the events of one PaintL
// instruction in a list, and the axis, position and brush of the selected one.
// Every edit goes straight into the instruction's event objects, which report
// the change to the instruction's parent.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <QWidget>

#include <array>

class QAbstractSpinBox;
class QListWidget;
class QRadioButton;

namespace processwindow {
class DialogUnitLayout;
}

namespace torvocoatix {

class CProcessWindowForm : public QWidget {
public:
    explicit CProcessWindowForm(QWidget* parent);

    // Keeps instruction when it is a PaintL and shows its events; anything else
    // clears the form.
    void SetInstruction(TORVOCOATIXLib::IPaintL* instruction);
    // The size of the form's template in the desktop's font, in which every text shows whole.
    QSize sizeHint() const override;

private:
    void createControls(processwindow::DialogUnitLayout& layout);
    // The event of the selected row, or null; number gets its event number.
    com::ComPtr<TORVOCOATIXLib::IEventData> currentEvent(int* number = nullptr) const;
    void showCurrentEvent();
    void clearForm();
    void fillList();
    void selectEventRow(int number);

    void onAxisClicked(SHORT axis);
    void onPositionChanged(const QString& text);
    void onBrushChanged(const QString& text);
    void onPositionStep(int steps);
    void onBrushStep(int steps);
    void onAdd();
    void onDelete();

    com::ComPtr<TORVOCOATIXLib::IPaintL> m_instruction;
    QListWidget* m_events = nullptr;
    std::array<QRadioButton*, 3> m_axisButtons{};
    QAbstractSpinBox* m_position = nullptr;
    QAbstractSpinBox* m_brush = nullptr;
    QSize m_templateSize;
};

} // namespace torvocoatix
