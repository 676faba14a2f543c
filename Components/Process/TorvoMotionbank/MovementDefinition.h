#pragma once
// One user-defined move instruction as the definition dialog edits it.

#include <string>
#include <vector>

namespace torvomotionbank {

struct MovementParameter {
    std::string name;
    int type = 0;
};

struct MovementDefinition {
    std::string name;
    int movementType = 0;
    std::vector<MovementParameter> parameters;
};

} // namespace torvomotionbank
