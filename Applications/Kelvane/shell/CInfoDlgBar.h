#pragma once
// The "Information" bar: the values of what is selected in the 3D view (a movement's robtarget, a paint
// event's data, a SetBrush, a colour-change marker, a workpiece) in five read-only fields. Every display
// replaces all texts; the bar edits nothing.

#include "Applications/Kelvane/scene/IInfoBar.h"
#include "Shared/Math/CVector3.h"

#include <QDockWidget>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;

namespace kelvane {

class CInfoDlgBar : public QDockWidget, public IInfoBar {
public:
    static constexpr int barId = 2070;

    // The jog mode word decides how a robtarget's orientation is shown.
    explicit CInfoDlgBar(std::function<int()> jogMode, QWidget* parent = nullptr);

    // No value only clears the fields and relabels the orientation for the jog mode.
    void ShowRobtarget(const CLomarRobtarget* value, const std::string& routine) override;
    void ShowEventData(const CLomarEventData* value, const std::string& routine, const std::string& alias) override;
    void ShowSetBrush(const CLomar_SetBrush* instruction, const std::string& routine,
                      const std::string& alias) override;
    // A SetCCStart, ProceedCC or MoveCCPos, with the instruction's name as type.
    void ShowCCPosition(const CLomar_SetCCStart* instruction, const std::string& type) override;
    void ShowWorkpiece(const std::string& path, const kvmath::CVector3& position) override;

    // The fields: type, name, position, orientation, routine; and the orientation's label.
    QLineEdit* TypeField() const { return m_fields[0]; }
    QLineEdit* NameField() const { return m_fields[1]; }
    QLineEdit* PositionField() const { return m_fields[2]; }
    QLineEdit* OrientationField() const { return m_fields[3]; }
    QLineEdit* RoutineField() const { return m_fields[4]; }
    QLabel* OrientationLabel() const { return m_labels[3]; }

private:
    enum Field { type, name, position, orientation, routine, fieldCount };

    void reset(bool routineShown, bool orientationShown, std::initializer_list<Field> cleared);
    void setText(Field field, const std::string& text);
    void showPair(Field field, bool shown);
    void redraw();

    std::function<int()> m_jogMode;
    QLabel* m_labels[fieldCount] = {};
    QLineEdit* m_fields[fieldCount] = {};
};

} // namespace kelvane
