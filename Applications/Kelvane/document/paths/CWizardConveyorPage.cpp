/*
 * Holds the conveyor values of a pattern path in two stages: text in the fields and checked
 * numbers in m_values. The constructor fills both, ReadBack, SetConveyorRun and OnFromPoints
 * change the field text only, and validatePage moves the text into m_values once all checks pass.
 * Store copies from m_values, so it hands out what the last successful validatePage left there,
 * not what the fields show at the moment. The kind decides which extra fields exist; the pointers
 * of the others stay null, and code that reads or fills them has to allow for that.
 */
#include "Applications/Kelvane/document/paths/CWizardConveyorPage.h"

#include "Applications/Kelvane/document/paths/PathPageFields.h"
#include "Platform/Ui/PromptService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace kelvane {

namespace {

// The longest run the conveyor program can follow, as its message has always said.
constexpr double kLongestRun = 5000.0;
constexpr double kShortestSwing = 50.0;
constexpr double kLongestSwing = 10000.0;
// Stands for "no limit" where a field only has to hold a number. The lower bound is written as its
// negative, because numeric_limits<double>::min() is the smallest positive normal value, not the
// most negative one.
constexpr double kUnbounded = std::numeric_limits<double>::max();

// The result is false in every case, so that a check can show its message and leave validatePage
// in one return statement.
bool refuse(const char* message)
{
    platform::PromptService::current().messageBox(message, "Error", MB_OK | MB_ICONWARNING);
    return false;
}

} // namespace

// A fixed conveyor gets 0 in both position fields and makes them read-only. No separate flag is
// kept: ReadBack and SetConveyorRun ask the start field whether it is read-only.
CWizardConveyorPage::CWizardConveyorPage(Kind kind, const PatternPathInput& values, bool fixedConveyor,
                                         FromPointsQuery fromPoints)
    : m_kind(kind), m_values(values), m_fromPoints(std::move(fromPoints)),
      m_start(new QLineEdit(PathPageFields::Show(fixedConveyor ? 0.0 : values.start), this)),
      m_end(new QLineEdit(PathPageFields::Show(fixedConveyor ? 0.0 : values.end), this)),
      m_startAtTop(new QCheckBox(kind == Kind::Contour ? "Start from top of contour" : "Start Oscillation to left", this)),
      m_canStop(new QCheckBox("Machine can stop within the contour", this)),
      m_inlinePoints(new QCheckBox("Create Inline Points", this))
{
    m_start->setReadOnly(fixedConveyor);
    m_end->setReadOnly(fixedConveyor);
    m_startAtTop->setChecked(values.startAtTop != 0);
    m_canStop->setChecked(values.canStop != 0);
    m_inlinePoints->setChecked(values.inlinePoints != 0);
    auto* layout = new QFormLayout(this);
    layout->addRow("Start position:", m_start);
    layout->addRow("End position:", m_end);
    if (kind == Kind::Contour) {
        m_offsetY = new QLineEdit(PathPageFields::Show(values.offsetY), this);
        m_offsetZ = new QLineEdit(PathPageFields::Show(values.offsetZ), this);
        layout->addRow("Y:", m_offsetY);
        layout->addRow("Z:", m_offsetZ);
        auto* fromPointsButton = new QPushButton("From Points...", this);
        connect(fromPointsButton, &QPushButton::clicked, this, [this] { OnFromPoints(); });
        layout->addRow(fromPointsButton);
    } else {
        m_oszillation = new QLineEdit(PathPageFields::Show(values.oszillationLength), this);
        layout->addRow("Oscillation length:", m_oszillation);
    }
    layout->addRow(m_startAtTop);
    layout->addRow(m_canStop);
    layout->addRow(m_inlinePoints);
}

// Works on a copy of m_values, so a refusal halfway through leaves the earlier values whole.
bool CWizardConveyorPage::validatePage()
{
    PatternPathInput values = m_values;
    if (!PathPageFields::ReadNumber(*m_start, -kUnbounded, kUnbounded, values.start) ||
        !PathPageFields::ReadNumber(*m_end, -kUnbounded, kUnbounded, values.end))
        return false;
    // Testing the Y field is enough for both, since the constructor creates the Y and Z fields
    // together.
    if (m_offsetY != nullptr && (!PathPageFields::ReadNumber(*m_offsetY, -kUnbounded, kUnbounded, values.offsetY) ||
                                 !PathPageFields::ReadNumber(*m_offsetZ, -kUnbounded, kUnbounded, values.offsetZ)))
        return false;
    if (m_oszillation != nullptr &&
        !PathPageFields::ReadNumber(*m_oszillation, kShortestSwing, kLongestSwing, values.oszillationLength))
        return false;
    // Equal positions pass, as does a run of exactly the limit: -1000 to 4000 is 5000 and goes
    // through, -1000 to 4001 is refused.
    if (values.start > values.end)
        return refuse("Conveyor endposition bigger than startposition.");
    if (values.end - values.start > kLongestRun)
        return refuse("Conveyor distance too big (must not exeed 5000mm).");
    values.startAtTop = m_startAtTop->isChecked() ? 1 : 0;
    values.canStop = m_canStop->isChecked() ? 1 : 0;
    values.inlinePoints = m_inlinePoints->isChecked() ? 1 : 0;
    m_values = values;
    return true;
}

// Assigns member by member instead of copying the whole struct, so that anything else the caller
// keeps in it survives.
void CWizardConveyorPage::Store(PatternPathInput& values) const
{
    values.start = m_values.start;
    values.end = m_values.end;
    values.offsetY = m_values.offsetY;
    values.offsetZ = m_values.offsetZ;
    values.oszillationLength = m_values.oszillationLength;
    values.startAtTop = m_values.startAtTop;
    values.canStop = m_values.canStop;
    values.inlinePoints = m_values.inlinePoints;
}

// Fills the fields from a parameter comment. The numbers reach Store only after validatePage has
// run again.
void CWizardConveyorPage::ReadBack(const std::string& comment)
{
    // Skips a null field, which lets the calls below name the offset and oscillation fields for
    // both kinds. The field's present number is handed over as the default.
    auto readInto = [&comment](QLineEdit* field, const char* key) {
        if (field != nullptr)
            field->setText(PathPageFields::Show(
                PathPageFields::ReadDoubleBetweenMarkers(comment, key, "]", PathPageFields::NumberOr(*field, 0.0))));
    };
    auto readFlag = [&comment](QCheckBox* box, const char* key) {
        box->setChecked(PathPageFields::ReadIntBetweenMarkers(comment, key, "]", box->isChecked() ? 1 : 0) != 0);
    };
    // The two kinds name the same values differently in the comment. The leading space belongs to
    // the key: without it "Start [" would also match inside "ConvStart [".
    const bool contour = m_kind == Kind::Contour;
    if (!m_start->isReadOnly()) {
        readInto(m_start, contour ? " Start [" : " ConvStart [");
        readInto(m_end, contour ? " End [" : " ConvEnd [");
    }
    readInto(m_offsetY, " OffsetY [");
    readInto(m_offsetZ, " OffsetZ [");
    readInto(m_oszillation, " OszillationLength [");
    readFlag(m_startAtTop, contour ? " StartAtTop [" : " StartToLeft [");
    readFlag(m_canStop, contour ? " CanStopInContour [" : " CanStopInEnvelope [");
}

// Does nothing for a fixed conveyor, whose positions have to stay 0.
void CWizardConveyorPage::SetConveyorRun(double start, double end)
{
    if (m_start->isReadOnly())
        return;
    m_start->setText(PathPageFields::Show(start));
    m_end->setText(PathPageFields::Show(end));
}

void CWizardConveyorPage::OnFromPoints()
{
    // An empty query function counts like a query without an answer; in both cases the fields keep
    // their text.
    const std::optional<ConveyorRunFromPoints> chosen = m_fromPoints ? m_fromPoints() : std::nullopt;
    if (!chosen || m_offsetY == nullptr)
        return;
    m_start->setText(PathPageFields::Show(chosen->start));
    m_end->setText(PathPageFields::Show(chosen->end));
    // Rounds to the nearest whole number with halves going up: 12.5 becomes 13 and -12.5 becomes
    // -12, where std::round would give -13. Start and end are taken over unrounded.
    m_offsetY->setText(PathPageFields::Show(std::floor(chosen->offsetY + 0.5)));
    m_offsetZ->setText(PathPageFields::Show(std::floor(chosen->offsetZ + 0.5)));
}

} // namespace kelvane
