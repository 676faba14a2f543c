#pragma once
// Moves targets from one work object to another: each keeps its place in the world, expressed in the new work
// object, and the movements' \WObj arguments follow. A movement without \WObj uses "wobj0".

#include "Applications/Kelvane/scene/CRobtarget_Exchange.h"

namespace kelvane {

class CRobtarget_ExchangeWObj : public CRobtarget_Exchange {
protected:
    bool UsesFrom(const CLomar_Move& movement) const override;
    bool FindFrame(const std::string& name, const CLomar_Program& program,
                   kvmath::CTransformationMatrix& frame) const override;
    kvmath::CTransformationMatrix Exchanged(const kvmath::CTransformationMatrix& pose,
                                            const kvmath::CTransformationMatrix& from,
                                            const kvmath::CTransformationMatrix& to) const override;
    void Rename(CLomar_Move& movement) const override;
    const char* FrameKind() const override { return "Workobject"; }
};

} // namespace kelvane
