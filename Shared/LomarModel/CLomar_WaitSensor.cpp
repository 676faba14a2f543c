/*
 * Reads a WaitSensor line into the unit name and two optional numbers, and writes the line from
 * those fields.
 */
#include "Shared/LomarModel/CLomar_WaitSensor.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {
// The same default stands as text in ParseString and in the header's initialiser; change them
// together.
constexpr double kDefaultPredTime = 0.025;
}

CLomar_WaitSensor::CLomar_WaitSensor() : CLomar_Instruction(LomarItemType::kOtherInstruction, "WaitSensor", 1)
{
}

int CLomar_WaitSensor::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    m_strUnit = GetArgument(0);
    // Both fields return to their defaults first, so a line without these arguments does not keep
    // numbers from an earlier one.
    m_relDist = LomarNumberField(0.0, "0");
    m_predTime = LomarNumberField(kDefaultPredTime, "0.025");
    const std::string relDist = GetOptionalArgument("RelDist");
    if (!relDist.empty())
        m_relDist.Read(relDist);
    const std::string predTime = GetOptionalArgument("PredTime");
    if (!predTime.empty())
        m_predTime.Read(predTime);
    return 0;
}

std::string CLomar_WaitSensor::FormatFields() const
{
    std::string text = GetName() + " " + m_strUnit;
    if (!m_relDist.IsZero())
        text += FormatOptional("RelDist", m_relDist.Text());
    // Depends on the value, not on whether the line had the argument: a line without PredTime is
    // written with the default 0.025.
    if (!m_predTime.IsZero())
        text += FormatOptional("PredTime", m_predTime.Text());
    return text;
}

bool CLomar_WaitSensor::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"RelDist", "PredTime"});
}

} // namespace kelvane
