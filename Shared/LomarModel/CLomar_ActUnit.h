/*
 * Declares the instruction that names one unit, as a base for others of the same form.
 */
#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"

namespace kelvane {

// ActUnit: activates a mechanical unit.
class CLomar_ActUnit : public CLomar_Instruction {
public:
    CLomar_ActUnit() : CLomar_ActUnit("ActUnit") {}

    int ParseString(const std::string& line) override;
    const std::string& GetUnit() const { return m_strUnit; }
    void SetUnit(const std::string& unit);

protected:
    // Lets a derived class reuse the parsing and formatting under its own keyword, as DeactUnit
    // does.
    explicit CLomar_ActUnit(const std::string& keyword);
    std::string FormatFields() const override;

private:
    std::string m_strUnit;
};

} // namespace kelvane
