#pragma once
// Translates a routine's targets, the X, Y or Z triggers of its brush changes and the events of its paint
// lines by one vector (millimetres).

#include "Applications/Kelvane/scene/CRobtarget_Modifier.h"
#include "Shared/Math/CVector3.h"

namespace kelvane {

class CRobarget_Offset : public CRobtarget_Modifier {
public:
    void SetOffset(double x, double y, double z) { m_vOffset.Set(x, y, z); }

    bool ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program& program) override;
    void ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move& movement,
                         const CLomar_Program& program) override;
    void ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement) override;

    kvmath::CVector3 m_vOffset;
};

} // namespace kelvane
