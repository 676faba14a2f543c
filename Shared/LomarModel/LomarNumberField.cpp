/*
 * Fills a numeric field from line text or from a number, refreshing its text and number flag
 * together either way.
 */
#include "Shared/LomarModel/LomarNumberField.h"

#include "Shared/ProgramText/ProgramNumber.h"

namespace kelvane {

void LomarNumberField::Read(const std::string& text)
{
    m_text = text;
    double value = 0.0;
    m_isNumber = kvtext::ProgramNumber::IsNumber(text) && kvtext::ProgramNumber::Read(text, value) > 0;
    if (m_isNumber)
        m_value = value;
}

void LomarNumberField::Set(double value)
{
    // Kept at full precision, though the %G text may carry fewer digits.
    m_value = value;
    m_isNumber = true;
    m_text = kvtext::ProgramNumber::Format(value, true);
}

} // namespace kelvane
