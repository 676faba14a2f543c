#pragma once

#include "Shared/LomarModel/CLomar_ConfJ.h"

namespace kelvane {

// ConfL: ConfJ for linear moves.
class CLomar_ConfL : public CLomar_ConfJ {
public:
    CLomar_ConfL() : CLomar_ConfJ("ConfL") {}
};

} // namespace kelvane
