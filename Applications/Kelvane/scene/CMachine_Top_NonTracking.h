#pragma once
// A top machine that does not follow the conveyor: the target's X is taken against the reference frame
// and the rest goes into the sixth external axis. Without a reference frame targets stay as they are.

#include "Applications/Kelvane/scene/CMachine_Top.h"

namespace kelvane {

class CMachine_Top_NonTracking : public CMachine_Top {
public:
    CMachine_Top_NonTracking();
    void AdjustRobtarget(CLomarRobtarget* target) override;
};

} // namespace kelvane
