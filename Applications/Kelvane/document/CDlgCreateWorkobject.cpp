/*
 * Collects points in robot coordinates and their counterparts in work-object coordinates, and
 * turns them into a frame. Fields are typed in or filled from a robtarget of the program, and they
 * hold the values as text until OK. Then accept() parses them and hands them to
 * WorkobjectFrameFit, and the dialog closes only if a frame results. Ask() wraps the whole course
 * for callers that just want the frame.
 */
#include "Applications/Kelvane/document/CDlgCreateWorkobject.h"

#include "Applications/Kelvane/document/CDlgSelect.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kelvane {

namespace {

constexpr int robtargetType = 0x10;
// The order matches the first index of m_fields: 0 to 3 are the P points, 4 to 7 the Q points.
constexpr const char* pointNames[] = {"P1", "P2", "P3", "P4", "Q1", "Q2", "Q3", "Q4"};

// %G keeps six significant digits, so 1234.5678 becomes 1234.57. Large values turn to exponent
// form, which pointOf() can read back.
QString numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%G", value);
    return text;
}

} // namespace

CDlgCreateWorkobject::CDlgCreateWorkobject(const CLomar_Program* program, QWidget* parent)
    : QDialog(parent)
    , m_pProgram(program)
{
    setObjectName("282");
    setWindowTitle("Create Workobject");
    auto* layout = new QVBoxLayout(this);
    for (const char* title : {"Robot Co-ordinate System:", "Workobject (Target) Co-ordinate System:"}) {
        auto* group = new QGroupBox(title);
        auto* grid = new QGridLayout(group);
        // Each pass ends by adding one group to the layout, so count() is 0 and then 1, and the
        // points start at 0 and then 4. Adding another item to the layout before or within this
        // loop would shift the indices.
        const int first = layout->count() * 4;
        for (int point = first; point < first + 4; ++point) {
            const int row = point - first;
            grid->addWidget(new QLabel(pointNames[point]), row, 0);
            for (int axis = 0; axis < 3; ++axis) {
                m_fields[point][axis] = new QLineEdit;
                // Each axis takes three columns for label, field and unit: X has 1 to 3, Y 4 to 6
                // and Z 7 to 9, which leaves column 10 for the button.
                grid->addWidget(new QLabel(QString("XYZ"[axis]) + ":"), row, 1 + axis * 3);
                grid->addWidget(m_fields[point][axis], row, 2 + axis * 3);
                grid->addWidget(new QLabel("mm"), row, 3 + axis * 3);
            }
            auto* fromPoint = new QPushButton("From Point...");
            // The point is captured by value, because the loop variable is gone by the time the
            // button is clicked.
            connect(fromPoint, &QPushButton::clicked, this, [this, point] { OnFromPoint(point); });
            grid->addWidget(fromPoint, row, 10);
        }
        layout->addWidget(group);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCreateWorkobject::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgCreateWorkobject::reject);
    layout->addWidget(buttons);
}

// Without a program the loop does not start and the list is empty.
std::vector<std::string> CDlgCreateWorkobject::RobtargetNames() const
{
    std::vector<std::string> names;
    for (int index = 0; m_pProgram && index < m_pProgram->GetModuleCount(); ++index) {
        const CLomar_Module* module = m_pProgram->GetModuleAt(index);
        for (int n = 0; n < module->CountDataOfType("robtarget"); ++n)
            names.push_back(module->GetDataOfTypeAt("robtarget", n)->GetName());
    }
    return names;
}

void CDlgCreateWorkobject::OnFromPoint(int point)
{
    const std::vector<std::string> names = RobtargetNames();
    if (names.empty())
        return;
    CDlgSelect select(names, this);
    if (select.exec() != QDialog::Accepted)
        return;
    // The dialog returns only a name, so the data is looked up again by it. A name that leads to
    // no robtarget leaves the fields unchanged.
    const auto* declaration = dynamic_cast<const CLomar_Robtarget*>(m_pProgram->FindData(select.m_strSelected));
    if (declaration == nullptr || declaration->GetType() != robtargetType)
        return;
    // Only the position is taken over; the rest of the robtarget's value plays no part.
    const CLomarPos& trans = declaration->GetValue().GetTrans();
    m_fields[point][0]->setText(numberText(trans.GetXValue()));
    m_fields[point][1]->setText(numberText(trans.GetYValue()));
    m_fields[point][2]->setText(numberText(trans.GetZValue()));
}

// An empty or unreadable field counts as 0. Text after a number is ignored, so "12mm" reads as 12.
WorkobjectPoint CDlgCreateWorkobject::pointOf(int point) const
{
    WorkobjectPoint values{};
    for (int axis = 0; axis < 3; ++axis)
        if (std::sscanf(m_fields[point][axis]->text().toStdString().c_str(), "%lf", &values[axis]) != 1)
            values[axis] = 0;
    return values;
}

void CDlgCreateWorkobject::accept()
{
    // The points pair up by place: P1 with Q1 (0 and 4), P2 with Q2 (1 and 5), P3 with Q3 (2 and
    // 6).
    const auto frame = WorkobjectFrameFit::FromPoints({pointOf(0), pointOf(1), pointOf(2)},
                                                      {pointOf(4), pointOf(5), pointOf(6)});
    // Without a frame the dialog stays open and m_frame keeps its earlier value.
    if (!frame)
        return;
    m_frame = *frame;
    QDialog::accept();
}

// Cancelling gives nullopt. The frame is returned by value, since the dialog that holds it ends
// with this call.
std::optional<WorkobjectFrame> CDlgCreateWorkobject::Ask(const CLomar_Program& program, QWidget* parent)
{
    CDlgCreateWorkobject dialog(&program, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_frame;
}

} // namespace kelvane
