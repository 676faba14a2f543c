/*
 * Keeps the number as displayed text and converts it between the units of one family on request. A
 * put converts the value into the current unit and formats it with "%G"; a get parses that text
 * again, so it returns what is displayed, at most six significant digits of what was put. Typing
 * replaces the text, while choosing a unit changes only how the text is read.
 */
#include "Components/Controls/QorControls/UnitEditField.h"

#include "Components/Controls/QorControls/CUnitEditWnd.h"
#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>

namespace qorcontrols {

namespace {

// The white space a "%lf" conversion skips before its number, in the C locale.
bool IsLeadingSpace(QChar character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

} // namespace

UnitEditField::~UnitEditField()
{
    // The window's handlers capture this, so a window that outlives the field must be detached.
    // The QPointer is already null if the window went first.
    if (m_wnd)
        m_wnd->Detach();
}

HRESULT UnitEditField::GetUnit(LONG* pVal) const
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_nUnit;
    return S_OK;
}

HRESULT UnitEditField::PutUnit(LONG unit)
{
    if (!UnitFamily::IsUnit(unit))
        return E_INVALIDARG;
    m_nUnit = static_cast<int>(unit);
    // The text is not converted: "1000" in mm/sec becomes 1000 m/min.
    if (m_wnd)
        m_wnd->SelectUnitName(QString::fromStdString(m_family.Name(m_nUnit)));
    return S_OK;
}

HRESULT UnitEditField::GetValue(LONG unit, double* pVal) const
{
    if (!pVal)
        return E_POINTER;
    if (!UnitFamily::IsUnit(unit))
        return E_INVALIDARG;
    *pVal = m_family.Convert(FieldNumber(), m_nUnit, static_cast<int>(unit));
    return S_OK;
}

HRESULT UnitEditField::PutValue(LONG unit, double value)
{
    if (!UnitFamily::IsUnit(unit))
        return E_INVALIDARG;
    // With the field in mm, 1 in gives 1 * 0.0254 / 0.001 = 25.4.
    const double shown = m_family.Convert(value, static_cast<int>(unit), m_nUnit);
    ShowText(QString::fromStdString(platform::NumberText::format("%G", shown)));
    return S_OK;
}

QWidget* UnitEditField::Widget(QWidget* parent)
{
    if (m_wnd)
        return m_wnd;
    m_wnd = new CUnitEditWnd(parent, m_family.SortedNames());
    m_wnd->SelectUnitName(QString::fromStdString(m_family.Name(m_nUnit)));
    m_wnd->SetText(m_strText);
    // Set last, so that filling the new window does not call back into the field.
    m_wnd->SetHandlers({.textChanged = [this](const QString& text) { m_strText = text; },
                        .unitChosen = [this](const QString& unitName) { ChooseUnitNamed(unitName); }});
    return m_wnd;
}

// Decimal only, as program text writes numbers: "inf", "nan" and "0x10" lead with no number (or with 0).
double UnitEditField::FieldNumber() const
{
    const auto start = std::find_if_not(m_strText.begin(), m_strText.end(), IsLeadingSpace);
    const std::string text = QStringView(start, m_strText.end()).toUtf8().toStdString();
    double number = 0.0;
    // Without a leading number the result stays 0.
    kvtext::ProgramNumber::Read(text, number);
    return number;
}

void UnitEditField::ShowText(const QString& text)
{
    m_strText = text;
    if (m_wnd)
        m_wnd->SetText(text);
}

// The number shown stays: from now on it is read in the chosen unit.
void UnitEditField::ChooseUnitNamed(const QString& unitName)
{
    const int unit = m_family.UnitNamed(unitName.toStdString());
    // An unknown name gives -1 and keeps the current unit.
    if (unit >= 0)
        m_nUnit = unit;
}

} // namespace qorcontrols
