#pragma once

#include "Shared/LomarModel/CLomarDataType.h"

namespace kelvane {

class CLomarNum : public CLomarDataType {
public:
    CLomarNum();
    explicit CLomarNum(double value);

    // "%G": at most six significant digits, so 9E9 is written "9E+09".
    std::string Format() const override;
    void AppendFormat(std::string& text) const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;
    // The reading and writing of a num for the records that keep their numbers as plain doubles.
    static bool ReadValue(const CLomarText& text, int& line, int& column, double& value);
    static void AppendValue(std::string& text, double value);

    double GetValue() const { return m_value; }
    bool SetValue(double value);
    // The value rounded down; beyond int's range the nearest limit, 0 for a value that is not a number.
    int GetInt() const;

private:
    double m_value = 0.0;
};

} // namespace kelvane
