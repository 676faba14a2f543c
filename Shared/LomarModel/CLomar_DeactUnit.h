#pragma once

#include "Shared/LomarModel/CLomar_ActUnit.h"

namespace kelvane {

// DeactUnit: deactivates a mechanical unit.
class CLomar_DeactUnit : public CLomar_ActUnit {
public:
    CLomar_DeactUnit() : CLomar_ActUnit("DeactUnit") {}
};

} // namespace kelvane
