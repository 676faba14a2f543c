#pragma once

#include "Applications/Kelvane/model/CLomar_Instruction.h"

namespace kelvane {

// VelSet: speed override in per cent and the highest speed.
class CLomar_VelSet : public CLomar_Instruction {
public:
    CLomar_VelSet() : CLomar_VelSet("VelSet") {}

    // A value that is not a number leaves that field as it was.
    int ParseString(const std::string& line) override;
    double GetFirstValue() const { return m_dFirst; }
    double GetSecondValue() const { return m_dSecond; }
    void SetValues(double first, double second);

protected:
    explicit CLomar_VelSet(const std::string& keyword);
    std::string FormatFields() const override;

private:
    double m_dFirst = 100.0;
    double m_dSecond = 100.0;
};

} // namespace kelvane
