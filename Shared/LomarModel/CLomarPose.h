/*
 * Declares a value made of a position and an orientation, each held as a full object. The single
 * getters return references into the pose, while GetComponents copies both parts out.
 */
#pragma once

#include "Shared/LomarModel/CLomarOrient.h"
#include "Shared/LomarModel/CLomarPos.h"

namespace kelvane {

class CLomarPose : public CLomarDataType {
public:
    CLomarPose();
    CLomarPose(const CLomarPose& other) = default;
    CLomarPose& operator=(const CLomarPose& other) = default;

    std::string Format() const override;
    bool Parse(const CLomarText& text, int& line, int& column) override;

    // The reference stays tied to this pose and shows a later SetTrans or SetComponents.
    const CLomarPos& GetTrans() const { return m_trans; }
    const CLomarOrient& GetRot() const { return m_rot; }
    bool SetTrans(const CLomarPos& trans);
    bool SetRot(const CLomarOrient& rot);
    bool GetComponents(CLomarPos& trans, CLomarOrient& rot) const;
    bool SetComponents(const CLomarPos& trans, const CLomarOrient& rot);

private:
    CLomarPos m_trans;
    CLomarOrient m_rot;
};

} // namespace kelvane
