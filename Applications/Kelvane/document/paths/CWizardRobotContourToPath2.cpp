/*
 * Collects the width of a contour path and the offset from stroke to stroke, and lets the wizard
 * go on only when the two fit together. The constructor and ReadBack fill the fields, validatePage
 * checks them and moves them to m_values, and Store copies that to the caller. Field text that has
 * not passed validatePage is therefore not seen by Store.
 */
#include "Applications/Kelvane/document/paths/CWizardRobotContourToPath2.h"

#include "Applications/Kelvane/document/paths/PathPageFields.h"
#include "Platform/Ui/PromptService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace kelvane {

namespace {

// Below this length the offset counts as none.
constexpr double kSmallestOffset = 0.5;
constexpr double kUnboundedContourValue = std::numeric_limits<double>::max();

// Shows the message and gives false, which validatePage returns to hold the wizard on this page.
bool refuseContour(const char* message)
{
    platform::PromptService::current().messageBox(message, "Error", MB_OK | MB_ICONERROR);
    return false;
}

} // namespace

CWizardRobotContourToPath2::CWizardRobotContourToPath2(const ContourPathInput& values)
    : m_pathWidth(new QLineEdit(PathPageFields::Show(values.pathWidth), this)),
      m_offset{new QLineEdit(PathPageFields::Show(values.offsetX), this),
               new QLineEdit(PathPageFields::Show(values.offsetY), this),
               new QLineEdit(PathPageFields::Show(values.offsetZ), this)},
      m_startAtTop(new QCheckBox("Start from top of contour", this)),
      m_inlinePoints(new QCheckBox("Create Inline Points", this)), m_values(values)
{
    m_startAtTop->setChecked(values.startAtTop != 0);
    m_inlinePoints->setChecked(values.inlinePoints != 0);
    auto* layout = new QFormLayout(this);
    layout->addRow("Path width:", m_pathWidth);
    layout->addRow(m_startAtTop);
    layout->addRow(m_inlinePoints);
    // Gives a heading row without a field; the cast is needed because a bare nullptr would fit
    // both the widget and the layout overload.
    layout->addRow("Offset per stroke:", static_cast<QWidget*>(nullptr));
    layout->addRow("x:", m_offset[0]);
    layout->addRow("y:", m_offset[1]);
    layout->addRow("z:", m_offset[2]);
}

// Checks the numbers one by one, then the offset's length, then the ratio of width to length.
bool CWizardRobotContourToPath2::validatePage()
{
    double offset[3] = {};
    double width = 0.0;
    if (!PathPageFields::ReadNumber(*m_pathWidth, -kUnboundedContourValue, kUnboundedContourValue, width))
        return false;
    for (int axis = 0; axis < 3; ++axis)
        if (!PathPageFields::ReadNumber(*m_offset[axis], -kUnboundedContourValue, kUnboundedContourValue, offset[axis]))
            return false;
    // The length in space counts, not the single axes: 30, 40, 0 gives 50, and 0.3 on all three
    // axes gives about 0.52, which is just enough.
    const double length = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    // Has to come before the ratio, which divides by this length.
    if (length < kSmallestOffset)
        return refuseContour("Path offset must be a non zero value.");
    // The width must be at least twice the offset: for a length of 50, a width of 100 passes and
    // 99 is refused. A negative width fails here too, as its ratio is below zero.
    if (width / length < 2.0)
        return refuseContour("Path width must be a bigger than the offset from stroke to stroke.");
    // Nothing is written to m_values until every check has passed, so a refusal keeps the earlier
    // set complete.
    m_values.pathWidth = width;
    m_values.offsetX = offset[0];
    m_values.offsetY = offset[1];
    m_values.offsetZ = offset[2];
    m_values.startAtTop = m_startAtTop->isChecked() ? 1 : 0;
    m_values.inlinePoints = m_inlinePoints->isChecked() ? 1 : 0;
    return true;
}

// Copies only this page's members and leaves the rest of the caller's struct as it was.
void CWizardRobotContourToPath2::Store(ContourPathInput& values) const
{
    values.pathWidth = m_values.pathWidth;
    values.offsetX = m_values.offsetX;
    values.offsetY = m_values.offsetY;
    values.offsetZ = m_values.offsetZ;
    values.startAtTop = m_values.startAtTop;
    values.inlinePoints = m_values.inlinePoints;
}

// Changes the controls only; the values still have to go through validatePage.
void CWizardRobotContourToPath2::ReadBack(const std::string& comment)
{
    // The number now in the field is handed over as the default for its key.
    auto readInto = [&comment](QLineEdit* field, const char* key) {
        field->setText(PathPageFields::Show(
            PathPageFields::ReadDoubleBetweenMarkers(comment, key, "]", PathPageFields::NumberOr(*field, 0.0))));
    };
    readInto(m_pathWidth, " PathWidth [");
    readInto(m_offset[0], " OffsetX [");
    readInto(m_offset[1], " OffsetY [");
    readInto(m_offset[2], " OffsetZ [");
    m_startAtTop->setChecked(PathPageFields::ReadIntBetweenMarkers(comment, " StartAtTop [", "]",
                                                                   m_startAtTop->isChecked() ? 1 : 0) != 0);
}

} // namespace kelvane
