#pragma once

#include "Shared/LomarModel/CLomar_TriggL.h"

namespace kelvane {

// TriggJ: a joint move that sets outputs along its path, written as TriggL is.
class CLomar_TriggJ : public CLomar_TriggL {
public:
    CLomar_TriggJ() : CLomar_TriggL(LomarItemType::kTriggJ, "TriggJ") {}
};

} // namespace kelvane
