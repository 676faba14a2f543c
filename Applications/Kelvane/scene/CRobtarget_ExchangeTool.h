#pragma once
// Moves targets from one tool to another: the flange stays where it was, so the targets become the new tool's
// centre point there, and the movements' tool arguments follow.

#include "Applications/Kelvane/scene/CRobtarget_Exchange.h"

namespace kelvane {

class CRobtarget_ExchangeTool : public CRobtarget_Exchange {
protected:
    bool UsesFrom(const CLomar_Move& movement) const override;
    bool FindFrame(const std::string& name, const CLomar_Program& program,
                   kvmath::CTransformationMatrix& frame) const override;
    kvmath::CTransformationMatrix Exchanged(const kvmath::CTransformationMatrix& pose,
                                            const kvmath::CTransformationMatrix& from,
                                            const kvmath::CTransformationMatrix& to) const override;
    void Rename(CLomar_Move& movement) const override;
    const char* FrameKind() const override { return "Tool"; }
};

} // namespace kelvane
