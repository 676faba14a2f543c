/*
 * Shows two frames, two flags and a unit name from m_value and writes them back on OK. AddFrame
 * builds the same group of fields for each frame, and the constructor keeps the returned pointers
 * in separate members, which ShowFrame fills and ReadPose reads. accept makes both of its checks,
 * numbers first and then the quote, before the first setter, so a refused OK leaves m_value
 * unchanged.
 */
#include "Applications/Kelvane/document/CDlgEditWorkobject.h"

#include "Platform/Ui/PromptService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

using namespace DataDialogFields;

namespace {

constexpr const char* workobjectCaption = "Edit Workobject";
constexpr int shownDecimals = 3;

// Plain pointers to the fields of one frame; the dialog owns the widgets once they sit in its
// layout.
struct FrameFields {
    Triple translation;
    Triple angles;
};

// Row 0 carries the two headings, each spanning three columns, and the triples start below them at
// columns 0 and 3. The braced list is evaluated left to right, so the translation fields are
// created before the angles.
FrameFields AddFrame(QVBoxLayout& layout, const QString& title)
{
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Translation:"), 0, 0, 1, 3);
    grid->addWidget(new QLabel("Orientation (Euler Z Y' X''):"), 0, 3, 1, 3);
    layout.addWidget(box);
    return {AddTriple(*grid, 1, 0, "mm"), AddTriple(*grid, 1, 3, QString::fromUtf8("\u00b0"))};
}

// Only the translation is rounded here; the rotation goes to ShowAngles as it is. 12.34567 is
// shown as 12.346, and since accept reads the fields, OK stores 12.346 even if the user typed
// nothing.
void ShowFrame(const CLomarPose& pose, const Triple& translation, const Triple& angles)
{
    const CLomarPos& trans = pose.GetTrans();
    ShowPosition(RoundToDecimals(trans.GetXValue(), shownDecimals), RoundToDecimals(trans.GetYValue(), shownDecimals),
                 RoundToDecimals(trans.GetZValue(), shownDecimals), translation);
    ShowAngles(pose.GetRot(), angles);
}

} // namespace

CDlgEditWorkobject::CDlgEditWorkobject(QWidget* parent) : QDialog(parent)
{
    setObjectName("188");
    auto* layout = new QVBoxLayout(this);
    const FrameFields user = AddFrame(*layout, "User Frame:");
    m_userTranslation = user.translation;
    m_userAngles = user.angles;
    const FrameFields object = AddFrame(*layout, "Object Frame:");
    m_objectTranslation = object.translation;
    m_objectAngles = object.angles;
    m_robHold = new QCheckBox("Robot is holding the workobject");
    layout->addWidget(m_robHold);
    m_fixedUserFrame = new QCheckBox("Fixed user coordinate system");
    layout->addWidget(m_fixedUserFrame);
    auto* unit = new QGridLayout;
    unit->addWidget(new QLabel("User frame mechanical unit:"), 0, 0);
    // The quotes are only labels around the field, so the text that accept reads is the bare name.
    unit->addWidget(new QLabel("\""), 0, 1);
    m_mechanicalUnit = new QLineEdit;
    unit->addWidget(m_mechanicalUnit, 0, 2);
    unit->addWidget(new QLabel("\""), 0, 3);
    layout->addLayout(unit);
    AddOkCancel(*this, *layout);
}

void CDlgEditWorkobject::OnInitDialog()
{
    setWindowTitle(QString(workobjectCaption) + ": " + QString::fromStdString(m_value.GetName()));
    ShowFrame(m_value.GetUFrame(), m_userTranslation, m_userAngles);
    ShowFrame(m_value.GetOFrame(), m_objectTranslation, m_objectAngles);
    m_robHold->setChecked(m_value.GetRobHold().GetValue());
    m_fixedUserFrame->setChecked(m_value.GetUfProg().GetValue());
    m_mechanicalUnit->setText(QString::fromStdString(m_value.GetUfMec().GetValue()));
}

int CDlgEditWorkobject::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgEditWorkobject::accept()
{
    std::vector<NamedField> numbers;
    NameTriple(numbers, m_userTranslation, "User Frame translation");
    NameTriple(numbers, m_userAngles, "User Frame orientation");
    NameTriple(numbers, m_objectTranslation, "Object Frame translation");
    NameTriple(numbers, m_objectAngles, "Object Frame orientation");
    if (!CheckNumbers(numbers))
        return;
    // The language's strings have no escape: a quote would end the unit's name inside the line.
    if (m_mechanicalUnit->text().contains('"')) {
        platform::PromptService::current().messageBox("\"User frame mechanical unit\" cannot hold a quote.",
                                                      windowTitle().toStdString(), MB_OK | MB_ICONEXCLAMATION);
        // Focus goes to the unit field so that the user can correct it; returning before
        // QDialog::accept keeps the dialog open.
        m_mechanicalUnit->setFocus();
        return;
    }
    m_value.SetUFrame(ReadPose(m_userTranslation, m_userAngles));
    m_value.SetOFrame(ReadPose(m_objectTranslation, m_objectAngles));
    m_value.SetUfProg(CLomarBool(m_fixedUserFrame->isChecked()));
    m_value.SetRobHold(CLomarBool(m_robHold->isChecked()));
    m_value.SetUfMec(CLomarString(m_mechanicalUnit->text().toStdString()));
    QDialog::accept();
}

} // namespace kelvane
