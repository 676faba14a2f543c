/*
 * Reads a unit name and two optional values once the base class has parsed the line, and writes
 * them back as text.
 */
#include "Applications/Kelvane/model/CLomar_WaitSensor.h"

#include "Applications/Kelvane/model/LomarItemType.h"
#include "Platform/Text/NumberText.h"

namespace kelvane {

namespace {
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
    // Both values go back to their defaults before the optional arguments are read, so a second
    // line parsed into the same object does not inherit the distance of the first.
    m_dRelDist = 0.0;
    m_dPredTime = kDefaultPredTime;
    const std::string relDist = GetOptionalArgument("RelDist");
    if (!relDist.empty())
        platform::NumberText::parseDouble(relDist, m_dRelDist);
    const std::string predTime = GetOptionalArgument("PredTime");
    if (!predTime.empty())
        platform::NumberText::parseDouble(predTime, m_dPredTime);
    return 0;
}

std::string CLomar_WaitSensor::FormatFields() const
{
    std::string text = GetName() + " " + m_strUnit;
    // Zero is written as no argument, and ParseString reads a missing RelDist as 0 again.
    if (m_dRelDist != 0.0)
        text += platform::NumberText::format("\\RelDist:=%G", m_dRelDist);
    if (m_dPredTime != 0.0)
        text += platform::NumberText::format("\\PredTime:=%G", m_dPredTime);
    return text;
}

bool CLomar_WaitSensor::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"RelDist", "PredTime"});
}

} // namespace kelvane
