/*
 * Supplies the tool side of the frame exchange: which movements use the old tool, where a tool's
 * frame comes from and how a pose changes. The base class decides when each step runs and converts
 * a named target once.
 */
#include "Applications/Kelvane/scene/CRobtarget_ExchangeTool.h"

#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

namespace {

constexpr const char* builtInTool = "tool0";

} // namespace

bool CRobtarget_ExchangeTool::UsesFrom(const CLomar_Move& movement) const
{
    return kvtext::AsciiText::EqualNoCase(movement.GetTool(), m_strFrom);
}

bool CRobtarget_ExchangeTool::FindFrame(const std::string& name, const CLomar_Program& program,
                                        kvmath::CTransformationMatrix& frame) const
{
    // A declaration wins over the built-in name, so the identity is used for tool0 only when the
    // program declares no such tool.
    if (const auto* declaration = dynamic_cast<const CLomar_ToolData*>(program.FindData(name))) {
        frame = LomarPoseMatrix::FromPose(declaration->GetValue().GetTFrame());
        return true;
    }
    frame.SetIdentity();
    return kvtext::AsciiText::EqualNoCase(name, builtInTool);
}

kvmath::CTransformationMatrix CRobtarget_ExchangeTool::Exchanged(const kvmath::CTransformationMatrix& pose,
                                                                 const kvmath::CTransformationMatrix& from,
                                                                 const kvmath::CTransformationMatrix& to) const
{
    // The pose times the inverse of the old tool frame gives the flange, and the new tool frame is
    // then added to it. Without rotations, a target at z 500 with tool lengths 100 and 150 becomes
    // 500 - 100 + 150 = 550.
    return pose * from.GetInverse() * to;
}

void CRobtarget_ExchangeTool::Rename(CLomar_Move& movement) const
{
    movement.SetTool(m_strTo);
}

} // namespace kelvane
