#pragma once

#include "Shared/LomarModel/CLomar_UserDefinedMove.h"

namespace kelvane {

// A user-defined circular move through a via point.
using CLomar_UserDefinedCircular = CLomar_UserDefinedMove<CLomar_MoveC>;

} // namespace kelvane
