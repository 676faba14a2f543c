#pragma once

#include "Shared/LomarModel/CLomar_SetCCStart.h"

namespace kelvane {

// ProceedCC: a colour-change distance like SetCCStart's.
class CLomar_ProceedCC : public CLomar_SetCCStart {
public:
    CLomar_ProceedCC() : CLomar_SetCCStart("ProceedCC") {}
};

} // namespace kelvane
