#pragma once
// The robot on a plain stand: it reaches every target as programmed.

#include "Applications/Kelvane/scene/CMachine.h"

namespace kelvane {

class CMachine_Robot : public CMachine {
public:
    void AdjustRobtarget(CLomarRobtarget*) override {}
};

} // namespace kelvane
