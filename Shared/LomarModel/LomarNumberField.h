#pragma once
// A numeric field of an instruction as the line writes it: the number the model works with and the
// text it came from. A text that is not a number (a variable, an expression) keeps the number as it
// was and is written back as it stands until the number is set.

#include <string>
#include <utility>

namespace kelvane {

class LomarNumberField {
public:
    LomarNumberField(double value, std::string text) : m_value(value), m_text(std::move(text)) {}

    void Read(const std::string& text);
    // The number is written with "%G".
    void Set(double value);
    double Value() const { return m_value; }
    const std::string& Text() const { return m_text; }
    // Whether the text is a number (else the number is the one before it was read).
    bool IsNumber() const { return m_isNumber; }
    // Zero only when the text is a number that is zero.
    bool IsZero() const { return m_isNumber && m_value == 0.0; }

private:
    double m_value;
    std::string m_text;
    bool m_isNumber = true;
};

} // namespace kelvane
