/*
 * Describes one program item or workpiece in five read-only fields of a dock widget. Each Show
 * method starts with reset, which sets the visibility of the routine and orientation pairs and
 * empties the fields it is given. Methods that take a pointer stop there or soon after when it is
 * null; otherwise they format the item's values with the helpers above the class code and write
 * them. The orientation pair serves several purposes, so a method that fills it also sets its
 * label.
 */
#include "Applications/Kelvane/shell/CInfoDlgBar.h"

#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Applications/Kelvane/shell/ScrollingBarForm.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/RotationMath.h"

#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstdarg>
#include <cstdio>

namespace kelvane {

namespace {

// 180 divided by pi.
constexpr double degreesPerRadian = 57.29577951308232;
// External axes at or above this are unused.
constexpr double unusedAxis = 9e8;
constexpr const char* orientationLabels[] = {"Index:", "Tilt:", "Euler ZYX:"};

// The arguments must match the format as with printf; a result longer than 255 characters is cut.
std::string formatted(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Whole numbers as "%.0f" gives them, without the sign of a value that rounds to zero ("-0").
std::string whole(double value)
{
    std::string text = formatted("%.0f", value);
    return text == "-0" ? "0" : text;
}

// Data without a name is taken as written directly in the instruction and shown as "inline".
std::string dataName(const std::string& name)
{
    return name.empty() ? "inline" : name;
}

// Axis 1 at 249.6 gives "y=250". Axis 3 has a meaning only where the caller allows a conveyor:
// ShowSetBrush does, while for ShowEventData it falls through to "unknown axis".
std::string axisPosition(int axis, double value, bool conveyor)
{
    switch (axis) {
    case 0:
        return "x=" + whole(value);
    case 1:
        return "y=" + whole(value);
    case 2:
        return "z=" + whole(value);
    case 3:
        if (conveyor)
            return "conveyor=" + whole(value);
        [[fallthrough]];
    default:
        return "unknown axis";
    }
}

// Brush 3 gives "3", or "3 = [Primer]" when its alias is Primer.
std::string brushText(int brush, const std::string& alias)
{
    return alias.empty() ? formatted("%i", brush) : formatted("%i = [%s]", brush, alias.c_str());
}

// The axis counts from 0. An unused one gives an empty text, so its huge placeholder value does
// not appear in the field.
std::string externalAxisText(const CLomarRobtarget& value, int axis)
{
    const double position = value.GetExtAx().GetAxis(axis)->GetValue();
    return position < unusedAxis ? whole(position) : std::string();
}

std::string eulerText(const CLomarRobtarget& value)
{
    const CLomarPos& trans = value.GetTrans();
    double quaternion[4];
    value.GetRot().GetQuaternion(quaternion);
    kvmath::CTransformationMatrix pose;
    pose.SetRotationQuaternion(quaternion[0], quaternion[1], quaternion[2], quaternion[3]);
    pose.SetTranslationXYZ(trans.GetXValue(), trans.GetYValue(), trans.GetZValue());
    pose.GetQuaternion(quaternion);
    double aboutZ = 0;
    double aboutY = 0;
    double aboutX = 0;
    kvmath::QuaternionToEulerAngles(quaternion, aboutZ, aboutY, aboutX);
    return "x=" + whole(aboutX * degreesPerRadian) + " y=" + whole(aboutY * degreesPerRadian) +
           " z=" + whole(aboutZ * degreesPerRadian);
}

} // namespace

CInfoDlgBar::CInfoDlgBar(std::function<int()> jogMode, QWidget* parent)
    : QDockWidget("Information", parent)
    , m_jogMode(std::move(jogMode))
{
    // QMainWindow identifies a dock widget by its object name when it saves and restores a layout,
    // so the name has to stay the same.
    setObjectName(QString::number(barId));
    auto* form = new QWidget;
    form->setObjectName("152");
    auto* layout = new QVBoxLayout(form);
    // The loop index addresses both the texts and the member arrays, so the texts must stand in
    // the order of the Field values.
    const char* labels[fieldCount] = {"Type:", "Name:", "Position X Y Z:", "Euler Z Y' X'':", "Routine:"};
    for (int field = 0; field < fieldCount; ++field) {
        m_labels[field] = new QLabel(labels[field]);
        m_fields[field] = new QLineEdit;
        m_fields[field]->setReadOnly(true);
        layout->addWidget(m_labels[field]);
        layout->addWidget(m_fields[field]);
    }
    layout->addStretch();
    setWidget(ScrollingBarForm(form));
}

void CInfoDlgBar::setText(Field field, const std::string& text)
{
    m_fields[field]->setText(QString::fromStdString(text));
    // setText leaves the cursor at the end, which would scroll a long text so that its beginning
    // is hidden.
    m_fields[field]->setCursorPosition(0);
}

void CInfoDlgBar::showPair(Field field, bool shown)
{
    m_labels[field]->setVisible(shown);
    m_fields[field]->setVisible(shown);
}

// Labels are not touched, and a field that is not listed keeps its text until the caller sets it.
void CInfoDlgBar::reset(bool routineShown, bool orientationShown, std::initializer_list<Field> cleared)
{
    showPair(routine, routineShown);
    showPair(orientation, orientationShown);
    for (const Field field : cleared)
        setText(field, {});
}

void CInfoDlgBar::redraw()
{
    update();
}

void CInfoDlgBar::ShowRobtarget(const CLomarRobtarget* value, const std::string& routineName)
{
    reset(true, true, {routine, type, name, position, orientation});
    // Without a function to ask, the mode counts as 0.
    const int mode = m_jogMode ? m_jogMode() : 0;
    // The result selects the label and the way the value is made: 0 and 1 are also the external
    // axis numbers to read, and 2 stands for the Euler angles.
    const int shown = mode == CJoggingDlgBar::indexAxisWord ? 0 : mode == CJoggingDlgBar::tiltAxisWord ? 1 : 2;
    // The label is set before the null test, so it follows the jog mode even when there is no
    // target to show.
    m_labels[orientation]->setText(orientationLabels[shown]);
    if (!value)
        return;
    setText(routine, routineName);
    setText(type, "Robtarget");
    setText(name, dataName(value->GetName()));
    setText(orientation, shown < 2 ? externalAxisText(*value, shown) : eulerText(*value));
    const CLomarPos& trans = value->GetTrans();
    setText(position, whole(trans.GetXValue()) + ",  " + whole(trans.GetYValue()) + ", " + whole(trans.GetZValue()));
    redraw();
}

void CInfoDlgBar::ShowEventData(const CLomarEventData* value, const std::string& routineName,
                                const std::string& alias)
{
    reset(true, true, {type, name, position, orientation});
    if (!value)
        return;
    setText(routine, routineName);
    setText(type, "Eventdata");
    m_labels[orientation]->setText("Brush:");
    setText(name, dataName(value->GetName()));
    // Whole millimetre-style rounding applies here too, and false rules out the conveyor as a
    // trigger axis.
    setText(position, axisPosition(value->GetEventAxis().GetInt(), value->GetEventPos().GetValue(), false));
    setText(orientation, brushText(value->GetBrushNo().GetInt(), alias));
    redraw();
}

void CInfoDlgBar::ShowSetBrush(const CLomar_SetBrush* instruction, const std::string& routineName,
                               const std::string& alias)
{
    reset(true, true, {type, name, position, orientation});
    if (!instruction)
        return;
    setText(routine, routineName);
    setText(type, "SetBrush");
    m_labels[orientation]->setText("Brush:");
    setText(name, "inline");
    // Unlike event data, this instruction may be triggered by the conveyor, so axis 3 is named.
    setText(position, axisPosition(instruction->GetTriggerAxis(), instruction->GetTriggerPosition(), true));
    setText(orientation, brushText(instruction->GetBrushNumber(), alias));
    redraw();
}

void CInfoDlgBar::ShowCCPosition(const CLomar_SetCCStart* instruction, const std::string& typeText)
{
    // The routine and orientation pairs are hidden, so their texts need no clearing.
    reset(false, false, {type, name, position});
    if (!instruction)
        return;
    setText(type, typeText);
    // "%G" keeps six significant digits and drops trailing zeros: 1250.50 reads "Conv=1250.5" and
    // 12345.67 reads "Conv=12345.7".
    setText(position, formatted("Conv=%G", instruction->GetDistance()));
    redraw();
}

// Paths of either kind of separator are split at the last one.
void CInfoDlgBar::ShowWorkpiece(const std::string& path, const kvmath::CVector3& where)
{
    // Nothing needs clearing, because all five fields are written below.
    reset(false, true, {});
    m_labels[orientation]->setText("Directory:");
    setText(type, "Workpiece");
    const auto separator = path.find_last_of("\\/");
    // "jobs/door.stl" gives the name "door.stl" and the directory "jobs"; a path without a
    // separator is shown whole, with "." as its directory.
    setText(name, separator == std::string::npos ? path : path.substr(separator + 1));
    setText(position, formatted("%G, %G, %G", where.GetX(), where.GetY(), where.GetZ()));
    setText(orientation, separator == std::string::npos ? "." : path.substr(0, separator));
    setText(routine, "-");
}

} // namespace kelvane
