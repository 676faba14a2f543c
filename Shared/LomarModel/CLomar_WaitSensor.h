/*
 * Declares the instruction that waits for a sensor, with its unit and two optional numbers. The
 * setters change only the number fields, from which FormatFields builds the text.
 */
#pragma once

#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/LomarNumberField.h"

namespace kelvane {

// WaitSensor: waits for the conveyor sensor of a mechanical unit.
class CLomar_WaitSensor : public CLomar_Instruction {
public:
    CLomar_WaitSensor();

    int ParseString(const std::string& line) override;
    const std::string& GetUnit() const { return m_strUnit; }
    double GetRelDist() const { return m_relDist.Value(); }
    double GetPredTime() const { return m_predTime.Value(); }
    void SetRelDist(double relDist) { m_relDist.Set(relDist); }
    void SetPredTime(double predTime) { m_predTime.Set(predTime); }

protected:
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    LomarNumberField m_relDist{0.0, "0"};
    LomarNumberField m_predTime{0.025, "0.025"};
    // Holds until ParseString replaces it with the first argument of a line; there is no setter.
    std::string m_strUnit = "CSync";
};

} // namespace kelvane
