#pragma once
// A paint machine as the robot's targets see it: what it makes of a robtarget, which jog directions it
// has, and the frame in which the scene draws its bells. Unused external axes hold 9E9; the rules test
// against 9E8.

#include "Shared/Math/CTransformationMatrix.h"

#include <array>
#include <initializer_list>

namespace kelvane {

class CLomarRobtarget;
class CLomarToolData;

class CMachine {
public:
    static constexpr int kJogFlagCount = 14;
    static constexpr double kUnusedAbove = 9E8;

    CMachine() { m_JogFlags.fill(1); }
    virtual ~CMachine() = default;

    // Changes the target in place; nothing for a null target.
    virtual void AdjustRobtarget(CLomarRobtarget* target) = 0;
    void SetReferenceFrame(const kvmath::CTransformationMatrix* frame) { m_pReferenceFrame = frame; }
    int GetJogFlag(int index) const { return m_JogFlags.at(static_cast<std::size_t>(index)); }
    // Whether any flag from first to last (inclusive) is set.
    bool AnyJogFlag(int first, int last) const;
    // The frame of a top machine's bells: the identity without a target.
    static void GetMachineFrame(kvmath::CTransformationMatrix& frame, const CLomarRobtarget* target,
                                const CLomarToolData* tool);
    // The second external axis from the direction of the tool's Z axis.
    static void ComputeBellTilt(CLomarRobtarget& target);

    // External axis 0..5 (eax_a..eax_f).
    static double ExternalAxis(const CLomarRobtarget& target, int axis);
    static void SetExternalAxisValue(CLomarRobtarget& target, int axis, double value);

protected:
    void ClearJogFlags(std::initializer_list<int> flags);
    // The top machines' orientation: tool Z downwards in the XZ plane, X along -Y.
    static void CorrectTopOrientation(kvmath::CTransformationMatrix& pose);
    // Unit X and Z axes with Y = Z x X.
    static void SetAxes(kvmath::CTransformationMatrix& pose, const kvmath::CVector3& xAxis,
                        const kvmath::CVector3& zAxis);

    const kvmath::CTransformationMatrix* m_pReferenceFrame = nullptr;

private:
    std::array<int, kJogFlagCount> m_JogFlags{};
};

} // namespace kelvane
