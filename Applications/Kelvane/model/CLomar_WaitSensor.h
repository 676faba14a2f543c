/*
 * Holds a unit name and two optional values, which ParseString fills from a program line and
 * FormatFields turns back into text.
 */
#pragma once

#include "Applications/Kelvane/model/CLomar_Instruction.h"

namespace kelvane {

// WaitSensor: waits for the conveyor sensor of a mechanical unit.
class CLomar_WaitSensor : public CLomar_Instruction {
public:
    CLomar_WaitSensor();

    int ParseString(const std::string& line) override;
    const std::string& GetUnit() const { return m_strUnit; }
    double GetRelDist() const { return m_dRelDist; }
    double GetPredTime() const { return m_dPredTime; }
    void SetRelDist(double relDist) { m_dRelDist = relDist; }
    void SetPredTime(double predTime) { m_dPredTime = predTime; }

protected:
    std::string FormatFields() const override;
    bool IsModelledOptional(const std::string& name) const override;

private:
    double m_dRelDist = 0.0;
    // Equal to the default that ParseString restores when the line has no PredTime, so change both
    // together.
    double m_dPredTime = 0.025;
    std::string m_strUnit = "CSync";
};

} // namespace kelvane
