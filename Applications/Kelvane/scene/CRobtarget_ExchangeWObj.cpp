/*
 * Supplies the work-object side of the frame exchange: which movements use the old work object,
 * where its frame comes from and how a pose changes. The base class decides when each step runs
 * and converts a named target once.
 */
#include "Applications/Kelvane/scene/CRobtarget_ExchangeWObj.h"

#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

namespace {

constexpr const char* builtInWObj = "wobj0";

} // namespace

bool CRobtarget_ExchangeWObj::UsesFrom(const CLomar_Move& movement) const
{
    const std::string& wobj = movement.GetWObj();
    // A movement without the argument has to match when the old frame is wobj0, or its targets
    // would be left out of the exchange.
    if (wobj.empty())
        return kvtext::AsciiText::EqualNoCase(m_strFrom, builtInWObj);
    return kvtext::AsciiText::EqualNoCase(wobj, m_strFrom);
}

bool CRobtarget_ExchangeWObj::FindFrame(const std::string& name, const CLomar_Program& program,
                                        kvmath::CTransformationMatrix& frame) const
{
    if (const auto* declaration = dynamic_cast<const CLomar_WObj*>(program.FindData(name))) {
        frame = LomarTargetMatrix::FromWObj(declaration->GetValue());
        return true;
    }
    frame.SetIdentity();
    return kvtext::AsciiText::EqualNoCase(name, builtInWObj);
}

kvmath::CTransformationMatrix CRobtarget_ExchangeWObj::Exchanged(const kvmath::CTransformationMatrix& pose,
                                                                 const kvmath::CTransformationMatrix& from,
                                                                 const kvmath::CTransformationMatrix& to) const
{
    // The old frame takes the pose to the world and the inverse of the new one brings it back, so
    // the order of the factors matters. Without rotations, x 100 in a frame at 500 is 600 in the
    // world and 400 in a frame at 200.
    return to.GetInverse() * from * pose;
}

void CRobtarget_ExchangeWObj::Rename(CLomar_Move& movement) const
{
    movement.SetWObj(m_strTo);
}

} // namespace kelvane
