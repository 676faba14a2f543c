/*
 * Translates parameter and movement types between their numbers and the words of the definition
 * file, and builds the paths under which a definition's parts are found. The two tables are
 * indexed by the enum values, so both directions share them. The path functions build on one
 * another, each adding a step to a shorter path.
 */
#include "Components/Process/TorvoMotionbank/DefinitionText.h"

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"
#include "Shared/ProgramText/AsciiText.h"

#include <array>

namespace torvomotionbank {

using namespace TORVOMOTIONBANKLib;

namespace {

// The order must follow enumParameterTypes, as the position is the number: "OptionalWorkobject"
// stands at 8 and "Workobject" at 9.
constexpr std::array<const char*, 10> parameterTypeTexts = {
    "DestinationTarget",   "ViaTarget",       "Speed",
    "Zone",                "Tool",            "UserDefined",
    "OptionalUserDefined", "OptionalUserFlag", "OptionalWorkobject",
    "Workobject",
};

// The order follows enumMovementTypes in the same way.
constexpr std::array<const char*, 3> movementTypeTexts = {"Linear", "Joint", "Circular"};

} // namespace

int DefinitionText::parameterType(const std::string& text)
{
    for (std::size_t type = 0; type < parameterTypeTexts.size(); ++type) {
        if (text == parameterTypeTexts[type])
            return static_cast<int>(type);
    }
    // "speed" ends here and gives 5, because only "Speed" matches entry 2.
    return paramUserDefined;
}

std::string DefinitionText::parameterTypeText(int type)
{
    // Numbers outside the table, such as -1 or 10, are written as "UserDefined".
    if (type < 0 || type >= static_cast<int>(parameterTypeTexts.size()))
        return parameterTypeTexts[paramUserDefined];
    return parameterTypeTexts[static_cast<std::size_t>(type)];
}

bool DefinitionText::isOptional(int type)
{
    // Type 9, the plain Workobject, counts as required; its optional twin is 8.
    return type == paramOptionalUserDefined || type == paramOptionalUserFlag || type == paramOptionalWorkobject;
}

int DefinitionText::movementType(const std::string& text)
{
    for (std::size_t type = 0; type < movementTypeTexts.size(); ++type) {
        if (kvtext::AsciiText::EqualNoCase(text, movementTypeTexts[type]))
            return static_cast<int>(type);
    }
    return movementLinear;
}

std::string DefinitionText::movementTypeText(int type)
{
    // Anything but 1 and 2 takes entry 0, which keeps the index within the table.
    return movementTypeTexts[type == movementJoint || type == movementCircular ? static_cast<std::size_t>(type) : 0];
}

std::string DefinitionText::instruction(int instruction)
{
    return std::string(instructions) + "(" + std::to_string(instruction) + ")";
}

std::string DefinitionText::name(int instruction)
{
    // The class name is needed because the int argument hides the function of the same name.
    return DefinitionText::instruction(instruction) + "\\Name";
}

std::string DefinitionText::movement(int instruction)
{
    return DefinitionText::instruction(instruction) + "\\Movement";
}

std::string DefinitionText::parameters(int instruction)
{
    // The last name carries no index, so the path suits counting; parameter() adds the index.
    return DefinitionText::instruction(instruction) + "\\Parameters\\Parameter";
}

std::string DefinitionText::parameter(int instruction, int parameter)
{
    return parameters(instruction) + "(" + std::to_string(parameter) + ")";
}

std::string DefinitionText::parameterName(int instruction, int parameter)
{
    return DefinitionText::parameter(instruction, parameter) + "\\Name";
}

std::string DefinitionText::parameterTypePath(int instruction, int parameter)
{
    // For instruction 1 and parameter 0 this gives
    // Movements\Instruction(1)\Parameters\Parameter(0)\Type.
    return DefinitionText::parameter(instruction, parameter) + "\\Type";
}

} // namespace torvomotionbank
