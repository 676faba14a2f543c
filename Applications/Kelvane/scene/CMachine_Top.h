#pragma once
// A top machine carrying three or four bells over the workpiece: the tool points down in the XZ plane,
// and an unused bell distance (first external axis) becomes 100.

#include "Applications/Kelvane/scene/CMachine.h"

namespace kelvane {

class CMachine_Top : public CMachine {
public:
    CMachine_Top();
    void AdjustRobtarget(CLomarRobtarget* target) override;

protected:
    static void DefaultBellDistance(CLomarRobtarget& target);
};

} // namespace kelvane
