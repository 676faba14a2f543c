#pragma once

#include "Applications/Kelvane/model/CLomar_MoveL.h"
#include "Applications/Kelvane/model/LomarItemType.h"

namespace kelvane {

// MoveJ: a joint move, written as MoveL is.
class CLomar_MoveJ : public CLomar_MoveL {
public:
    CLomar_MoveJ() : CLomar_MoveL(LomarItemType::kMoveJ, "MoveJ", 4) {}
};

} // namespace kelvane
