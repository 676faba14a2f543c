/*
 * Keeps the text as read beside its number, so text that is not a number is kept as well.
 */
#include "Applications/Kelvane/model/LomarNumberField.h"

#include "Platform/Text/NumberText.h"

namespace kelvane {

void LomarNumberField::Read(const std::string& text)
{
    m_text = text;
    m_isNumber = platform::NumberText::parseDouble(text, m_value);
}

void LomarNumberField::Set(double value)
{
    m_value = value;
    m_isNumber = true;
    m_text = platform::NumberText::format("%G", value);
}

} // namespace kelvane
