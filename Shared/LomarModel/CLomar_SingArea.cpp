/*
 * Maps the three switches of a SingArea line to one mode number and back. ParseString sets the
 * mode from the switch it finds, and FormatFields writes the switch from the mode alone.
 */
#include "Shared/LomarModel/CLomar_SingArea.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_SingArea::CLomar_SingArea() : CLomar_Instruction(LomarItemType::kOtherInstruction, "SingArea", 0)
{
}

int CLomar_SingArea::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    // Tested in this order, so Wrist wins over Arm and Arm over Off. A line with none of them is
    // refused with -1 and the mode stays as it was.
    if (!GetOptionalArgument("Wrist").empty())
        m_nMode = kWrist;
    else if (!GetOptionalArgument("Arm").empty())
        m_nMode = kArm;
    else if (!GetOptionalArgument("Off").empty())
        m_nMode = kOff;
    else
        return -1;
    return 0;
}

std::string CLomar_SingArea::FormatFields() const
{
    // The keyword's own blank and the one before the switch are both written.
    const std::string text = GetName() + " ";
    if (m_nMode == kOff)
        return text + " \\Off";
    if (m_nMode == kWrist)
        return text + " \\Wrist";
    if (m_nMode == kArm)
        return text + " \\Arm";
    return text;
}

bool CLomar_SingArea::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"Off", "Wrist", "Arm"});
}

} // namespace kelvane
