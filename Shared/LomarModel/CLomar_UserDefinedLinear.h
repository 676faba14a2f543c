#pragma once

#include "Shared/LomarModel/CLomar_UserDefinedMove.h"

namespace kelvane {

// A user-defined linear or joint move.
using CLomar_UserDefinedLinear = CLomar_UserDefinedMove<CLomar_MoveL>;

} // namespace kelvane
