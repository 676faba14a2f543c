#pragma once
// A side machine that travels along the conveyor (X): the target's X becomes the sixth external axis and
// the tool turns only in the YZ plane.

#include "Applications/Kelvane/scene/CMachine.h"

namespace kelvane {

class CMachine_Side : public CMachine {
public:
    CMachine_Side();
    void AdjustRobtarget(CLomarRobtarget* target) override;
};

} // namespace kelvane
