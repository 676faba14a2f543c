#pragma once

#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

// PaintC: a circular paint move, written exactly as MoveC is.
class CLomar_PaintC : public CLomar_MoveC {
public:
    CLomar_PaintC() : CLomar_MoveC(LomarItemType::kPaintC, "PaintC", 5) {}
};

} // namespace kelvane
