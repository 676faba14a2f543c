#pragma once

#include "Shared/LomarModel/CLomarDataType.h"

namespace kelvane {

class CLomarString : public CLomarDataType {
public:
    CLomarString();
    explicit CLomarString(const std::string& value);

    // Quoted as stored; the language has no escape for a quote inside a string.
    std::string Format() const override;
    // The text between the opening quote and the next quote on the same line.
    bool Parse(const CLomarText& text, int& line, int& column) override;

    const std::string& GetValue() const { return m_value; }
    bool SetValue(const std::string& value);

private:
    std::string m_value;
};

} // namespace kelvane
