#pragma once

#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

// MoveJ: a joint move, written as MoveL is.
class CLomar_MoveJ : public CLomar_MoveL {
public:
    CLomar_MoveJ() : CLomar_MoveL(LomarItemType::kMoveJ, "MoveJ", 4) {}
};

} // namespace kelvane
