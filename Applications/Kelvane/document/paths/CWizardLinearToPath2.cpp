/*
 * Lets the user switch splitting on and give the piece size, which can be typed only while the box
 * is ticked. Store reads the box directly but takes the size from m_size, which changes only when
 * validatePage accepts the field.
 */
#include "Applications/Kelvane/document/paths/CWizardLinearToPath2.h"

#include "Applications/Kelvane/document/paths/PathPageFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kelvane {

namespace {

constexpr double kSmallestSplit = 50.0;
constexpr double kLargestSplit = 10000.0;

} // namespace

CWizardLinearToPath2::CWizardLinearToPath2(const LinearPathInput& values)
    : m_splitUp(new QCheckBox("Split up movements", this)),
      m_splitUpSize(new QLineEdit(PathPageFields::Show(values.splitUpSize), this)), m_size(values.splitUpSize)
{
    m_splitUp->setChecked(values.splitUp != 0);
    auto* layout = new QFormLayout(this);
    layout->addRow(m_splitUp);
    layout->addRow("Split size:", m_splitUpSize);
    connect(m_splitUp, &QCheckBox::toggled, this, [this] { showSplitState(); });
    // The box was set before the connection was made, so the field's first state has to be set by
    // hand.
    showSplitState();
}

void CWizardLinearToPath2::showSplitState()
{
    m_splitUpSize->setReadOnly(!m_splitUp->isChecked());
}

// The size must lie between 50 and 10000 even when splitting is off, because the field is read in
// either case.
bool CWizardLinearToPath2::validatePage()
{
    double size = 0.0;
    if (!PathPageFields::ReadNumber(*m_splitUpSize, kSmallestSplit, kLargestSplit, size))
        return false;
    // The size is kept in single precision, as the page always held it.
    m_size = static_cast<float>(size);
    return true;
}

void CWizardLinearToPath2::Store(LinearPathInput& values) const
{
    values.splitUp = m_splitUp->isChecked() ? 1 : 0;
    values.splitUpSize = m_size;
}

// A new size changes the field only and reaches m_size through validatePage.
void CWizardLinearToPath2::ReadBack(const std::string& comment)
{
    m_splitUp->setChecked(
        PathPageFields::ReadIntBetweenMarkers(comment, " SplitUp [", "]", m_splitUp->isChecked() ? 1 : 0) != 0);
    m_splitUpSize->setText(PathPageFields::Show(PathPageFields::ReadDoubleBetweenMarkers(
        comment, " SplitUpSize [", "]", PathPageFields::NumberOr(*m_splitUpSize, m_size))));
    showSplitState();
}

} // namespace kelvane
