/*
 * Adds one offset vector to target positions and, for brush triggers and paint events, just the
 * component along their own axis. A named target or event is shifted once however many movements
 * use it, through the done list of the base class.
 */
#include "Applications/Kelvane/scene/CRobarget_Offset.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

bool CRobarget_Offset::ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program&)
{
    auto* setBrush = dynamic_cast<CLomar_SetBrush*>(&instruction);
    if (!setBrush || !kvtext::AsciiText::EqualNoCase(instruction.GetName(), "SetBrush"))
        return false;
    const double components[] = {m_vOffset.GetX(), m_vOffset.GetY(), m_vOffset.GetZ()};
    const int axis = setBrush->GetTriggerAxis();
    // The range test comes before the lookup, so an axis outside 0 to 2 never indexes the array.
    // With offset (0, 50, 0) a trigger on axis 1 at 200 moves to 250, and one on axis 0 reports no
    // change.
    if (axis < 0 || axis > 2 || components[axis] == 0.0)
        return false;
    setBrush->SetTriggerPosition(setBrush->GetTriggerPosition() + components[axis]);
    setBrush->UpdateArguments();
    return true;
}

void CRobarget_Offset::ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move&, const CLomar_Program&)
{
    if (TakeOnce(robtarget.GetName()))
        robtarget.OffsetTrans(m_vOffset.GetX(), m_vOffset.GetY(), m_vOffset.GetZ());
}

void CRobarget_Offset::ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement)
{
    ModifyPaintEvents(document, program, movement, [this](CLomarEventData& event) {
        const double shift = m_vOffset.Dot(CLomar_PaintL::GetEventAxisVector(event));
        event.SetEventPos(CLomarNum(event.GetEventPos().GetValue() + shift));
        return true;
    });
}

} // namespace kelvane
