#pragma once
// How parameter types and movement types stand in the definition file, and the element paths of a definition.

#include <string>

namespace torvomotionbank {

class DefinitionText {
public:
    static constexpr const char* instructions = "Movements\\Instruction";

    // Exact comparison; anything else, the empty text too, is a user-defined parameter.
    static int parameterType(const std::string& text);
    static std::string parameterTypeText(int type);
    static bool isOptional(int type);
    // Compared without regard to case; anything else is a linear movement.
    static int movementType(const std::string& text);
    static std::string movementTypeText(int type);

    static std::string instruction(int instruction);
    static std::string name(int instruction);
    static std::string movement(int instruction);
    static std::string parameters(int instruction);
    static std::string parameter(int instruction, int parameter);
    static std::string parameterName(int instruction, int parameter);
    static std::string parameterTypePath(int instruction, int parameter);
};

} // namespace torvomotionbank
