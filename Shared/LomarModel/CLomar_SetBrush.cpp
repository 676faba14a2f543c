/*
 * Reads a SetBrush line into typed fields and writes the fields back into its argument lists.
 * ParseString fills the fields from the arguments that the base class has split. FormatFields
 * builds its text from the argument lists, not from the fields, so a value changed by a setter
 * shows in the text only after UpdateArguments has run. The trigger axis is an index into
 * kAxisNames, which reading and writing share.
 */
#include "Shared/LomarModel/CLomar_SetBrush.h"

#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <array>

namespace kelvane {

namespace {
// The trigger axes in the order the line is read; the last one present wins.
const std::array<const char*, 4> kAxisNames = {"X", "Y", "Z", "CNV"};
const char* const kApplicatorName = "App";
} // namespace

CLomar_SetBrush::CLomar_SetBrush() : CLomar_Instruction(LomarItemType::kOtherInstruction, "SetBrush", 1)
{
}

int CLomar_SetBrush::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    const CLomarParameters& arguments = GetParameters();
    kvtext::ProgramNumber::ReadInt(arguments.GetPositionalView(0), m_nBrushNumber);
    const std::string_view applicator = arguments.GetOptionalView(kApplicatorName);
    // Cleared first, so that a line without App does not keep the applicator of a line read
    // before.
    m_nApplicator = 0;
    if (!applicator.empty())
        kvtext::ProgramNumber::ReadInt(applicator, m_nApplicator);
    for (std::size_t axis = 0; axis < kAxisNames.size(); ++axis) {
        const std::string_view position = arguments.GetOptionalView(kAxisNames[axis]);
        if (position.empty())
            continue;
        // For example, a line with only Z at 250 gives position 250 and axis 2, the place of "Z"
        // in kAxisNames.
        kvtext::ProgramNumber::Read(position, m_dTriggerPosition);
        m_nTriggerAxis = static_cast<int>(axis);
    }
    return 0;
}

void CLomar_SetBrush::UpdateArguments()
{
    // A SetBrush made by the model has no argument yet; without one the line would lack its brush.
    const std::string brush = platform::NumberText::format("%i", m_nBrushNumber);
    if (Parameters().SetPositional(0, brush) != 0)
        Parameters().AddPositional(brush);
    // Zero stands for no applicator and adds no argument.
    if (m_nApplicator > 0)
        SetOptionalArgument(kApplicatorName, platform::NumberText::format("%i", m_nApplicator));
    // The range test also keeps kNoTrigger (-1) from being cast to a huge index.
    if (m_nTriggerAxis >= 0 && m_nTriggerAxis < static_cast<int>(kAxisNames.size()))
        SetOptionalArgument(kAxisNames[static_cast<std::size_t>(m_nTriggerAxis)],
                            kvtext::ProgramNumber::Format(m_dTriggerPosition, true));
}

std::string CLomar_SetBrush::FormatFields() const
{
    std::string text = GetName() + " " + GetArgument(0);
    // Fixed order: the axes first and App last, however the line had them.
    for (const char* name : {"X", "Y", "Z", "CNV", kApplicatorName})
        text += FormatOptional(name, GetOptionalArgument(name));
    return text;
}

bool CLomar_SetBrush::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"X", "Y", "Z", "CNV", kApplicatorName});
}

kvmath::CVector3 CLomar_SetBrush::GetTriggerAxisVector() const
{
    if (m_nTriggerAxis == 1)
        return {0.0, 1.0, 0.0};
    if (m_nTriggerAxis == 2)
        return {0.0, 0.0, 1.0};
    return {1.0, 0.0, 0.0};
}

} // namespace kelvane
