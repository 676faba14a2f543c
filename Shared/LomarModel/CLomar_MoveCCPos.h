#pragma once

#include "Shared/LomarModel/CLomar_SetCCStart.h"

namespace kelvane {

// MoveCCPos: a colour-change distance like SetCCStart's.
class CLomar_MoveCCPos : public CLomar_SetCCStart {
public:
    CLomar_MoveCCPos() : CLomar_SetCCStart("MoveCCPos") {}
};

} // namespace kelvane
