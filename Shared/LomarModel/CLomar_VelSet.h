#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/LomarNumberField.h"

namespace kelvane {

// VelSet: speed override in per cent and the highest speed.
class CLomar_VelSet : public CLomar_Instruction {
public:
    CLomar_VelSet() : CLomar_VelSet("VelSet") {}

    // A value that is not a number (a variable, an expression) leaves that field's number as it was
    // and is written back as it stands until the values are set.
    int ParseString(const std::string& line) override;
    double GetFirstValue() const { return m_first.Value(); }
    double GetSecondValue() const { return m_second.Value(); }
    void SetValues(double first, double second);

protected:
    explicit CLomar_VelSet(const std::string& keyword);
    std::string FormatFields() const override;

private:
    LomarNumberField m_first{100.0, "100"};
    LomarNumberField m_second{100.0, "100"};
};

} // namespace kelvane
