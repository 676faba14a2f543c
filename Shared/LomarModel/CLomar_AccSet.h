#pragma once

#include "Shared/LomarModel/CLomar_VelSet.h"

namespace kelvane {

// AccSet: acceleration and its ramp in per cent, written like VelSet.
class CLomar_AccSet : public CLomar_VelSet {
public:
    CLomar_AccSet() : CLomar_VelSet("AccSet") {}
};

} // namespace kelvane
