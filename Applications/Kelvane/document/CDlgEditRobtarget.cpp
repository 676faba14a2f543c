/*
 * Puts one robtarget into text fields and reads it back on OK. exec calls OnInitDialog, which
 * formats m_value into the fields; until OK the edits live only in the widgets. accept checks the
 * position and angle fields before it converts anything into m_value, so Cancel or a refused OK
 * leaves the value as it was.
 */
#include "Applications/Kelvane/document/CDlgEditRobtarget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

using namespace DataDialogFields;

namespace {

constexpr const char* caption = "Edit Robtarget";
constexpr const char* unusedAxisText = "N/A";

} // namespace

CDlgEditRobtarget::CDlgEditRobtarget(QWidget* parent) : QDialog(parent)
{
    setObjectName("184");
    auto* layout = new QVBoxLayout(this);
    auto* poseBox = new QGroupBox;
    auto* pose = new QGridLayout(poseBox);
    pose->addWidget(new QLabel("Translation:"), 0, 0, 1, 3);
    m_translation = AddTriple(*pose, 1, 0, "mm");
    pose->addWidget(new QLabel("Orientation (Euler Z Y' X''):"), 0, 3, 1, 3);
    m_angles = AddTriple(*pose, 1, 3, QString::fromUtf8("\u00b0"));
    layout->addWidget(poseBox);
    auto* axesBox = new QGroupBox("External Axis:");
    auto* axes = new QGridLayout(axesBox);
    // Every axis but the last gets a row here, numbered from 1; the last one goes into the
    // conveyor box below. m_externalAxes still holds them in axis order, so the loops in
    // OnInitDialog and accept run over the whole array.
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount - 1; ++axis) {
        axes->addWidget(new QLabel(QString("%1:").arg(axis + 1)), axis, 0);
        m_externalAxes[axis] = new QLineEdit;
        axes->addWidget(m_externalAxes[axis], axis, 1);
        axes->addWidget(new QLabel("mm"), axis, 2);
    }
    layout->addWidget(axesBox);
    auto* conveyorBox = new QGroupBox("Conveyor:");
    auto* conveyor = new QGridLayout(conveyorBox);
    conveyor->addWidget(new QLabel("Position:"), 0, 0);
    m_externalAxes.back() = new QLineEdit;
    conveyor->addWidget(m_externalAxes.back(), 0, 1);
    conveyor->addWidget(new QLabel("mm"), 0, 2);
    layout->addWidget(conveyorBox);
    AddOkCancel(*this, *layout);
}

void CDlgEditRobtarget::OnInitDialog()
{
    setWindowTitle(QString(caption) + ": " + QString::fromStdString(m_value.GetName()));
    const CLomarPos& trans = m_value.GetTrans();
    ShowPosition(trans.GetXValue(), trans.GetYValue(), trans.GetZValue(), m_translation);
    ShowAngles(m_value.GetRot(), m_angles);
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount; ++axis) {
        const QString text = FormatNumber(m_value.GetExtAx().GetAxis(axis)->GetValue());
        // The comparison is made on formatted text, so a value that prints the same as kUnusedAxis
        // also shows as N/A.
        m_externalAxes[axis]->setText(text == FormatNumber(CLomarExtJoint::kUnusedAxis) ? unusedAxisText : text);
    }
}

int CDlgEditRobtarget::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgEditRobtarget::accept()
{
    std::vector<NamedField> numbers;
    NameTriple(numbers, m_translation, "Translation");
    NameTriple(numbers, m_angles, "Orientation");
    if (!CheckNumbers(numbers))
        return;
    m_value.SetTrans(ReadPosition(m_translation));
    m_value.SetRot(ReadAngles(m_angles));
    // An axis that holds no number ("N/A", nothing) is unused.
    CLomarExtJoint extax = m_value.GetExtAx();
    // These fields were left out of the list given to CheckNumbers, because N/A is a valid entry
    // here and holds no number.
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount; ++axis)
        extax.SetAxis(axis, CLomarNum(ReadNumber(*m_externalAxes[axis]).value_or(CLomarExtJoint::kUnusedAxis)));
    m_value.SetExtAx(extax);
    QDialog::accept();
}

} // namespace kelvane
