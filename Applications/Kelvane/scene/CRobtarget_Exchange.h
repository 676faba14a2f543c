#pragma once
// What the work-object and tool exchanges share: the old and new frame names, each named target converted
// once, the movement's argument renamed only when its frames are known, and the check a command makes before
// it changes anything.

#include "Applications/Kelvane/scene/CRobtarget_Modifier.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <optional>
#include <string>

namespace kelvane {

class CRobtarget_Exchange : public CRobtarget_Modifier {
public:
    // Changes nothing: brush changes keep their places through the exchange command itself.
    bool ModifySetBrush(CLomar_Instruction& instruction, CLomar_Program& program) override;
    void ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move& movement,
                         const CLomar_Program& program) override;
    void ModifyMove(CInventorLomarDocument& document, CLomar_Program& program, CLomar_Move& movement) override;

    // Why the exchange must not run on this program, or empty: a frame that is neither declared nor the
    // built-in one would leave the targets and the argument names disagreeing, and a target that movements of
    // another frame use too would move those movements.
    std::string CheckProgram(const CLomar_Program& program) const;

    std::string m_strFrom;
    std::string m_strTo;

protected:
    CRobtarget_Exchange() = default;
    ~CRobtarget_Exchange() = default;
    CRobtarget_Exchange(const CRobtarget_Exchange&) = default;
    CRobtarget_Exchange& operator=(const CRobtarget_Exchange&) = default;

    // The movement's argument names the old frame.
    virtual bool UsesFrom(const CLomar_Move& movement) const = 0;
    // The declared frame of that name, the identity for the built-in one; false for any other name.
    virtual bool FindFrame(const std::string& name, const CLomar_Program& program,
                           kvmath::CTransformationMatrix& frame) const = 0;
    // The pose moved from the old frame to the new one without the robot going elsewhere.
    virtual kvmath::CTransformationMatrix Exchanged(const kvmath::CTransformationMatrix& pose,
                                                    const kvmath::CTransformationMatrix& from,
                                                    const kvmath::CTransformationMatrix& to) const = 0;
    virtual void Rename(CLomar_Move& movement) const = 0;
    // "Workobject", "Tool": the word of the messages.
    virtual const char* FrameKind() const = 0;

private:
    // Resolved once per pair of names: the frames do not change while a command runs, and a program has a
    // target for every movement to convert.
    bool FindFrames(const CLomar_Program& program, kvmath::CTransformationMatrix& from,
                    kvmath::CTransformationMatrix& to);

    struct ResolvedFrames {
        std::string from;
        std::string to;
        bool found = false;
        kvmath::CTransformationMatrix fromFrame;
        kvmath::CTransformationMatrix toFrame;
    };
    std::optional<ResolvedFrames> m_resolvedFrames;
};

} // namespace kelvane
