/*
 * Edits a tool frame, a hold flag and a load held in m_value. exec fills the widgets through
 * OnInitDialog, and from then on the widgets are the working copy: OffsetInTool reads and rewrites
 * the translation fields without touching m_value. accept checks the fields listed by numberFields
 * and then writes frame, flag and load back, so Cancel also drops any offset applied.
 */
#include "Applications/Kelvane/document/CDlgEditToolData.h"

#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Shared/Math/RotationMath.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kelvane {

using namespace DataDialogFields;

namespace {

constexpr const char* toolDataCaption = "Edit Tooldata";
constexpr double toolRadiansPerDegree = 0.017453292519943295;

} // namespace

CDlgEditToolData::CDlgEditToolData(QWidget* parent) : QDialog(parent)
{
    setObjectName("186");
    auto* layout = new QVBoxLayout(this);
    auto* frameBox = new QGroupBox;
    auto* frame = new QGridLayout(frameBox);
    frame->addWidget(new QLabel("Translation:"), 0, 0, 1, 3);
    m_translation = AddTriple(*frame, 1, 0, "mm");
    frame->addWidget(new QLabel("Orientation (Euler Z Y' X''):"), 0, 3, 1, 3);
    m_angles = AddTriple(*frame, 1, 3, QString::fromUtf8("\u00b0"));
    m_offsetInTool = new QPushButton("&Offset in tool...");
    connect(m_offsetInTool, &QPushButton::clicked, this, &CDlgEditToolData::OnOffsetInTool);
    frame->addWidget(m_offsetInTool, 4, 0, 1, 3);
    layout->addWidget(frameBox);
    m_robHold = new QCheckBox("Robot is holding the tool");
    layout->addWidget(m_robHold);
    auto* loadBox = new QGroupBox;
    auto* load = new QGridLayout(loadBox);
    load->addWidget(new QLabel("Tool weight (kg):"), 0, 0, 1, 2);
    m_mass = new QLineEdit;
    load->addWidget(m_mass, 0, 2);
    load->addWidget(new QLabel("Centre of gravity:"), 1, 0, 1, 3);
    m_cog = AddTriple(*load, 2, 0, "mm");
    load->addWidget(new QLabel(QString::fromUtf8("Inertia (kg m\u00b2):")), 1, 3, 1, 3);
    // Indexing the literal picks the letter, so axis 1 gives the label iy:. The rows start at 2,
    // level with the centre of gravity fields.
    for (int axis = 0; axis < 3; ++axis) {
        load->addWidget(new QLabel(QString("i%1:").arg("xyz"[axis])), 2 + axis, 3);
        m_inertia[axis] = new QLineEdit;
        load->addWidget(m_inertia[axis], 2 + axis, 4);
    }
    layout->addWidget(loadBox);
    AddOkCancel(*this, *layout);
}

void CDlgEditToolData::OnInitDialog()
{
    setWindowTitle(QString(toolDataCaption) + ": " + QString::fromStdString(m_value.GetName()));
    const CLomarPose& tframe = m_value.GetTFrame();
    const CLomarPos& trans = tframe.GetTrans();
    ShowPosition(trans.GetXValue(), trans.GetYValue(), trans.GetZValue(), m_translation);
    ShowAngles(tframe.GetRot(), m_angles);
    m_robHold->setChecked(m_value.GetRobHold().GetValue());
    const CLomarLoadData& tload = m_value.GetTLoad();
    m_mass->setText(FormatNumber(tload.GetMass().GetValue()));
    const CLomarPos& cog = tload.GetCog();
    ShowPosition(cog.GetXValue(), cog.GetYValue(), cog.GetZValue(), m_cog);
    // ShowPosition serves here only as a way to put three numbers into a triple; accept reads them
    // back in the same manner with ReadPosition.
    ShowPosition(tload.GetIx().GetValue(), tload.GetIy().GetValue(), tload.GetIz().GetValue(), m_inertia);
}

int CDlgEditToolData::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// Lists the fields that must hold a number before accept may convert them. A new numeric field
// belongs here too, because accept dereferences ReadNumber without testing it.
std::vector<NamedField> CDlgEditToolData::numberFields() const
{
    std::vector<NamedField> numbers;
    NameTriple(numbers, m_translation, "Translation");
    NameTriple(numbers, m_angles, "Orientation");
    numbers.push_back({m_mass, "Tool weight (kg)"});
    NameTriple(numbers, m_cog, "Centre of gravity");
    NameTriple(numbers, m_inertia, "Inertia i");
    return numbers;
}

// The load's axes of moment are not edited here: they go back to the default.
void CDlgEditToolData::accept()
{
    if (!CheckNumbers(numberFields()))
        return;
    m_value.SetTFrame(ReadPose(m_translation, m_angles));
    m_value.SetRobHold(CLomarBool(m_robHold->isChecked()));
    const CLomarPos inertia = ReadPosition(m_inertia);
    CLomarLoadData tload;
    tload.SetComponents(CLomarNum(*ReadNumber(*m_mass)), ReadPosition(m_cog), CLomarLoadData().GetAom(),
                        inertia.GetX(), inertia.GetY(), inertia.GetZ());
    m_value.SetTLoad(tload);
    QDialog::accept();
}

void CDlgEditToolData::OnOffsetInTool()
{
    CDlgOffsetXYZ offset(this);
    if (offset.exec() != QDialog::Accepted)
        return;
    // Reads a leading number: "12 mm" gives 12. Text that does not start with a number, or an
    // empty one, gives 0, which means no shift along that axis.
    const auto number = [](const std::string& text) {
        double value = 0;
        return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0.0;
    };
    OffsetInTool(number(offset.m_strX), number(offset.m_strY), number(offset.m_strZ));
}

void CDlgEditToolData::OffsetInTool(double x, double y, double z)
{
    // Only the six frame fields are checked, so an unfinished load entry does not block the
    // offset.
    std::vector<NamedField> frame;
    NameTriple(frame, m_translation, "Translation");
    NameTriple(frame, m_angles, "Orientation");
    if (!CheckNumbers(frame))
        return;
    double rotation[9];
    // The angle fields hold degrees and are passed last to first, converted to radians. The
    // dereferences rely on CheckNumbers having passed.
    kvmath::EulerAnglesToRotationMatrix(rotation, *ReadNumber(*m_angles[2]) * toolRadiansPerDegree,
                                        *ReadNumber(*m_angles[1]) * toolRadiansPerDegree,
                                        *ReadNumber(*m_angles[0]) * toolRadiansPerDegree);
    const double offset[3] = {x, y, z};
    // The matrix is stored row by row. With translation 100, 0, 50, offset 10, 0, 0 and rows (0,
    // -1, 0), (1, 0, 0), (0, 0, 1), the fields become 100, 10, 50. Each pass reads only the
    // translation field it then writes, so updating inside the loop does not disturb later rows.
    for (int row = 0; row < 3; ++row) {
        const double moved = *ReadNumber(*m_translation[row]) + rotation[3 * row] * offset[0] +
                             rotation[3 * row + 1] * offset[1] + rotation[3 * row + 2] * offset[2];
        m_translation[row]->setText(FormatNumber(moved));
    }
}

} // namespace kelvane
